#include "Runtime/Shaders/Pass.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "Runtime/GfxDevice/CurrentShaderName.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/GrabPasses.h"
#include "Runtime/Shaders/PassHashing.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Utilities/Hash.h"
#include "Runtime/Utilities/Log.h"

namespace Vitrail
{
namespace
{
const char* const kLightModeNames[kLightModeCount] = {
    "ALWAYS",      "VERTEX",       "VERTEXLM",     "VERTEXLMRGBM", "FORWARDBASE",
    "FORWARDADD",  "PREPASSBASE",  "PREPASSFINAL", "SHADOWCASTER", "SHADOWCOLLECTOR",
};

// The shader-target placeholder of all texture stages, and the first stage's target.
const int kAllStagesTarget = 4;
const int kFirstStageTarget = 5;

// Program values hashes read up to this many bytes from the stack.
const size_t kStackHashBytes = 2000;

bool EqualIgnoringCase(const std::string& a, const char* b)
{
    const size_t length = strlen(b);
    if (a.size() != length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (toupper(static_cast<unsigned char>(a[i])) != toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void PrintUnsupported(const char* format, const std::string& passName)
{
    LogToConsole("WARNING: Shader ");
    LogToConsole(format, CurrentShaderName().c_str(), passName.c_str());
}

// Binds a stage's texture coordinate; a stage past the last target binds nothing.
void BindStageTarget(VertexChannelBinding& binding, int source, int stageIndex)
{
    const int64_t target = int64_t(stageIndex) + kFirstStageTarget;
    if (target < kVertexCompTargetCount)
        binding.Bind(source, int(target));
}
} // namespace

const char* GetLightModeName(int mode) { return mode >= 0 && mode < kLightModeCount ? kLightModeNames[mode] : ""; }

Pass::Pass(int kind) : m_Kind(kind) {}

Pass::~Pass()
{
    if (m_Stages != nullptr)
        ORVEL_FREE(kMemShader, m_Stages);
    m_Stages = nullptr;
    m_StageCount = 0;
    m_State.ReleasePrograms();
    DeleteCombiner();
}

void Pass::Release()
{
    if (--m_ReferenceCount == 0)
        ORVEL_DELETE(this, kMemShader);
}

void Pass::ReleaseGpuResources()
{
    m_State.ReleasePrograms();
    m_State.ForgetDeviceStates();
    DeleteCombiner();
}

void Pass::DeleteCombiner()
{
    if (m_Combiner == nullptr)
        return;
    TextureCombinersHandle handle;
    handle.object = m_Combiner;
    handle.releaseWithoutDevice = m_CombinerReleaseWithoutDevice;
    if (IsGfxDeviceCreated())
        GetGfxDevice().DeleteCombinerProgram(handle);
    else if (handle.releaseWithoutDevice != nullptr)
        handle.releaseWithoutDevice(handle.object);
    m_Combiner = nullptr;
    m_CombinerReleaseWithoutDevice = nullptr;
}

void Pass::SetProgram(int kind, Program* program) { m_ExtraChannelMask |= m_State.SetProgram(kind, program); }

void Pass::SetTextureStages(const TextureStage* stages, int count)
{
    if (m_Stages != nullptr)
        ORVEL_FREE(kMemShader, m_Stages);
    m_Stages = nullptr;
    m_StageCount = 0;
    if (stages == nullptr || count <= 0)
        return;
    m_Stages = static_cast<TextureStage*>(ORVEL_MALLOC(kMemShader, sizeof(TextureStage) * size_t(count)));
    if (m_Stages == nullptr)
        return;
    std::copy(stages, stages + count, m_Stages);
    m_StageCount = count;
}

bool Pass::HasReferencedProperty(int id) const
{
    return std::binary_search(m_ReferencedProperties.begin(), m_ReferencedProperties.end(), id);
}

void Pass::AddReferencedProperty(int id)
{
    auto at = std::lower_bound(m_ReferencedProperties.begin(), m_ReferencedProperties.end(), id);
    if (at == m_ReferencedProperties.end() || *at != id)
        m_ReferencedProperties.insert(at, id);
}

int Pass::ResolveLightMode()
{
    // The tag registry restarts its ids when it is cleared: the ids are looked up for each resolve.
    const int lightModeTag = GetShaderTagID("LIGHTMODE");
    const int requireOptionsTag = GetShaderTagID("REQUIREOPTIONS");
    int mode = m_State.GetFixedFields().lighting != 0 ? kLightModeVertex : kLightModeAlways;
    TagMap::const_iterator found = m_Tags.find(lightModeTag);
    if (found != m_Tags.end())
    {
        const std::string text = GetShaderTagName(found->second);
        mode = -1;
        for (int i = 0; i < kLightModeCount && mode == -1; ++i)
            if (EqualIgnoringCase(text, kLightModeNames[i]))
                mode = i;
        if (mode == -1)
        {
            ErrorString(("Invalid lightMode: " + text).c_str());
            mode = kLightModeAlways;
        }
    }
    uint32_t softVegetation = 0;
    found = m_Tags.find(requireOptionsTag);
    if (found != m_Tags.end())
    {
        std::string text = GetShaderTagName(found->second);
        for (char& c : text)
            c = char(toupper(static_cast<unsigned char>(c)));
        if (text.find("SOFTVEGETATION") != std::string::npos)
            softVegetation = 1;
    }
    m_LightModeInfo = uint32_t(mode) << 16 | softVegetation;
    m_LightModeGeneration = GetShaderTagGeneration();
    m_LightModeLighting = m_State.GetFixedFields().lighting;
    return mode;
}

void GetStageTexEnvDimensionAndTexGen(const TextureStage& stage, const PropertySheet* sheet, int& dimension,
                                      int& texGenMode)
{
    PropertySheet::GetTexEnvDimensionAndTexGen(sheet, stage.textureId, dimension, texGenMode);
}

TexEnv* GetTextureEnvForDevice(const TextureStage& stage, const PropertySheet* sheet)
{
    PropertySource source;
    return PropertySheet::FindTexEnvForDevice(sheet, stage.textureId, kTexEnvDimAny, source);
}

namespace
{
// The device's combiner objects keep the pass's stage descriptions; it resolves them through this slot.
bool ResolveCombinerStage(const void* stages, int index, const PropertySheet* sheet, CombinerStageValues& out)
{
    const TextureStage& stage = static_cast<const TextureStage*>(stages)[index];
    if (TexEnv* env = GetTextureEnvForDevice(stage, sheet))
    {
        env->PrepareTextureState(stage.textureId, stage.matrixId, sheet, out.texture);
        out.hasTexture = true;
    }
    const StateColor constant = {stage.constantColor[0], stage.constantColor[1], stage.constantColor[2],
                                 stage.constantColor[3], stage.constantColorId};
    ResolveStateColor(constant, sheet, out.color);
    out.colorCombiner = stage.colorCombiner;
    out.alphaCombiner = stage.alphaCombiner;
    return true;
}

// Stages reading a built-in texture or value (a light's cookie or colour) follow what the device holds, which
// no sheet version shows.
bool StagesReadBuiltins(const TextureStage* stages, int count, const PropertySheet* sheet)
{
    for (int i = 0; i < count; ++i)
    {
        const TextureStage& stage = stages[i];
        if (IsBuiltinPropertyId(stage.matrixId) || IsBuiltinPropertyId(stage.constantColorId) ||
            TextureReadsBuiltins(sheet, stage.textureId, kTexEnvDimAny))
            return true;
        for (const StateValue& value : stage.constantColor)
            if (IsBuiltinPropertyId(value.propertyId))
                return true;
    }
    return false;
}

const bool s_CombinerStageResolverInstalled = [] {
    SetCombinerStageResolver(&ResolveCombinerStage);
    return true;
}();
} // namespace

void Pass::ComputeFixedFunctionChannels(const PropertySheet* sheet)
{
    m_Channels.Bind(kShaderChannelVertex, 1);
    if (m_State.GetFixedFields().lighting != 0)
        m_Channels.Bind(kShaderChannelNormal, 3);
    if (m_State.GetFixedFields().colorMaterial != 0)
        m_Channels.Bind(kShaderChannelColor, 2);
    for (int i = 0; i < m_StageCount; ++i)
    {
        int dimension = -1, texGenMode = -1;
        GetStageTexEnvDimensionAndTexGen(m_Stages[i], sheet, dimension, texGenMode);
        if (texGenMode == 1 || texGenMode == 4 || texGenMode == 5)
            m_Channels.Bind(kShaderChannelNormal, 3);
        else if (texGenMode != 2)
            BindStageTarget(m_Channels, kShaderChannelTexCoord0, i);
    }
    const Program* fragment = m_State.GetProgram(Program::kFragment);
    if (fragment != nullptr && m_State.GetProgram(Program::kVertex) == nullptr)
        fragment->AddVariantChannels(m_Channels, sheet);
}

uint32_t Pass::ComputeChannels(const PropertySheet* sheet)
{
    if (m_Channels.targetMask == 0 && m_Channels.sourceMask == 0)
        ComputeFixedFunctionChannels(sheet);
    else if (m_State.GetProgram(Program::kVertex) != nullptr)
        m_Channels.Unbind(kAllStagesTarget);
    else
    {
        if ((m_Channels.targetMask >> kAllStagesTarget & 1u) != 0)
        {
            const int source = m_Channels.sourceForTarget[kAllStagesTarget];
            for (int i = 0; i < m_StageCount; ++i)
            {
                const TexEnvEntry* entry = sheet != nullptr ? sheet->FindTexEnv(m_Stages[i].textureId) : nullptr;
                if (entry != nullptr && entry->texEnv != nullptr && entry->texEnv->GetTexGenMode() == 0)
                    BindStageTarget(m_Channels, source, i);
            }
            m_Channels.Unbind(kAllStagesTarget);
        }
        m_Channels.Bind(kShaderChannelVertex, 1);
    }
    return m_Channels.sourceMask | m_ExtraChannelMask;
}

bool Pass::IsSupported(const PropertySheet* sheet)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (m_Kind == kPassUse)
        return false;
    if (m_Kind == kPassGrab)
        // The last of the three further flags is the grab-pass flag.
        return RenderTexture::IsEnabled() && caps.npotRenderTextures >= 1 && caps.furtherTrueFlags[2];
    if (!caps.runsPassesWithoutPrograms &&
        (m_State.GetProgram(Program::kVertex) == nullptr || m_State.GetProgram(Program::kFragment) == nullptr))
    {
        PrintUnsupported("Unsupported: '%s' - Pass '%s' has no shader programs (Fixed-Function not supported)\n",
                         m_Name);
        return false;
    }
    if (!m_State.IsSupported(caps))
    {
        PrintUnsupported("Unsupported: '%s' - Pass '%s' shader state not supported\n", m_Name);
        return false;
    }
    if (m_Combiner != nullptr)
        return true;
    if (!IsGfxDeviceCreated())
        return false;
    const PassFixedFields& fixed = m_State.GetFixedFields();
    const bool colorInput = fixed.lighting != 0 || m_State.GetProgram(Program::kVertex) != nullptr ||
                            (m_Channels.sourceMask >> kShaderChannelColor & 1u) != 0 || fixed.colorMaterial != 0;
    TextureCombinersHandle handle = GetGfxDevice().CreateCombinerProgram(
        m_StageCount, reinterpret_cast<const CombinerStageDescription*>(m_Stages), sheet, colorInput,
        m_State.GetFixedFields().separateSpecular != 0);
    m_Combiner = handle.object;
    m_CombinerReleaseWithoutDevice = handle.releaseWithoutDevice;
    if (m_Combiner == nullptr)
    {
        LogToConsole("WARNING: Shader ");
        LogToConsole("Unsupported: '%s' - Invalid texture combiner\n", CurrentShaderName().c_str());
        return false;
    }
    return true;
}

const VertexChannelBinding* Pass::ApplyPass(int stateKey, const PropertySheet* sheet, Shader* shader,
                                            const RenderLoopState& loop)
{
    if (m_Kind == kPassUse)
        return nullptr;
    if (m_Kind == kPassGrab)
    {
        GrabIntoPassTexture(*this, loop);
        return nullptr;
    }
    GfxDevice& device = GetGfxDevice();
    bool held = false;
    const VertexChannelBinding* binding = m_State.ApplyOn(device, stateKey, sheet, shader, loop, held);
    // Applied last with the same inputs, and the device changed nothing since: it holds all of this pass.
    if (held)
        return binding != nullptr ? binding : &m_Channels;
    bool stagesFollowDevice = false;
    if (m_Combiner != nullptr && !device.IsProgramBound(Program::kFragment))
    {
        TextureCombinersHandle handle;
        handle.object = m_Combiner;
        device.ApplyCombinerProgram(handle, sheet);
        stagesFollowDevice = StagesReadBuiltins(m_Stages, m_StageCount, sheet);
    }
    m_State.NoteAppliedStamp(device, !stagesFollowDevice);
    return binding != nullptr ? binding : &m_Channels;
}

uint32_t Pass::ComputeProgramValuesHash(ShaderKeywordMask mask, const PropertySheet* sheet, Shader*)
{
    // The choice follows the global mask; the given mask only enters the hash.
    const ShaderKeywordMask globalMask = GetGlobalKeywordMask();
    const int fogIndex = IsGfxDeviceCreated() ? GraphicsHelper::GetFogIndex(GetGfxDevice()) : 0;
    ProgramParameters* tables[kPassProgramSlotCount] = {};
    size_t bytes = 16;
    for (int i = 0; i < kPassProgramSlotCount; ++i)
    {
        Program* program = m_State.GetProgram(i);
        SubProgram* sub = program != nullptr ? program->GetSubProgram(globalMask) : nullptr;
        tables[i] = sub != nullptr ? sub->GetParameters(fogIndex) : nullptr;
        if (tables[i] != nullptr)
            bytes += size_t(std::max(0, tables[i]->GetValuesSize()));
    }
    alignas(16) uint8_t stackBuffer[kStackHashBytes];
    uint8_t* buffer = stackBuffer;
    if (bytes > kStackHashBytes)
    {
        buffer = static_cast<uint8_t*>(ORVEL_MALLOC(kMemTempAlloc, bytes));
        if (buffer == nullptr)
            return 0;
    }
    const Pass* self = this;
    memset(buffer, 0, 16);
    memcpy(buffer, &self, sizeof(self));
    memcpy(buffer + 8, &mask, sizeof(mask));
    uint8_t* end = buffer + 16;
    for (ProgramParameters* table : tables)
        if (table != nullptr && table->GetValuesSize() > 0)
            end = table->PrepareValues(sheet, end, buffer, nullptr, nullptr);
    const uint32_t hash = MurmurHash2(buffer, size_t(end - buffer), kPassHashSeed);
    if (buffer != stackBuffer)
        FreeWithLabel(buffer, kMemTempAlloc);
    return hash;
}
} // namespace Vitrail
