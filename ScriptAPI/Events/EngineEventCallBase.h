#pragma once
// The base of an engine event's invokable calls: each wraps one callback and runs it with an
// array of boxed arguments.
#include "Platform/Managed/Array.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/Reflection.h"

namespace OrvelEngine::Events
{
class EngineEventCallBase : public System::Object
{
    ORVEL_CLASS(EngineEventCallBase)
public:
    void Ctor() {}
    ORVEL_DECLARE_CONSTRUCTOR(void(System::Object* target, System::Reflection::MethodInfo* method));

    ORVEL_DECLARE_VIRTUAL(Invoke, void(managed::Array<System::Object>* arguments));
    ORVEL_DECLARE_VIRTUAL(Matches, bool(System::Object* target, System::Reflection::MethodInfo* method));

    // Whether the callback may run: a static method always, an instance method with a target
    // (a plain reference test). NullReferenceException for a null callback.
    static bool CanInvoke(System::Delegate* callback);
    ORVEL_EXPOSE(CanInvoke);
    // Null and instances of the type pass; anything else raises ArgumentException.
    static void CheckArgumentType(System::Object* argument, const managed::ClassRecord* expected);
    template <typename T>
    static void CheckArgumentType(System::Object* argument)
    {
        CheckArgumentType(argument, managed::ClassOf<T>());
    }
    // ArgumentException for an argument array of the wrong length (one text for every arity).
    [[noreturn]] static void RaiseArgumentCount();
};
} // namespace OrvelEngine::Events
