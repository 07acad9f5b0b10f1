// The system copy buffer for scripts' text-editing state, through the host.
#include "Platform/Host/HostCopyBuffer.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

namespace
{
ScriptingStringRef TextEditState_Get_CopyBuffer() { return ScriptingStringFromCpp(host::GetCopyBufferText()); }

// Null empties the buffer.
void TextEditState_Set_CopyBuffer(ScriptingStringPtr text) { host::SetCopyBufferText(ScriptingStringToCpp(text)); }

void RegisterCopyBufferBindings()
{
    RegisterInternalCall("OrvelEngine.TextEditState::INTERNAL_get_copyBuffer", &TextEditState_Get_CopyBuffer);
    RegisterInternalCall("OrvelEngine.TextEditState::INTERNAL_set_copyBuffer", &TextEditState_Set_CopyBuffer);
}

const bool s_CopyBufferBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterCopyBufferBindings);
    return true;
}();
} // namespace
