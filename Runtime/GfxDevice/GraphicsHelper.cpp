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
// Per-stage packed values up to this size are prepared on the stack: binding a pass allocates nothing.
const int kStackValuesBytes = 1024;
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

void SetShaders(GfxDevice& device, StageProgramTable* const stages[kShaderStageCount],
                const Vitrail::PropertySheet* sheet)
{
    GfxThreadableDevice* threadable = dynamic_cast<GfxThreadableDevice*>(&device);
    if (threadable == nullptr)
    {
        GpuProgram* programs[kShaderStageCount] = {};
        for (int i = 0; i < kShaderStageCount; ++i)
            programs[i] = stages[i] != nullptr ? stages[i]->programs[0] : nullptr;
        device.SetShadersMainThread(programs, sheet);
        return;
    }
    const int fogIndex = GetFogIndex(device);
    PassProgramsDescription pass;
    uint8_t* buffers[kShaderStageCount] = {};
    alignas(16) uint8_t stackValues[kShaderStageCount][kStackValuesBytes];
    for (int i = 0; i < kShaderStageCount; ++i)
    {
        StageProgramTable* stage = stages[i];
        if (stage == nullptr)
            continue;
        ProgramParameters* table = stage->parameters[fogIndex];
        if (table == nullptr || table->GetState() != ProgramParameters::kStateFinalized)
        {
            FogProgramRequest request = {stage, fogIndex};
            threadable->ApplyFogToProgram(&request);
            table = stage->parameters[fogIndex];
        }
        pass.descriptions[i] = stage;
        pass.programs[i] = stage->programs[fogIndex];
        pass.parameters[i] = table;
        const int size = table != nullptr ? table->GetValuesSize() : 0;
        if (size > 0)
        {
            buffers[i] = size <= kStackValuesBytes ? stackValues[i]
                                                   : static_cast<uint8_t*>(ORVEL_MALLOC(kMemGfxDevice, size_t(size)));
            uint8_t* end = table->PrepareValues(sheet, buffers[i], buffers[i], nullptr, nullptr);
            pass.values[i] = buffers[i];
            pass.valueSizes[i] = size_t(end - buffers[i]);
        }
    }
    threadable->SetPassPrograms(&pass);
    for (int i = 0; i < kShaderStageCount; ++i)
        if (buffers[i] != nullptr && buffers[i] != stackValues[i])
            ORVEL_FREE(kMemGfxDevice, buffers[i]);
}
} // namespace GraphicsHelper
