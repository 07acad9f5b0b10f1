#pragma once
// The render state of one runtime pass: every value a constant or bound to a property, the pass's six program
// slots, the properties its render state reads, and the device state objects made per combination of property
// values (a state key). Resolving the values against a sheet gives the device descriptions.
#include <cstdint>

#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Shaders/PassApplyMemo.h"
#include "Runtime/Shaders/PassDisplayLists.h"
#include "Runtime/Shaders/StateValue.h"
#include "Runtime/Utilities/DynamicArray.h"

class Shader;
struct DevicePipelineState;
struct GfxBlendState;
struct GfxDepthState;
struct GfxRasterState;
struct GfxStencilState;
struct DeviceCapabilities;
struct VertexChannelBinding;

namespace Vitrail
{
class PropertySheet;
class Program;
class SubProgram;
class Pass;

// The most property values a render state can read (one per state value).
enum { kMaxPassStateValues = 28, kPassStateCacheCapacity = 32 };

// The pipeline state made for one combination of the values the render state reads (one pass variant). The key
// only picks the candidates; the values decide. The state object belongs to the device generation that made it.
struct PassStateCacheEntry
{
    int key;
    const DevicePipelineState* pipeline;
    uint32_t deviceGeneration;
    uint32_t lastUse;
    uint32_t valueCount;
    float values[kMaxPassStateValues];
};

enum { kPassProgramSlotCount = 6 };

// One stencil operation set, in the order comp, pass, fail, zFail.
struct StencilOperationSet
{
    StateValue comp, pass, fail, zFail;
    // The default set: literal comp 8 (Always) and literal Keep operations.
    bool IsDefault() const;
};
enum { kStencilSetGeneral = 0, kStencilSetFront = 1, kStencilSetBack = 2 };

// The device descriptions of a state resolved with one sheet.
struct ResolvedPassStates;

// The fixed-function values and fog of a pass, which an apply reads beside its render states.
struct PassFixedFields
{
    StateValue alphaTestRef = {0, -1}, shininess = {0, -1};
    StateColor color = {{0, -1}, {0, -1}, {0, -1}, {1, -1}, -1};
    StateColor diffuse = color, ambient = color, specular = color, emission = color;
    StateValue stencilRef = {0, -1};
    StateValue fogStart = {0, -1}, fogEnd = {1, -1}, fogDensity = {1, -1};
    StateColor fogColor = color;
    int fogMode = 0;       // -1 the global fog mode, 0 off, 1 linear, 2 exp, 3 exp2
    int colorMaterial = 0; // 0 none
    uint8_t lighting = 0, separateSpecular = 0;
};

class PassState : private PassFixedFields
{
public:
    PassState();
    ~PassState();
    PassState(const PassState&) = delete;
    PassState& operator=(const PassState&) = delete;

    // Stores a valid program with an added reference and answers its channel mask; null answers 0, an invalid
    // program marks the state unsupported and answers 0.
    uint32_t SetProgram(int kind, Program* program);
    // The fixed fields are written only through these, which move the version an apply compares: a pass applied
    // again with the version its last apply saw has the same fields.
    const PassFixedFields& GetFixedFields() const { return *this; }
    void SetFixedFields(const PassFixedFields& fields)
    {
        static_cast<PassFixedFields&>(*this) = fields;
        ++m_FieldsVersion;
    }
    // edit(PassFixedFields&) changes some of them in place (the reference is for the call only).
    template <class Edit>
    void EditFixedFields(Edit&& edit)
    {
        edit(static_cast<PassFixedFields&>(*this));
        ++m_FieldsVersion;
    }
    void ReleasePrograms();
    bool HasShadowVariants() const;
    Program* GetProgram(int kind) const { return kind >= 0 && kind < kPassProgramSlotCount ? programs[kind] : nullptr; }

    // Lists the ordinary property ids the render state reads (and flags ids the default sheet lacks); each id is
    // also appended to the subshader's list when absent.
    void CollectReadProperties(const PropertySheet* defaultSheet, DynamicArray<int>* subShaderList);
    // Finds or makes the device pipeline state for a key and the sheet's values of the read properties; answers
    // the entry, or null when none could be made. At most kPassStateCacheCapacity entries are kept, the least
    // recently used going first; entries of another device generation are dropped.
    const PassStateCacheEntry* MakeDeviceStates(int key, const PropertySheet* sheet);
    // Drops every cached device state (the device is going or has gone).
    void ForgetDeviceStates()
    {
        stateCache.Clear();
        m_Applied.valid = false;
        m_Lists.Clear();
    }
    bool IsSupported(const DeviceCapabilities& caps) const;
    // The sub-programs for the global keyword mask; a fragment-only combined program is replaced by the error
    // shader's programs and the shader queued for unloading.
    void ChooseSubPrograms(Shader* shader, SubProgram* out[kPassProgramSlotCount]) const;
    // Applies fog, programs, fixed-function lighting, material and colour, and the cached device states.
    // Answers the vertex sub-program's channel binding or null.
    // With the same inputs as the last apply it sends what that one resolved, looking nothing up, and nothing at
    // all while the device's state stamp is still the one noted after that apply (see ApplyOn).
    const VertexChannelBinding* Apply(int key, const PropertySheet* sheet, Shader* shader,
                                      const RenderLoopState& loop = RenderLoopState::Default());
    // Apply on the given device, which is the current one. held is set when the last apply had these inputs and
    // the device's state stamp is still the one noted after it: the device holds all of it, nothing was sent.
    const VertexChannelBinding* ApplyOn(GfxDevice& device, int key, const PropertySheet* sheet, Shader* shader,
                                        const RenderLoopState& loop, bool& held);
    // Notes the device's stamp once the whole pass is applied; none when the device holds less than all of it
    // (what the pass sent beside its state follows values the device changes unseen).
    void NoteAppliedStamp(const GfxDevice& device, bool holdsAll = true);
    // Forgets what the last apply resolved (the next one looks everything up).
    void ForgetApplied() { m_Applied.valid = false; }
    // The display lists (and failed recordings) the pass keeps for the device client.
    size_t GetDisplayListCount() const { return m_Lists.GetCount(); }

    // The device descriptions resolved with a sheet (pure; the sheet may be null).
    void ResolveBlend(const PropertySheet* sheet, GfxBlendState& out) const;
    void ResolveDepth(const PropertySheet* sheet, GfxDepthState& out) const;
    void ResolveRaster(const PropertySheet* sheet, GfxRasterState& out) const;
    // Needs the resolved raster state (its cull mode decides where the general set goes).
    void ResolveStencil(const PropertySheet* sheet, const GfxRasterState& raster, GfxStencilState& out) const;
    // The cache entry of a key made by the current device, or null.
    const PassStateCacheEntry* FindCacheEntry(int key) const;

    DynamicArray<PassStateCacheEntry> stateCache;
    uint32_t stateCacheUses = 0;
    // The fixed-function values and fog are the PassFixedFields base.
    uint8_t unsupported;
    DynamicArray<int> readProperties;
    int readsUndeclaredProperties;
    // Blend block.
    StateValue blendSrcRGB, blendDstRGB, blendSrcAlpha, blendDstAlpha, blendOpRGB, blendOpAlpha, colorMask,
        alphaTestFunc, alphaToMask;
    // Depth block.
    StateValue zWrite, zTest;
    // Raster block.
    StateValue cull, offsetUnits, offsetFactor;
    // Stencil block.
    StateValue stencilReadMask, stencilWriteMask;
    StencilOperationSet stencilSets[3];

private:
    // False when the error shader's programs were chosen instead of the pass's own.
    bool ChooseOwnOrErrorSubPrograms(Shader* shader, SubProgram* out[kPassProgramSlotCount]) const;
    void BindSubPrograms(GfxDevice& device, SubProgram* const chosen[kPassProgramSlotCount], const PropertySheet* sheet);
    void ForgetBoundTables();
    // Fills stages with the bound tables of the chosen sub-programs, made again where the choice changed.
    void PrepareBoundTables(SubProgram* const chosen[kPassProgramSlotCount], StageProgramTable* stages[kShaderStageCount]);
    const VertexChannelBinding* ApplyAndRemember(GfxDevice& device, int key, const PropertySheet* sheet,
                                                 Shader* shader, const RenderLoopState& loop);
    void SendRemembered(GfxDevice& device);
    // On the device client: calls the list recorded for this state, or records one (applying the pass once).
    const VertexChannelBinding* ApplyThroughLists(GfxDeviceClient& client, int key, const PropertySheet* sheet,
                                                  Shader* shader, const RenderLoopState& loop);
    // Every part of the pass sent as it stands, the bound values as bound values when the device records.
    const VertexChannelBinding* ApplyDirect(GfxDevice& device, const PropertySheet* sheet, const RenderLoopState& loop,
                                            SubProgram* const chosen[kPassProgramSlotCount], bool own,
                                            const PassStateCacheEntry* entry);
    void SendPipelineState(GfxDevice& device, const PassStateCacheEntry* entry, const PropertySheet* sheet,
                           const RenderLoopState& loop);
    int ResolveStencilRef(const PropertySheet* sheet, const RenderLoopState& loop) const;
    const PassStateCacheEntry* MakeDeviceStatesForSheet(int key, const PropertySheet* sheet);
    bool MatchesApplied(int key, const PropertySheet* sheet, Shader* shader, const RenderLoopState& loop,
                        const GfxDevice& device);
    bool ReadsBuiltinValues(const RenderLoopState& loop) const;

    // The per-stage program tables of the sub-programs bound last, made again only when the choice changes (and
    // forgotten when the programs change).
    StageProgramTable m_BoundTables[kShaderStageCount];
    SubProgram* m_BoundFor[kShaderStageCount] = {};
    bool m_HasBoundTables = false;
    PassApplyMemo m_Applied;
    PassDisplayLists m_Lists;
    Program* programs[kPassProgramSlotCount] = {};
    // Moves with every write of the fixed fields or the programs.
    uint64_t m_FieldsVersion = 1;
};

// Resolves a value with a sheet: a literal gives its value, a bound one the device lookup's float.
float ResolveStateValue(const StateValue& value, const PropertySheet* sheet);
void ResolveStateColor(const StateColor& color, const PropertySheet* sheet, float out[4]);
// Ids of the values the device holds: they change without any sheet changing.
bool IsBuiltinPropertyId(int id);
// True when the sheet's lookup of a texture property is answered by the device, or the environment found reads
// a built-in matrix.
bool TextureReadsBuiltins(const PropertySheet* sheet, int textureId, int dimension);

// The shader asset's part of the error-program fallback: the first pass of the error shader's active subshader
// (null when none) and queueing a shader for unloading. Unset hooks mean no error shader and no queueing.
typedef Pass* (*ErrorShaderPassFunction)();
typedef void (*QueueShaderForUnloadFunction)(Shader* shader);
void SetErrorShaderHooks(ErrorShaderPassFunction errorPass, QueueShaderForUnloadFunction queueForUnload);
ErrorShaderPassFunction GetErrorShaderPassHook();
QueueShaderForUnloadFunction GetQueueShaderForUnloadHook();
} // namespace Vitrail
