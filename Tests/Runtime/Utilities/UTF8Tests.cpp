#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Utilities/UTF8.h"

namespace
{
typedef std::vector<uint16_t> Units;

struct Utf8Result
{
    bool converted;
    Units units;
};

Utf8Result ToUtf16(const std::string& text)
{
    Units out(text.size() + 1, 0xEEEE);
    size_t count = 99;
    const bool converted = Utf8ToUtf16Buffer(text.data(), text.size(), out.data(), &count);
    out.resize(count);
    return {converted, out};
}

std::string ToUtf8(const Units& units)
{
    std::string out(units.size() * 4, '\0');
    size_t count = 0;
    EXPECT_TRUE(Utf16ToUtf8Buffer(units.data(), units.size(), out.data(), &count));
    out.resize(count);
    return out;
}
} // namespace

TEST(UTF8, Utf8ToUtf16)
{
    struct Case
    {
        const char* name;
        std::string utf8;
        bool converted;
        Units units;
    };
    const Case cases[] = {
        {"ascii", "abc", true, {'a', 'b', 'c'}},
        {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", true, {0x00E9, 0x20AC}},
        {"U+1F600 becomes a pair", "\xF0\x9F\x98\x80", true, {0xD83D, 0xDE00}},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", true, {0xDBFF, 0xDFFF}},
        {"empty", "", true, {}},
        {"embedded zero", std::string("a\0b", 3), true, {'a', 0, 'b'}},
        {"truncated three-byte character", "x\xE2\x82", true, {'x'}},
        {"truncated four-byte character", "xy\xF0", true, {'x', 'y'}},
        {"encoded surrogate", "\xED\xA0\x80", false, {}},
        {"overlong two-byte", "\xC0\x80", false, {}},
        {"overlong three-byte", "\xE0\x9F\xBF", false, {}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, {}},
        {"lead byte F5", "\xF5\x80\x80\x80", false, {}},
        {"lone continuation", "ab\x80", false, {}},
        {"bad continuation", "\xC3\x28", false, {}},
        // A cut-off sequence whose present bytes are already wrong is ill-formed, not truncated.
        {"truncated and ill-formed", "\xE2\x41", false, {}},
    };
    for (const Case& c : cases)
    {
        const Utf8Result result = ToUtf16(c.utf8);
        EXPECT_EQ(result.converted, c.converted) << c.name;
        EXPECT_EQ(result.units, c.units) << c.name;
    }
}

TEST(UTF8, Utf16ToUtf8)
{
    struct Case
    {
        const char* name;
        Units units;
        std::string utf8;
    };
    const Case cases[] = {
        {"ascii", {'a', 'b', 'c'}, "abc"},
        {"pair", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {"lone high surrogate", {0xD800}, "\xED\xA0\x80"},
        {"lone low surrogate between letters", {'a', 0xDC00, 'b'}, "a\xED\xB0\x80" "b"},
        {"high surrogate at the end", {'a', 0xDBFF}, "a\xED\xAF\xBF"},
        {"reversed pair", {0xDE00, 0xD83D}, "\xED\xB8\x80\xED\xA0\xBD"},
        {"two and three bytes", {0x07FF, 0x0800, 0xFFFF}, "\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToUtf8(c.units), c.utf8) << c.name;
}

TEST(UTF8, FullOutputStopsBeforeTheCharacter)
{
    uint16_t units[2];
    size_t written = 0;
    EXPECT_EQ(ConvertUtf8ToUtf16("a\xF0\x9F\x98\x80", 5, units, 2, &written), kTargetExhausted);
    EXPECT_EQ(written, 1u);

    char bytes[4];
    const uint16_t text[] = {'a', 0x20AC};
    EXPECT_EQ(ConvertUtf16ToUtf8(text, 2, bytes, 3, &written), kTargetExhausted);
    EXPECT_EQ(written, 1u);
}

TEST(UTF8, RoundTripAcrossBlockBoundaries)
{
    // Multi-byte characters at every offset around the eight-byte ASCII blocks.
    for (size_t prefix = 0; prefix < 20; ++prefix)
    {
        const std::string text = std::string(prefix, 'a') + "\xC3\xA9" + std::string(9, 'b') + "\xF0\x9F\x98\x80" + "z";
        const Utf8Result result = ToUtf16(text);
        ASSERT_TRUE(result.converted) << prefix;
        ASSERT_EQ(result.units.size(), prefix + 1 + 9 + 2 + 1) << prefix;
        EXPECT_EQ(ToUtf8(result.units), text) << prefix;
    }

    std::vector<uint16_t> array;
    EXPECT_TRUE(Utf8ToUtf16String("h\xC3\xA9llo", array));
    EXPECT_EQ(array, (Units{'h', 0xE9, 'l', 'l', 'o'}));
    EXPECT_FALSE(Utf8ToUtf16String("\xFF", array));
    EXPECT_TRUE(array.empty());
}
