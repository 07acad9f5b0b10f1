#pragma once
// System.AppDomain: the root domain as scripts see it, with the unhandled-exception event that
// the script side subscribes to at start-up.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/String.h"

namespace System
{
class EventArgs : public Object
{
    ORVEL_CLASS(EventArgs)
};

class UnhandledExceptionEventArgs : public EventArgs
{
    ORVEL_CLASS(UnhandledExceptionEventArgs)
public:
    managed::Ref<Object> m_ExceptionObject;
    bool m_IsTerminating;

    void Ctor(Object* exception, bool isTerminating);
    Object* get_ExceptionObject() { return m_ExceptionObject; }
    bool get_IsTerminating() { return m_IsTerminating; }
};

class AppDomain : public Object
{
    ORVEL_CLASS(AppDomain)
public:
    using UnhandledExceptionEventHandler = managed::Delegate<void(Object*, UnhandledExceptionEventArgs*)>;
    managed::Event<void(Object*, UnhandledExceptionEventArgs*)> m_UnhandledException;

    static AppDomain* get_CurrentDomain();  // null before the runtime is initialized
    void add_UnhandledException(UnhandledExceptionEventHandler* handler) { m_UnhandledException += handler; }
    void remove_UnhandledException(UnhandledExceptionEventHandler* handler) { m_UnhandledException -= handler; }
    managed::Ref<String> get_FriendlyName();
};
} // namespace System

namespace managed
{
// Raises the current domain's unhandled-exception event (exceptions of handlers are logged).
void RaiseUnhandledExceptionEvent(System::Object* exception);
} // namespace managed
