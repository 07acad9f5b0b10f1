#pragma once
// The engine events of zero to four arguments. EngineEvent<> takes none; EngineEvent<float>,
// EngineEvent<GameObject> and the others are closed over their types, the events over managed
// classes running the code compiled for System.Object.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "ScriptAPI/Events/EngineEventBase.h"
#include "ScriptAPI/Events/EngineEventCall.h"

namespace OrvelEngine::Events
{
// The open definitions "EngineEvent`1".."`4".
const managed::ClassRecord* EngineEventDefinition(int32_t arity);
// The event's type arguments as its closed class gives them (none for EngineEvent<>).
std::vector<const managed::ClassRecord*> EngineEventArguments(const System::Object* event);

// The event without arguments (its class is "EngineEvent").
class EngineEvent0 : public EngineEventBase
{
    ORVEL_CLASS(EngineEvent0)
public:
    ORVEL_DECLARE_FIELD_WITH(invokeArguments, (.Private().NotSerialized()), managed::Ref<managed::Array<System::Object>>);

    void Ctor();
    ORVEL_DECLARE_METHOD(Invoke, void());
    ORVEL_DECLARE_METHOD(AddListener, void(EngineAction<>* callback));
    ORVEL_DECLARE_METHOD(RemoveListener, void(EngineAction<>* callback));
    ORVEL_OVERRIDE(FindEventMethod, System::Reflection::MethodInfo*(System::String* methodName, System::Object* target));
    ORVEL_OVERRIDE(MakeCall, managed::Ref<EngineEventCallBase>(System::Object* target,
                                                               System::Reflection::MethodInfo* method));
};

// Shared by the events of one to four arguments.
System::Reflection::MethodInfo* EngineEventFindEventMethod(System::Object* event, System::String* methodName,
                                                           System::Object* target);
managed::Ref<EngineEventCallBase> EngineEventMakeCall(System::Object* event, System::Object* target,
                                                      System::Reflection::MethodInfo* method);
void EngineEventRemoveListener(EngineEventBase* event, System::Delegate* callback);

template <typename... S>
class EngineEventBody : public EngineEventBase
{
public:
    using OrvelSelf = EngineEventBody;
    ORVEL_MEMBER_CHAIN_START()  // the members are declared below, not by the base's chain
    static constexpr int32_t kArity = static_cast<int32_t>(sizeof...(S));
    static_assert(kArity >= 1 && kArity <= 4);
    managed::Ref<managed::Array<System::Object>> invokeArguments;

    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<EngineEventBody, EngineEventBase>(
            slot, EngineEventDefinition(kArity),
            [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<S>()...}; }, &OrvelDeclare);
    }
    static void OrvelDeclare(managed::ClassBuilder<EngineEventBody>& c)
    {
        c.Field("invokeArguments", &EngineEventBody::invokeArguments).Private().NotSerialized();
        c.template Virtual<&EngineEventBody::FindEventMethod_Impl>("FindEventMethod");
        c.template Virtual<&EngineEventBody::MakeCall_Impl>("MakeCall");
    }

    void Ctor()
    {
        invokeArguments = managed::Array<System::Object>::New(kArity);
        EngineEventBase::Ctor();
    }
    System::Reflection::MethodInfo* FindEventMethod_Impl(System::String* methodName, System::Object* target)
    {
        return EngineEventFindEventMethod(this, methodName, target);
    }
    managed::Ref<EngineEventCallBase> MakeCall_Impl(System::Object* target, System::Reflection::MethodInfo* method)
    {
        return EngineEventMakeCall(this, target, method);
    }

protected:
    template <typename... A>
    void InvokeWith(A... arguments)
    {
        managed::Ref<EngineEventBody> keep(this);
        int32_t i = 0;
        (((*invokeArguments)[i++] = EngineEventBoxed(arguments)), ...);
        EngineEventBase::Invoke(invokeArguments.Get());
    }

private:
    template <typename A>
    static managed::Ref<System::Object> EngineEventBoxed(A argument)
    {
        if constexpr (std::is_pointer_v<A>)
            return managed::Ref<System::Object>(reinterpret_cast<System::Object*>(argument));
        else
            return managed::Box(argument);  // boxed anew on every invocation
    }
};

template <typename... T>
class EngineEvent : public EngineEventBody<EventSlot<T>...>
{
public:
    using OrvelSelf = EngineEvent;
    using Body = EngineEventBody<EventSlot<T>...>;

    static const managed::ClassRecord* Class()
    {
        return managed::CloseOverSharedBody(Body::Class(), {managed::ClassOf<T>()...}, EngineEventBase::Class());
    }

    void Invoke(EventParameter<T>... arguments) { this->InvokeWith(arguments...); }
    // A null callback is accepted; the invocation that reaches it raises.
    void AddListener(EngineAction<T...>* callback)
    {
        this->AddRuntimeCall(managed::New<EngineEventCall<T...>>(callback).Borrow());
    }
    void RemoveListener(EngineAction<T...>* callback) { EngineEventRemoveListener(this, callback); }
    static managed::Ref<EngineEventCallBase> MakeCallFromCallback(EngineAction<T...>* callback)
    {
        return managed::New<EngineEventCall<T...>>(callback);
    }
};
} // namespace OrvelEngine::Events
