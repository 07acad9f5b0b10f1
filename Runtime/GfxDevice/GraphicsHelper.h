#pragma once
// Binding a pass's GPU programs on any device: the program of the current fog mode for each stage, with the
// packed values of its parameter table for the property sheet.
#include <cstddef>
#include <cstdint>

class GfxDevice;
class GfxThreadableDevice;
struct DeviceBlendState;
class GpuProgram;
class ProgramParameters;
namespace Vitrail
{
class PropertySheet;
}

enum { kShaderStageCount = 6, kFogModeCount = 4 };

// One stage's programs: per fog mode a program and its parameter table (null until the fog variant exists),
// then the stage the table belongs to.
struct StageProgramTable
{
    GpuProgram* programs[kFogModeCount] = {};
    ProgramParameters* parameters[kFogModeCount] = {};
    int programStage = 0;
};

// What GfxThreadableDevice::ApplyFogToProgram receives: make the fog variant of a stage's program.
struct FogProgramRequest
{
    StageProgramTable* table;
    int fogIndex;
};

// What GfxThreadableDevice::SetPassPrograms receives: per stage the table, the program and its packed values.
struct PassProgramsDescription
{
    const StageProgramTable* descriptions[kShaderStageCount] = {};
    GpuProgram* programs[kShaderStageCount] = {};
    ProgramParameters* parameters[kShaderStageCount] = {};
    const uint8_t* values[kShaderStageCount] = {};
    size_t valueSizes[kShaderStageCount] = {};
    // Nonzero when the values were packed once under this stamp and are never written again: the same stamp
    // handed again means the same bytes, which a device may keep without comparing them.
    uint64_t valuesStamp = 0;
};

namespace GraphicsHelper
{
// Each entry is null or a stage's table. A device that is not threadable binds through SetShadersMainThread.
void SetShaders(GfxDevice& device, StageProgramTable* const stages[kShaderStageCount],
                const Vitrail::PropertySheet* sheet);
// A stage's table for the fog index, its fog variant made first when missing or not finalized (null when the
// device made none).
ProgramParameters* PrepareStageTable(GfxThreadableDevice& device, StageProgramTable* stage, int fogIndex);
// The fog mode whose programs a device binds: the base fog mode (below 0 counts as 0) on OpenGL ES and the
// null renderer, 0 elsewhere.
int GetFogIndex(const GfxDevice& device);

// The fixed-function setters of pass application, with values already resolved from their properties.
void SetBlendState(GfxDevice& device, const DeviceBlendState* state, float alphaRef);
void SetMaterial(GfxDevice& device, const float ambient[4], const float diffuse[4], const float specular[4],
                 const float emission[4], float shininess);
void SetColor(GfxDevice& device, const float color[4]);
// Sets the device's fog and its base fog mode (the fog variant programs are bound in).
void EnableFog(GfxDevice& device, int mode, float start, float end, float density, const float color[4]);
void DisableFog(GfxDevice& device);
} // namespace GraphicsHelper
