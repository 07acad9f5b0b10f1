#pragma once
// MonoScript (class 115): the script asset a script component names its class by. It stores the
// class name, namespace and assembly; its after-load resolves the class and holds the class's shared
// script cache.
#include <cstdint>
#include <string>

#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Objects/TextAsset.h"

struct MonoScriptCache;

class MonoScript : public TextAsset
{
    REGISTER_DERIVED_CLASS(MonoScript, TextAsset, 115)
    DECLARE_OBJECT_SERIALIZE()
public:
    MonoScript(MemLabelId label, ObjectCreationMode mode);
    // Releases the cache.
    ~MonoScript() override;

    // Load mode 2 stops after the text asset's step; otherwise the class is looked up by its names
    // and the cache rebuilt (status -7 when the class is not found).
    void FinishLoad(int32_t mode) override;
    void FinishLoadThreaded() override;
    bool ReservedFlagQuery() const override { return true; }
    std::string GetScriptClassName() const override { return m_ClassName; }

    ScriptingClassPtr GetClass() const;
    int32_t GetScriptType() const;  // -1 without a cache
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    // "namespace.name", or the name alone in the global namespace.
    std::string GetScriptFullClassName() const;
    const std::string& GetNameSpace() const { return m_Namespace; }
    const std::string& GetAssemblyName() const { return m_AssemblyName; }
    int32_t GetExecutionOrder() const { return m_ExecutionOrder; }
    bool IsEditorScript() const { return m_IsEditorScript; }

    void RebuildScriptCache(ScriptingClassPtr klass);
    // Sets the text and names and joins the scripting manager's script set.
    void Init(const std::string& text, const std::string& className, const std::string& nameSpace,
              const std::string& assemblyName, bool isEditorScript);
    void InitFromClass(ScriptingClassPtr klass);

private:
    void ResolveClass();

    int32_t m_ExecutionOrder;
    uint32_t m_PropertiesHash;
    MonoScriptCache* m_ScriptCache;
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    bool m_IsEditorScript;
};

template <class TransferFunction>
void MonoScript::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder");
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash");
    transfer.Transfer(m_ClassName, "m_ClassName");
    transfer.Transfer(m_Namespace, "m_Namespace");
    transfer.Transfer(m_AssemblyName, "m_AssemblyName");
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript");
}

// A new run-time script asset of the class, resolved (used when a component is added by class and
// no script asset of that class exists yet).
MonoScript* CreateMonoScriptForClass(ScriptingClassPtr klass);
// The script asset of the class in the scripting manager's set, or null.
MonoScript* FindMonoScriptOfClass(ScriptingClassPtr klass);
// The script asset of that class name (its declared name), or null.
MonoScript* FindMonoScriptByClassName(const char* className);
