// Internal-call registration and the start of the managed runtime.
#include "Runtime/Mono/ScriptingStartup.h"

#include <vector>

#include "Platform/Managed/Collector.h"
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/Startup.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/UnusedAssetScriptScan.h"
#include "Runtime/Objects/ModuleRegistry.h"
#include "Runtime/Objects/ScriptingWrapper.h"
#include "Runtime/Objects/SubsystemSlots.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const char* const kRootDomainName = "VELMAR Root Domain";

std::vector<InternalCallRegistrationFunction>& RegistrationFunctions()
{
    static std::vector<InternalCallRegistrationFunction> functions;
    return functions;
}

bool s_InternalCallsRegistered = false;

// The runtime's own diagnostics go to the engine log; its information lines (traces a setting turns on) carry
// no script stack, which would make each of them five lines.
void ForwardRuntimeLog(int level, const char* message)
{
    const uint32_t mode = level == managed::kLogError     ? uint32_t(LogModeError)
                          : level == managed::kLogWarning ? uint32_t(LogModeWarning)
                                                          : uint32_t(LogModeLog) | uint32_t(LogModeNoStackTrace);
    LogMessage(message, 0, "", __LINE__, mode);
}

uint32_t CreatePinnedWrapperHandle(ScriptingEngineObject* wrapper)
{
    return managed::GCHandleNew(reinterpret_cast<System::Object*>(wrapper), true);
}

void FreeWrapperHandle(uint32_t handle)
{
    managed::GCHandleFree(handle);
}
} // namespace

void RegisterInternalCall(const char* name, const void* function, const managed::CppSignature* signature)
{
    managed::RegisterInternalCall(name, function, signature);
}

void AddInternalCallRegistration(InternalCallRegistrationFunction function)
{
    if (function != nullptr)
        RegistrationFunctions().push_back(function);
}

void RegisterAllInternalCalls()
{
    for (InternalCallRegistrationFunction function : RegistrationFunctions())
        function();
}

void InstallScriptingHandleSlots()
{
    SetScriptingHandleSlots(ScriptingHandleSlots{&CreatePinnedWrapperHandle, &FreeWrapperHandle});
}

void InstallScriptingCollectionSlots()
{
    SetScriptingCollectionSlots(ScriptingCollectionSlots{&managed::RunPendingFinalizers, &ScriptingCollectGarbage});
}

bool StartScripting(const char* dataFolder, const char* configFolder, int argc, const char** argv)
{
    // Registration happens once, before the runtime starts and before any script runs.
    if (!s_InternalCallsRegistered)
    {
        s_InternalCallsRegistered = true;
        RegisterAllInternalCalls();
        RunModuleBindingRegistration();
    }
    managed::SetLogHook(&ForwardRuntimeLog);
    managed::SetCommandLine(argc, argv);
    managed::SetFolders(dataFolder, configFolder);
    if (managed::InitializeRuntime(kRootDomainName) == nullptr)
        return false;
    InstallScriptingHandleSlots();
    InstallUnusedAssetScriptScan();
    InstallScriptingCollectionSlots();
    return true;
}
