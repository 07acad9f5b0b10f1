// The UTF-16 text holder: strict conversion from UTF-8, deep copies, and what it owns.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Text/UTF16String.h"

namespace
{
std::u16string Units(const UTF16String& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.text), size_t(text.length));
}

TEST(UTF16Text, ConvertsUTF8StrictlyAndDropsOnlyACutOffEnd)
{
    struct Case
    {
        const char* utf8;
        std::u16string expected;
    };
    const Case cases[] = {
        {"Hi \xC3\xA9", u"Hi \u00E9"},
        {"\xF0\x9F\x90\x9F", u"\U0001F41F"},  // a surrogate pair
        {"ab\xE2\x82", u"ab"},                // incomplete at the very end: dropped
        {"a\xC3(b", u""},                     // illegal anywhere: nothing
        {"\xC0\xAF", u""},                    // overlong
        {"\xED\xA0\x80", u""},                // an encoded surrogate
        {"", u""},
    };
    for (const Case& c : cases)
    {
        const UTF16String text(c.utf8);
        EXPECT_EQ(Units(text), c.expected) << c.utf8;
        EXPECT_EQ(text.owns, !c.expected.empty()) << c.utf8;
        EXPECT_EQ(text.text == nullptr, c.expected.empty()) << c.utf8;
    }
    const UTF16String none(nullptr);
    EXPECT_EQ(none.length, 0);
}

TEST(UTF16Text, CopiesAreDeepAndAssignmentReplacesTheOldBuffer)
{
    UTF16String original("first");
    UTF16String copy(original);
    EXPECT_NE(copy.text, original.text);
    EXPECT_TRUE(copy.Equals(original));
    UTF16String other("second text");
    copy = other;
    EXPECT_EQ(Units(copy), u"second text");
    const UTF16String& itself = copy;
    copy = itself; // self-assignment keeps the text
    EXPECT_EQ(Units(copy), u"second text");
    copy = UTF16String();
    EXPECT_EQ(copy.text, nullptr);
    EXPECT_FALSE(copy.owns);
    EXPECT_FALSE(original.Equals(other));

    UTF16String view;
    view.BorrowScriptString(nullptr);
    EXPECT_EQ(view.length, 0);
    EXPECT_FALSE(view.owns);
}
} // namespace
