#pragma once
// OrvelEngine.UnhandledExceptionHandler: logs an exception that nothing handled, with its inner
// exceptions, and hands it to the engine, which ends the process when it happened on the main thread.
#include "Platform/Managed/AppDomain.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Exception.h"

namespace OrvelEngine
{
class UnhandledExceptionHandler : public System::Object
{
    ORVEL_CLASS(UnhandledExceptionHandler)
public:
    // Subscribes to the current domain's unhandled-exception event (called once by the engine).
    static void RegisterUECatcher();
    ORVEL_EXPOSE(RegisterUECatcher);
    static void HandleUnhandledException(System::Object* sender, System::UnhandledExceptionEventArgs* args);
    ORVEL_EXPOSE(HandleUnhandledException);
    static void PrintException(System::String* title, System::Exception* e);
    ORVEL_EXPOSE(PrintException);
};
} // namespace OrvelEngine
