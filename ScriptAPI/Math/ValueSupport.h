#pragma once
// What the script math values share: the class library's float hash and equality, the exact-class
// rule of their Equals members, the index error of their indexers, and the box operations through
// which a boxed value answers Equals, GetHashCode and ToString with its own members.
#include <bit>
#include <cstdint>

#include "Platform/Managed/Arithmetic.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

namespace OrvelEngine::mathvalues
{
// Single.GetHashCode: the bit pattern as a signed integer.
inline int32_t SingleHash(float value) { return std::bit_cast<int32_t>(value); }
// Single.Equals(float): exact, except that NaN equals NaN.
inline bool SingleEquals(float a, float b) { return a == b || (a != a && b != b); }
// h0 ^ (h1 << 2) ^ (h2 >> 2) ^ (h3 >> 1), the shifts as the managed language does them.
inline int32_t CombineHashes(int32_t h0, int32_t h1) { return h0 ^ managed::Shl(h1, 2); }
inline int32_t CombineHashes(int32_t h0, int32_t h1, int32_t h2) { return CombineHashes(h0, h1) ^ managed::Shr(h2, 2); }
inline int32_t CombineHashes(int32_t h0, int32_t h1, int32_t h2, int32_t h3)
{
    return CombineHashes(h0, h1, h2) ^ managed::Shr(h3, 1);
}

// The value inside other when other is a box of exactly T's class; null otherwise.
template <typename T>
const T* SameClassPayload(System::Object* other)
{
    if (other == nullptr || other->m_Class != T::Class())
        return nullptr;
    return static_cast<const T*>(managed::BoxPayload(other));
}

// IndexOutOfRangeException with the indexer's fixed message.
[[noreturn]] void RaiseIndexOutOfRange(System::String* message);

// A boxed T answers ToString with T's own member.
template <typename T>
void UseValueToStringWhenBoxed(managed::ClassBuilder<T>& c)
{
    c.Record()->ops.toString = [](System::Object* self) -> managed::Ref<System::Object> {
        managed::Ref<System::String> text = static_cast<const T*>(managed::BoxPayload(self))->ToString();
        return managed::Ref<System::Object>(reinterpret_cast<System::Object*>(text.Get()));
    };
}

// A boxed T answers the System.Object virtuals with T's own Equals, GetHashCode and ToString.
template <typename T>
void UseValueMembersWhenBoxed(managed::ClassBuilder<T>& c)
{
    c.Record()->ops.equals = [](System::Object* self, System::Object* other) {
        return static_cast<const T*>(managed::BoxPayload(self))->Equals(other);
    };
    c.Record()->ops.getHashCode = [](System::Object* self) {
        return static_cast<const T*>(managed::BoxPayload(self))->GetHashCode();
    };
    UseValueToStringWhenBoxed(c);
}
} // namespace OrvelEngine::mathvalues
