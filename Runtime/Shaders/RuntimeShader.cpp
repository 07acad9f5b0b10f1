#include "Runtime/Shaders/RuntimeShader.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/CurrentShaderName.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RenderQueueText.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Utilities/Log.h"

namespace Vitrail
{
namespace
{
ReferencedShader FindNoShader(const std::string&, const ShaderLookupContext&) { return ReferencedShader(); }

ReferencedShaderLookup g_ReferencedShaderLookup = &FindNoShader;

} // namespace

ReferencedShaderLookup SetReferencedShaderLookup(ReferencedShaderLookup lookup)
{
    ReferencedShaderLookup previous = g_ReferencedShaderLookup;
    g_ReferencedShaderLookup = lookup != nullptr ? lookup : &FindNoShader;
    return previous;
}

bool HasReferencedShaderLookup() { return g_ReferencedShaderLookup != &FindNoShader; }

ReferencedShader LookupReferencedShader(const std::string& name, const ShaderLookupContext& context)
{
    return g_ReferencedShaderLookup(name, context);
}

RuntimeShader::RuntimeShader()
{
    for (int& index : m_PathSubShader)
        index = -1;
}

RuntimeShader::~RuntimeShader()
{
    if (m_DefaultProperties != nullptr)
        m_DefaultProperties->Release(kMemShader);
    for (SubShader* subShader : m_SubShaders)
        ORVEL_DELETE(subShader, kMemShader);
}

void RuntimeShader::SetDefaultProperties(PropertySheet* sheet)
{
    if (m_DefaultProperties != nullptr)
        m_DefaultProperties->Release(kMemShader);
    m_DefaultProperties = sheet;
}

void RuntimeShader::AddDependency(const char* dependencyName, const char* shaderName)
{
    m_Dependencies.emplace_back(NameString(dependencyName), NameString(shaderName));
}

void RuntimeShader::AddSubShader(SubShader* subShader)
{
    if (subShader != nullptr)
        m_SubShaders.push_back(subShader);
}

void RuntimeShader::RemoveSubShader(int index)
{
    if (index < 0 || size_t(index) >= m_SubShaders.size())
        return;
    ORVEL_DELETE(m_SubShaders[size_t(index)], kMemShader);
    m_SubShaders.erase(m_SubShaders.begin() + index);
}

void RuntimeShader::SelectSubShaders()
{
    for (SubShader* subShader : m_SubShaders)
        subShader->ClassifyPasses();

    const int limit = m_MaximumLOD != -1 ? m_MaximumLOD : GetGlobalMaximumLOD();
    const int count = int(m_SubShaders.size());
    m_ActiveSubShader = -1;
    for (int path = 0; path < kRenderPathCount; ++path)
    {
        m_PathSubShader[path] = -1;
        for (int i = 0; i < count; ++i)
        {
            const SubShader& subShader = *m_SubShaders[size_t(i)];
            if (subShader.GetLOD() > limit)
                continue;
            if (m_ActiveSubShader < 0)
                m_ActiveSubShader = i;
            if (subShader.GetPathFlags() & (1u << path))
            {
                m_PathSubShader[path] = i;
                break;
            }
        }
        // Forward and pre-pass lighting give way when an earlier path is served by an earlier subshader.
        if (path >= kRenderPathForward && m_PathSubShader[path] != -1)
        {
            for (int earlier = 0; earlier < path; ++earlier)
            {
                if (m_PathSubShader[earlier] != -1 && m_PathSubShader[earlier] < m_PathSubShader[path])
                {
                    m_PathSubShader[path] = -1;
                    break;
                }
            }
        }
    }
    if (m_ActiveSubShader < 0)
        m_ActiveSubShader = 0;

    m_RenderQueue = 2000;
    m_IgnoreProjector = 0;
    if (m_SubShaders.empty())
        return;
    const SubShader& active = *m_SubShaders[size_t(m_ActiveSubShader)];
    const int queueValue = active.GetTag(GetShaderTagID("QUEUE"));
    if (queueValue != -1)
    {
        const std::string text = GetShaderTagName(queueValue);
        int queue = 2000;
        if (ParseRenderQueue(text.c_str(), queue))
            m_RenderQueue = queue;
        else
            ErrorString(("Undefined Queue: '" + text + "'").c_str());
    }
    const int ignoreProjector = active.GetTag(GetShaderTagID("IGNOREPROJECTOR"));
    if (ignoreProjector != -1 && ignoreProjector == GetShaderTagID("true"))
        m_IgnoreProjector = 1;
}

int RuntimeShader::GetTag(int tagId, int flags) const
{
    if (flags & 1)
    {
        if (m_ActiveSubShader < 0 || size_t(m_ActiveSubShader) >= m_SubShaders.size())
            return -1;
        return m_SubShaders[size_t(m_ActiveSubShader)]->GetTag(tagId);
    }
    for (const SubShader* subShader : m_SubShaders)
    {
        const int value = subShader->GetTag(tagId);
        if (value != -1)
            return value;
    }
    return -1;
}

int RuntimeShader::GetSubShaderRenderQueue(int subShaderIndex) const
{
    if (subShaderIndex < 0 || size_t(subShaderIndex) >= m_SubShaders.size())
        return m_RenderQueue;
    const int own = m_SubShaders[size_t(subShaderIndex)]->GetRenderQueue();
    return own != -1 ? own : m_RenderQueue;
}

const char* RuntimeShader::FindDependency(const char* dependencyName) const
{
    if (dependencyName == nullptr)
        return nullptr;
    for (const Dependency& dependency : m_Dependencies)
    {
        if (dependency.first == dependencyName)
            return dependency.second.c_str();
    }
    return nullptr;
}

PropertySheet* RuntimeShader::CreatePropertySheet() const
{
    if (m_DefaultProperties == nullptr)
        return ORVEL_NEW(PropertySheet, kMemShader)();
    return ORVEL_NEW(PropertySheet, kMemShader)(*m_DefaultProperties);
}

void RuntimeShader::AppendFallback(const ShaderLookupContext& context)
{
    if (m_FallbackName.empty())
        return;
    const std::string fallbackName(m_FallbackName.c_str());
    const ReferencedShader found = LookupReferencedShader(fallbackName, context);
    // A fallback still being built itself (shaders falling back to each other) has no runtime shader yet:
    // it counts as not found.
    if (found.runtimeShader == nullptr || found.runtimeShader == this)
    {
        LogToConsole("Shader '%s': fallback shader '%s' not found\n", CurrentShaderName().c_str(),
                     fallbackName.c_str());
        return;
    }
    const SubShaderList& others = found.runtimeShader->GetSubShaders();
    const size_t otherCount = others.size();
    for (size_t i = 0; i < otherCount; ++i)
    {
        SubShader* copy = ORVEL_NEW(SubShader, kMemShader)();
        copy->CopyFrom(*others[i]);
        m_SubShaders.push_back(copy);
    }
}

void RuntimeShader::ResolveDependencies(const ShaderLookupContext& context)
{
    for (const Dependency& dependency : m_Dependencies)
    {
        const ReferencedShader found = LookupReferencedShader(std::string(dependency.second.c_str()), context);
        if (found.shader == nullptr && found.runtimeShader == nullptr)
            LogToConsole("Shader '%s': dependency '%s' shader '%s' not found\n", CurrentShaderName().c_str(),
                         dependency.first.c_str(), dependency.second.c_str());
    }
    for (int i = int(m_SubShaders.size()) - 1; i >= 0; --i)
    {
        if (!m_SubShaders[size_t(i)]->RemoveUnsupportedPasses(m_DefaultProperties))
            RemoveSubShader(i);
    }
    for (SubShader* subShader : m_SubShaders)
    {
        subShader->ComputeChannels(m_DefaultProperties);
        const int passCount = subShader->GetPassCount();
        for (int i = 0; i < passCount; ++i)
        {
            PassState& state = subShader->GetPass(i)->GetState();
            state.CollectReadProperties(m_DefaultProperties, &subShader->GetPropertyList());
            for (int id : state.readProperties)
            {
                if (std::find(m_PropertiesReadByStates.begin(), m_PropertiesReadByStates.end(), id) ==
                    m_PropertiesReadByStates.end())
                    m_PropertiesReadByStates.PushBack(id);
            }
        }
    }
}

void RuntimeShader::PrepareRenderStates(int stateKey, const PropertySheet* sheet)
{
    for (SubShader* subShader : m_SubShaders)
    {
        const int passCount = subShader->GetPassCount();
        for (int i = 0; i < passCount; ++i)
            subShader->GetPass(i)->GetState().MakeDeviceStates(stateKey, sheet);
    }
}

void RuntimeShader::ReleaseGpuResources()
{
    for (SubShader* subShader : m_SubShaders)
        subShader->ReleaseGpuResources();
}
} // namespace Vitrail
