#include "Runtime/Shaders/SubShader.h"

#include <cstring>
#include <string>

#include "Runtime/GfxDevice/CurrentShaderName.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RenderQueueText.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Utilities/Log.h"

namespace Vitrail
{
SubShader::SubShader() : m_Passes(kMemShader), m_Properties(kMemShader) {}

SubShader::~SubShader()
{
    for (Pass* pass : m_Passes)
        pass->Release();
}

void SubShader::CopyFrom(const SubShader& other)
{
    for (Pass* pass : m_Passes)
        pass->Release();
    m_Passes.Clear();
    for (Pass* pass : other.m_Passes)
    {
        pass->Retain();
        m_Passes.PushBack(pass);
    }
    m_PassCount = int(m_Passes.Size());
    m_Tags = other.m_Tags;
    m_ChannelMask = other.m_ChannelMask;
    m_LOD = other.m_LOD;
    m_CastsShadows = other.m_CastsShadows;
    m_ShadowCasterPass = other.m_ShadowCasterPass;
    m_ShadowCollectorPass = other.m_ShadowCollectorPass;
    m_PathFlags = 0;
    m_HasForwardAddPass = 0;
    m_ForwardAddNeedsShadows = 0;
    m_OnlyShadowPassesLeft = 0;
    m_RenderQueue = -1;
    m_Properties.Clear();
}

void SubShader::AppendPass(Pass* pass)
{
    if (pass == nullptr)
        return;
    // Passes behind the counted ones stay behind: the new pass goes at the end of the counted range.
    m_Passes.Insert(size_t(m_PassCount), &pass, &pass + 1);
    ++m_PassCount;
}

void SubShader::InsertPassAtFront(Pass* pass)
{
    if (pass == nullptr)
        return;
    pass->Retain();
    m_Passes.Insert(0, &pass, &pass + 1);
    ++m_PassCount;
}

int SubShader::CollectPassesNamed(const char* name, PassArray& out) const
{
    if (name == nullptr)
        return 0;
    const size_t length = std::strlen(name);
    int found = 0;
    for (Pass* pass : m_Passes)
    {
        const std::string& passName = pass->GetName();
        if (passName.size() == length && std::memcmp(passName.data(), name, length) == 0)
        {
            pass->Retain();
            out.PushBack(pass);
            ++found;
        }
    }
    return found;
}

int SubShader::GetTag(int tagId) const
{
    TagMap::const_iterator it = m_Tags.find(tagId);
    return it != m_Tags.end() ? it->second : -1;
}

void SubShader::RemovePassAt(size_t index)
{
    m_Passes[index]->Release();
    m_Passes.Erase(index);
}

uint32_t SubShader::ComputeChannels(const PropertySheet* sheet)
{
    uint32_t mask = 0;
    for (Pass* pass : m_Passes)
        mask |= pass->ComputeChannels(sheet);
    m_ChannelMask = mask;
    return mask;
}

void SubShader::ReleaseGpuResources()
{
    for (Pass* pass : m_Passes)
        pass->ReleaseGpuResources();
}

namespace
{
int GetPassTag(const Pass& pass, int tagId)
{
    Pass::TagMap::const_iterator it = pass.GetTags().find(tagId);
    return it != pass.GetTags().end() ? it->second : -1;
}
} // namespace

bool SubShader::RemoveUnsupportedPasses(const PropertySheet* defaultSheet)
{
    if (m_Passes.Empty())
        return true;
    const int lightModeTag = GetShaderTagID("LIGHTMODE");
    const int shadowCaster = GetShaderTagID("SHADOWCASTER");
    const int shadowCollector = GetShaderTagID("SHADOWCOLLECTOR");
    const int vertexLMRGBM = GetShaderTagID("VertexLMRGBM");
    const bool runsWithoutPrograms = GetDeviceCapabilities().runsPassesWithoutPrograms;

    // The counted passes are visited in order. Unsupported shadow passes stay in the array but stop counting:
    // they move behind the counted ones (order kept on both sides), so that every loop bounded by the pass
    // count sees only passes that can run.
    PassArray uncounted(kMemShader);
    bool removedPass = false;
    bool canRun = true;
    size_t i = 0;
    while (i < size_t(m_PassCount))
    {
        Pass* pass = m_Passes[i];
        if (pass->IsSupported(defaultSheet))
        {
            ++i;
            continue;
        }
        const int lightMode = GetPassTag(*pass, lightModeTag);
        if (lightMode != -1 && (lightMode == shadowCaster || lightMode == shadowCollector))
        {
            uncounted.PushBack(pass);
            m_Passes.Erase(i);
            --m_PassCount;
            continue;
        }
        if (runsWithoutPrograms)
        {
            if (lightMode != -1 && lightMode == vertexLMRGBM)
            {
                RemovePassAt(i);
                --m_PassCount;
                continue;
            }
            canRun = false;
            break;
        }
        LogToConsole("WARNING: Shader ");
        LogToConsole("Unsupported: '%s' - Pass '%s' removed.\n", CurrentShaderName().c_str(),
                     pass->GetName().c_str());
        RemovePassAt(i);
        --m_PassCount;
        removedPass = true;
    }
    if (!uncounted.Empty())
        m_Passes.Insert(size_t(m_PassCount), uncounted.begin(), uncounted.end());
    if (!canRun)
        return false;
    if (!removedPass)
        return true;

    if (m_Passes.Empty())
    {
        LogToConsole("WARNING: Shader ");
        LogToConsole("Unsupported: '%s' - All passes removed\n", CurrentShaderName().c_str());
        return false;
    }
    for (Pass* pass : m_Passes)
    {
        const int lightMode = GetPassTag(*pass, lightModeTag);
        if (lightMode == -1 || (lightMode != shadowCaster && lightMode != shadowCollector))
        {
            LogToConsole("WARNING: Shader ");
            LogToConsole("Unsupported: '%s' - Has unsupported passes\n", CurrentShaderName().c_str());
            return false;
        }
    }
    m_OnlyShadowPassesLeft = 1;
    return true;
}

void SubShader::ClassifyPasses()
{
    m_PathFlags = 0;
    m_ForwardAddNeedsShadows = 0;
    const int shadowSupportTag = GetShaderTagID("SHADOWSUPPORT");
    bool hasAlwaysPass = false;
    for (Pass* pass : m_Passes)
    {
        switch (pass->GetLightMode())
        {
        case kLightModeVertex: m_PathFlags |= 1u << kRenderPathVertex; break;
        case kLightModeVertexLM:
        case kLightModeVertexLMRGBM: m_PathFlags |= 1u << kRenderPathVertexLightmapped; break;
        case kLightModeForwardBase: m_PathFlags |= 1u << kRenderPathForward; break;
        case kLightModePrePassBase:
        case kLightModePrePassFinal: m_PathFlags |= 1u << kRenderPathPrePass; break;
        case kLightModeAlways: hasAlwaysPass = true; break;
        case kLightModeForwardAdd:
            m_HasForwardAddPass = 1;
            if (pass->GetState().HasShadowVariants() || GetPassTag(*pass, shadowSupportTag) != -1)
                m_ForwardAddNeedsShadows = 1;
            break;
        default: break;
        }
    }
    if (m_PathFlags == 0 && hasAlwaysPass)
        m_PathFlags = (1u << kRenderPathVertex) | (1u << kRenderPathForward);

    m_ShadowCasterPass = FindPassWithLightMode(kLightModeShadowCaster);
    m_ShadowCollectorPass = FindPassWithLightMode(kLightModeShadowCollector);

    const int forceNoShadows = GetTag(GetShaderTagID("ForceNoShadowCasting"));
    if (forceNoShadows != -1 && forceNoShadows == GetShaderTagID("true"))
        m_CastsShadows = 0;

    m_RenderQueue = -1;
    const int queueValue = GetTag(GetShaderTagID("QUEUE"));
    if (queueValue != -1)
    {
        const std::string text = GetShaderTagName(queueValue);
        int queue = -1;
        if (ParseRenderQueue(text.c_str(), queue))
            m_RenderQueue = queue;
        else
            ErrorString(("Undefined Queue: '" + text + "'").c_str());
    }
}

int SubShader::FindPassWithLightMode(int lightMode) const
{
    if (lightMode < 0 || lightMode >= kLightModeCount)
        return -1;
    const int lightModeTag = GetShaderTagID("LIGHTMODE");
    const int wanted = GetShaderTagID(GetLightModeName(lightMode));
    for (int i = 0; i < m_PassCount && size_t(i) < m_Passes.Size(); ++i)
    {
        const int value = GetPassTag(*m_Passes[size_t(i)], lightModeTag);
        if (value != -1 && value == wanted)
            return i;
    }
    return -1;
}
} // namespace Vitrail
