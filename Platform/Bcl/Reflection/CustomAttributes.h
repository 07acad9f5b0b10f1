#pragma once
// Type.GetCustomAttributes(attributeType, inherit): new instances of the class's attributes of
// that type (derived attribute classes included), in declaration order; with inherit, the bases'
// follow, nearest base first.
#include "Platform/Managed/Array.h"
#include "Platform/Managed/Type.h"

namespace managed
{
// A null type raises NullReferenceException, a null attribute type ArgumentNullException.
Ref<Array<System::Object>> GetCustomAttributes(System::Type* type, System::Type* attributeType, bool inherit);
// Whether GetCustomAttributes would find any, without making them (Type.IsDefined); the same exceptions.
bool IsDefined(System::Type* type, System::Type* attributeType, bool inherit);
} // namespace managed
