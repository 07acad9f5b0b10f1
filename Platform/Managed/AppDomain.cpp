// System.AppDomain and its unhandled-exception event.
#include "Platform/Managed/AppDomain.h"

#include "Platform/Managed/MakeOnce.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/Threads.h"

namespace System
{
ORVEL_DEFINE_CLASS(EventArgs, Object, "mscorlib.dll", "System", "EventArgs")
{
    c.Serializable();
}

ORVEL_DEFINE_CLASS(UnhandledExceptionEventArgs, EventArgs, "mscorlib.dll", "System", "UnhandledExceptionEventArgs")
{
    c.Serializable();
    ORVEL_FIELD(m_ExceptionObject).Private();
    ORVEL_FIELD(m_IsTerminating).Private();
    ORVEL_CONSTRUCTOR(Object*, bool);
    ORVEL_METHOD(get_ExceptionObject);
    ORVEL_METHOD(get_IsTerminating);
}

void UnhandledExceptionEventArgs::Ctor(Object* exception, bool isTerminating)
{
    m_ExceptionObject = exception;
    m_IsTerminating = isTerminating;
}

ORVEL_DEFINE_CLASS(AppDomain, Object, "mscorlib.dll", "System", "AppDomain")
{
    c.Sealed();
    ORVEL_FIELD(m_UnhandledException).Private();
    ORVEL_METHOD(get_CurrentDomain);
    ORVEL_METHOD(add_UnhandledException);
    ORVEL_METHOD(remove_UnhandledException);
    ORVEL_METHOD(get_FriendlyName);
}

AppDomain* AppDomain::get_CurrentDomain()
{
    if (managed::GetDomain() == nullptr)
        return nullptr;
    static std::atomic<AppDomain*> s_Domain{nullptr};  // lives for the process
    return managed::MakeOnce(s_Domain, [] { return managed::New<AppDomain>(); });
}

managed::Ref<String> AppDomain::get_FriendlyName()
{
    managed::Domain* domain = managed::GetDomain();
    return String::New(domain ? domain->name : "");
}
} // namespace System

namespace managed
{
void RaiseUnhandledExceptionEvent(System::Object* exception)
{
    System::AppDomain* domain = System::AppDomain::get_CurrentDomain();
    if (domain == nullptr)
        return;
    Ref<System::Object> failure;
    CatchManaged(
        [&] {
            Ref<System::UnhandledExceptionEventArgs> args = New<System::UnhandledExceptionEventArgs>(exception, false);
            domain->m_UnhandledException.Raise(reinterpret_cast<System::Object*>(domain), args);
        },
        &failure);
    if (failure)
        LogRuntimeMessage(kLogError, "An unhandled-exception handler raised an exception");
}
} // namespace managed
