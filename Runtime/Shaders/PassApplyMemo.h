#pragma once
// What a pass's last application read and resolved: applied again with the same inputs (device, sheet and
// global sheet versions, keyword mask, render loop, the version of the pass's own fields) it sends the resolved
// values without looking anything up, and sends nothing while the device's state stamp is still the one it left.
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Shaders/StateValue.h"

class GfxDevice;
class GfxThreadableDevice;
class Shader;
struct DevicePipelineState;

namespace Vitrail
{
class PropertySheet;
class SubProgram;

struct PassApplyMemo
{
    PassApplyMemo() = default;
    ~PassApplyMemo();
    PassApplyMemo(const PassApplyMemo&) = delete;
    PassApplyMemo& operator=(const PassApplyMemo&) = delete;

    // The inputs.
    bool valid = false;
    const GfxDevice* device = nullptr;
    GfxThreadableDevice* threadable = nullptr; // the device's threadable face
    uint32_t deviceGeneration = 0;
    const PropertySheet* sheet = nullptr;
    uint64_t sheetVersion = 0;
    const PropertySheet* global = nullptr;
    uint64_t globalVersion = 0;
    ShaderKeywordMask mask = 0;
    Shader* shader = nullptr;
    int key = 0;
    int loopFogMode = 0;
    bool applyStencil = true;
    uint64_t fieldsVersion = 0;
    // The device's stamp right after the apply (0: the device keeps none).
    uint64_t stampAfter = 0;

    // What was resolved and sent.
    SubProgram* chosen[kShaderStageCount] = {};
    ProgramParameters* tables[kShaderStageCount] = {};
    // Bits by slot: the slots holding a program, those of them without a choice, and those with a table.
    uint32_t programSlots = 0, unchosenSlots = 0, tableSlots = 0;
    // The tables' change count when every table was last seen unchanged (0: not yet).
    uint64_t tablesCheckedAt = 0;
    PassProgramsDescription programs;
    uint8_t* values = nullptr;
    size_t valuesCapacity = 0;
    int fogMode = 0;
    float fogStart = 0, fogEnd = 0, fogDensity = 0, fogColor[4] = {};
    bool setMaterial = false;
    float ambient[4] = {}, diffuse[4] = {}, specular[4] = {}, emission[4] = {}, shininess = 0;
    float color[4] = {};
    const DevicePipelineState* pipeline = nullptr;
    float alphaRef = 0;
    int stencilRef = 0;

    // Room for the packed values of all stages (kept between applies); false when none could be had.
    bool ReserveValues(size_t bytes);
};
} // namespace Vitrail
