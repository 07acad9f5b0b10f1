#pragma once
// MonoManager (class 116, global manager slot 5): knows the game's script assemblies and script
// assets. After it loads it opens the assemblies, registers the script side's handler for
// unhandled exceptions, fills the common-classes table, maps engine class IDs to script classes
// and installs the log hook that adds script stack traces to log messages. It answers class
// lookups by name for the rest of the engine.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Objects/ObjectDefines.h"

typedef std::basic_string<char, std::char_traits<char>, StlAllocator<char, kMemScriptManager>> ScriptingManagerString;

class MonoManager : public ScriptingManager
{
    REGISTER_DERIVED_CLASS(MonoManager, ScriptingManager, 116)
    DECLARE_OBJECT_SERIALIZE()
public:
    MonoManager(MemLabelId label, ObjectCreationMode mode);
    // Removes the log hook, then frees the image list and the names.
    ~MonoManager() override;

    // Opens the assemblies (an empty name or one the runtime lacks leaves a hole), runs the
    // script side's "RegisterUECatcher", fills the common classes, rebuilds the class-ID map and
    // installs the stack-trace log hook.
    void FinishLoad(int32_t mode) override;

    // The class in image 0; when it is missing and the optional flag's bit 0 is clear, logs
    // "Mono Class %s couldn't be found! This might lead to random crashes later on!".
    ScriptingClassPtr GetScriptingClassOrWarn(const char* className, const char* namespaze, bool optional);
    ScriptingClassPtr GetEngineScriptingClass(const char* className, bool optional)
    {
        return GetScriptingClassOrWarn(className, "OrvelEngine", optional);
    }
    // The core library's image first, then the assembly images in list order (holes skipped).
    ScriptingClassPtr GetScriptingClassFromAnyImage(const char* namespaze, const char* className) const;
    int32_t GetAssemblyImageIndex(ScriptingImagePtr image) const;  // -1 when not in the list
    ScriptingImagePtr GetAssemblyImage(int32_t index) const;       // null outside the list
    int32_t GetAssemblyCount() const { return static_cast<int32_t>(m_AssemblyImages.size()); }

    void SetAssemblyNames(const std::vector<std::string>& names);
    const std::vector<ScriptingManagerString, StlAllocator<ScriptingManagerString, kMemScriptManager>>&
    GetAssemblyNames() const
    {
        return m_AssemblyNames;
    }

private:
    std::vector<ScriptingManagerString, StlAllocator<ScriptingManagerString, kMemScriptManager>> m_AssemblyNames;
    std::vector<ScriptingImagePtr, StlAllocator<ScriptingImagePtr, kMemScriptManager>> m_AssemblyImages;
    bool m_LogHookInstalled;
};

template <class TransferFunction>
void MonoManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Scripts, "m_Scripts");
    transfer.TransferStringArray(m_AssemblyNames, "m_AssemblyNames");
}

MonoManager* GetMonoManager();
MonoManager* FindMonoManager();
// Registers the script manager's class (class 116 on base 6) and the script asset's (115 on 49).
void RegisterMonoManagerClass();

// The class of that namespace and name: the core library first, then the loaded script
// assemblies in load order; the assembly name takes no part in the search.
ScriptingClassPtr ScriptingClassFromName(const char* assemblyName, const char* namespaze, const char* className);
// Logs "Mono Class %s couldn't be found! This might lead to random crashes later on!".
void LogMonoClassNotFound(const char* className);
