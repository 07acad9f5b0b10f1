// Single-dimension arrays: creation by element class with hostile-count checks, and the store
// check for arrays of references.
#include "Platform/Managed/Array.h"

#include <cstring>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"

namespace System
{
ORVEL_DEFINE_CLASS(Array, Object, "mscorlib.dll", "System", "Array")
{
    c.Abstract().Serializable();
    c.Record()->isVariableSize = true;
    ORVEL_METHOD(get_Length);
}

const managed::ClassRecord* Array::ElementClass() const
{
    return m_Class->elementClass;
}

uint32_t Array::ElementSize() const
{
    return m_Class->elementClass ? m_Class->elementClass->ElementSize() : 0;
}

void* Array::ElementAddress(int32_t index)
{
    return reinterpret_cast<unsigned char*>(this) + managed::kArrayDataOffset + size_t(index) * ElementSize();
}
} // namespace System

namespace managed
{
constexpr uint64_t kMaxArrayBytes = uint64_t(1) << 31;

Ref<System::Array> NewArray(const ClassRecord* elementClass, int32_t length)
{
    if (elementClass == nullptr)
        RaiseArgumentNull("elementType");
    if (length < 0)
        RaiseWithMessage(System::OverflowException::Class(), "Arithmetic operation resulted in an overflow.");
    uint64_t elementSize = elementClass->ElementSize();
    uint64_t bytes = kArrayDataOffset + uint64_t(uint32_t(length)) * elementSize;
    if (bytes > kMaxArrayBytes)
        RaiseOutOfMemory();
    const ClassRecord* arrayClass = elementClass->GetArrayClass();
    System::Object* memory = AllocateObject(arrayClass, static_cast<size_t>(bytes));
    auto* array = reinterpret_cast<System::Array*>(memory);
    array->m_Length = length;
    if (elementClass->isValueType && elementClass->ops.construct && elementClass->ops.destroyValue)
    {
        // Values with non-trivial members start default-constructed.
        for (int32_t i = 0; i < length; ++i)
        {
            unsigned char* element = static_cast<unsigned char*>(array->ElementAddress(i));
            elementClass->ops.construct(element - kObjectHeaderSize);
        }
    }
    return Ref<System::Array>(array, kAdopt);
}

void RaiseIndexOutOfRange()
{
    RaiseWithMessage(System::IndexOutOfRangeException::Class(), "Index was outside the bounds of the array.");
}

void RaiseArrayTypeMismatch()
{
    RaiseWithMessage(System::ArrayTypeMismatchException::Class(),
                     "Attempted to access an element as a type incompatible with the array.");
}

void ArraySetReference(System::Array* array, int32_t index, System::Object* value)
{
    NullCheck(array);
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(array->m_Length))
        RaiseIndexOutOfRange();
    const ClassRecord* element = array->m_Class->elementClass;
    if (element->isValueType)
        RaiseArrayTypeMismatch();
    if (value != nullptr && !value->m_Class->IsSubclassOf(element))
        RaiseArrayTypeMismatch();
    reinterpret_cast<Ref<System::Object>*>(array->ElementAddress(index))->Reset(value);
}

System::Object* ArrayGetReference(System::Array* array, int32_t index)
{
    NullCheck(array);
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(array->m_Length))
        RaiseIndexOutOfRange();
    if (array->m_Class->elementClass->isValueType)
        RaiseArrayTypeMismatch();
    return *reinterpret_cast<System::Object**>(array->ElementAddress(index));
}
} // namespace managed
