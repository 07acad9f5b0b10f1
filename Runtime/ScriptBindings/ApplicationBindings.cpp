// The native bodies behind the script-side Application class (levels, quit, folders, URLs, the frame
// rate, the user-authorization request and the engine's log hook into the script log handler), and
// the release of a script AsyncOperation's native operation.
#include <atomic>
#include <vector>

#include "Platform/Host/DeviceProfile.h"
#include "Platform/Managed/Threads.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/UserAuthorization.h"
#include "Runtime/Platform/OpenURL.h"
#include "Runtime/Player/AsyncOperation.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/PreloadLevelOperation.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/ScriptBindings/ScriptAsyncOperations.h"
#include "Runtime/Utilities/ApplicationFolders.h"
#include "Runtime/Utilities/Log.h"

namespace
{
void Application_Quit()
{
    // The host ends the player at its next frame.
    if (InputManager* input = GetInputManagerPtr())
        input->SetShouldQuit(true);
}

int32_t Application_Get_LoadedLevel() { return GetLoadedLevel(); }

ScriptingObjectRef Application_LoadLevelAsync(ScriptingStringPtr levelName, int32_t index, bool additive,
                                              bool completeNextFrame)
{
    const ResolvedLevel level = ResolveLevel(ScriptingStringToCpp(levelName), index);
    if (!level.found)
        return nullptr;  // logged by the look-up
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr klass = manager != nullptr ? manager->GetCommonClasses().asyncOperation : nullptr;
    const int mode = additive ? PreloadLevelOperation::kAddLevel : PreloadLevelOperation::kReplaceLevel;
    AsyncOperation* operation =
        CreatePreloadLevelOperation(level.levelFile, level.sharedAssetsFile, level.levelIndex, mode, completeNextFrame);
    return NewScriptAsyncOperation(klass, operation);  // the script object's reference
}

bool Application_Get_IsPlaying() { return IsScenePlaying(); }

bool Application_Get_IsEditor() { return false; }

int32_t Application_Get_Platform() { return host::GetDeviceProfile().platformCode; }

ScriptingStringRef Application_Get_DataPath() { return ScriptingStringFromCpp(AppDataFolder()); }

ScriptingStringRef Application_Get_PersistentDataPath() { return ScriptingStringFromCpp(GetPersistentDataFolder()); }

void Application_OpenURL(ScriptingStringPtr url) { OpenURL(ScriptingStringToCpp(url)); }

void Application_Set_TargetFrameRate(int32_t value) { SetTargetFrameRate(value); }

// The engine's log output into the script log handler (Application.CallLogCallback). The log output
// already drops messages logged inside it on the same thread, so the hook never runs nested.
void ScriptLogHook(const char* message, const char* stackTrace, int logType)
{
    ScriptingManager* manager = GetScriptingManager();
    if (manager == nullptr || !managed::IsThreadAttached())
        return;
    const ScriptingMethodRef method = manager->GetCommonClasses().callLogCallback;
    if (method.IsNull())
        return;
    ScriptingInvocation invocation(method);
    invocation.Arguments().AddString(message);
    invocation.Arguments().AddString(stackTrace);
    invocation.Arguments().AddInt(logType);
    invocation.logException = false;  // what the handler throws goes no further
    invocation.Invoke();
}

void Application_SetLogCallbackDefined(bool defined, bool threaded)
{
    SetLogCallback(defined ? &ScriptLogHook : nullptr, threaded);
}

void Application_ReplyToUserAuthorizationRequest(bool reply, bool remember)
{
    ReplyToUserAuthorizationRequest(reply, remember);
}

int32_t Application_GetUserAuthorizationRequestMode_Internal()
{
    return static_cast<int32_t>(GetUserAuthorizationState().requestedModes);
}

void AsyncOperation_InternalDestroy(ScriptingObjectPtr self)
{
    AsyncOperation** field = self != nullptr ? ScriptAsyncOperationField(self) : nullptr;
    if (field == nullptr || *field == nullptr)
        RaiseNullReferenceException("GetRef");
    AsyncOperation* operation = *field;
    *field = nullptr;
    operation->Release();
}

void RegisterApplicationBindings()
{
    RegisterInternalCall("OrvelEngine.Application::Quit", &Application_Quit);
    RegisterInternalCall("OrvelEngine.Application::get_loadedLevel", &Application_Get_LoadedLevel);
    RegisterInternalCall("OrvelEngine.Application::LoadLevelAsync", &Application_LoadLevelAsync);
    RegisterInternalCall("OrvelEngine.Application::get_isPlaying", &Application_Get_IsPlaying);
    RegisterInternalCall("OrvelEngine.Application::get_isEditor", &Application_Get_IsEditor);
    RegisterInternalCall("OrvelEngine.Application::get_platform", &Application_Get_Platform);
    RegisterInternalCall("OrvelEngine.Application::get_dataPath", &Application_Get_DataPath);
    RegisterInternalCall("OrvelEngine.Application::get_persistentDataPath", &Application_Get_PersistentDataPath);
    RegisterInternalCall("OrvelEngine.Application::OpenURL", &Application_OpenURL);
    RegisterInternalCall("OrvelEngine.Application::set_targetFrameRate", &Application_Set_TargetFrameRate);
    RegisterInternalCall("OrvelEngine.Application::SetLogCallbackDefined", &Application_SetLogCallbackDefined);
    RegisterInternalCall("OrvelEngine.Application::ReplyToUserAuthorizationRequest",
                         &Application_ReplyToUserAuthorizationRequest);
    RegisterInternalCall("OrvelEngine.Application::GetUserAuthorizationRequestMode_Internal",
                         &Application_GetUserAuthorizationRequestMode_Internal);
    RegisterInternalCall("OrvelEngine.AsyncOperation::InternalDestroy", &AsyncOperation_InternalDestroy);
}

const bool s_ApplicationBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterApplicationBindings);
    return true;
}();
} // namespace
