#include "ScriptAPI/Application.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(Application, System::Object, "OrvelEngine.dll", "OrvelEngine", "Application")
{
    c.Sealed();
}

void Application::Quit()
{
    ORVEL_ICALL(void (*)(), "OrvelEngine.Application::Quit()")();
}

int32_t Application::get_loadedLevel()
{
    return ORVEL_ICALL(int32_t (*)(), "OrvelEngine.Application::get_loadedLevel()")();
}

void Application::LoadLevel(int32_t index)
{
    LoadLevelAsync(nullptr, index, false, true);
}

void Application::LoadLevel(String* name)
{
    LoadLevelAsync(name, -1, false, true);
}

Ref<AsyncOperation> Application::LoadLevelAsync(String* name)
{
    return LoadLevelAsync(name, -1, false, false);
}

Ref<AsyncOperation> Application::LoadLevelAsync(String* name, int32_t index, bool additive, bool completeNextFrame)
{
    // The engine answers with an object of the script class AsyncOperation (or null).
    Ref<System::Object> operation = ORVEL_ICALL(
        Ref<System::Object> (*)(String*, int32_t, bool, bool),
        "OrvelEngine.Application::LoadLevelAsync(System.String,System.Int32,System.Boolean,System.Boolean)")(
        name, index, additive, completeNextFrame);
    return managed::As<AsyncOperation>(operation);
}

int32_t Application::get_platform()
{
    return ORVEL_ICALL(int32_t (*)(), "OrvelEngine.Application::get_platform()")();
}

bool Application::get_isPlaying()
{
    return ORVEL_ICALL(bool (*)(), "OrvelEngine.Application::get_isPlaying()")();
}

bool Application::get_isEditor()
{
    return ORVEL_ICALL(bool (*)(), "OrvelEngine.Application::get_isEditor()")();
}

Ref<String> Application::get_dataPath()
{
    return ORVEL_ICALL(Ref<String> (*)(), "OrvelEngine.Application::get_dataPath()")();
}

Ref<String> Application::get_persistentDataPath()
{
    return ORVEL_ICALL(Ref<String> (*)(), "OrvelEngine.Application::get_persistentDataPath()")();
}

void Application::OpenURL(String* url)
{
    ORVEL_ICALL(void (*)(String*), "OrvelEngine.Application::OpenURL(System.String)")(url);
}

void Application::set_targetFrameRate(int32_t value)
{
    ORVEL_ICALL(void (*)(int32_t), "OrvelEngine.Application::set_targetFrameRate(System.Int32)")(value);
}

void Application::SetLogHandler(LogCallback* handler)
{
    s_LogCallbackHandler = handler;
    SetLogCallbackDefined(handler != nullptr, false);
}

void Application::SetLogCallbackDefined(bool defined, bool threaded)
{
    ORVEL_ICALL(void (*)(bool, bool), "OrvelEngine.Application::SetLogCallbackDefined(System.Boolean,System.Boolean)")(
        defined, threaded);
}

void Application::CallLogCallback(String* message, String* stackTrace, int32_t type)
{
    Ref<LogCallback> handler = s_LogCallbackHandler;  // the handler may replace itself
    if (handler != nullptr)
        handler->Invoke(message, stackTrace, type);
}

void Application::ReplyToUserAuthorizationRequest(bool reply, bool remember)
{
    ORVEL_ICALL(void (*)(bool, bool),
                "OrvelEngine.Application::ReplyToUserAuthorizationRequest(System.Boolean,System.Boolean)")(reply,
                                                                                                         remember);
}

void Application::ReplyToUserAuthorizationRequest(bool reply)
{
    ReplyToUserAuthorizationRequest(reply, false);
}

int32_t Application::GetUserAuthorizationRequestMode()
{
    return GetUserAuthorizationRequestMode_Internal();
}

int32_t Application::GetUserAuthorizationRequestMode_Internal()
{
    return ORVEL_ICALL(int32_t (*)(), "OrvelEngine.Application::GetUserAuthorizationRequestMode_Internal()")();
}
} // namespace OrvelEngine
