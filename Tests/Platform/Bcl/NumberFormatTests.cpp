#include <gtest/gtest.h>

#include <cstdint>

#include "Platform/Bcl/Formatting.h"
#include "Tests/Platform/Bcl/Raised.h"

using System::String;

namespace
{
struct DoubleCase
{
    double value;
    const char* format;
    const char* text;
};
struct IntegerCase
{
    int64_t value;
    const char* format;
    const char* text;
};
} // namespace

TEST(BclNumberFormat, StandardAndCustomFormatsOfDoubles)
{
    const DoubleCase cases[] = {
        {1234.5678, "0.00", "1234.57"},
        {0.5, "0.00", "0.50"},
        {-0.001, "0.00", "0.00"},  // rounded to zero: no sign
        {1234567.891, "#,##0", "1,234,568"},
        {1234.5, "#,##0.00", "1,234.50"},
        {0.0, "#,##0", "0"},
        {1.25, "F1", "1.3"},  // half away from zero on the decimal digits
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {1.005, "F2", "1.01"},  // fifteen significant digits first
        {3.14159, "F", "3.14"},
        {1234567.891, "N0", "1,234,568"},
        {-1234.5, "N0", "-1,235"},
        {1234.5678, "N", "1,234.57"},
        {0.1234, "P0", "12 %"},
        {0.125, "P0", "13 %"},
        {-0.5, "P0", "-50 %"},
        {0.126, "P1", "12.6 %"},
        {12345.6789, "E2", "1.23E+004"},
        {123.456, "0.0", "123.5"},
        {0.5, "#.##", ".5"},
        {0.0, "#.##", ""},
        {5.0, "00.00", "05.00"},
        {1234.5, "00000", "01235"},
        {1234567.0, "#,#", "1,234,567"},
        {1234567.0, "#,,", "1"},  // each comma before the point divides by a thousand
        {0.086, "#0.##%", "8.6%"},
        {86000.0, "0.###E+0", "8.6E+4"},
        {1503.92311, "0.0##e+00", "1.504e+03"},
        {-1234.0, "#,##0;(#,##0)", "(1,234)"},
        {0.0, "#,##0;(#,##0);Zero", "Zero"},
        {-0.0001, "0.0;(0.0);Zero", "Zero"},
        {123.0, "\\#0", "#123"},
        {1.5, "'x='0.0", "x=1.5"},
    };
    for (const DoubleCase& c : cases)
        EXPECT_EQ(bcl::DoubleToString(c.value, String::New(c.format).Borrow())->ToUtf8(), c.text) << c.value << " " << c.format;
    EXPECT_EQ(bcl::SingleToString(0.1f, String::New("0.00").Borrow())->ToUtf8(), "0.10");
    EXPECT_EQ(bcl::SingleToString(2.675f, String::New("F2").Borrow())->ToUtf8(), "2.68");  // seven digits: 2.675000
}

TEST(BclNumberFormat, StandardAndCustomFormatsOfIntegers)
{
    const IntegerCase cases[] = {
        {5, "D2", "05"},     {-5, "D2", "-05"},        {123, "D2", "123"},       {0, "D", "0"},
        {42, "0.00", "42.00"}, {1234567, "N0", "1,234,567"}, {-42, "F1", "-42.0"}, {7, "P0", "700 %"},
        {1234567, "#,##0", "1,234,567"}, {-1234567, "#,##0", "-1,234,567"}, {255, "X4", "00FF"},
        {INT64_MIN, "D", "-9223372036854775808"}, {INT64_MIN, "N0", "-9,223,372,036,854,775,808"},
    };
    for (const IntegerCase& c : cases)
        EXPECT_EQ(bcl::Int64ToString(c.value, String::New(c.format).Borrow())->ToUtf8(), c.text) << c.value << " " << c.format;
    EXPECT_EQ(bcl::Int32ToString(-12, String::New("x").Borrow())->ToUtf8(), "fffffff4");
}

TEST(BclNumberFormat, FormatsThatDoNotApplyRaise)
{
    const char* invalid = "FormatException: Format specifier was invalid.";
    EXPECT_EQ(RaisedText([] { bcl::DoubleToString(1.5, String::New("D2").Borrow()); }), invalid);
    EXPECT_EQ(RaisedText([] { bcl::Int32ToString(1, String::New("Z").Borrow()); }), invalid);
    EXPECT_EQ(RaisedText([] { bcl::Int32ToString(1, String::New("F100").Borrow()); }), invalid);
}
