#include "Runtime/Shaders/ScriptMapper.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/CurrentShaderName.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Shaders/OldShaderNames.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
// Hide flags 1, 4 and 8 together: hidden and never saved. Such a shader loses against a later one of its name.
const uint32_t kMapperHiddenAndUnsaved = 13;
} // namespace

bool ShaderNameLess::operator()(const std::string& a, const std::string& b) const
{
    const size_t common = std::min(a.size(), b.size());
    const int order = common != 0 ? std::memcmp(a.data(), b.data(), common) : 0;
    if (order != 0)
        return order < 0;
    return a.size() < b.size();
}

void NameToObjectMap::RebuildNameIndex()
{
    m_NameToObject.clear();
    // multimap::insert puts an element after the existing ones of equal key, so map order is kept.
    for (const auto& entry : m_ObjectToName)
        m_NameToObject.insert(std::make_pair(entry.second, entry.first));
}

Shader* NameToObjectMap::FindInNameIndex(const std::string& name) const
{
    Shader* found = nullptr;
    const auto range = m_NameToObject.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
    {
        Shader* shader = it->second.Get();
        if (shader == nullptr)
            continue;
        if (found == nullptr || (shader->GetHideFlags() & kMapperHiddenAndUnsaved) != kMapperHiddenAndUnsaved)
            found = shader;
    }
    return found;
}

template <class TransferFunction>
void NameToObjectMap::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_ObjectToName, "m_ObjectToName");
    // The index follows the references: after a read, and after a remap that may have replaced them.
    if constexpr (TransferFunction::IsReading() || TransferFunction::IsRemapPPtrTransfer())
        RebuildNameIndex();
}

ScriptMapper::ScriptMapper(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

ScriptMapper::~ScriptMapper() = default;

template <class TransferFunction>
void ScriptMapper::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Shaders, "m_Shaders");
}

Shader* ScriptMapper::FindShader(const std::string& name) const
{
    if (Shader* shader = m_Shaders.FindInNameIndex(name))
        return shader;
    if (const char* currentName = LookupCurrentShaderName(name))
        return m_Shaders.FindInNameIndex(currentName);
    return nullptr;
}

const char* ScriptMapper::LookupCurrentShaderName(const std::string& name)
{
    return Vitrail::LookupCurrentShaderName(name.c_str());
}

void ScriptMapper::AddShader(Shader* shader, const std::string& name)
{
    const PPtr<Shader> reference(shader);
    if (m_Shaders.m_ObjectToName.emplace(reference, name).second)
        m_Shaders.m_NameToObject.insert(std::make_pair(name, reference));
}

ScriptMapper* GetScriptMapper()
{
    Object* manager = GetGlobalManager(kScriptMapper);
    if (manager == nullptr || !Object::IsDerivedFrom(manager->GetCachedClassID(), ScriptMapper::kClassID))
        return nullptr;
    return static_cast<ScriptMapper*>(manager);
}

namespace
{
Shader* FindBakedDependency(const std::string& name, const std::vector<PPtr<Shader>>& dependencies)
{
    const char* currentName = ScriptMapper::LookupCurrentShaderName(name);
    for (const PPtr<Shader>& reference : dependencies)
    {
        Shader* shader = reference.Get();
        if (shader == nullptr)
            continue;
        Shader::EnsureParsed(shader);
        const std::string& shaderName = shader->GetShaderName();
        if (shaderName == name || (currentName != nullptr && shaderName == currentName))
            return shader;
    }
    return nullptr;
}
} // namespace

Shader* FindReferencedShader(const std::string& name, std::vector<PPtr<Shader>>& dependencies, bool baked)
{
    // Finding a shader may parse it, and a parse overwrites the parser's current name.
    const std::string savedName = CurrentShaderName();
    Shader* found = nullptr;
    if (baked)
        found = FindBakedDependency(name, dependencies);
    else if (ScriptMapper* mapper = GetScriptMapper())
        found = mapper->FindShader(name);
    CurrentShaderName() = savedName;

    if (found != nullptr)
    {
        Shader::EnsureParsed(found);
        const PPtr<Shader> reference(found);
        if (!baked && std::find(dependencies.begin(), dependencies.end(), reference) == dependencies.end())
            dependencies.push_back(reference);
    }
    return found;
}

IMPLEMENT_OBJECT_CLASS(ScriptMapper)
IMPLEMENT_OBJECT_SERIALIZE(ScriptMapper)
