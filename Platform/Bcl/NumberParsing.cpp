// Parsing of the narrow integer types and of Single through the wide forms.
#include "Platform/Bcl/NumberParsing.h"

#include <cfloat>
#include <cmath>

#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Exception.h"

namespace bcl
{
namespace
{
[[noreturn]] void RaiseTooLarge(const char* typeName)
{
    managed::RaiseWithMessage(System::OverflowException::Class(), "Value was either too large or too small for %s.",
                              typeName);
}

int64_t ParseInRange(System::String* text, int64_t low, int64_t high, const char* typeName)
{
    int64_t value = 0;
    try
    {
        value = ParseInt64(text);
    }
    catch (const managed::ManagedException& e)
    {
        if (managed::Is<System::OverflowException>(e.Object()))
            RaiseTooLarge(typeName);
        throw;
    }
    if (value < low || value > high)
        RaiseTooLarge(typeName);
    return value;
}
} // namespace

uint8_t ParseByte(System::String* text)
{
    return static_cast<uint8_t>(ParseInRange(text, 0, UINT8_MAX, "an unsigned byte"));
}

int8_t ParseSByte(System::String* text)
{
    return static_cast<int8_t>(ParseInRange(text, INT8_MIN, INT8_MAX, "a signed byte"));
}

int16_t ParseInt16(System::String* text)
{
    return static_cast<int16_t>(ParseInRange(text, INT16_MIN, INT16_MAX, "an Int16"));
}

float ParseSingle(System::String* text)
{
    double value = 0;
    try
    {
        value = ParseDouble(text);
    }
    catch (const managed::ManagedException& e)
    {
        if (managed::Is<System::OverflowException>(e.Object()))
            RaiseTooLarge("a Single");
        throw;
    }
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        RaiseTooLarge("a Single");
    return static_cast<float>(value);
}
} // namespace bcl
