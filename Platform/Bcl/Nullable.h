#pragma once
// System.Nullable<T> for value types: a value and whether it is there. Value of an empty one
// raises InvalidOperationException "Nullable object must have a value."; boxing gives null or
// the boxed value, as the managed language boxes it.
#include <type_traits>
#include <utility>

#include "Platform/Bcl/Exceptions.h"
#include "Platform/Managed/Boxing.h"

namespace System
{
template <typename T>
struct Nullable
{
    static_assert(!managed::IsManagedClass<T>, "Nullable takes value types");
    bool hasValue = false;
    T value{};

    Nullable() = default;
    Nullable(std::nullptr_t) {}
    Nullable(T v) : hasValue(true), value(std::move(v)) {}

    bool get_HasValue() const { return hasValue; }
    const T& get_Value() const
    {
        if (!hasValue)
            bcl::RaiseNoValue();
        return value;
    }
    T GetValueOrDefault() const { return hasValue ? value : T{}; }
    T GetValueOrDefault(T fallback) const { return hasValue ? value : fallback; }
    managed::Ref<Object> Box() const { return hasValue ? managed::Box(value) : nullptr; }
    static Nullable Unbox(Object* box) { return box == nullptr ? Nullable() : Nullable(managed::Unbox<T>(box)); }

    friend bool operator==(const Nullable& a, const Nullable& b)
    {
        return a.hasValue == b.hasValue && (!a.hasValue || a.value == b.value);
    }
    friend bool operator==(const Nullable& a, std::nullptr_t) { return !a.hasValue; }
};
} // namespace System
