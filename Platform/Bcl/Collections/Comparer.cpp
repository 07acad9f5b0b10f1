// The default order of objects.
#include "Platform/Bcl/Collections/Comparer.h"

#include "Platform/Managed/Boxing.h"

namespace bcl
{
namespace
{
template <typename T>
int32_t CompareBoxes(System::Object* a, System::Object* b)
{
    T x = *static_cast<const T*>(managed::BoxPayload(a));
    T y = *static_cast<const T*>(managed::BoxPayload(b));
    return DefaultCompare(x, y);
}
} // namespace

int32_t CompareObjects(System::Object* a, System::Object* b)
{
    if (a == b)
        return 0;
    if (a == nullptr)
        return -1;
    if (b == nullptr)
        return 1;
    const managed::ClassRecord* klass = a->m_Class;
    if (klass == System::String::Class())
    {
        if (b->m_Class != klass)
            managed::RaiseArgument("Object must be of type String.");
        return System::String::CompareOrdinal(reinterpret_cast<System::String*>(a),
                                              reinterpret_cast<System::String*>(b));
    }
    const managed::ClassRecord* valueClass = klass->isEnum ? klass->enumUnderlying : klass;
    if (!klass->isValueType || valueClass == nullptr)
        managed::RaiseArgument("At least one object must implement IComparable.");
    if (b->m_Class != klass)
        managed::RaiseWithMessage(System::ArgumentException::Class(), "Object must be of type %s.", klass->name.c_str());
    switch (valueClass->typeCode)
    {
    case managed::kTypeBoolean: return CompareBoxes<bool>(a, b);
    case managed::kTypeChar: return CompareBoxes<char16_t>(a, b);
    case managed::kTypeI1: return CompareBoxes<int8_t>(a, b);
    case managed::kTypeU1: return CompareBoxes<uint8_t>(a, b);
    case managed::kTypeI2: return CompareBoxes<int16_t>(a, b);
    case managed::kTypeU2: return CompareBoxes<uint16_t>(a, b);
    case managed::kTypeI4: return CompareBoxes<int32_t>(a, b);
    case managed::kTypeU4: return CompareBoxes<uint32_t>(a, b);
    case managed::kTypeI8: return CompareBoxes<int64_t>(a, b);
    case managed::kTypeU8: return CompareBoxes<uint64_t>(a, b);
    case managed::kTypeR4: return CompareBoxes<float>(a, b);
    case managed::kTypeR8: return CompareBoxes<double>(a, b);
    default: managed::RaiseArgument("At least one object must implement IComparable.");
    }
}
} // namespace bcl
