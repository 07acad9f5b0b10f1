#include "ScriptAPI/UnhandledExceptionHandler.h"

#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/Runtime.h"
#include "ScriptAPI/Debug.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(UnhandledExceptionHandler, System::Object, "OrvelEngine.dll", "OrvelEngine",
                   "UnhandledExceptionHandler")
{
    c.Sealed();
}

void UnhandledExceptionHandler::RegisterUECatcher()
{
    System::AppDomain& domain = *managed::NullCheck(System::AppDomain::get_CurrentDomain());
    Ref<System::AppDomain::UnhandledExceptionEventHandler> handler =
        System::AppDomain::UnhandledExceptionEventHandler::Create<&UnhandledExceptionHandler::HandleUnhandledException>();
    domain.add_UnhandledException(handler);
}

void UnhandledExceptionHandler::HandleUnhandledException(System::Object*, System::UnhandledExceptionEventArgs* args)
{
    if (System::Exception* exception = managed::As<System::Exception>(args->get_ExceptionObject()))
        PrintException(ORVEL_STR("Unhandled Exception: "), exception);
    ORVEL_ICALL(void (*)(), "OrvelEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler()")();
}

void UnhandledExceptionHandler::PrintException(System::String* title, System::Exception* e)
{
    Ref<System::String> description = e->ToString();
    Ref<System::String> text = System::String::Concat(title, description);
    Debug::LogError(text);
    for (Ref<System::Exception> inner(e->get_InnerException()); inner != nullptr; inner = inner->get_InnerException())
    {
        Ref<System::String> innerDescription = inner->ToString();
        Ref<System::String> innerText = System::String::Concat(ORVEL_STR("Inner Exception: "), innerDescription);
        Debug::LogError(innerText);
    }
}
} // namespace OrvelEngine
