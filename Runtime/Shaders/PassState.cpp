#include "Runtime/Shaders/PassState.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Shaders/BoundDeviceState.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassHashing.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Shaders/StateValueConversion.h"

namespace Vitrail
{
namespace
{
// Ids at or above this are built-in values, never material properties.
const int kFirstBuiltinPropertyId = 0x40000000;

// The blend capabilities among the device's further capability flags.
enum
{
    kCapsBlendFactors = 1,
    kCapsSeparateAlphaBlend = 2,
    kCapsSubtractBlend = 3,
    kCapsMinMaxBlend = 4,
    kCapsLogicalBlendOps = 5
};

// The combined vertex and fragment GLSL program type.
const int kCombinedGLSLProgramType = 6;

ErrorShaderPassFunction gErrorShaderPass = nullptr;
QueueShaderForUnloadFunction gQueueShaderForUnload = nullptr;

StateValue Value(float value) { return StateValue{value, -1}; }

bool IsLiteral(const StateValue& value, float literal) { return value.propertyId == -1 && value.value == literal; }

bool IsOrdinaryProperty(int id) { return id != -1 && id < kFirstBuiltinPropertyId; }

void FillStencilFace(const StencilOperationSet& set, const PropertySheet* sheet, uint8_t& comp, uint8_t& pass,
                     uint8_t& fail, uint8_t& zFail)
{
    comp = uint8_t(TruncateAndClamp(ResolveStateValue(set.comp, sheet), 0, 8));
    pass = uint8_t(TruncateAndClamp(ResolveStateValue(set.pass, sheet), 0, 7));
    fail = uint8_t(TruncateAndClamp(ResolveStateValue(set.fail, sheet), 0, 7));
    zFail = uint8_t(TruncateAndClamp(ResolveStateValue(set.zFail, sheet), 0, 7));
}
} // namespace

float ResolveStateValue(const StateValue& value, const PropertySheet* sheet)
{
    if (value.propertyId == -1)
        return value.value;
    PropertySource source;
    const float* found = PropertySheet::FindFloat(sheet, value.propertyId, source);
    return found != nullptr ? *found : 0.0f;
}

void ResolveStateColor(const StateColor& color, const PropertySheet* sheet, float out[4])
{
    if (color.colorPropertyId != -1)
    {
        PropertySource source;
        if (const Vector4f* vector = PropertySheet::FindVector(sheet, color.colorPropertyId, source))
        {
            out[0] = vector->x;
            out[1] = vector->y;
            out[2] = vector->z;
            out[3] = vector->w;
            return;
        }
    }
    out[0] = ResolveStateValue(color.r, sheet);
    out[1] = ResolveStateValue(color.g, sheet);
    out[2] = ResolveStateValue(color.b, sheet);
    out[3] = ResolveStateValue(color.a, sheet);
}

void SetErrorShaderHooks(ErrorShaderPassFunction errorPass, QueueShaderForUnloadFunction queueForUnload)
{
    gErrorShaderPass = errorPass;
    gQueueShaderForUnload = queueForUnload;
}

ErrorShaderPassFunction GetErrorShaderPassHook() { return gErrorShaderPass; }
QueueShaderForUnloadFunction GetQueueShaderForUnloadHook() { return gQueueShaderForUnload; }

bool StencilOperationSet::IsDefault() const
{
    return IsLiteral(comp, 8.0f) && IsLiteral(pass, 0.0f) && IsLiteral(fail, 0.0f) && IsLiteral(zFail, 0.0f);
}

PassState::PassState()
    : stateCache(kMemDynamicArray), unsupported(0), readProperties(kMemDynamicArray), readsUndeclaredProperties(0),
      blendSrcRGB(Value(0)), blendDstRGB(Value(0)), blendSrcAlpha(Value(0)), blendDstAlpha(Value(0)),
      blendOpRGB(Value(0)), blendOpAlpha(Value(0)), colorMask(Value(0)), alphaTestFunc(Value(0)),
      alphaToMask(Value(0)), zWrite(Value(0)), zTest(Value(0)), cull(Value(0)), offsetUnits(Value(0)),
      offsetFactor(Value(0)), stencilReadMask(Value(255)), stencilWriteMask(Value(255))
{
    for (StencilOperationSet& set : stencilSets)
        set = StencilOperationSet{Value(8), Value(0), Value(0), Value(0)};
}

PassState::~PassState() { ReleasePrograms(); }

void PassState::ForgetBoundTables()
{
    m_HasBoundTables = false;
    m_Applied.valid = false;
    for (SubProgram*& sub : m_BoundFor)
        sub = nullptr;
}

// Binds the chosen sub-programs through per-stage tables of their programs and parameter tables.
void PassState::BindSubPrograms(GfxDevice& device, SubProgram* const chosen[kPassProgramSlotCount],
                                const PropertySheet* sheet)
{
    StageProgramTable* stages[kShaderStageCount] = {};
    PrepareBoundTables(chosen, stages);
    GraphicsHelper::SetShaders(device, stages, sheet);
}

void PassState::PrepareBoundTables(SubProgram* const chosen[kPassProgramSlotCount],
                                   StageProgramTable* stages[kShaderStageCount])
{
    for (int i = 0; i < kShaderStageCount && i < kPassProgramSlotCount; ++i)
    {
        SubProgram* sub = chosen[i];
        if (sub == nullptr)
            continue;
        StageProgramTable& table = m_BoundTables[i];
        if (!m_HasBoundTables || m_BoundFor[i] != sub)
        {
            table = StageProgramTable();
            table.programStage = i;
            for (int fog = 0; fog < kFogModeCount; ++fog)
            {
                table.programs[fog] = sub->GetGpuProgram();
                table.parameters[fog] = sub->GetParameters(fog);
            }
            m_BoundFor[i] = sub;
        }
        for (ProgramParameters* parameters : table.parameters)
            if (parameters != nullptr && parameters->GetState() == ProgramParameters::kStateChanged)
                parameters->Finalize();
        stages[i] = &table;
    }
    m_HasBoundTables = true;
}

uint32_t PassState::SetProgram(int kind, Program* program)
{
    if (program == nullptr || kind < 0 || kind >= kPassProgramSlotCount)
        return 0;
    if (!program->IsValid())
    {
        unsupported = 1;
        return 0;
    }
    program->AddRef();
    if (programs[kind] != nullptr)
        programs[kind]->Release();
    programs[kind] = program;
    ++m_FieldsVersion;
    ForgetBoundTables();
    m_Lists.Clear();
    return program->FinishVariants();
}

void PassState::ReleasePrograms()
{
    ForgetBoundTables();
    m_Lists.Clear();
    ++m_FieldsVersion;
    for (Program*& program : programs)
    {
        if (program != nullptr)
            program->Release();
        program = nullptr;
    }
}

bool PassState::HasShadowVariants() const
{
    for (Program* program : programs)
        if (program != nullptr && program->HasShadowVariants())
            return true;
    return false;
}

void PassState::CollectReadProperties(const PropertySheet* defaultSheet, DynamicArray<int>* subShaderList)
{
    readsUndeclaredProperties = 0;
    const std::vector<int> previous(readProperties.begin(), readProperties.end());
    readProperties.Clear();
    const StateValue* visited[] = {
        &alphaTestFunc, &blendSrcRGB, &blendDstRGB, &blendSrcAlpha, &blendDstAlpha, &colorMask, &alphaToMask,
        &blendOpRGB, &blendOpAlpha, &zWrite, &zTest, &cull, &offsetUnits, &offsetFactor, &stencilReadMask,
        &stencilWriteMask,
        &stencilSets[0].comp, &stencilSets[0].pass, &stencilSets[0].fail, &stencilSets[0].zFail,
        &stencilSets[1].comp, &stencilSets[1].pass, &stencilSets[1].fail, &stencilSets[1].zFail,
        &stencilSets[2].comp, &stencilSets[2].pass, &stencilSets[2].fail, &stencilSets[2].zFail,
    };
    for (const StateValue* value : visited)
    {
        const int id = value->propertyId;
        if (!IsOrdinaryProperty(id))
            continue;
        if (std::find(readProperties.begin(), readProperties.end(), id) == readProperties.end())
            readProperties.PushBack(id);
        if (defaultSheet == nullptr || defaultSheet->GetFloats().count(id) == 0)
            readsUndeclaredProperties = 1;
    }
    // Cached entries hold the values of the previous list.
    if (!std::equal(previous.begin(), previous.end(), readProperties.begin(), readProperties.end()))
        stateCache.Clear();
    m_Applied.valid = false;
    if (subShaderList == nullptr)
        return;
    for (int id : readProperties)
        if (std::find(subShaderList->begin(), subShaderList->end(), id) == subShaderList->end())
            subShaderList->PushBack(id);
}

void PassState::ResolveBlend(const PropertySheet* sheet, GfxBlendState& out) const
{
    out.srcBlend = uint8_t(TruncateAndClamp(ResolveStateValue(blendSrcRGB, sheet), 0, 10));
    out.dstBlend = uint8_t(TruncateAndClamp(ResolveStateValue(blendDstRGB, sheet), 0, 10));
    out.srcBlendAlpha = uint8_t(TruncateAndClamp(ResolveStateValue(blendSrcAlpha, sheet), 0, 10));
    out.dstBlendAlpha = uint8_t(TruncateAndClamp(ResolveStateValue(blendDstAlpha, sheet), 0, 10));
    out.blendOp = uint8_t(TruncateAndClamp(ResolveStateValue(blendOpRGB, sheet), 0, 20));
    out.blendOpAlpha = uint8_t(TruncateAndClamp(ResolveStateValue(blendOpAlpha, sheet), 0, 20));
    out.renderTargetWriteMask = uint8_t(TruncateAndClamp(ResolveStateValue(colorMask, sheet), 0, 15));
    out.alphaTest = uint8_t(TruncateAndClamp(ResolveStateValue(alphaTestFunc, sheet), 0, 8));
    out.alphaToMask = ResolveStateValue(alphaToMask, sheet) != 0.0f ? 1 : 0;
}

void PassState::ResolveDepth(const PropertySheet* sheet, GfxDepthState& out) const
{
    out.depthWrite = ResolveStateValue(zWrite, sheet) != 0.0f ? 1 : 0;
    out.depthFunc = uint8_t(TruncateAndClamp(ResolveStateValue(zTest, sheet), 0, 8));
}

void PassState::ResolveRaster(const PropertySheet* sheet, GfxRasterState& out) const
{
    out.cullMode = uint8_t(TruncateAndClamp(ResolveStateValue(cull, sheet), 0, 2));
    // Saturating: a huge or NaN bias from a sheet never takes the undefined conversion.
    out.depthBias = TruncateAndClamp(ResolveStateValue(offsetUnits, sheet), INT32_MIN, INT32_MAX);
    out.slopeDepthBias = ResolveStateValue(offsetFactor, sheet);
}

void PassState::ResolveStencil(const PropertySheet* sheet, const GfxRasterState& raster, GfxStencilState& out) const
{
    out = GfxStencilState();
    out.readMask = TruncateToLowByte(ResolveStateValue(stencilReadMask, sheet));
    out.writeMask = TruncateToLowByte(ResolveStateValue(stencilWriteMask, sheet));
    const StencilOperationSet* front = &stencilSets[kStencilSetFront];
    const StencilOperationSet* back = &stencilSets[kStencilSetBack];
    const StencilOperationSet& general = stencilSets[kStencilSetGeneral];
    if (!general.IsDefault())
    {
        if (raster.cullMode == 0)
            front = back = &general;
        else if (raster.cullMode == 1)
            back = &general;
        else
            front = &general;
    }
    if (!front->IsDefault())
    {
        FillStencilFace(*front, sheet, out.funcFront, out.passFront, out.failFront, out.zFailFront);
        out.enabled = 1;
    }
    if (!back->IsDefault())
    {
        FillStencilFace(*back, sheet, out.funcBack, out.passBack, out.failBack, out.zFailBack);
        out.enabled = 1;
    }
}

const PassStateCacheEntry* PassState::FindCacheEntry(int key) const
{
    const uint32_t generation = GfxDevice::GetDeviceGeneration();
    for (const PassStateCacheEntry& entry : stateCache)
        if (entry.key == key && entry.deviceGeneration == generation)
            return &entry;
    return nullptr;
}

const PassStateCacheEntry* PassState::MakeDeviceStates(int key, const PropertySheet* sheet)
{
    if (!IsGfxDeviceCreated())
        return nullptr;
    const uint32_t generation = GfxDevice::GetDeviceGeneration();
    if (!stateCache.Empty() && stateCache[0].deviceGeneration != generation)
        stateCache.Clear();
    float values[kMaxPassStateValues];
    const uint32_t count = uint32_t(std::min<size_t>(readProperties.Size(), kMaxPassStateValues));
    for (uint32_t i = 0; i < count; ++i)
    {
        PropertySource source;
        const float* found = PropertySheet::FindFloat(sheet, readProperties[i], source);
        values[i] = found != nullptr ? *found : 0.0f;
    }
    const uint32_t use = ++stateCacheUses;
    for (PassStateCacheEntry& entry : stateCache)
        if (entry.key == key && entry.valueCount == count && memcmp(entry.values, values, count * sizeof(float)) == 0)
        {
            entry.lastUse = use;
            return &entry;
        }

    size_t slot = stateCache.Size();
    if (slot >= kPassStateCacheCapacity)
    {
        // Full: the least recently used entry makes room (animated values would grow the cache every frame).
        slot = 0;
        for (size_t i = 1; i < stateCache.Size(); ++i)
            if (stateCache[i].lastUse < stateCache[slot].lastUse)
                slot = i;
    }
    else if (stateCache.Size() == stateCache.Capacity() &&
             !stateCache.Reserve(std::max<size_t>(1, stateCache.Capacity() * 2)))
        return nullptr;
    GfxPipelineState description;
    ResolveBlend(sheet, description.blend);
    ResolveDepth(sheet, description.depth);
    ResolveRaster(sheet, description.raster);
    ResolveStencil(sheet, description.raster, description.stencil);
    PassStateCacheEntry entry;
    entry.key = key;
    entry.pipeline = GetGfxDevice().GetPipelineState(description);
    entry.deviceGeneration = generation;
    entry.lastUse = use;
    entry.valueCount = count;
    memcpy(entry.values, values, count * sizeof(float));
    if (slot == stateCache.Size())
        stateCache.PushBack(entry);
    else
        stateCache[slot] = entry;
    return &stateCache[slot];
}

bool PassState::IsSupported(const DeviceCapabilities& caps) const
{
    if (unsupported)
        return false;
    if (stateCache.Empty() || stateCache[0].deviceGeneration != GfxDevice::GetDeviceGeneration())
        return true;
    const GfxBlendState& blend = stateCache[0].pipeline->source.blend;
    const bool* flags = caps.furtherFlags;
    if ((blend.srcBlend == 3 || blend.srcBlend == 6 || blend.dstBlend == 2 || blend.dstBlend == 4) &&
        !flags[kCapsBlendFactors])
        return false;
    if ((blend.srcBlendAlpha != blend.srcBlend || blend.dstBlendAlpha != blend.dstBlend ||
         blend.blendOpAlpha != blend.blendOp) &&
        !flags[kCapsSeparateAlphaBlend])
        return false;
    for (int op : {int(blend.blendOp), int(blend.blendOpAlpha)})
    {
        if ((op == 1 || op == 2) && !flags[kCapsSubtractBlend])
            return false;
        if ((op == 3 || op == 4) && !flags[kCapsMinMaxBlend])
            return false;
    }
    if (blend.blendOp >= 5 && blend.blendOp <= 20 && !flags[kCapsLogicalBlendOps])
        return false;
    return true;
}

void PassState::ChooseSubPrograms(Shader* shader, SubProgram* out[kPassProgramSlotCount]) const
{
    ChooseOwnOrErrorSubPrograms(shader, out);
}

bool PassState::ChooseOwnOrErrorSubPrograms(Shader* shader, SubProgram* out[kPassProgramSlotCount]) const
{
    const ShaderKeywordMask mask = GetGlobalKeywordMask();
    for (int i = 0; i < kPassProgramSlotCount; ++i)
        out[i] = programs[i] != nullptr ? programs[i]->GetSubProgram(mask) : nullptr;
    const SubProgram* fragment = out[Program::kFragment];
    if (out[Program::kVertex] != nullptr || fragment == nullptr || fragment->GetGpuProgram() == nullptr ||
        fragment->GetGpuProgram()->GetType() != kCombinedGLSLProgramType)
        return true;
    // A combined program needs its vertex half: draw with the error shader's programs instead.
    Pass* errorPass = gErrorShaderPass != nullptr ? gErrorShaderPass() : nullptr;
    for (int i = 0; i < kPassProgramSlotCount; ++i)
    {
        Program* program = errorPass != nullptr ? errorPass->GetState().GetProgram(i) : nullptr;
        out[i] = program != nullptr && program->GetVariantCount() > 0 ? program->GetVariant(0) : nullptr;
    }
    if (gQueueShaderForUnload != nullptr && shader != nullptr)
        gQueueShaderForUnload(shader);
    return false;
}

} // namespace Vitrail
