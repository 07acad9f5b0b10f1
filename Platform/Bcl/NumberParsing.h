#pragma once
// Parse for the remaining number types, with the class library's invariant rules: integers take
// surrounding white space and a leading sign; Single also takes a fraction and an exponent. A
// malformed text raises FormatException, a value outside the type's range OverflowException,
// null ArgumentNullException (the Int32, Int64 and Double forms are in Formatting.h).
#include <cstdint>

#include "Platform/Managed/String.h"

namespace bcl
{
uint8_t ParseByte(System::String* text);
int8_t ParseSByte(System::String* text);
int16_t ParseInt16(System::String* text);
float ParseSingle(System::String* text);
} // namespace bcl
