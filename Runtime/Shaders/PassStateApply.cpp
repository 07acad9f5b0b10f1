// Applying a pass's state: fog, programs with their packed values, fixed-function lighting, material and colour,
// and the pipeline state. What an apply resolves is kept; the next apply with the same inputs sends it again
// without a lookup, or sends nothing when the device's state stamp says the device still holds it.
#include <algorithm>
#include <atomic>
#include <cstdint>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/PipelineState.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/BoundDeviceState.h"
#include "Runtime/Shaders/PassHashing.h"
#include "Runtime/Shaders/PassState.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/StateValueConversion.h"
#include "Runtime/Shaders/TexEnv.h"

namespace Vitrail
{
namespace
{
bool IsBuiltinValue(const StateValue& value) { return IsBuiltinPropertyId(value.propertyId); }
bool IsBuiltinColor(const StateColor& color)
{
    return IsBuiltinPropertyId(color.colorPropertyId) || IsBuiltinValue(color.r) || IsBuiltinValue(color.g) ||
           IsBuiltinValue(color.b) || IsBuiltinValue(color.a);
}

bool TableReadsBuiltins(ProgramParameters& table, const PropertySheet* sheet)
{
    for (const ValueParameter& param : table.GetValueParams())
        if (IsBuiltinPropertyId(param.nameId))
            return true;
    for (const ConstantBuffer& buffer : table.GetConstantBuffers())
        for (const ValueParameter& param : buffer.values)
            if (IsBuiltinPropertyId(param.nameId))
                return true;
    for (const TextureParameter& texture : table.GetTextureParams())
        if (TextureReadsBuiltins(sheet, texture.nameId, texture.dimension))
            return true;
    return false;
}

// Stamps of packed pass values, unique in the process (0 is none).
uint64_t NextPackedValuesStamp()
{
    static std::atomic<uint64_t> s_LastStamp{0};
    return s_LastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The fog the memo resolved, as the apply that filled it sent it.
void SendFog(GfxDevice& device, const PassApplyMemo& memo)
{
    if (memo.fogMode == 0)
        GraphicsHelper::DisableFog(device);
    else
        GraphicsHelper::EnableFog(device, memo.fogMode, memo.fogStart, memo.fogEnd, memo.fogDensity, memo.fogColor);
}

// The vertex channels the chosen vertex program reads; none without one.
const VertexChannelBinding* VertexChannelsOf(const SubProgram* const* chosen)
{
    const SubProgram* vertex = chosen[Program::kVertex];
    return vertex != nullptr ? &vertex->GetChannels() : nullptr;
}

void ApplyFog(const PassFixedFields& state, GfxDevice& device, const PropertySheet* sheet,
              const RenderLoopState& loop)
{
    const int mode = state.fogMode == -1 ? loop.fogMode : state.fogMode;
    if (mode == 0)
    {
        GraphicsHelper::DisableFog(device);
        return;
    }
    GraphicsHelper::SetFogBound(device, mode, state.fogStart, state.fogEnd, state.fogDensity, state.fogColor, sheet);
}
} // namespace

// Built-in values live in the device and change without any sheet changing: a pass reading one resolves anew.
bool IsBuiltinPropertyId(int id)
{
    FastPropertyName name;
    name.index = id;
    return name.IsBuiltin();
}

bool TextureReadsBuiltins(const PropertySheet* sheet, int textureId, int dimension)
{
    PropertySource source;
    const TexEnv* env = PropertySheet::FindTexEnvForDevice(sheet, textureId, dimension, source);
    return source == kPropertySourceBuiltin || (env != nullptr && IsBuiltinPropertyId(env->GetMatrixProperty()));
}

PassApplyMemo::~PassApplyMemo()
{
    if (values != nullptr)
        ORVEL_FREE(kMemShader, values);
}

bool PassApplyMemo::ReserveValues(size_t bytes)
{
    if (bytes <= valuesCapacity)
        return true;
    uint8_t* grown = static_cast<uint8_t*>(ORVEL_MALLOC(kMemShader, bytes));
    if (grown == nullptr)
        return false;
    if (values != nullptr)
        ORVEL_FREE(kMemShader, values);
    values = grown;
    valuesCapacity = bytes;
    return true;
}

bool PassState::ReadsBuiltinValues(const RenderLoopState& loop) const
{
    // Render states read from a built-in value pick their device states by that value.
    for (int id : readProperties)
        if (IsBuiltinPropertyId(id))
            return true;
    const int mode = fogMode == -1 ? loop.fogMode : fogMode;
    if (mode != 0 && (IsBuiltinValue(fogStart) || IsBuiltinValue(fogEnd) || IsBuiltinValue(fogDensity) ||
                      IsBuiltinColor(fogColor)))
        return true;
    return IsBuiltinColor(color) || IsBuiltinColor(ambient) || IsBuiltinColor(diffuse) || IsBuiltinColor(specular) ||
           IsBuiltinColor(emission) || IsBuiltinValue(shininess) || IsBuiltinValue(alphaTestRef) ||
           IsBuiltinValue(stencilRef);
}

bool PassState::MatchesApplied(int key, const PropertySheet* sheet, Shader* shader, const RenderLoopState& loop,
                               const GfxDevice& device)
{
    const PassApplyMemo& memo = m_Applied;
    if (!memo.valid || memo.device != &device || memo.deviceGeneration != device.GetGeneration() ||
        memo.sheet != sheet || memo.key != key || memo.shader != shader || memo.loopFogMode != loop.fogMode ||
        memo.applyStencil != loop.applyStencil || device.IsRecording())
        return false;
    if (sheet != nullptr && memo.sheetVersion != sheet->GetVersion())
        return false;
    const PropertySheet* global = GetGlobalProperties();
    if (memo.global != global || (global != nullptr && memo.globalVersion != global->GetVersion()))
        return false;
    const ShaderKeywordMask mask = GetGlobalKeywordMask();
    if (memo.mask != mask || memo.fieldsVersion != m_FieldsVersion)
        return false;
    // A program's choice for a mask is kept once made; no choice yet (no variants) or the mask the choice cache
    // cannot hold are asked again. The programs are those of the memo's fields version.
    for (uint32_t ask = mask == ~ShaderKeywordMask(0) ? memo.programSlots : memo.unchosenSlots; ask != 0;
         ask &= ask - 1)
    {
        const int i = __builtin_ctz(ask);
        if (programs[i]->GetSubProgram(mask) != memo.chosen[i])
            return false;
    }
    // A table may have changed since: asked again only when some table of the process changed.
    const uint64_t tableChanges = ProgramParameters::GetChangeCount();
    if (memo.tablesCheckedAt == tableChanges)
        return true;
    for (uint32_t slots = memo.tableSlots; slots != 0; slots &= slots - 1)
        if (memo.tables[__builtin_ctz(slots)]->GetState() == ProgramParameters::kStateChanged)
            return false;
    m_Applied.tablesCheckedAt = tableChanges;
    return true;
}

void PassState::NoteAppliedStamp(const GfxDevice& device, bool holdsAll)
{
    m_Applied.stampAfter = m_Applied.valid && holdsAll ? device.GetStateStamp() : 0;
}

const PassStateCacheEntry* PassState::MakeDeviceStatesForSheet(int key, const PropertySheet* sheet)
{
    // A pass reading undeclared properties keys its states by their values, made on first sight.
    // Either way the entry is the one for the sheet's values: a key shared by other values makes its own entry.
    return MakeDeviceStates(
        readsUndeclaredProperties ? int(HashFloatProperties(readProperties.Data(), readProperties.Size(), sheet)) : key,
        sheet);
}

void PassState::SendRemembered(GfxDevice& device)
{
    const PassApplyMemo& memo = m_Applied;
    // A part no other apply changed since this one left it is still in the device.
    const uint64_t left = memo.stampAfter;
    if (!device.IsStatePartUnchangedSince(GfxDevice::kStatePartFog, left))
        SendFog(device, memo);
    if (!device.IsStatePartUnchangedSince(GfxDevice::kStatePartPrograms, left))
        memo.threadable->SetPassPrograms(&memo.programs);
    if (!device.IsStatePartUnchangedSince(GfxDevice::kStatePartLighting, left))
        device.SetFixedLighting(lighting != 0, separateSpecular != 0, colorMaterial);
    if (memo.setMaterial && !device.IsStatePartUnchangedSince(GfxDevice::kStatePartMaterial, left))
        GraphicsHelper::SetMaterial(device, memo.ambient, memo.diffuse, memo.specular, memo.emission, memo.shininess);
    if (!device.IsStatePartUnchangedSince(GfxDevice::kStatePartColor, left))
        GraphicsHelper::SetColor(device, memo.color);
    if (memo.pipeline != nullptr)
        device.SetPipelineState(memo.pipeline, memo.alphaRef, memo.stencilRef, memo.applyStencil);
}

// The full apply on a threadable device that is not recording, each resolved value kept in the memo.
const VertexChannelBinding* PassState::ApplyAndRemember(GfxDevice& device, int key, const PropertySheet* sheet,
                                                        Shader* shader, const RenderLoopState& loop)
{
    PassApplyMemo& memo = m_Applied;
    memo.valid = false;
    memo.stampAfter = 0;
    const int mode = fogMode == -1 ? loop.fogMode : fogMode;
    memo.fogMode = mode;
    if (mode != 0)
    {
        memo.fogStart = ResolveStateValue(fogStart, sheet);
        memo.fogEnd = ResolveStateValue(fogEnd, sheet);
        memo.fogDensity = ResolveStateValue(fogDensity, sheet);
        ResolveStateColor(fogColor, sheet, memo.fogColor);
    }
    SendFog(device, memo);

    SubProgram* chosen[kPassProgramSlotCount];
    // The error shader's programs may go while this pass lives: neither their tables nor the apply are kept.
    const bool own = ChooseOwnOrErrorSubPrograms(shader, chosen);
    if (!own)
        ForgetBoundTables();
    StageProgramTable* stages[kShaderStageCount] = {};
    PrepareBoundTables(chosen, stages);
    if (!own)
        ForgetBoundTables();

    // The stages' tables of the device's fog mode, their values packed into the memo's buffer in 16-byte steps.
    GfxThreadableDevice& threadable = *device.GetThreadableDevice();
    const int fogIndex = GraphicsHelper::GetFogIndex(device);
    bool remember = own && !ReadsBuiltinValues(loop);
    size_t total = 0;
    for (int i = 0; i < kShaderStageCount; ++i)
    {
        memo.tables[i] = stages[i] != nullptr ? GraphicsHelper::PrepareStageTable(threadable, stages[i], fogIndex)
                                              : nullptr;
        if (memo.tables[i] != nullptr)
            total += size_t((std::max(0, memo.tables[i]->GetValuesSize()) + 15) & ~15);
    }
    if (!memo.ReserveValues(std::max<size_t>(total, 16)))
    {
        // No room to keep the values: bind as an uncached apply does.
        GraphicsHelper::SetShaders(device, stages, sheet);
        remember = false;
    }
    else
    {
        size_t used = 0;
        for (int i = 0; i < kShaderStageCount; ++i)
        {
            ProgramParameters* table = memo.tables[i];
            memo.programs.descriptions[i] = stages[i];
            memo.programs.programs[i] = stages[i] != nullptr ? stages[i]->programs[fogIndex] : nullptr;
            memo.programs.parameters[i] = table;
            memo.programs.values[i] = nullptr;
            memo.programs.valueSizes[i] = 0;
            const int size = table != nullptr ? table->GetValuesSize() : 0;
            if (size <= 0)
                continue;
            uint8_t* buffer = memo.values + used;
            used += size_t((size + 15) & ~15);
            uint8_t* end = table->PrepareValues(sheet, buffer, buffer, nullptr, nullptr);
            memo.programs.values[i] = buffer;
            memo.programs.valueSizes[i] = size_t(end - buffer);
            if (remember && TableReadsBuiltins(*table, sheet))
                remember = false;
        }
        // The values are written only here: a new stamp for each packing.
        memo.programs.valuesStamp = NextPackedValuesStamp();
        threadable.SetPassPrograms(&memo.programs);
    }

    device.SetFixedLighting(lighting != 0, separateSpecular != 0, colorMaterial);
    memo.setMaterial = lighting != 0 || programs[Program::kVertex] != nullptr;
    if (memo.setMaterial)
    {
        ResolveStateColor(ambient, sheet, memo.ambient);
        ResolveStateColor(diffuse, sheet, memo.diffuse);
        ResolveStateColor(specular, sheet, memo.specular);
        ResolveStateColor(emission, sheet, memo.emission);
        memo.shininess = ResolveStateValue(shininess, sheet);
        GraphicsHelper::SetMaterial(device, memo.ambient, memo.diffuse, memo.specular, memo.emission, memo.shininess);
    }
    ResolveStateColor(color, sheet, memo.color);
    GraphicsHelper::SetColor(device, memo.color);

    const PassStateCacheEntry* entry = MakeDeviceStatesForSheet(key, sheet);
    // The pipeline state belongs to the device and outlives the cache entry.
    memo.pipeline = entry != nullptr ? entry->pipeline : nullptr;
    memo.applyStencil = loop.applyStencil;
    if (entry != nullptr)
    {
        memo.alphaRef = ResolveStateValue(alphaTestRef, sheet);
        memo.stencilRef = ResolveStencilRef(sheet, loop);
        device.SetPipelineState(memo.pipeline, memo.alphaRef, memo.stencilRef, memo.applyStencil);
    }

    if (remember)
    {
        memo.device = &device;
        memo.threadable = &threadable;
        memo.deviceGeneration = device.GetGeneration();
        memo.sheet = sheet;
        memo.sheetVersion = sheet != nullptr ? sheet->GetVersion() : 0;
        memo.global = GetGlobalProperties();
        memo.globalVersion = memo.global != nullptr ? memo.global->GetVersion() : 0;
        memo.mask = GetGlobalKeywordMask();
        memo.shader = shader;
        memo.key = key;
        memo.loopFogMode = loop.fogMode;
        memo.fieldsVersion = m_FieldsVersion;
        std::copy(chosen, chosen + kPassProgramSlotCount, memo.chosen);
        memo.programSlots = memo.unchosenSlots = memo.tableSlots = 0;
        memo.tablesCheckedAt = 0;
        for (int i = 0; i < kPassProgramSlotCount; ++i)
        {
            const uint32_t bit = 1u << i;
            memo.programSlots |= programs[i] != nullptr ? bit : 0;
            memo.unchosenSlots |= programs[i] != nullptr && chosen[i] == nullptr ? bit : 0;
            memo.tableSlots |= memo.tables[i] != nullptr ? bit : 0;
        }
        memo.valid = true;
    }
    return VertexChannelsOf(chosen);
}

const VertexChannelBinding* PassState::Apply(int key, const PropertySheet* sheet, Shader* shader,
                                             const RenderLoopState& loop)
{
    bool held = false;
    return ApplyOn(GetGfxDevice(), key, sheet, shader, loop, held);
}

const VertexChannelBinding* PassState::ApplyOn(GfxDevice& device, int key, const PropertySheet* sheet, Shader* shader,
                                               const RenderLoopState& loop, bool& held)
{
    held = false;
    // A memo is made only on a threadable device that is not recording (MatchesApplied checks the recording), so
    // a match answers before the device's kind is asked: a recording client never has one.
    if (MatchesApplied(key, sheet, shader, loop, device))
    {
        // The device's stamp is still the one this apply left: it holds all of it.
        held = m_Applied.stampAfter != 0 && device.GetStateStamp() == m_Applied.stampAfter;
        if (!held)
            SendRemembered(device);
        return VertexChannelsOf(m_Applied.chosen);
    }
    if (GfxDeviceClient* client = GetListRecordingClient(device))
        return ApplyThroughLists(*client, key, sheet, shader, loop);
    if (device.GetThreadableDevice() != nullptr && !device.IsRecording())
        return ApplyAndRemember(device, key, sheet, shader, loop);
    m_Applied.valid = false;
    SubProgram* chosen[kPassProgramSlotCount];
    // The error shader's programs may go while this pass lives: their tables are not kept.
    const bool own = ChooseOwnOrErrorSubPrograms(shader, chosen);
    return ApplyDirect(device, sheet, loop, chosen, own, MakeDeviceStatesForSheet(key, sheet));
}

const VertexChannelBinding* PassState::ApplyDirect(GfxDevice& device, const PropertySheet* sheet,
                                                   const RenderLoopState& loop,
                                                   SubProgram* const chosen[kPassProgramSlotCount], bool own,
                                                   const PassStateCacheEntry* entry)
{
    ApplyFog(GetFixedFields(), device, sheet, loop);
    if (!own)
        ForgetBoundTables();
    BindSubPrograms(device, chosen, sheet);
    if (!own)
        ForgetBoundTables();

    device.SetFixedLighting(lighting != 0, separateSpecular != 0, colorMaterial);
    if (lighting != 0 || programs[Program::kVertex] != nullptr)
    {
        GraphicsHelper::SetMaterialBound(device, ambient, diffuse, specular, emission, shininess, sheet);
    }
    GraphicsHelper::SetColorBound(device, color, sheet);
    SendPipelineState(device, entry, sheet, loop);
    return VertexChannelsOf(chosen);
}

int PassState::ResolveStencilRef(const PropertySheet* sheet, const RenderLoopState& loop) const
{
    return loop.applyStencil ? TruncateAndClamp(ResolveStateValue(stencilRef, sheet), INT32_MIN, INT32_MAX) : 0;
}

void PassState::SendPipelineState(GfxDevice& device, const PassStateCacheEntry* entry, const PropertySheet* sheet,
                                  const RenderLoopState& loop)
{
    if (entry == nullptr)
        return;
    const int stencil = ResolveStencilRef(sheet, loop);
    if (!device.IsRecording())
    {
        device.SetPipelineState(entry->pipeline, ResolveStateValue(alphaTestRef, sheet), stencil, loop.applyStencil);
        return;
    }
    // Recorded as the device sets a pipeline state, with the alpha reference left bound to its property.
    const DevicePipelineState* pipeline = entry->pipeline;
    if (pipeline == nullptr)
        return;
    GraphicsHelper::SetBlendStateBound(device, pipeline->blend, alphaTestRef, sheet);
    device.SetDepthState(pipeline->depth);
    device.SetRasterState(pipeline->raster);
    if (loop.applyStencil)
        device.SetStencilState(pipeline->stencil, stencil);
}
} // namespace Vitrail
