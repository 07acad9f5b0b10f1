#pragma once
// Binding a pass's GPU programs on any device: the program of the current fog mode for each stage, with the
// packed values of its parameter table for the property sheet.
#include <cstddef>
#include <cstdint>

class GfxDevice;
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
};

namespace GraphicsHelper
{
// Each entry is null or a stage's table. A device that is not threadable binds through SetShadersMainThread.
void SetShaders(GfxDevice& device, StageProgramTable* const stages[kShaderStageCount],
                const Vitrail::PropertySheet* sheet);
// The fog mode whose programs a device binds: the base fog mode (below 0 counts as 0) on OpenGL ES and the
// null renderer, 0 elsewhere.
int GetFogIndex(const GfxDevice& device);
} // namespace GraphicsHelper
