#pragma once
// The typed call path: a method's typed entry, resolved once from its record and called directly.
// A call keeps InvokeMethod's rules (an attached thread when the runtime runs, a safepoint, the
// target kept and the method's frame pushed for the call, a null or foreign target raised as the
// invoker raises it, whatever the method throws caught and handed back), without the argument
// block and the boxed result.
#include <atomic>
#include <type_traits>
#include <utility>

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/CppSignature.h"
#include "Platform/Managed/Object.h"
#include "Platform/Managed/ScriptFrames.h"
#include "Platform/Managed/Startup.h"
#include "Platform/Managed/Threads.h"

namespace managed
{
bool IsInstanceOf(const System::Object* object, const ClassRecord* klass);
[[noreturn]] void RaiseTargetMismatch(const System::Object* target, const ClassRecord* expected);
[[noreturn]] void RaiseMissingMethod(const char* name);
// What InvokeMethod refuses on a thread that is not attached while the runtime runs.
void CheckUnattachedCall(const MethodRecord* method);
// Inside a catch block: the caught exception as a managed one, into the out slot (may be null).
void StoreCaughtException(Ref<System::Object>* exception);

// Whether the calling thread may call scripts without InvokeMethod's refusal: attached, or the runtime not
// running. A caller that makes many calls in a row on one thread (an update pass) asks once, then makes
// each call with InvokeHeldNotedInRun.
inline bool CallsAllowedOnThisThread()
{
    return IsThreadAttached() || !IsRuntimeInitialized();
}

template <typename R, typename... A>
class TypedMethod
{
public:
    using Entry = R (*)(System::Object*, A...);

    TypedMethod() = default;
    // Empty unless the method is an instance method of a reference class whose C++ form is
    // exactly R(A...): only then is its entry called without the invoker's checks of arguments.
    explicit TypedMethod(const MethodRecord* method)
    {
        if (method == nullptr || method->IsStatic() || method->thunk == nullptr ||
            (method->flags & kMethodEntryTakesObject) == 0 || method->cppSignature == nullptr)
            return;
        const CppSignature* wanted = CppSignatureOf<R, A...>();
        if (method->cppSignature != wanted && *method->cppSignature->exact != *wanted->exact)
            return;
        m_Method = method;
        m_Entry = reinterpret_cast<Entry>(method->thunk);
    }

    explicit operator bool() const { return m_Entry != nullptr; }
    const MethodRecord* Method() const { return m_Method; }

    // On an exception the result is R{} and the exception is in the out slot (cleared otherwise).
    R Invoke(System::Object* target, A... args, Ref<System::Object>* exception) const
    {
        Ref<System::Object> keep(target);  // the method may drop its object's last other reference
        return InvokeHeld(target, std::forward<A>(args)..., exception);
    }

    // The same call for a caller that holds the target itself until the call returns, and keeps it
    // alive through any release the call causes: two atomic count changes less on every call.
    [[gnu::always_inline]] R InvokeHeld(System::Object* target, A... args, Ref<System::Object>* exception) const
    {
        return CallHeld(target, exception, nullptr, std::forward<A>(args)...);
    }

    // InvokeHeld for a caller that holds the target without a count of its own (an engine message on its
    // behaviour's instance): the frame notes the target, and a count handed over to it during the call
    // (HandOverToHeldFrame) comes back in `handedOver`, for the caller to drop once the call is over.
    [[gnu::always_inline]] R InvokeHeldNoted(System::Object* target, A... args, Ref<System::Object>* exception,
                                             System::Object** handedOver) const
    {
        return CallHeld(target, exception, handedOver, std::forward<A>(args)...);
    }

    // InvokeHeldNoted as one of a row of calls on a thread that CallsAllowedOnThisThread answered for, on a
    // non-empty entry: the safepoint, the frame, the target's tests and the catch stay with each call; what
    // the method throws goes into `thrown`, which the caller empties before the next call. `frameHead` is the
    // row's frame without its target, made again here when the row moves to another method.
    [[gnu::always_inline]] void InvokeHeldNotedInRun(System::Object* target, A... args, Ref<System::Object>* thrown,
                                                     System::Object** handedOver, ScriptFrame* frameHead) const
        requires std::is_void_v<R>
    {
        if (frameHead->method != m_Method) [[unlikely]]
            *frameHead = ScriptFrame{m_Method->klass, m_Method->name.c_str(), m_Method, nullptr, 0, false, nullptr};
        try
        {
            Safepoint();
            HeldFrameScope frame(*frameHead, target, handedOver);
            CheckTarget(target);
            m_Entry(target, std::forward<A>(args)...);
        }
        catch (...)
        {
            StoreCaughtException(thrown);
        }
    }

    // Whether a call on the target passes the target's tests (not null, of the method's class).
    bool AcceptsTarget(const System::Object* target) const
    {
        return m_Entry != nullptr && target != nullptr &&
               (target->m_Class == m_Method->klass || IsTargetClass(target->m_Class));
    }
    // The call of InvokeHeldNotedInRun on a target AcceptsTarget answered for (an object's class never
    // changes), without the safepoint and with the frame its caller keeps for the row (RowFrame, prepared
    // with this method's head): the entry and the catch. False when an exception left the method.
    [[gnu::always_inline]] bool CallOnAcceptedTarget(System::Object* target, A... args,
                                                     Ref<System::Object>* thrown) const
        requires std::is_void_v<R>
    {
        try
        {
            m_Entry(target, std::forward<A>(args)...);
            return true;
        }
        catch (...)
        {
            StoreCaughtException(thrown);
            return false;
        }
    }

private:
    [[gnu::always_inline]] R CallHeld(System::Object* target, Ref<System::Object>* exception,
                                      System::Object** handedOver, A... args) const
    {
        if (exception)
            *exception = nullptr;
        try
        {
            if (m_Entry == nullptr)
                RaiseMissingMethod("(null)");
            if (!IsThreadAttached() && IsRuntimeInitialized())
                CheckUnattachedCall(m_Method);
            Safepoint();
            HeldFrameScope frame(m_Method->klass, m_Method->name.c_str(), m_Method, target, handedOver);
            CheckTarget(target);
            return m_Entry(target, std::forward<A>(args)...);
        }
        catch (...)
        {
            StoreCaughtException(exception);
            if constexpr (!std::is_void_v<R>)
                return R{};
        }
    }

    // A null or foreign target raised as the invoker raises it.
    [[gnu::always_inline]] void CheckTarget(System::Object* target) const
    {
        if (target == nullptr)
            RaiseNullReference();
        if (target->m_Class != m_Method->klass && !IsTargetClass(target->m_Class))
            RaiseTargetMismatch(target, m_Method->klass);
    }

    // A derived class's object is tested once: the last class that passed is remembered, so a method
    // of a base class called on the same kind of object over and over skips the walk up its bases.
    bool IsTargetClass(const ClassRecord* klass) const
    {
        std::atomic_ref<const ClassRecord*> matched(m_MatchedClass);
        if (matched.load(std::memory_order_relaxed) == klass)
            return true;
        if (!klass->IsSubclassOf(m_Method->klass))
            return false;
        matched.store(klass, std::memory_order_relaxed);
        return true;
    }

    const MethodRecord* m_Method = nullptr;
    Entry m_Entry = nullptr;
    mutable const ClassRecord* m_MatchedClass = nullptr;
};
} // namespace managed
