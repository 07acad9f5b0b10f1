#pragma once
// The global manager (slot 4) that maps shader names to the project's shaders.
#include <map>
#include <string>
#include <vector>

#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeTypes.h"

class Shader;

// Shader names ordered byte-wise (the common prefix compared with memcmp, a shorter string first).
struct ShaderNameLess
{
    bool operator()(const std::string& a, const std::string& b) const;
};

// References ordered by instance ID, signed ascending.
struct ShaderReferenceLess
{
    bool operator()(const PPtr<Shader>& a, const PPtr<Shader>& b) const { return a.GetInstanceID() < b.GetInstanceID(); }
};

class NameToObjectMap
{
public:
    typedef std::map<PPtr<Shader>, std::string, ShaderReferenceLess> ObjectToName;
    typedef std::multimap<std::string, PPtr<Shader>, ShaderNameLess> NameToObject;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "NameToObjectMap"; }

    // Empties the name index and fills it again from the object map, in map order.
    void RebuildNameIndex();
    // The last match that is not hidden and unsaved, or the first that loads when all are; null for none.
    Shader* FindInNameIndex(const std::string& name) const;

    ObjectToName m_ObjectToName;
    NameToObject m_NameToObject;
};

class ScriptMapper : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(ScriptMapper, GlobalGameManager, 94)
    DECLARE_OBJECT_SERIALIZE()
public:
    ScriptMapper(MemLabelId label, ObjectCreationMode mode);
    ~ScriptMapper() override;
    bool ReservedFlagQuery() const override { return true; }

    // The shader of that name (exact letter case), else of its current name when it is an old one; or null.
    Shader* FindShader(const std::string& name) const;
    // The current name of an old shader name, or null.
    static const char* LookupCurrentShaderName(const std::string& name);

    // Adds an entry (loading and tests; the running game never changes the table).
    void AddShader(Shader* shader, const std::string& name);
    const NameToObjectMap& GetShaders() const { return m_Shaders; }

private:
    NameToObjectMap m_Shaders;
};

// The manager in slot 4, or null.
ScriptMapper* GetScriptMapper();

// Resolves a shader name met while a shader text is built: from the dependency list when baked, else
// through the ScriptMapper (the found shader is then appended to the list). Found shaders are parsed.
Shader* FindReferencedShader(const std::string& name, std::vector<PPtr<Shader>>& dependencies, bool baked);
