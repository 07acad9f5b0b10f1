#pragma once
// Numbers the money panels read from typed text and from their own labels, with the runtime's invariant rules and
// without its exceptions: a text that is no number is a false answer the panel turns into its own message.
#include <cstdint>

#include "Platform/Managed/String.h"

namespace moneynumbers
{
// A whole number as the runtime parses one: white space around, an optional sign, then decimal digits only;
// false for null, for anything else, and for a value outside 64 bits.
bool ReadWhole(const System::String* text, int64_t& value);
// The same within 32 bits.
bool ReadWhole32(const System::String* text, int32_t& value);
// A decimal number that may carry thousands separators (commas), as a double.
bool ReadDecimal(System::String* text, double& value);
// The product as the runtime's unchecked 64-bit arithmetic gives it: wrapped, never undefined.
int64_t WrappedProduct(int64_t a, int64_t b);
} // namespace moneynumbers
