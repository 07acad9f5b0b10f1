#pragma once
// Boxing: a value in an object of its class (header, then the value).
#include <cstring>
#include <type_traits>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Exception.h"

namespace managed
{
Ref<System::Object> BoxValue(const ClassRecord* klass, const void* value);
// The value inside a box of exactly that class (an enum box also unboxes as its underlying
// type and back); NullReferenceException for null, InvalidCastException otherwise.
void* UnboxAddress(System::Object* box, const ClassRecord* klass);
inline void* BoxPayload(System::Object* box) { return reinterpret_cast<unsigned char*>(box) + kObjectHeaderSize; }

template <typename T>
Ref<System::Object> Box(const T& value)
{
    static_assert(!IsManagedClass<T>, "reference types are not boxed");
    return BoxValue(ClassOf<T>(), &value);
}

template <typename T, typename O>
T Unbox(O* box)
{
    return *static_cast<T*>(UnboxAddress(reinterpret_cast<System::Object*>(box), ClassOf<T>()));
}
template <typename T, typename O>
T Unbox(const Ref<O>& box)
{
    return Unbox<T>(box.Get());
}
} // namespace managed
