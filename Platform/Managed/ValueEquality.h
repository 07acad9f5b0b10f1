#pragma once
// Equals and GetHashCode of boxed values, as System.ValueType gives them: the same class and
// the same value. Numbers, characters, booleans and enums compare and hash by value (a float
// NaN equals NaN, 0.0 equals -0.0); other value types compare their bytes when they hold no
// references and hash them, and otherwise keep identity.
#include <cstdint>

namespace System
{
class Object;
}

namespace managed
{
bool BoxedValueEquals(System::Object* self, System::Object* other);
int32_t BoxedValueHash(System::Object* self);
} // namespace managed
