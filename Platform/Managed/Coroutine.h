#pragma once
// Coroutines: a script method that yields is a C++20 coroutine returning managed::Enumerator.
// Its enumerator object implements System.Collections.IEnumerator (MoveNext, get_Current,
// Reset, Dispose), which the engine's bridge resumes. The body does not run until the first
// MoveNext, as the managed language's iterators do; a member coroutine keeps its object alive.
// Parameters live in the coroutine frame past the caller's statement, so a managed object is
// passed as Ref<T>: a raw T* parameter is refused at compile time. Script frames that the body
// pushes (ORVEL_SCRIPT_FRAME) are on the thread's stack only while a step runs.
//
//   managed::Enumerator Fish::Swim(float seconds, managed::Ref<Fish> leader)
//   {
//       co_yield nullptr;                          // yield return null
//       co_yield managed::New<WaitForSeconds>(seconds);
//       co_yield leader->Follow();                 // yield return a nested coroutine
//   }
#include <coroutine>
#include <exception>
#include <type_traits>
#include <vector>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Object.h"
#include "Platform/Managed/Ref.h"
#include "Platform/Managed/ScriptFrames.h"

namespace System::Collections
{
// The interfaces (records only: interface-typed references hold objects of other classes).
class IEnumerator : public System::Object
{
    ORVEL_CLASS(IEnumerator)
};
class IEnumerable : public System::Object
{
    ORVEL_CLASS(IEnumerable)
};
} // namespace System
namespace System
{
class IDisposable : public System::Object
{
    ORVEL_CLASS(IDisposable)
};
} // namespace System

namespace managed
{
struct CoroutinePromiseBase
{
    Ref<System::Object> self;  // the object of a member coroutine
    std::exception_ptr error;
    class CoroutineEnumerator* owner = nullptr;
    std::vector<ScriptFrame> suspendedFrames;  // the body's own frames while it is suspended
};

// A raw pointer to a managed object, which a coroutine parameter must not be.
template <typename P>
constexpr bool IsManagedPointer =
    std::is_pointer_v<std::remove_cvref_t<P>> &&
    std::is_base_of_v<System::Object, std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<P>>>>;

// One step of a coroutine body with the body's own script frames on the thread's stack, and
// the destruction of a suspended body (its frame scopes pop their own frames and no others).
void ResumeCoroutineStep(void* frame, void (*resume)(void*), std::vector<ScriptFrame>& suspendedFrames);
void DestroyCoroutineFrame(void* frame, void (*destroy)(void*), std::vector<ScriptFrame>& suspendedFrames);

class CoroutineEnumerator : public System::Object
{
    ORVEL_CLASS(CoroutineEnumerator)
public:
    Ref<System::Object> m_Current;
    void* m_Frame;                       // the coroutine frame, owned
    CoroutinePromiseBase* m_Promise;
    void (*m_Resume)(void* frame);
    bool (*m_Done)(void* frame);
    void (*m_Destroy)(void* frame);
    bool m_Running;

    ~CoroutineEnumerator();
    bool MoveNext();
    Ref<System::Object> get_Current() { return m_Current; }
    void Reset();
    void Dispose();
};

class Enumerator
{
public:
    struct promise_type : CoroutinePromiseBase
    {
        promise_type() = default;
        template <typename First, typename... Rest>
        promise_type(First& first, Rest&...)
        {
            static_assert(!IsManagedPointer<First> && (!IsManagedPointer<Rest> && ...),
                          "a coroutine outlives its caller's statement: pass managed objects as Ref<T>, not T*");
            if constexpr (std::is_base_of_v<System::Object, std::remove_cvref_t<First>>)
                self = Ref<System::Object>(const_cast<System::Object*>(static_cast<const System::Object*>(&first)));
        }
        Enumerator get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        template <typename V>
        std::suspend_always yield_value(V&& value)
        {
            SetCurrent(ToObject(std::forward<V>(value)));
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

    private:
        void SetCurrent(Ref<System::Object> value);
        static Ref<System::Object> ToObject(std::nullptr_t) { return nullptr; }
        template <typename T>
        static Ref<System::Object> ToObject(const Ref<T>& value)
        {
            return Ref<System::Object>(reinterpret_cast<System::Object*>(value.Get()));
        }
        template <typename T>
        static Ref<System::Object> ToObject(T* value)
        {
            return Ref<System::Object>(reinterpret_cast<System::Object*>(value));
        }
        // A nested coroutine: its enumerator is the yielded object, run by whoever steps this one.
        template <typename E>
            requires requires(const E& e) { e.AsObject(); }
        static Ref<System::Object> ToObject(const E& value)
        {
            return value.AsObject();
        }
    };

    using OrvelInterface = System::Collections::IEnumerator;

    explicit Enumerator(Ref<CoroutineEnumerator> enumerator) : m_Enumerator(std::move(enumerator)) {}
    Ref<System::Object> AsObject() const { return Ref<System::Object>(m_Enumerator.Get()); }
    CoroutineEnumerator* Get() const { return m_Enumerator.Get(); }
    operator Ref<System::Object>() const { return Ref<System::Object>(m_Enumerator.Get()); }
    operator Ref<System::Collections::IEnumerator>() const
    {
        return Ref<System::Collections::IEnumerator>(
            reinterpret_cast<System::Collections::IEnumerator*>(m_Enumerator.Get()));
    }
    Ref<CoroutineEnumerator> Take() { return std::move(m_Enumerator); }

private:
    Ref<CoroutineEnumerator> m_Enumerator;
};

Ref<CoroutineEnumerator> NewCoroutineEnumerator(void* frame, CoroutinePromiseBase* promise, void (*resume)(void*),
                                                bool (*done)(void*), void (*destroy)(void*));

inline Enumerator Enumerator::promise_type::get_return_object()
{
    auto handle = std::coroutine_handle<promise_type>::from_promise(*this);
    return Enumerator(NewCoroutineEnumerator(
        handle.address(), this, [](void* f) { std::coroutine_handle<promise_type>::from_address(f).resume(); },
        [](void* f) { return std::coroutine_handle<promise_type>::from_address(f).done(); },
        [](void* f) { std::coroutine_handle<promise_type>::from_address(f).destroy(); }));
}
} // namespace managed
