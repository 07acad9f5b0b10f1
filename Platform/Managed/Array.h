#pragma once
// Single-dimension arrays: the header, a bounds pointer (always null for these), a 32-bit
// length and the packed elements starting at kArrayDataOffset. Array<T> of a managed class
// holds references (Ref<T> elements); of a value type, the values. Every access through
// Array<T> is bounds-checked.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Object.h"
#include "Platform/Managed/Ref.h"

namespace System
{
class Array : public Object
{
    ORVEL_CLASS(Array)
public:
    void* m_Bounds;
    int32_t m_Length;
    int32_t m_Padding;

    int32_t get_Length() const { return m_Length; }
    const managed::ClassRecord* ElementClass() const;
    uint32_t ElementSize() const;
    void* ElementAddress(int32_t index);  // unchecked
};
} // namespace System

namespace managed
{
constexpr size_t kArrayDataOffset = 32;
static_assert(sizeof(System::Array) == kArrayDataOffset);

// A new zero-filled array of an element class; null (with a log line) for a hostile count.
Ref<System::Array> NewArray(const ClassRecord* elementClass, int32_t length);
[[noreturn]] void RaiseIndexOutOfRange();
[[noreturn]] void RaiseArrayTypeMismatch();
// Stores a reference into an array of references, with the runtime's store check.
void ArraySetReference(System::Array* array, int32_t index, System::Object* value);
System::Object* ArrayGetReference(System::Array* array, int32_t index);

template <typename T>
using ArrayElement = std::conditional_t<IsManagedClass<T>, Ref<T>, T>;

template <typename T>
class Array : public System::Array
{
public:
    using Element = ArrayElement<T>;
    static_assert(sizeof(Ref<System::Object>) == sizeof(void*));

    static Ref<Array> New(int32_t length)
    {
        Ref<System::Array> array = NewArray(ClassOf<T>(), length);
        return Ref<Array>(static_cast<Array*>(array.Detach()), kAdopt);
    }
    static const ClassRecord* Class() { return ClassOf<T>()->GetArrayClass(); }

    Element* Data() { return reinterpret_cast<Element*>(reinterpret_cast<unsigned char*>(this) + kArrayDataOffset); }
    const Element* Data() const
    {
        return reinterpret_cast<const Element*>(reinterpret_cast<const unsigned char*>(this) + kArrayDataOffset);
    }
    Element& operator[](int32_t index)
    {
        if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(m_Length))
            RaiseIndexOutOfRange();
        return Data()[index];
    }
    const Element& operator[](int32_t index) const
    {
        if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(m_Length))
            RaiseIndexOutOfRange();
        return Data()[index];
    }
    Element* begin() { return Data(); }
    Element* end() { return Data() + m_Length; }
};

// The array type of a managed class or value, as script code names it: ArrayOf<String>.
template <typename T>
using ArrayRef = Ref<Array<T>>;
} // namespace managed
