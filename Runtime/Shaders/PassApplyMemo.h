#pragma once
// What a pass's last application read and resolved: applied again with the same inputs (device, sheet and
// global sheet versions, keyword mask, render loop, the pass's own fields) it sends the resolved values without
// looking anything up, and sends nothing while the device's state stamp is still the one it left behind.
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Shaders/StateValue.h"

class GfxDevice;
class Shader;
struct DevicePipelineState;

namespace Vitrail
{
class PropertySheet;
class SubProgram;

class Program;

// The fields of a pass's state that an apply reads beside its render states: the memo keeps a copy and compares
// it as bytes at every apply, so the fields are laid out without padding.
struct PassFixedFields
{
    Program* programs[6] = {};
    StateValue alphaTestRef = {0, -1}, shininess = {0, -1};
    StateColor color = {{0, -1}, {0, -1}, {0, -1}, {1, -1}, -1};
    StateColor diffuse = color, ambient = color, specular = color, emission = color;
    StateValue stencilRef = {0, -1};
    StateValue fogStart = {0, -1}, fogEnd = {1, -1}, fogDensity = {1, -1};
    StateColor fogColor = color;
    int fogMode = 0;       // -1 the global fog mode, 0 off, 1 linear, 2 exp, 3 exp2
    int colorMaterial = 0; // 0 none
    uint8_t lighting = 0, separateSpecular = 0;
    uint8_t unusedPadding[6] = {};
};
static_assert(sizeof(PassFixedFields) == 6 * sizeof(void*) + 6 * sizeof(StateValue) + 6 * sizeof(StateColor) + 16,
              "the fixed fields hold no padding");


struct PassApplyMemo
{
    PassApplyMemo() = default;
    ~PassApplyMemo();
    PassApplyMemo(const PassApplyMemo&) = delete;
    PassApplyMemo& operator=(const PassApplyMemo&) = delete;

    // The inputs.
    bool valid = false;
    const GfxDevice* device = nullptr;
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
    PassFixedFields fields;
    // The device's stamp right after the apply (0: the device keeps none).
    uint64_t stampAfter = 0;

    // What was resolved and sent.
    SubProgram* chosen[kShaderStageCount] = {};
    ProgramParameters* tables[kShaderStageCount] = {};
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
