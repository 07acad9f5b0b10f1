// The native bodies behind the script-side Debug class and the unhandled-exception handler.
#include "Platform/Host/HostApplicationMain.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Log.h"

struct ColorRGBAf;

namespace
{
void Debug_Internal_Log(int32_t level, System::String* message, System::Object* context)
{
    const uint32_t mode = level == 0 ? 0x4400u : level == 1 ? 0x4200u : 0x4100u;
    const std::string text = ScriptingStringToCpp(message);
    LogMessage(text.c_str(), 0, "artifacts/iPhonePlayer-armv7-velmarGenerated/OrvelEngineDebug", 56, mode,
               GetInstanceIDFromScriptingWrapper(context), 0);
}

void Debug_Internal_LogException(ScriptingObjectPtr exception, ScriptingObjectPtr context)
{
    LogScriptingException(exception, GetInstanceIDFromScriptingWrapper(context), "");
}

// Lines are not drawn in the player.
void Debug_DrawLine(const Vector3f*, const Vector3f*, const ColorRGBAf*, float, bool) {}

// The script side has logged the exception already. On the main thread nothing can go on safely.
void UnhandledExceptionHandler_NativeUnhandledExceptionHandler()
{
    if (Thread::CurrentThreadIsMainThread())
        host::ExitProcess(1);
}

void RegisterDebugBindings()
{
    RegisterInternalCall("OrvelEngine.Debug::Internal_Log", &Debug_Internal_Log);
    RegisterInternalCall("OrvelEngine.Debug::Internal_LogException", &Debug_Internal_LogException);
    RegisterInternalCall("OrvelEngine.Debug::INTERNAL_CALL_DrawLine", &Debug_DrawLine);
    RegisterInternalCall("OrvelEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler",
                         &UnhandledExceptionHandler_NativeUnhandledExceptionHandler);
}

const bool s_DebugBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterDebugBindings);
    return true;
}();
} // namespace
