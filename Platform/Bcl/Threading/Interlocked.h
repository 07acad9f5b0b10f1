#pragma once
// System.Threading.Interlocked: atomic operations on fields, sequentially consistent. Integer
// additions wrap, as the class library's do. The reference forms keep the counts right: the
// location takes a count on the new object, and the old one comes back owned by the caller.
#include <atomic>
#include <cstdint>
#include <type_traits>

#include "Platform/Managed/Ref.h"

namespace System::Threading::Interlocked
{
template <typename T>
    requires(std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>)
T Add(T& location, T value)
{
    using U = std::make_unsigned_t<T>;
    auto& bits = reinterpret_cast<U&>(location);
    return static_cast<T>(std::atomic_ref<U>(bits).fetch_add(static_cast<U>(value)) + static_cast<U>(value));
}
template <typename T>
T Increment(T& location)
{
    return Add(location, T(1));
}
template <typename T>
T Decrement(T& location)
{
    return Add(location, T(-1));
}
template <typename T>
    requires(std::is_arithmetic_v<T>)
T Exchange(T& location, T value)
{
    return std::atomic_ref<T>(location).exchange(value);
}
// Stores value when the location holds comparand; returns what the location held.
template <typename T>
    requires(std::is_arithmetic_v<T>)
T CompareExchange(T& location, T value, T comparand)
{
    std::atomic_ref<T>(location).compare_exchange_strong(comparand, value);
    return comparand;
}
template <typename T>
T Read(T& location)
{
    return std::atomic_ref<T>(location).load();
}

template <typename T>
managed::Ref<T> Exchange(managed::Ref<T>& location, T* value)
{
    static_assert(sizeof(managed::Ref<T>) == sizeof(T*));
    managed::RetainObject(reinterpret_cast<System::Object*>(value));
    T* old = std::atomic_ref<T*>(*reinterpret_cast<T**>(&location)).exchange(value);
    return managed::Ref<T>(old, managed::kAdopt);
}
// The reference forms compare identity. The returned object is the one that was there, with
// a count for the caller when the exchange happened.
template <typename T>
managed::Ref<T> CompareExchange(managed::Ref<T>& location, T* value, T* comparand)
{
    managed::RetainObject(reinterpret_cast<System::Object*>(value));
    T* seen = comparand;
    if (std::atomic_ref<T*>(*reinterpret_cast<T**>(&location)).compare_exchange_strong(seen, value))
        return managed::Ref<T>(seen, managed::kAdopt);
    managed::ReleaseObject(reinterpret_cast<System::Object*>(value));
    return managed::Ref<T>(seen);
}
} // namespace System::Threading::Interlocked
