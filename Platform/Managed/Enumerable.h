#pragma once
// IEnumerable<T> and IEnumerator<T>, and generators: a function that yields values is a C++20
// coroutine returning managed::Generator<T>, the way an iterator method returning
// IEnumerable<T> reads in the managed language:
//
//   managed::Generator<int32_t> Evens(int32_t count)
//   {
//       for (int32_t i = 0; i < count; ++i)
//           co_yield i * 2;
//   }
//   for (int32_t n : Evens(5)) ...                          // from C++
//   Ref<IEnumerable<int32_t>> e = Evens(5);                // as an object script code passes on
//   for (int32_t n : managed::Each(e.Get())) ...           // any IEnumerable<T>, through its interface
//
// The body starts at the first MoveNext; a member generator keeps its object alive, and
// parameters are taken by value or as Ref (a borrowed T* would dangle across a yield). The
// object enumerates once: a second GetEnumerator raises NotSupportedException.
#include <coroutine>
#include <exception>
#include <type_traits>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/InterfaceCall.h"

namespace System::Collections::Generic
{
const managed::ClassRecord* IEnumeratorDefinition();
const managed::ClassRecord* IEnumerableDefinition();

template <typename T>
class IEnumerator : public System::Object
{
public:
    using OrvelSelf = IEnumerator;
    using Element = managed::ArrayElement<T>;
    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<IEnumerator, System::Object>(
            slot, IEnumeratorDefinition(),
            [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<T>()}; }, &OrvelDeclare);
    }
    static void OrvelDeclare(managed::ClassBuilder<IEnumerator>& c)
    {
        c.template Method<&IEnumerator::MoveNext>("MoveNext");
        c.template Method<&IEnumerator::get_Current>("get_Current");
        c.Interface();
        c.Implements(System::Collections::IEnumerator::Class());
        c.Implements(System::IDisposable::Class());
    }
    bool MoveNext() { ORVEL_INTERFACE_CALL(bool, MoveNext); }
    Element get_Current() { ORVEL_INTERFACE_CALL(Element, get_Current); }
};

template <typename T>
class IEnumerable : public System::Object
{
public:
    using OrvelSelf = IEnumerable;
    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<IEnumerable, System::Object>(
            slot, IEnumerableDefinition(),
            [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<T>()}; }, &OrvelDeclare);
    }
    static void OrvelDeclare(managed::ClassBuilder<IEnumerable>& c)
    {
        c.template Method<&IEnumerable::GetEnumerator>("GetEnumerator");
        c.Interface();
        c.Implements(System::Collections::IEnumerable::Class());
    }
    managed::Ref<IEnumerator<T>> GetEnumerator()
    {
        ORVEL_INTERFACE_CALL(managed::Ref<IEnumerator<T>>, GetEnumerator);
    }
};
} // namespace System::Collections::Generic

namespace managed
{
const ClassRecord* GeneratorDefinition();
[[noreturn]] void RaiseEnumeratedTwice();

// The object behind a generator: both the enumerable and its enumerator.
template <typename T>
class GeneratorEnumerator : public System::Object
{
public:
    using OrvelSelf = GeneratorEnumerator;
    using Element = ArrayElement<T>;

    Element m_Current;
    void* m_Frame;  // the coroutine frame, owned
    void (*m_Resume)(void*);
    bool (*m_Done)(void*);
    void (*m_Destroy)(void*);
    std::exception_ptr* m_Error;
    bool m_Running;
    bool m_Handed;
    std::vector<ScriptFrame> m_SuspendedFrames;  // the body's own frames while it is suspended

    static const ClassRecord* Class()
    {
        static ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return DefineGenericInstance<GeneratorEnumerator, System::Object>(
            slot, GeneratorDefinition(), [] { return std::vector<const ClassRecord*>{ClassOf<T>()}; }, &OrvelDeclare);
    }
    static void OrvelDeclare(ClassBuilder<GeneratorEnumerator>& c)
    {
        c.Sealed();
        c.Field("current", &GeneratorEnumerator::m_Current).Private();
        c.Implements(System::Collections::Generic::IEnumerable<T>::Class());
        c.Implements(System::Collections::Generic::IEnumerator<T>::Class());
        c.template Method<&GeneratorEnumerator::MoveNext>("MoveNext");
        c.template Method<&GeneratorEnumerator::get_Current>("get_Current");
        c.template Method<&GeneratorEnumerator::GetEnumerator>("GetEnumerator");
        c.template Method<&GeneratorEnumerator::Dispose>("Dispose");
        c.template Method<&GeneratorEnumerator::Reset>("Reset");
    }

    ~GeneratorEnumerator()
    {
        if (m_Frame)
            DestroyCoroutineFrame(m_Frame, m_Destroy, m_SuspendedFrames);
    }
    bool MoveNext()
    {
        if (m_Frame == nullptr || m_Done(m_Frame))
            return false;
        if (m_Running)
            RaiseInvalidOperation("The generator is already running.");
        Ref<GeneratorEnumerator> keep(this);  // the body may drop the last outside reference
        m_Running = true;
        ResumeCoroutineStep(m_Frame, m_Resume, m_SuspendedFrames);
        m_Running = false;
        if (*m_Error)
        {
            std::exception_ptr error = std::exchange(*m_Error, nullptr);
            m_Current = Element{};
            std::rethrow_exception(error);
        }
        if (m_Done(m_Frame))
        {
            m_Current = Element{};
            return false;
        }
        return true;
    }
    Element get_Current() { return m_Current; }
    Ref<GeneratorEnumerator> GetEnumerator()
    {
        if (m_Handed)
            RaiseEnumeratedTwice();
        m_Handed = true;
        return Ref<GeneratorEnumerator>(this);
    }
    void Reset() { RaiseNotSupported(nullptr); }
    void Dispose()
    {
        if (m_Frame && !m_Running)
        {
            DestroyCoroutineFrame(m_Frame, m_Destroy, m_SuspendedFrames);
            m_Frame = nullptr;
            m_Current = Element{};
        }
    }

    // Range-for from C++: starts the enumeration (once), then walks it.
    class Iterator
    {
    public:
        explicit Iterator(GeneratorEnumerator* owner) : m_Owner(owner), m_Live(owner && owner->MoveNext()) {}
        Element operator*() const { return m_Owner->m_Current; }
        Iterator& operator++()
        {
            m_Live = m_Owner->MoveNext();
            return *this;
        }
        bool operator!=(const Iterator&) const { return m_Live; }

    private:
        Ref<GeneratorEnumerator> m_Owner;
        bool m_Live;
    };
    Iterator begin() { return Iterator(GetEnumerator().Get()); }
    Iterator end() { return Iterator(nullptr); }
};

template <typename T>
class Generator
{
public:
    using Element = ArrayElement<T>;
    using OrvelInterface = System::Collections::Generic::IEnumerator<T>;

    struct promise_type
    {
        Ref<System::Object> self;  // the object of a member generator
        std::exception_ptr error;
        GeneratorEnumerator<T>* owner = nullptr;

        promise_type() = default;
        template <typename First, typename... Rest>
        promise_type(First& first, Rest&...)
        {
            static_assert(!(IsManagedPointer<Rest> || ...),
                          "a generator keeps its parameters across yields: take managed objects as Ref<T>");
            if constexpr (std::is_base_of_v<System::Object, std::remove_cvref_t<First>>)
                self = Ref<System::Object>(const_cast<System::Object*>(static_cast<const System::Object*>(&first)));
            else
                static_assert(!IsManagedPointer<First>,
                              "a generator keeps its parameters across yields: take managed objects as Ref<T>");
        }
        Generator get_return_object()
        {
            auto handle = std::coroutine_handle<promise_type>::from_promise(*this);
            Ref<GeneratorEnumerator<T>> enumerator = New<GeneratorEnumerator<T>>();
            enumerator->m_Frame = handle.address();
            enumerator->m_Resume = [](void* f) { std::coroutine_handle<promise_type>::from_address(f).resume(); };
            enumerator->m_Done = [](void* f) { return std::coroutine_handle<promise_type>::from_address(f).done(); };
            enumerator->m_Destroy = [](void* f) { std::coroutine_handle<promise_type>::from_address(f).destroy(); };
            enumerator->m_Error = &error;
            owner = enumerator.Get();
            return Generator(std::move(enumerator));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Element value)
        {
            owner->m_Current = std::move(value);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    explicit Generator(Ref<GeneratorEnumerator<T>> enumerator) : m_Enumerator(std::move(enumerator)) {}
    GeneratorEnumerator<T>* Get() const { return m_Enumerator.Get(); }
    Ref<System::Object> AsObject() const { return Ref<System::Object>(m_Enumerator.Get()); }
    operator Ref<System::Collections::Generic::IEnumerable<T>>() const
    {
        return Ref<System::Collections::Generic::IEnumerable<T>>(
            reinterpret_cast<System::Collections::Generic::IEnumerable<T>*>(m_Enumerator.Get()));
    }
    operator Ref<System::Collections::Generic::IEnumerator<T>>() const
    {
        return Ref<System::Collections::Generic::IEnumerator<T>>(
            reinterpret_cast<System::Collections::Generic::IEnumerator<T>*>(m_Enumerator.Get()));
    }
    typename GeneratorEnumerator<T>::Iterator begin() { return m_Enumerator->begin(); }
    typename GeneratorEnumerator<T>::Iterator end() { return m_Enumerator->end(); }

private:
    Ref<GeneratorEnumerator<T>> m_Enumerator;
};

// Range-for over any IEnumerable<T>, through its interface methods.
template <typename T>
class EachOf
{
public:
    using Element = ArrayElement<T>;
    explicit EachOf(System::Collections::Generic::IEnumerable<T>* source)
        : m_Enumerator(NullCheck(source)->GetEnumerator())
    {
    }
    class Iterator
    {
    public:
        explicit Iterator(System::Collections::Generic::IEnumerator<T>* e) : m_Enumerator(e), m_Live(e && e->MoveNext()) {}
        Element operator*() const { return m_Enumerator->get_Current(); }
        Iterator& operator++()
        {
            m_Live = m_Enumerator->MoveNext();
            return *this;
        }
        bool operator!=(const Iterator&) const { return m_Live; }

    private:
        Ref<System::Collections::Generic::IEnumerator<T>> m_Enumerator;
        bool m_Live;
    };
    Iterator begin() { return Iterator(m_Enumerator.Get()); }
    Iterator end() { return Iterator(nullptr); }

private:
    Ref<System::Collections::Generic::IEnumerator<T>> m_Enumerator;
};
template <typename T>
EachOf<T> Each(System::Collections::Generic::IEnumerable<T>* source)
{
    return EachOf<T>(source);
}
} // namespace managed
