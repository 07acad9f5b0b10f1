#pragma once
// Number formats on a decimal digit buffer, with the class library's rules: a double keeps 15
// significant digits (a float 7) before any format rounds it, and rounding goes half away
// from zero on those decimal digits. Standard formats "D", "F", "N", "P", "E", "C" (invariant
// culture) and custom formats ("0.00", "#,##0", "0.0%", "0.###E+0", sections split by ';').
#include <cstdint>
#include <string>
#include <string_view>

namespace bcl
{
struct NumberBuffer
{
    bool negative = false;
    std::string digits;  // significant digits, no leading or trailing zeros; empty for zero
    int32_t scale = 0;   // the value is 0.digits times ten to the scale
};

NumberBuffer IntegerNumber(int64_t value);
NumberBuffer UnsignedNumber(uint64_t value);
NumberBuffer FloatingNumber(double value, int32_t precision);  // finite values only

// Formats the number; a standard letter the caller handles itself (G, R, X) gives false.
// Raises FormatException for a standard format that does not apply ("D" on a fraction).
bool FormatNumber(NumberBuffer number, std::u16string_view format, bool isInteger, std::string& out);
} // namespace bcl
