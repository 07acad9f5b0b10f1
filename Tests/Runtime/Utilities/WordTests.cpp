#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>

#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Word.h"

namespace
{
int Sign(int value) { return (value > 0) - (value < 0); }
} // namespace

TEST(Word, ComparisonsWorkOnSignedBytes)
{
    struct Case
    {
        const char* a;
        const char* b;
        int compare;
        int compareFolded;
    };
    const Case cases[] = {
        {"abc", "abc", 0, 0},       {"abc", "ABC", 1, 0},    {"ab", "abc", -1, -1},
        {"Zeta", "alpha", -1, 1},   {"[", "a", -1, -1},      {"\xC3\xA9", "e", -1, -1}, // bytes above 0x7F are negative
        {"CVS", "cvs", -1, 0},      {"", "", 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Sign(CompareStrings(c.a, c.b)), c.compare) << c.a << " vs " << c.b;
        EXPECT_EQ(Sign(StrICmp(c.a, c.b)), c.compareFolded) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(CompareStrings("b", "a"), 1);
    EXPECT_TRUE(BeginsWith("prefix.rest", "prefix"));
    EXPECT_FALSE(BeginsWith(std::string("pre"), std::string("prefix")));
}

TEST(Word, StringToIntReadsLeadingDecimal)
{
    struct Case
    {
        const char* text;
        int value;
    };
    const Case cases[] = {{"42", 42}, {"  -17xyz", -17}, {"+8", 8}, {"abc", 0}, {"", 0}, {"0x10", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(StringToInt(c.text), c.value) << c.text;
    EXPECT_EQ(IntToString(-2147483647 - 1), "-2147483648");
}

TEST(Word, ParseSimpleFloatStopsAtTheExponent)
{
    struct Case
    {
        const char* text;
        float value;
        int consumed;
    };
    const Case cases[] = {
        {"-2.5e3", -2.5f, 4}, {"1.25", 1.25f, 4}, {"+3", 3.0f, 2}, {".", 0.0f, 1},
        {"7.", 7.0f, 2},      {"x", 0.0f, 0},     {"-", 0.0f, 1},  {"0.001", 0.001f, 5},
    };
    for (const Case& c : cases)
    {
        int consumed = -1;
        EXPECT_FLOAT_EQ(ParseSimpleFloat(c.text, &consumed), c.value) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
    }
    // Beyond the float range the result is infinite rather than undefined.
    const std::string huge(60, '9');
    int consumed = 0;
    EXPECT_TRUE(std::isinf(ParseSimpleFloat(huge.c_str(), &consumed)));
    EXPECT_EQ(consumed, 60);
}

namespace
{
int FormatIntoSmallBuffer(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int FormatIntoSmallBuffer(char* buffer, size_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int length = FormatToBuffer(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}
} // namespace

TEST(Format, FormatsAndCutsLongResults)
{
    EXPECT_EQ(Format("%s=%d", "x", 5), "x=5");
    const std::string longText(20000, 'q');
    const std::string formatted = Format("%s", longText.c_str());
    EXPECT_EQ(formatted.size(), 10239u);
    EXPECT_EQ(formatted, longText.substr(0, 10239));
    // Text passed as an argument is never interpreted.
    EXPECT_EQ(Format("%s", "%d%s%n"), "%d%s%n");

    char small[4];
    EXPECT_EQ(FormatIntoSmallBuffer(small, sizeof(small), "%d", 123456), 6);
    EXPECT_STREQ(small, "123");
}
