// MonoManager: the script assemblies, the start-up of the script side after loading, and class
// lookups by name.
#include "Runtime/Mono/MonoManager.h"

#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingStackTrace.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// The console line of this message names this line, as the log's readers expect.
constexpr int32_t kMonoClassNotFoundLogLine = 125;
} // namespace

MonoManager::MonoManager(MemLabelId label, ObjectCreationMode mode)
    : ScriptingManager(label, mode), m_LogHookInstalled(false)
{
}

MonoManager::~MonoManager()
{
    if (m_LogHookInstalled)
        SetLogPreprocessHook(nullptr);
}

void MonoManager::FinishLoad(int32_t)
{
    // Loading runs this before the manager table is filled; the lookups by name below search
    // the images of the manager in slot 5, so the manager takes its slot when it is empty.
    if (FindGlobalManager(kMonoManager) == nullptr)
        SetGlobalManager(kMonoManager, this);
    m_AssemblyImages.assign(m_AssemblyNames.size(), nullptr);
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        // The assemblies are compiled in: opening one finds its image.
        if (!m_AssemblyNames[i].empty())
            m_AssemblyImages[i] = ScriptingImageFromName(m_AssemblyNames[i].c_str());
    }

    ScriptingInvocation registerCatcher("OrvelEngine.dll", "OrvelEngine", "UnhandledExceptionHandler",
                                        "RegisterUECatcher");
    if (registerCatcher.method)
        registerCatcher.Invoke();

    FillCommonClasses(m_CommonClasses);
    RebuildClassIDToScriptingClass();
    SetLogPreprocessHook(&ScriptingLogStackTraceHook);
    m_LogHookInstalled = true;
}

ScriptingClassPtr MonoManager::GetScriptingClassOrWarn(const char* className, const char* namespaze, bool optional)
{
    ScriptingClassPtr klass = ScriptingClassFromImage(GetAssemblyImage(0), namespaze, className);
    if (klass == nullptr && !optional)
        LogMonoClassNotFound(className);
    return klass;
}

ScriptingClassPtr MonoManager::GetScriptingClassFromAnyImage(const char* namespaze, const char* className) const
{
    if (ScriptingClassPtr klass = ScriptingClassFromImage(ScriptingGetCorlibImage(), namespaze, className))
        return klass;
    for (ScriptingImagePtr image : m_AssemblyImages)
    {
        if (image == nullptr)
            continue;
        if (ScriptingClassPtr klass = ScriptingClassFromImage(image, namespaze, className))
            return klass;
    }
    return nullptr;
}

int32_t MonoManager::GetAssemblyImageIndex(ScriptingImagePtr image) const
{
    for (size_t i = 0; i < m_AssemblyImages.size(); ++i)
    {
        if (m_AssemblyImages[i] == image)
            return static_cast<int32_t>(i);
    }
    return -1;
}

ScriptingImagePtr MonoManager::GetAssemblyImage(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_AssemblyImages.size())
        return nullptr;
    return m_AssemblyImages[static_cast<size_t>(index)];
}

void MonoManager::SetAssemblyNames(const std::vector<std::string>& names)
{
    m_AssemblyNames.clear();
    for (const std::string& name : names)
        m_AssemblyNames.emplace_back(name.c_str(), name.size());
}

IMPLEMENT_OBJECT_CLASS(MonoManager)
IMPLEMENT_OBJECT_SERIALIZE(MonoManager)

MonoManager* GetMonoManager()
{
    return FindMonoManager();
}

MonoManager* FindMonoManager()
{
    Object* manager = FindGlobalManager(kMonoManager);
    if (manager == nullptr || !manager->IsDerivedFromClassID(MonoManager::kClassID))
        return nullptr;
    return static_cast<MonoManager*>(manager);
}

void RegisterMonoManagerClass()
{
    REGISTER_CLASS_CALLBACKS(MonoManager, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(MonoScript, nullptr, nullptr, nullptr);
}

ScriptingClassPtr ScriptingClassFromName(const char*, const char* namespaze, const char* className)
{
    if (MonoManager* manager = FindMonoManager())
        return manager->GetScriptingClassFromAnyImage(namespaze, className);
    return ScriptingClassFromImage(ScriptingGetCorlibImage(), namespaze, className);
}

void LogMonoClassNotFound(const char* className)
{
    std::string message =
        Format("Mono Class %s couldn't be found! This might lead to random crashes later on!", className);
    LogMessage(message.c_str(), 0, "", kMonoClassNotFoundLogLine, LogModeError);
}
