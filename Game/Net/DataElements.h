#pragma once
// Reading a server message's data array by position. Each reader accepts exactly one kind of
// element and raises the runtime's errors for anything else, so a malformed message fails as a
// whole in its decoder: a position past the end raises IndexOutOfRangeException, a null where a
// number is required NullReferenceException, an element of another type InvalidCastException.
#include <cstdint>

#include "Game/Net/MessageTable.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Runtime.h"

namespace DataElements
{
inline System::Object* At(DataArray* data, int32_t index)
{
    return (*managed::NullCheck(data))[index].Get();
}

// A 32-bit integer element, exactly that type.
inline int32_t Int(DataArray* data, int32_t index)
{
    return managed::Unbox<int32_t>(At(data, index));
}

// A 32-bit integer element, or the fallback when the element is null.
inline int32_t IntOr(DataArray* data, int32_t index, int32_t fallback)
{
    System::Object* element = At(data, index);
    return element == nullptr ? fallback : managed::Unbox<int32_t>(element);
}

// A 64-bit integer element, exactly that type.
inline int64_t Long(DataArray* data, int32_t index)
{
    return managed::Unbox<int64_t>(At(data, index));
}

// A byte element, exactly that type.
inline uint8_t Byte(DataArray* data, int32_t index)
{
    return managed::Unbox<uint8_t>(At(data, index));
}

// A text element or null.
inline System::String* Text(DataArray* data, int32_t index)
{
    return managed::Cast<System::String>(At(data, index));
}

// An array of 32-bit integers or null.
inline managed::Array<int32_t>* IntArray(DataArray* data, int32_t index)
{
    return managed::Cast<managed::Array<int32_t>>(At(data, index));
}
} // namespace DataElements
