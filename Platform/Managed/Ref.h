#pragma once
// Strong and weak references to managed objects. Ref<T> holds one count in the object's lock
// word; it is one pointer wide, so a Ref field is laid out exactly as the runtime's reference
// slot. Dereferencing a null Ref raises the runtime's NullReferenceException.
#include <sys/single_threaded.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace System
{
class Object;
}

namespace managed
{
[[noreturn]] void RaiseNullReference();

// The count lives in the object's lock word, the header's second word, above the flag byte.
constexpr uintptr_t kRefCountOne = uintptr_t(1) << 8;
inline std::atomic_ref<uintptr_t> LockWordOf(const System::Object* object)
{
    return std::atomic_ref<uintptr_t>(
        *reinterpret_cast<uintptr_t*>(reinterpret_cast<uintptr_t>(object) + sizeof(void*)));
}
void ObjectCountReachedZero(const System::Object* object);

// Lock-word flags the release path reads (the full list is in Object.h).
constexpr uintptr_t kRefFlagTracked = 0x08;    // the class can hold references
constexpr uintptr_t kRefFlagCandidate = 0x40;  // already a candidate root of the cycle search
void AddCycleCandidate(const System::Object* object);

// Count helpers for code that holds raw pointers (null is allowed). While the process has a
// single thread the C library says so, and the count needs no atomic operation (the flag
// only ever goes from set to clear, when the second thread is created).
inline void RetainObject(const System::Object* object)
{
    if (object == nullptr)
        return;
    if (__libc_single_threaded)
    {
        uintptr_t* word = reinterpret_cast<uintptr_t*>(reinterpret_cast<uintptr_t>(object) + sizeof(void*));
        *word += kRefCountOne;
    }
    else
        LockWordOf(object).fetch_add(kRefCountOne, std::memory_order_relaxed);
}
inline void ReleaseObject(const System::Object* object)
{
    if (object == nullptr)
        return;
    // A count that stays above zero may leave a cycle that nothing outside holds: the object
    // becomes a candidate root of the next collection. This is done while the count is still
    // ours, so the object cannot die under the candidate buffer.
    uintptr_t current = LockWordOf(object).load(std::memory_order_relaxed);
    if ((current & (kRefFlagTracked | kRefFlagCandidate)) == kRefFlagTracked && (current >> 8) > 1)
        AddCycleCandidate(object);
    uintptr_t old;
    if (__libc_single_threaded)
    {
        uintptr_t* word = reinterpret_cast<uintptr_t*>(reinterpret_cast<uintptr_t>(object) + sizeof(void*));
        old = *word;
        *word = old - kRefCountOne;
    }
    else
        old = LockWordOf(object).fetch_sub(kRefCountOne, std::memory_order_acq_rel);
    if ((old >> 8) == 1)
        ObjectCountReachedZero(object);
}

struct AdoptTag
{
};
constexpr AdoptTag kAdopt{};

template <typename T>
class Ref
{
public:
    using ElementType = T;

    Ref() noexcept : m_Ptr(nullptr) {}
    Ref(std::nullptr_t) noexcept : m_Ptr(nullptr) {}
    Ref(T* ptr) noexcept : m_Ptr(ptr) { RetainObject(Base()); }
    Ref(T* ptr, AdoptTag) noexcept : m_Ptr(ptr) {}  // takes over a count the caller holds
    Ref(const Ref& other) noexcept : m_Ptr(other.m_Ptr) { RetainObject(Base()); }
    Ref(Ref&& other) noexcept : m_Ptr(other.m_Ptr) { other.m_Ptr = nullptr; }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) noexcept : m_Ptr(other.Get())
    {
        RetainObject(Base());
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& other) noexcept : m_Ptr(other.Detach())
    {
    }
    ~Ref() { ReleaseObject(Base()); }

    Ref& operator=(const Ref& other) noexcept
    {
        Reset(other.m_Ptr);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept
    {
        if (this != &other)
        {
            T* old = m_Ptr;
            m_Ptr = other.m_Ptr;
            other.m_Ptr = nullptr;
            ReleaseObject(AsBase(old));
        }
        return *this;
    }
    Ref& operator=(T* ptr) noexcept
    {
        Reset(ptr);
        return *this;
    }
    Ref& operator=(std::nullptr_t) noexcept
    {
        Reset(nullptr);
        return *this;
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref& operator=(const Ref<U>& other) noexcept
    {
        Reset(other.Get());
        return *this;
    }

    // Replaces the target: the new one is retained before the old one is released, so
    // assigning an object to the slot that already holds it is safe.
    void Reset(T* ptr = nullptr) noexcept
    {
        RetainObject(AsBase(ptr));
        T* old = m_Ptr;
        m_Ptr = ptr;
        ReleaseObject(AsBase(old));
    }
    // Gives up the count without releasing it.
    T* Detach() noexcept
    {
        T* ptr = m_Ptr;
        m_Ptr = nullptr;
        return ptr;
    }

    T* Get() const noexcept { return m_Ptr; }
    // A pointer taken from a temporary would dangle once the statement ends
    // (`String* s = String::New("x");`), so only a named Ref converts. Borrow() says the
    // caller keeps the temporary alive for the call it is passed to.
    operator T*() const& noexcept { return m_Ptr; }
    operator T*() const&& = delete;
    T* Borrow() const&& noexcept { return m_Ptr; }
    T* operator->() const
    {
        if (m_Ptr == nullptr)
            RaiseNullReference();
        return m_Ptr;
    }
    T& operator*() const
    {
        if (m_Ptr == nullptr)
            RaiseNullReference();
        return *m_Ptr;
    }
    explicit operator bool() const noexcept { return m_Ptr != nullptr; }

private:
    static const System::Object* AsBase(const T* ptr) noexcept
    {
        return reinterpret_cast<const System::Object*>(ptr);
    }
    const System::Object* Base() const noexcept { return AsBase(m_Ptr); }

    T* m_Ptr;
};

template <typename T>
struct IsRefType : std::false_type
{
};
template <typename T>
struct IsRefType<Ref<T>> : std::true_type
{
};

// What forwarding helpers (New, CallFunction, virtual dispatch) pass on: a Ref argument as a
// named reference, so that a temporary made by the caller, alive until the caller's statement
// ends, converts to a T* parameter further down; anything else as it came.
template <typename A>
constexpr decltype(auto) PassOn(std::remove_reference_t<A>& argument) noexcept
{
    if constexpr (IsRefType<std::remove_cv_t<std::remove_reference_t<A>>>::value)
        return static_cast<const std::remove_reference_t<A>&>(argument);
    else
        return static_cast<A&&>(argument);
}

template <typename T, typename U>
bool operator==(const Ref<T>& a, const Ref<U>& b) noexcept
{
    return static_cast<const void*>(a.Get()) == static_cast<const void*>(b.Get());
}
template <typename T>
bool operator==(const Ref<T>& a, std::nullptr_t) noexcept
{
    return a.Get() == nullptr;
}

// A managed object that may be gone: Lock() gives a strong reference or null.
class WeakControl;
WeakControl* AcquireWeakControl(System::Object* object);  // with one count for the caller
void RetainWeakControl(WeakControl* control);
void ReleaseWeakControl(WeakControl* control);
System::Object* LockWeakControl(WeakControl* control);  // retained target, or null

template <typename T>
class WeakRef
{
public:
    WeakRef() noexcept : m_Control(nullptr) {}
    WeakRef(T* object) : m_Control(object ? AcquireWeakControl(reinterpret_cast<System::Object*>(object)) : nullptr) {}
    WeakRef(const Ref<T>& object) : WeakRef(object.Get()) {}
    WeakRef(const WeakRef& other) noexcept : m_Control(other.m_Control)
    {
        if (m_Control)
            RetainWeakControl(m_Control);
    }
    WeakRef(WeakRef&& other) noexcept : m_Control(other.m_Control) { other.m_Control = nullptr; }
    ~WeakRef()
    {
        if (m_Control)
            ReleaseWeakControl(m_Control);
    }
    WeakRef& operator=(WeakRef other) noexcept
    {
        std::swap(m_Control, other.m_Control);
        return *this;
    }

    Ref<T> Lock() const
    {
        if (m_Control == nullptr)
            return nullptr;
        return Ref<T>(reinterpret_cast<T*>(LockWeakControl(m_Control)), kAdopt);
    }
    bool IsAlive() const { return Lock() != nullptr; }

private:
    WeakControl* m_Control;
};
} // namespace managed
