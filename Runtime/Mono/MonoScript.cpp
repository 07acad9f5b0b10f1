#include "Runtime/Mono/MonoScript.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Objects/ObjectSerialize.h"

MonoScript::MonoScript(MemLabelId label, ObjectCreationMode mode)
    : TextAsset(label, mode), m_ExecutionOrder(0), m_PropertiesHash(0), m_ScriptCache(nullptr),
      m_IsEditorScript(false)
{
}

MonoScript::~MonoScript()
{
    ReleaseMonoScriptCache(m_ScriptCache);
}

void MonoScript::FinishLoad(int32_t mode)
{
    TextAsset::FinishLoad(mode);
    if ((mode & 2) != 0)
        return;
    ResolveClass();
}

void MonoScript::FinishLoadThreaded()
{
    ResolveClass();
}

void MonoScript::ResolveClass()
{
    RebuildScriptCache(
        ScriptingClassFromName(m_AssemblyName.c_str(), m_Namespace.c_str(), m_ClassName.c_str()));
}

ScriptingClassPtr MonoScript::GetClass() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->klass : nullptr;
}

int32_t MonoScript::GetScriptType() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->scriptType : kScriptTypeNotInitialized;
}

std::string MonoScript::GetScriptFullClassName() const
{
    return m_Namespace.empty() ? m_ClassName : m_Namespace + "." + m_ClassName;
}

void MonoScript::RebuildScriptCache(ScriptingClassPtr klass)
{
    MonoScriptCache* previous = m_ScriptCache;
    m_ScriptCache = AcquireMonoScriptCache(klass, this);
    ReleaseMonoScriptCache(previous);
}

void MonoScript::Init(const std::string& text, const std::string& className, const std::string& nameSpace,
                      const std::string& assemblyName, bool isEditorScript)
{
    SetScript(text);
    m_ClassName = className;
    m_Namespace = nameSpace;
    m_AssemblyName = assemblyName;
    m_PropertiesHash = 0;
    m_IsEditorScript = isEditorScript;
    if (ScriptingManager* manager = GetScriptingManager())
        manager->GetScripts().insert(MonoScriptReference(GetInstanceID()));
}

void MonoScript::InitFromClass(ScriptingClassPtr klass)
{
    // Image names of the runtime already carry their ".dll".
    std::string assembly = ScriptingClassGetAssemblyName(klass);
    if (assembly.size() < 4 || assembly.compare(assembly.size() - 4, 4, ".dll") != 0)
        assembly += ".dll";
    Init(std::string(), ScriptingClassGetName(klass), ScriptingClassGetNamespace(klass), assembly, false);
}

MonoScript* CreateMonoScriptForClass(ScriptingClassPtr klass)
{
    Object* object = Object::CreateObjectByClassID(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    // The factory path already gave it a run-time instance ID.
    MonoScript* script = static_cast<MonoScript*>(object);
    script->Reset();
    script->InitFromClass(klass);
    script->FinishLoad(4);
    return script;
}

namespace
{
template <class Predicate>
MonoScript* FindScript(Predicate matches)
{
    ScriptingManager* manager = GetScriptingManager();
    if (manager == nullptr)
        return nullptr;
    for (const MonoScriptReference& reference : manager->GetScripts())
    {
        Object* object = reference.Resolve();
        if (object != nullptr && object->IsDerivedFromClassID(MonoScript::kClassID) &&
            matches(*static_cast<MonoScript*>(object)))
            return static_cast<MonoScript*>(object);
    }
    return nullptr;
}
} // namespace

MonoScript* FindMonoScriptOfClass(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return nullptr;
    return FindScript([klass](MonoScript& script) {
        if (script.GetClass() == klass)
            return true;
        return script.GetClass() == nullptr && script.GetScriptClassName() == ScriptingClassGetName(klass) &&
               script.GetNameSpace() == ScriptingClassGetNamespace(klass);
    });
}

MonoScript* FindMonoScriptByClassName(const char* className)
{
    if (className == nullptr)
        return nullptr;
    return FindScript([className](MonoScript& script) { return script.GetScriptClassName() == className; });
}

IMPLEMENT_OBJECT_CLASS(MonoScript)
IMPLEMENT_OBJECT_SERIALIZE(MonoScript)
