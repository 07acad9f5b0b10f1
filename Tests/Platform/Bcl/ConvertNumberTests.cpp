// Convert.ToByte and Convert.ToInt32 of any value: every integer width, floating values rounded
// ties-to-even, truth values, numeric texts, null; and the errors of each.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Platform/Bcl/Convert.h"
#include "Platform/Managed/Boxing.h"
#include "Tests/Platform/Bcl/Raised.h"

using managed::Ref;

namespace
{
struct ConvertNumberCase
{
    std::function<Ref<System::Object>()> value;
    const char* name;
    std::string toByte;  // the result, or the exception's class name
    std::string toInt32;
};

std::string ConvertNumberResult(const std::function<int64_t()>& convert)
{
    std::string result;
    const std::string raised = RaisedText([&] { result = std::to_string(convert()); });
    return raised.empty() ? result : raised.substr(0, raised.find(':'));
}

Ref<System::Object> ConvertNumberText(const char* text)
{
    return Ref<System::Object>(System::String::New(text));
}
} // namespace

TEST(ConvertNumbers, AnyValueConvertsByTheClassLibraryRules)
{
    const ConvertNumberCase cases[] = {
        {[] { return Ref<System::Object>(); }, "null", "0", "0"},
        {[] { return managed::Box(int32_t(7)); }, "int", "7", "7"},
        {[] { return managed::Box(int32_t(256)); }, "int 256", "OverflowException", "256"},
        {[] { return managed::Box(int32_t(-1)); }, "int -1", "OverflowException", "-1"},
        {[] { return managed::Box(int64_t(5)); }, "long", "5", "5"},
        {[] { return managed::Box(int64_t(1) << 40); }, "long 2^40", "OverflowException", "OverflowException"},
        {[] { return managed::Box(uint64_t(~0ull)); }, "ulong max", "OverflowException", "OverflowException"},
        {[] { return managed::Box(int16_t(-3)); }, "short", "OverflowException", "-3"},
        {[] { return managed::Box(uint8_t(200)); }, "byte", "200", "200"},
        {[] { return managed::Box(2.5); }, "double 2.5", "2", "2"},
        {[] { return managed::Box(3.5f); }, "float 3.5", "4", "4"},
        {[] { return managed::Box(-0.4); }, "double -0.4", "0", "0"},
        {[] { return managed::Box(255.6); }, "double 255.6", "OverflowException", "256"},
        {[] { return managed::Box(3e9); }, "double 3e9", "OverflowException", "OverflowException"},
        {[] { return managed::Box(0.0 / 0.0); }, "NaN", "OverflowException", "OverflowException"},
        {[] { return managed::Box(true); }, "true", "1", "1"},
        {[] { return ConvertNumberText(" 3 "); }, "text 3", "3", "3"},
        {[] { return ConvertNumberText("+12"); }, "text +12", "12", "12"},
        {[] { return ConvertNumberText("256"); }, "text 256", "OverflowException", "256"},
        {[] { return ConvertNumberText("x"); }, "text x", "FormatException", "FormatException"},
        {[] { return ConvertNumberText("1.5"); }, "text 1.5", "FormatException", "FormatException"},
        {[] { return Ref<System::Object>(managed::New<System::Object>()); }, "object", "InvalidCastException",
         "InvalidCastException"},
    };
    for (const ConvertNumberCase& c : cases)
    {
        Ref<System::Object> value = c.value();
        EXPECT_EQ(ConvertNumberResult([&] { return int64_t(System::Convert::ToByte(value)); }), c.toByte) << c.name;
        EXPECT_EQ(ConvertNumberResult([&] { return int64_t(System::Convert::ToInt32(value)); }), c.toInt32) << c.name;
    }
}
