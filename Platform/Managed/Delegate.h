#pragma once
// Delegates and events: multicast callables. A delegate holds its target (declared, so the
// collector sees it), a callee identity for equality, and for multicast delegates the
// invocation list. Combine and Remove make new delegates, as in the managed language.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/CppSignature.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Object.h"
#include "Platform/Managed/Ref.h"

namespace System
{
class Delegate : public Object
{
    ORVEL_CLASS(Delegate)
public:
    managed::Ref<Object> m_Target;
    managed::Ref<managed::Array<Delegate>> m_InvocationList;  // multicast: the single delegates
    std::shared_ptr<void> m_Callable;                          // the erased callee
    void* m_Invoke;                                            // typed trampoline
    uint64_t m_Key[3];                                         // callee identity for equality
    // The C++ types of m_Invoke. Delegate<void(Ref<String>)> and Delegate<void(String*)> share
    // one managed class; a call of one through the other is refused (InvalidCastException).
    const managed::CppSignature* m_Signature;

    Object* get_Target() { return m_Target; }
    bool EqualsObject(Object* other);
    static bool SameCallee(const Delegate* a, const Delegate* b);
    int32_t InvocationCount() const;
    Delegate* InvocationAt(int32_t index);
};
class MulticastDelegate : public Delegate
{
    ORVEL_CLASS(MulticastDelegate)
};
} // namespace System

namespace managed
{
// Combine and Remove on any delegate class (the result has the class of the operands).
Ref<System::Delegate> CombineDelegates(System::Delegate* a, System::Delegate* b);
Ref<System::Delegate> RemoveDelegate(System::Delegate* source, System::Delegate* value);
const ClassRecord* GetDelegateClass(const char* name, std::vector<const TypeDescriptor*> arguments);
// InvalidCastException naming the delegate's class and both C++ signatures.
[[noreturn]] void RaiseSignatureMismatch(const System::Delegate* d, const CppSignature* called);

template <typename Signature>
class Delegate;

template <typename R, typename... A>
class Delegate<R(A...)> : public System::MulticastDelegate
{
public:
    using OrvelSelf = Delegate;
    using Invoker = R (*)(System::Delegate* self, A... args);

    static const ClassRecord* Class()
    {
        static const ClassRecord* const record = GetDelegateClass(
            std::is_void_v<R> ? (sizeof...(A) == 0 ? "Action" : "Action`") : "Func`", {TypeOf<A>()..., TypeOf<R>()});
        return record;
    }

    // From any callable (a lambda): equal only to itself.
    template <typename F>
    static Ref<Delegate> Create(F function)
    {
        Ref<Delegate> d = Allocate();
        auto stored = std::make_shared<F>(std::move(function));
        d->m_Key[0] = reinterpret_cast<uintptr_t>(stored.get());
        d->m_Callable = stored;
        d->m_Invoke = reinterpret_cast<void*>(static_cast<Invoker>([](System::Delegate* self, A... args) -> R {
            return (*static_cast<F*>(self->m_Callable.get()))(std::forward<A>(args)...);
        }));
        return d;
    }
    // From a member function and its target: equal to any delegate of the same pair.
    template <auto F, typename T>
    static Ref<Delegate> Create(T* target)
    {
        Ref<Delegate> d = Allocate();
        d->m_Target = reinterpret_cast<System::Object*>(target);
        auto member = F;
        static_assert(sizeof(member) <= 2 * sizeof(uint64_t));
        std::memcpy(d->m_Key, &member, sizeof(member));
        d->m_Key[2] = 1;
        d->m_Invoke = reinterpret_cast<void*>(static_cast<Invoker>([](System::Delegate* self, A... args) -> R {
            return (reinterpret_cast<T*>(NullCheck(self->m_Target.Get()))->*F)(std::forward<A>(args)...);
        }));
        return d;
    }
    // From a static function.
    template <auto F>
    static Ref<Delegate> Create()
    {
        Ref<Delegate> d = Allocate();
        d->m_Key[0] = reinterpret_cast<uintptr_t>(F);
        d->m_Key[2] = 2;
        d->m_Invoke = reinterpret_cast<void*>(static_cast<Invoker>(
            [](System::Delegate*, A... args) -> R { return F(std::forward<A>(args)...); }));
        return d;
    }

    // Calls every delegate of the invocation list in order; the last result is returned. The
    // delegate keeps itself (and so its captures, targets and list) for the call: a one-shot
    // callback that clears the field holding it must not free what is running.
    R Invoke(A... args)
    {
        Ref<Delegate> keep(this);
        if (m_Signature != Signature() && !SameCppSignature(m_Signature, Signature()))
            RaiseSignatureMismatch(this, Signature());
        if (m_InvocationList == nullptr)
            return reinterpret_cast<Invoker>(m_Invoke)(this, args...);
        int32_t count = m_InvocationList->get_Length();
        for (int32_t i = 0; i + 1 < count; ++i)
        {
            System::Delegate* single = (*m_InvocationList)[i];
            reinterpret_cast<Invoker>(single->m_Invoke)(single, args...);
        }
        System::Delegate* last = (*m_InvocationList)[count - 1];
        return reinterpret_cast<Invoker>(last->m_Invoke)(last, args...);
    }
    R operator()(A... args) { return Invoke(args...); }

    static Ref<Delegate> Combine(Delegate* a, Delegate* b) { return Downcast(CombineDelegates(a, b)); }
    static Ref<Delegate> Remove(Delegate* source, Delegate* value) { return Downcast(RemoveDelegate(source, value)); }

private:
    static const CppSignature* Signature() { return CppSignatureOf<R, A...>(); }
    static Ref<Delegate> Allocate()
    {
        System::Object* memory = AllocateObject(Class(), sizeof(Delegate));
        new (static_cast<void*>(memory)) Delegate;
        Ref<Delegate> d(static_cast<Delegate*>(memory), kAdopt);
        d->m_Signature = Signature();
        return d;
    }
    static Ref<Delegate> Downcast(Ref<System::Delegate> d) { return Ref<Delegate>(static_cast<Delegate*>(d.Detach()), kAdopt); }
};

// An event field: handlers are added and removed; raising with no handler does nothing.
template <typename Signature>
class Event;
template <typename R, typename... A>
class Event<R(A...)>
{
public:
    using Handler = Delegate<R(A...)>;
    using OrvelEventHandler = Handler;
    // By reference: `event += Handler::Create(...)` hands over a new delegate.
    Event& operator+=(const Ref<Handler>& handler)
    {
        m_Handlers = Handler::Combine(m_Handlers, handler);
        return *this;
    }
    Event& operator-=(const Ref<Handler>& handler)
    {
        m_Handlers = Handler::Remove(m_Handlers, handler);
        return *this;
    }
    void Raise(A... args)
    {
        Ref<Handler> handlers = m_Handlers;  // handlers may change the event while it runs
        if (handlers)
            handlers->Invoke(args...);
    }
    Handler* Handlers() const { return m_Handlers; }

    Ref<Handler> m_Handlers;  // declare with ORVEL_FIELD so the collector sees it
};
} // namespace managed
