#include "Runtime/GfxDevice/GraphicsHelper.h"

#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/Memory/MemoryMacros.h"

namespace GraphicsHelper
{
namespace
{
// Packed values of all stages up to this size are prepared on the stack: binding a pass allocates nothing.
const int kStackValuesBytes = 2048;
} // namespace

void SetBlendState(GfxDevice& device, const DeviceBlendState* state, float alphaRef)
{
    device.SetBlendState(state, alphaRef);
}

void SetMaterial(GfxDevice& device, const float ambient[4], const float diffuse[4], const float specular[4],
                 const float emission[4], float shininess)
{
    device.SetFixedMaterial(ambient, diffuse, specular, emission, shininess);
}

void SetColor(GfxDevice& device, const float color[4]) { device.SetFixedColor(color); }

void EnableFog(GfxDevice& device, int mode, float start, float end, float density, const float color[4])
{
    FogParams fog;
    fog.mode = mode;
    std::copy(color, color + 4, fog.color);
    fog.start = start;
    fog.end = end;
    fog.density = density;
    device.SetBaseFogMode(mode);
    device.EnableFog(fog);
}

void DisableFog(GfxDevice& device)
{
    device.SetBaseFogMode(0);
    device.DisableFog();
}

int GetFogIndex(const GfxDevice& device)
{
    const uint32_t fogRenderers = 0xD01; // renderer types 0, 8, 10 and 11
    const int renderer = device.GetRenderer();
    if (renderer < 0 || renderer > 31 || (fogRenderers >> renderer & 1u) == 0)
        return 0;
    return std::clamp(device.GetBaseFogMode(), 0, kFogModeCount - 1);
}

ProgramParameters* PrepareStageTable(GfxThreadableDevice& device, StageProgramTable* stage, int fogIndex)
{
    ProgramParameters* table = stage->parameters[fogIndex];
    if (table == nullptr || table->GetState() != ProgramParameters::kStateFinalized)
    {
        FogProgramRequest request = {stage, fogIndex};
        device.ApplyFogToProgram(&request);
        table = stage->parameters[fogIndex];
    }
    return table;
}

void SetShaders(GfxDevice& device, StageProgramTable* const stages[kShaderStageCount],
                const Vitrail::PropertySheet* sheet)
{
    GfxThreadableDevice* threadable = device.GetThreadableDevice();
    if (threadable == nullptr)
    {
        device.SetShadersMainThread(stages, sheet);
        return;
    }
    const int fogIndex = GetFogIndex(device);
    // Kept per thread and written whole below: a fresh one would be zeroed first on every bind.
    static thread_local PassProgramsDescription pass;
    uint8_t* allocated[kShaderStageCount] = {};
    alignas(16) uint8_t stackValues[kStackValuesBytes];
    int stackUsed = 0;
    for (int i = 0; i < kShaderStageCount; ++i)
    {
        StageProgramTable* stage = stages[i];
        ProgramParameters* table = stage != nullptr ? PrepareStageTable(*threadable, stage, fogIndex) : nullptr;
        pass.descriptions[i] = stage;
        pass.programs[i] = stage != nullptr ? stage->programs[fogIndex] : nullptr;
        pass.parameters[i] = table;
        pass.values[i] = nullptr;
        pass.valueSizes[i] = 0;
        const int size = table != nullptr ? table->GetValuesSize() : 0;
        if (size > 0)
        {
            // Stages share the stack buffer in 16-byte steps; a stage that does not fit gets its own block.
            uint8_t* buffer = nullptr;
            if (size <= kStackValuesBytes - stackUsed)
            {
                buffer = stackValues + stackUsed;
                stackUsed += (size + 15) & ~15;
            }
            else
                buffer = allocated[i] = static_cast<uint8_t*>(ORVEL_MALLOC(kMemGfxDevice, size_t(size)));
            uint8_t* end = table->PrepareValues(sheet, buffer, buffer, nullptr, nullptr);
            pass.values[i] = buffer;
            pass.valueSizes[i] = size_t(end - buffer);
        }
    }
    threadable->SetPassPrograms(&pass);
    for (uint8_t* buffer : allocated)
        if (buffer != nullptr)
            ORVEL_FREE(kMemGfxDevice, buffer);
}
} // namespace GraphicsHelper
