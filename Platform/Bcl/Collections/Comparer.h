#pragma once
// System.Collections.Generic.IComparer`1, the default comparison of the class library's
// collections and the way they call predicates, converters and comparisons: a C++ callable
// or a managed delegate (null raises ArgumentNullException with the parameter's name).
#include <cstdint>
#include <type_traits>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/InterfaceCall.h"
#include "Platform/Managed/String.h"

namespace System::Collections::Generic
{
const managed::ClassRecord* IComparerDefinition();

template <typename T>
class IComparer : public System::Object
{
public:
    using OrvelSelf = IComparer;
    using Element = managed::ArrayElement<T>;

    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<IComparer, System::Object>(
            slot, IComparerDefinition(), [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<T>()}; },
            &OrvelDeclare);
    }
    static void OrvelDeclare(managed::ClassBuilder<IComparer>& c)
    {
        c.template Method<&IComparer::Compare>("Compare");
        c.Interface();
    }

    int32_t Compare(Element x, Element y) { ORVEL_INTERFACE_CALL(int32_t, Compare, x, y); }
};
} // namespace System::Collections::Generic

namespace bcl
{
// Comparer.Default for objects: null first, strings in ordinal order, boxed numbers, characters,
// booleans and enums by value. Two objects of different classes raise ArgumentException
// "Object must be of type X."; other objects "At least one object must implement IComparable.".
int32_t CompareObjects(System::Object* a, System::Object* b);

// Comparer<T>.Default for numbers, enums, characters, strings (ordinal) and objects as above;
// structs raise ArgumentException, which sorting wraps.
template <typename E>
int32_t DefaultCompare(const E& a, const E& b)
{
    if constexpr (std::is_same_v<E, managed::Ref<System::String>>)
        return System::String::CompareOrdinal(a.Get(), b.Get());  // null first
    else if constexpr (std::is_floating_point_v<E>)
    {
        // NaN sorts before every number and equals itself, as Single/Double.CompareTo say.
        if (a < b)
            return -1;
        if (a > b)
            return 1;
        if (a == b)
            return 0;
        return a != a ? (b != b ? 0 : -1) : 1;
    }
    else if constexpr (std::is_arithmetic_v<E> || std::is_enum_v<E>)
        return a < b ? -1 : (a > b ? 1 : 0);
    else if constexpr (managed::IsRefType<E>::value)
        return CompareObjects(reinterpret_cast<System::Object*>(a.Get()), reinterpret_cast<System::Object*>(b.Get()));
    else
    {
        // Objects and structs without an order of their own: as the class library says.
        (void)a;
        (void)b;
        managed::RaiseArgument("At least one object must implement IComparable.");
    }
}

template <typename D>
struct IsDelegatePointer : std::false_type
{
};
template <typename S>
struct IsDelegatePointer<managed::Delegate<S>*> : std::true_type
{
};
template <typename S>
struct IsDelegatePointer<managed::Ref<managed::Delegate<S>>> : std::true_type
{
};

// Calls a predicate, converter, action or comparison given as a callable or a delegate.
template <typename F, typename... A>
decltype(auto) CallFunction(F& function, A&&... args)
{
    if constexpr (IsDelegatePointer<std::remove_cvref_t<F>>::value)
        return function->Invoke(managed::PassOn<A>(args)...);
    else
        return function(managed::PassOn<A>(args)...);
}

// A null delegate argument raises ArgumentNullException naming the parameter.
template <typename F>
void CheckFunction(const F& function, const char* parameterName)
{
    if constexpr (IsDelegatePointer<std::remove_cvref_t<F>>::value || std::is_pointer_v<std::remove_cvref_t<F>>)
    {
        if (function == nullptr)
            managed::RaiseArgumentNull(parameterName);
    }
    else
        (void)parameterName;
}
} // namespace bcl
