#pragma once
// Coroutines: a script method that yields is a C++20 coroutine returning managed::Enumerator.
// Its enumerator object implements System.Collections.IEnumerator (MoveNext, get_Current,
// Reset, Dispose), which the engine's bridge resumes. The body does not run until the first
// MoveNext, as the managed language's iterators do; a member coroutine keeps its object alive.
//
//   managed::Enumerator Fish::Swim(float seconds)
//   {
//       co_yield nullptr;                          // yield return null
//       co_yield managed::New<WaitForSeconds>(seconds);
//   }
#include <coroutine>
#include <exception>
#include <type_traits>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Object.h"
#include "Platform/Managed/Ref.h"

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
};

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
