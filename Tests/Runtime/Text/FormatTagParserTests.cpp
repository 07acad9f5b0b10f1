// Rich-text markup: which characters are tags, what they set, and when the markup counts as plain text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Text/FormatTagParser.h"

namespace
{
std::vector<FormatTag> ParseMarkup(const std::u16string& text)
{
    std::vector<FormatTag> tags;
    ParseFormatTags(reinterpret_cast<const uint16_t*>(text.data()), int32_t(text.size()), tags);
    return tags;
}

struct ColorCase
{
    const char* value;
    ColorRGBA32 expected;
};

TEST(MarkupColorValue, NamesAndHexFormsGiveTheirColourAndAnythingElseWhite)
{
    const ColorRGBA32 white(255, 255, 255, 255), red(255, 0, 0, 255);
    const ColorCase cases[] = {
        {"#ff000080", ColorRGBA32(255, 0, 0, 0x80)}, {"#F00", red}, {"#12", white}, {"RED", red}, {"red", red},
        {"#F008", ColorRGBA32(255, 0, 0, 0x88)},     {"#12345678", ColorRGBA32(0x12, 0x34, 0x56, 0x78)},
        {"#123456", ColorRGBA32(0x12, 0x34, 0x56, 255)}, {"#12345", white}, {"#gg0000", white}, {"", white},
        {"''", white}, {"lightblue", ColorRGBA32(0xAD, 0xD8, 0xE6, 255)}, {"MaGenTa", ColorRGBA32(255, 0, 255, 255)},
        {"redd", white}, {"darkblue", ColorRGBA32(0, 0, 0xA0, 255)},
    };
    for (const ColorCase& c : cases)
        EXPECT_EQ(ParseColorValue(c.value).GetUInt32(), c.expected.GetUInt32()) << c.value;
}

TEST(MarkupColorValue, QuotesAroundAValueAreRemovedOnlyWhenThereIsSomethingInside)
{
    const std::vector<FormatTag> quoted = ParseMarkup(u"<color='red'>x</color>");
    ASSERT_EQ(quoted.size(), 2u);
    EXPECT_EQ(quoted[0].color.GetUInt32(), ColorRGBA32(255, 0, 0, 255).GetUInt32());
    const std::vector<FormatTag> empty = ParseMarkup(u"<color=''>x</color>");
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[0].color.GetUInt32(), ColorRGBA32(255, 255, 255, 255).GetUInt32());
}

TEST(MarkupTags, ColorRecordsCoverTheirTagCharacters)
{
    const std::vector<FormatTag> tags = ParseMarkup(u"a<color=red>b</color>c");
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].start, 1);
    EXPECT_EQ(tags[0].length, 11);
    EXPECT_EQ(tags[0].flags, kFormatTagColor);
    EXPECT_EQ(tags[1].start, 13);
    EXPECT_EQ(tags[1].length, 8);
    EXPECT_EQ(tags[1].flags, kFormatTagColor | kFormatTagClosing);
}

TEST(MarkupTags, AQuadWithAttributesYieldsOneRecordAndItsZeroLengthClose)
{
    const std::u16string text = u"<quad material=1 size=20 x=0.5 y=0 width=0.5 height=1>";
    const std::vector<FormatTag> tags = ParseMarkup(text);
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].flags, kFormatTagQuad | kFormatTagMaterial | kFormatTagSize);
    EXPECT_EQ(tags[0].start, 0);
    EXPECT_EQ(tags[0].length, int32_t(text.size()));
    EXPECT_EQ(tags[0].material, 1);
    EXPECT_EQ(tags[0].size, 20);
    EXPECT_FLOAT_EQ(tags[0].quadX, 0.5f);
    EXPECT_FLOAT_EQ(tags[0].quadY, 0.0f);
    EXPECT_FLOAT_EQ(tags[0].quadWidth, 0.5f);
    EXPECT_FLOAT_EQ(tags[0].quadHeight, 1.0f);
    EXPECT_EQ(tags[1].flags, kFormatTagQuad | kFormatTagMaterial | kFormatTagSize | kFormatTagClosing);
    EXPECT_EQ(tags[1].length, 0);
    EXPECT_EQ(tags[1].start, 0);
}

TEST(MarkupTags, NestingDecidesWhetherTheMarkupCounts)
{
    struct Case
    {
        const char16_t* text;
        size_t records;
    };
    const Case cases[] = {
        {u"<b><i>x</i></b>", 4},       // closed in reverse order
        {u"<b><i>x</b></i>", 0},       // crossed
        {u"<b>x", 0},                  // never closed
        {u"x</b>", 0},                 // closed without opening
        {u"<quad></quad>", 0},         // a quad closes itself
        {u"<x=1>a", 0},                // an attribute used as a tag
        {u"<bold>x</bold>", 0},        // not a tag name: plain text, nothing to balance
        {u"< b>x", 0},                 // a blank after '<'
        {u"<u>x</u><b>y</b>", 2},      // unknown tags stay text, known ones work
        {u"<size=20>a</size>", 2},
        {u"<material=2>a</material>", 2},
        {u"</color=red>", 0},          // a closing tag takes no value
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseMarkup(c.text).size(), c.records) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
}

TEST(MarkupTags, ABoldTagGivenAValueEndsAtTheEqualsSign)
{
    const std::vector<FormatTag> tags = ParseMarkup(u"<b=1>x</b>");
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].flags, kFormatTagBold);
    EXPECT_EQ(tags[0].length, 3); // '<', 'b', '='
}

TEST(MarkupTags, NamesMatchWithoutRegardToCase)
{
    const std::vector<FormatTag> tags = ParseMarkup(u"<B>x</b><COLOR=Blue>y</Color>");
    ASSERT_EQ(tags.size(), 4u);
    EXPECT_EQ(tags[2].color.GetUInt32(), ColorRGBA32(0, 0, 255, 255).GetUInt32());
}

TEST(MarkupTags, ValuesCutOffByTheEndOfTheTextStayInsideTheText)
{
    const std::u16string text = u"ab<quad x=1";
    const std::vector<FormatTag> tags = ParseMarkup(text);
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].start + tags[0].length, int32_t(text.size()));
}

TEST(MarkupNumbers, IntegersSaturateAndFloatsKeepTheirDefaultWhenUnreadable)
{
    EXPECT_EQ(ParseTagInteger("  42px"), 42);
    EXPECT_EQ(ParseTagInteger("-7"), -7);
    EXPECT_EQ(ParseTagInteger("+9"), 9);
    EXPECT_EQ(ParseTagInteger("abc"), 0);
    EXPECT_EQ(ParseTagInteger("99999999999999999999"), 2147483647);
    EXPECT_EQ(ParseTagInteger("-99999999999999999999"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(ParseTagFloat(" 0.25", 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(ParseTagFloat("-1.5e1", 1.0f), -15.0f);
    EXPECT_FLOAT_EQ(ParseTagFloat(".5", 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(ParseTagFloat("x", 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(ParseTagFloat("nan", 3.0f), 3.0f);
    EXPECT_EQ(ParseTagFloat("1e999", 0.0f), 3.4028234663852886e38f);
    EXPECT_EQ(ParseTagFloat("1e-999", 1.0f), 0.0f);
}
} // namespace
