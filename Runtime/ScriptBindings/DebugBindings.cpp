// The native bodies behind the script-side Debug class.
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Utilities/Log.h"

namespace
{
void Debug_Internal_Log(int32_t level, System::String* message, System::Object* context)
{
    const uint32_t mode = level == 0 ? 0x4400u : level == 1 ? 0x4200u : 0x4100u;
    const std::string text = ScriptingStringToCpp(message);
    LogMessage(text.c_str(), 0, "artifacts/iPhonePlayer-armv7-velmarGenerated/OrvelEngineDebug", 56, mode,
               GetInstanceIDFromScriptingWrapper(context), 0);
}

void RegisterDebugBindings()
{
    RegisterInternalCall("OrvelEngine.Debug::Internal_Log", &Debug_Internal_Log);
}

const bool s_DebugBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterDebugBindings);
    return true;
}();
} // namespace
