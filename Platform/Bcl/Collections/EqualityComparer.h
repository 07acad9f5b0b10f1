#pragma once
// The default equality and hash of the class library's collections: Equals/GetHashCode of
// objects (null-safe), the value itself for integers, the bit patterns of floats, the bytes of
// other values.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/String.h"

namespace bcl
{
template <typename E>
bool DefaultEquals(const E& a, const E& b)
{
    if constexpr (managed::IsRefType<E>::value)
    {
        System::Object* x = reinterpret_cast<System::Object*>(a.Get());
        System::Object* y = reinterpret_cast<System::Object*>(b.Get());
        if (x == nullptr || y == nullptr)
            return x == y;
        return x->Equals(y);
    }
    else if constexpr (std::is_floating_point_v<E>)
        return a == b || (a != a && b != b);  // NaN equals NaN, as Single.Equals says
    else if constexpr (std::is_arithmetic_v<E> || std::is_enum_v<E>)
        return a == b;
    else if constexpr (requires { a == b; })
        return a == b;
    else
        return std::memcmp(&a, &b, sizeof(E)) == 0;
}

template <typename E>
int32_t DefaultHash(const E& value)
{
    if constexpr (managed::IsRefType<E>::value)
    {
        System::Object* x = reinterpret_cast<System::Object*>(value.Get());
        return x ? x->GetHashCode() : 0;
    }
    else if constexpr (std::is_same_v<E, bool>)
        return value ? 1 : 0;
    else if constexpr (std::is_enum_v<E>)
        return DefaultHash(static_cast<std::underlying_type_t<E>>(value));
    else if constexpr (std::is_integral_v<E> && sizeof(E) <= 4)
        return static_cast<int32_t>(value);
    else if constexpr (std::is_integral_v<E>)
        return static_cast<int32_t>(static_cast<uint64_t>(value)) ^ static_cast<int32_t>(static_cast<uint64_t>(value) >> 32);
    else if constexpr (std::is_same_v<E, float>)
    {
        if (value == 0.0f)
            return 0;
        int32_t bits;
        std::memcpy(&bits, &value, sizeof(bits));
        return bits;
    }
    else if constexpr (std::is_same_v<E, double>)
    {
        if (value == 0.0)
            return 0;
        int64_t bits;
        std::memcpy(&bits, &value, sizeof(bits));
        return static_cast<int32_t>(bits) ^ static_cast<int32_t>(bits >> 32);
    }
    else
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        uint32_t hash = 2166136261u;
        for (size_t i = 0; i < sizeof(E); ++i)
            hash = (hash ^ bytes[i]) * 16777619u;
        return static_cast<int32_t>(hash);
    }
}
} // namespace bcl
