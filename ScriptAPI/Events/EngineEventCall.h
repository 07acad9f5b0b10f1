#pragma once
// Invokable calls of one to four arguments and the cached call that replays one stored
// argument. The calls over managed classes all run the code compiled for System.Object (the
// argument tests read the closed record's type arguments), so a call for a type named only in
// data is the same class as one compiled for it.
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/GenericClosing.h"
#include "Platform/Managed/MethodDelegate.h"
#include "ScriptAPI/Events/EngineAction.h"
#include "ScriptAPI/Events/EngineEventCallBase.h"
#include "ScriptAPI/Object.h"

namespace OrvelEngine::Events
{
// The open definitions "EngineEventCall`1".."`4" and "EngineEventCachedCall`1".
const managed::ClassRecord* EngineEventCallDefinition(int32_t arity);
const managed::ClassRecord* EngineEventCachedCallDefinition();
// The type arguments of the call's class (or of its nearest base closed over the definition).
const managed::ClassRecord* const* EngineEventCallArguments(const System::Object* call,
                                                            const managed::ClassRecord* definition);
// A callback bound to a method whose parameters take managed classes must take the closed
// type's arguments (ArgumentException "Error binding to target method." otherwise).
void EngineEventCheckBoundParameters(const managed::MethodRecord* method,
                                     const managed::ClassRecord* const* arguments, int32_t count);

// Matches: the callback's target is that very object and its method that very method object.
// NullReferenceException for a null callback.
bool EngineEventCallMatchesDelegate(System::Delegate* callback, System::Object* target,
                                    System::Reflection::MethodInfo* method);

// The call without arguments.
class EngineEventCall0 : public EngineEventCallBase
{
    ORVEL_CLASS(EngineEventCall0)
public:
    using Callback = EngineAction<>;
    ORVEL_DECLARE_FIELD(callback, managed::Ref<Callback>);

    ORVEL_DECLARE_CONSTRUCTOR(void(System::Object* target, System::Reflection::MethodInfo* method));
    ORVEL_DECLARE_CONSTRUCTOR(void(Callback* callbackValue));
    ORVEL_OVERRIDE(Invoke, void(managed::Array<System::Object>* arguments));
    ORVEL_OVERRIDE(Matches, bool(System::Object* target, System::Reflection::MethodInfo* method));
};

// An argument as the callback takes it: a managed class as tested, a value type unboxed exactly.
template <typename T>
EventParameter<T> EngineEventArgumentAs(System::Object* argument)
{
    if constexpr (managed::IsManagedClass<T>)
        return argument;  // tested against the closed type already
    else
    {
        if (argument == nullptr)
            managed::RaiseNullReference();
        if (argument->m_Class != managed::ClassOf<T>())
            managed::RaiseInvalidCast(argument->m_Class, managed::ClassOf<T>());
        return managed::Unbox<T>(argument);
    }
}

// S are the compiled slots: System::Object for managed classes, else the value type.
template <typename... S>
class EngineEventCallBody : public EngineEventCallBase
{
public:
    using OrvelSelf = EngineEventCallBody;
    ORVEL_MEMBER_CHAIN_START()  // the members are declared below, not by the base's chain
    static constexpr int32_t kArity = static_cast<int32_t>(sizeof...(S));
    static_assert(kArity >= 1 && kArity <= 4);
    using Callback = managed::Delegate<void(EventParameter<S>...)>;
    managed::Ref<Callback> callback;

    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<EngineEventCallBody, EngineEventCallBase>(
            slot, EngineEventCallDefinition(kArity),
            [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<S>()...}; }, &OrvelDeclare);
    }
    static void OrvelDeclare(managed::ClassBuilder<EngineEventCallBody>& c)
    {
        c.Field("callback", &EngineEventCallBody::callback);
        c.template Constructor<System::Object*, System::Reflection::MethodInfo*>();
        c.template Virtual<&EngineEventCallBody::Invoke_Impl>("Invoke");
        c.template Virtual<&EngineEventCallBody::Matches_Impl>("Matches");
    }

    void Ctor(System::Object* target, System::Reflection::MethodInfo* method)
    {
        EngineEventCallBase::Ctor(target, method);
        callback = managed::DelegateFromMethod<void(EventParameter<S>...)>(method->m_Method, target);
        const managed::MethodRecord* bound =
            reinterpret_cast<const managed::MethodRecord*>(static_cast<uintptr_t>(callback->m_Key[0]));
        EngineEventCheckBoundParameters(bound, Arguments(), kArity);
    }
    void Ctor(Callback* callbackValue)
    {
        EngineEventCallBase::Ctor();
        callback = callbackValue;
    }

    void Invoke_Impl(managed::Array<System::Object>* arguments)
    {
        if (arguments == nullptr)
            managed::RaiseNullReference();
        if (arguments->get_Length() != kArity)
            RaiseArgumentCount();
        const managed::ClassRecord* const* expected = Arguments();
        for (int32_t i = 0; i < kArity; ++i)
            CheckArgumentType((*arguments)[i].Get(), expected[i]);
        RunCallback(arguments, std::make_index_sequence<sizeof...(S)>{});
    }
    bool Matches_Impl(System::Object* target, System::Reflection::MethodInfo* method)
    {
        return EngineEventCallMatchesDelegate(callback.Get(), target, method);
    }

    const managed::ClassRecord* const* Arguments() const
    {
        return EngineEventCallArguments(this, EngineEventCallDefinition(kArity));
    }

private:
    template <size_t... I>
    void RunCallback(managed::Array<System::Object>* arguments, std::index_sequence<I...>)
    {
        managed::Ref<Callback> run = callback;
        if (!CanInvoke(run.Get()))
            return;
        run->Invoke(EngineEventArgumentAs<S>((*arguments)[static_cast<int32_t>(I)].Get())...);
    }
};

// The call as script code names it: EngineEventCall<float>, EngineEventCall<GameObject, Text>. Its
// class is the closed type over T; its code that of the compiled slots.
template <typename... T>
class EngineEventCall : public EngineEventCallBody<EventSlot<T>...>
{
public:
    using OrvelSelf = EngineEventCall;
    using Body = EngineEventCallBody<EventSlot<T>...>;

    static const managed::ClassRecord* Class()
    {
        return managed::CloseOverSharedBody(Body::Class(), {managed::ClassOf<T>()...}, EngineEventCallBase::Class());
    }
    void Ctor(System::Object* target, System::Reflection::MethodInfo* method) { Body::Ctor(target, method); }
    void Ctor(EngineAction<T...>* callbackValue)
    {
        Body::Ctor(reinterpret_cast<typename Body::Callback*>(callbackValue));  // one C++ form for every class
    }
};

// A one-argument call that replays the argument stored when it was made.
template <typename S>
class EngineEventCachedCallBody : public EngineEventCallBody<S>
{
public:
    using OrvelSelf = EngineEventCachedCallBody;
    ORVEL_MEMBER_CHAIN_START()  // the members are declared below, not by the base's chain
    using Base = EngineEventCallBody<S>;
    managed::Ref<managed::Array<System::Object>> storedArguments;

    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<EngineEventCachedCallBody, Base>(
            slot, EngineEventCachedCallDefinition(),
            [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<S>()}; }, &OrvelDeclare);
    }
    static void OrvelDeclare(managed::ClassBuilder<EngineEventCachedCallBody>& c)
    {
        c.Field("storedArguments", &EngineEventCachedCallBody::storedArguments);
        c.template Constructor<OrvelEngine::Object*, System::Reflection::MethodInfo*, EventParameter<S>>();
        c.template Virtual<&EngineEventCachedCallBody::Invoke_Impl>("Invoke");
    }

    void Ctor(OrvelEngine::Object* target, System::Reflection::MethodInfo* method, EventParameter<S> argument)
    {
        storedArguments = managed::Array<System::Object>::New(1);
        Base::Ctor(target, method);
        if constexpr (managed::IsManagedClass<S>)
            (*storedArguments)[0] = argument;
        else
            (*storedArguments)[0] = managed::Box(argument);
    }
    void Invoke_Impl(managed::Array<System::Object>*) { Base::Invoke_Impl(storedArguments.Get()); }
};

template <typename T>
class EngineEventCachedCall : public EngineEventCachedCallBody<EventSlot<T>>
{
public:
    using OrvelSelf = EngineEventCachedCall;
    using Body = EngineEventCachedCallBody<EventSlot<T>>;

    static const managed::ClassRecord* Class()
    {
        return managed::CloseOverSharedBody(Body::Class(), {managed::ClassOf<T>()}, EngineEventCall<T>::Class());
    }
    void Ctor(OrvelEngine::Object* target, System::Reflection::MethodInfo* method, EventParameter<T> argument)
    {
        Body::Ctor(target, method, argument);
    }
};

// A call of the given arity over argument classes known at run time, bound to (target, method):
// the classes of the compiled instances for the value types the system has (float, int, bool,
// Vector2, Color for one argument), the shared code for managed classes. NotSupportedException for
// a value type that was never compiled.
managed::Ref<EngineEventCallBase> MakeEngineEventCall(const std::vector<const managed::ClassRecord*>& arguments,
                                                      System::Object* target, System::Reflection::MethodInfo* method);
} // namespace OrvelEngine::Events
