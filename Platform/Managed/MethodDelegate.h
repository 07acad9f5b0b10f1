#pragma once
// Delegates made from a method record and a target, for listeners stored in data (an object
// and a method name). The method is bound once: a virtual method resolves on the target's
// class, its parameters must take the delegate's arguments, and a mismatch raises
// ArgumentException "Error binding to target method." as Delegate.CreateDelegate does. The
// target is the delegate's declared target, so the collector sees it; two delegates of the same
// method and target are equal.
#include <cstdint>
#include <cstring>

#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/InterfaceCall.h"

namespace managed
{
// The bound method, checked against the delegate's parameter types; raises on a mismatch.
const MethodRecord* BindDelegateMethod(const MethodRecord* method, System::Object* target,
                                       const std::vector<const TypeDescriptor*>& parameters,
                                       const TypeDescriptor* returnType);
// The method of that name on the target's class (or a static one on the class), bound as above.
const MethodRecord* FindDelegateMethod(const ClassRecord* klass, const char* name,
                                       const std::vector<const TypeDescriptor*>& parameters);

template <typename Signature>
struct MethodDelegate;
template <typename R, typename... A>
struct MethodDelegate<R(A...)>
{
    using Target = Delegate<R(A...)>;
    struct Call
    {
        const MethodRecord* method;
        R operator()(A...) const { RaiseNotSupported(nullptr); }  // never used: Invoke below is
    };
    static R Invoke(System::Delegate* self, A... args)
    {
        const MethodRecord* method = static_cast<Call*>(self->m_Callable.get())->method;
        return CallThroughRecord<R>(method, self->m_Target.Get(), args...);
    }
    static Ref<Target> Make(const MethodRecord* method, System::Object* target)
    {
        const MethodRecord* bound = BindDelegateMethod(method, target, {TypeOf<A>()...}, TypeOf<R>());
        Ref<Target> d = Target::Create(Call{bound});
        d->m_Target = bound->IsStatic() ? nullptr : target;
        d->m_Invoke = reinterpret_cast<void*>(static_cast<typename Target::Invoker>(&Invoke));
        d->m_Key[0] = reinterpret_cast<uintptr_t>(bound);
        d->m_Key[1] = 0;
        d->m_Key[2] = 3;
        return d;
    }
    static Ref<Target> MakeByName(const ClassRecord* klass, System::Object* target, const char* name)
    {
        return Make(FindDelegateMethod(klass, name, {TypeOf<A>()...}), target);
    }
};

template <typename Signature>
Ref<Delegate<Signature>> DelegateFromMethod(const MethodRecord* method, System::Object* target)
{
    return MethodDelegate<Signature>::Make(method, target);
}

// By name: an instance method of the target (or a static method of its class).
template <typename Signature>
Ref<Delegate<Signature>> DelegateFromMethodName(System::Object* target, const char* name)
{
    if (target == nullptr)
        RaiseArgumentNull("target");
    return MethodDelegate<Signature>::MakeByName(target->m_Class, target, name);
}
// A static method of a class by name.
template <typename Signature>
Ref<Delegate<Signature>> DelegateFromStaticMethodName(const ClassRecord* klass, const char* name)
{
    return MethodDelegate<Signature>::MakeByName(klass, nullptr, name);
}
} // namespace managed
