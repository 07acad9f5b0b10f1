#pragma once
// Reading a server message's data array by position. Each reader accepts exactly one kind of
// element and raises the runtime's errors for anything else, so a malformed message fails as a
// whole in its decoder: a position past the end raises IndexOutOfRangeException, a null where a
// number is required NullReferenceException, an element of another type InvalidCastException.
// Number elements (NumberByte, NumberInt) convert with the class library's rules instead and add
// FormatException and OverflowException.
#include <cstdint>

#include "Game/Net/MessageTable.h"
#include "Platform/Bcl/Convert.h"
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

// A 32-bit integer element kept in a byte field: its low 8 bits.
inline uint8_t IntLowByte(DataArray* data, int32_t index)
{
    return static_cast<uint8_t>(Int(data, index) & 0xff);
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

// A record of type R, or null.
template <typename R>
R* Record(DataArray* data, int32_t index)
{
    return managed::Cast<R>(At(data, index));
}

// A value of type R (a record or an array of records), or null for anything else, null included.
template <typename R>
R* RecordOrNone(DataArray* data, int32_t index)
{
    return managed::As<R>(At(data, index));
}

// An array of records of type R, or null for null; any other value raises
// NullReferenceException, as the array's use would.
template <typename R>
managed::Array<R>* RecordArray(DataArray* data, int32_t index)
{
    System::Object* element = At(data, index);
    if (element == nullptr)
        return nullptr;
    return managed::NullCheck(managed::As<managed::Array<R>>(element));
}

// An array of texts, or null for null; any other value raises NullReferenceException.
inline managed::Array<System::String>* TextArray(DataArray* data, int32_t index)
{
    return RecordArray<System::String>(data, index);
}

// A number element of any kind converted to a byte or an int (null gives 0).
inline uint8_t NumberByte(DataArray* data, int32_t index)
{
    return System::Convert::ToByte(At(data, index));
}

inline int32_t NumberInt(DataArray* data, int32_t index)
{
    return System::Convert::ToInt32(At(data, index));
}

// The four counts of a counted list, from the list's length.
inline int32_t FullLength(System::Array* list)
{
    return managed::NullCheck(list)->get_Length();
}
inline int32_t Capped(System::Array* list, int32_t limit)
{
    const int32_t length = FullLength(list);
    return length < limit ? length : limit;
}
inline uint8_t LowByteLength(System::Array* list)
{
    return static_cast<uint8_t>(FullLength(list) & 0xff);
}
inline uint8_t LowByteCapped(System::Array* list, uint8_t limit)
{
    const uint8_t length = LowByteLength(list);
    return length < limit ? length : limit;
}

// Copies the first count elements of a list into the record's slots from index 0; a count
// beyond either array raises IndexOutOfRangeException before anything is copied.
template <typename R>
void CopyInto(managed::Array<R>* list, managed::Array<R>* slots, int32_t count)
{
    if (count > managed::NullCheck(list)->get_Length() || count > managed::NullCheck(slots)->get_Length())
        managed::RaiseIndexOutOfRange();
    for (int32_t i = 0; i < count; ++i)
        (*slots)[i] = (*list)[i];
}
} // namespace DataElements
