#include "Runtime/Shaders/SubShader.h"

namespace Vitrail
{
SubShader::SubShader() : m_Properties(kMemShader) {}

SubShader::~SubShader() {}

void SubShader::CopyFrom(const SubShader& other)
{
    m_Tags = other.m_Tags;
    m_ChannelMask = other.m_ChannelMask;
    m_LOD = other.m_LOD;
    m_CastsShadows = other.m_CastsShadows;
    m_ShadowCasterPass = other.m_ShadowCasterPass;
    m_ShadowCollectorPass = other.m_ShadowCollectorPass;
}

void SubShader::AppendPass(Pass* pass)
{
    m_Passes.PushBack(pass);
    ++m_PassCount;
}

void SubShader::InsertPassAtFront(Pass* pass)
{
    m_Passes.Insert(0, &pass, &pass + 1);
    ++m_PassCount;
}

int SubShader::CollectPassesNamed(const char*, PassArray&) const { return 0; }

bool SubShader::RemoveUnsupportedPasses(const PropertySheet*) { return true; }

void SubShader::ClassifyPasses() {}

int SubShader::FindPassWithLightMode(int) const { return -1; }

uint32_t SubShader::ComputeChannels(const PropertySheet*) { return m_ChannelMask; }

void SubShader::ReleaseGpuResources() {}

int SubShader::GetTag(int tagId) const
{
    TagMap::const_iterator it = m_Tags.find(tagId);
    return it != m_Tags.end() ? it->second : -1;
}

void SubShader::RemovePassAt(size_t index) { m_Passes.Erase(index); }
} // namespace Vitrail
