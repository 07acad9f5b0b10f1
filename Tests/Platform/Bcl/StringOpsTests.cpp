#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Bcl/Text/StringOps.h"
#include "Tests/Platform/Bcl/Raised.h"

using managed::Ref;
using System::String;
using System::StringSplitOptions;

namespace
{
std::string Shown(const managed::Ref<bcl::StringArray>& pieces)
{
    std::string text = "[";
    for (int32_t i = 0; i < pieces->get_Length(); ++i)
        text += (i ? "|" : "") + (*pieces)[i]->ToUtf8();
    return text + "]";
}

Ref<managed::Array<char16_t>> Chars(std::u16string_view chars)
{
    if (chars.empty())
        return nullptr;
    auto array = managed::Array<char16_t>::New(static_cast<int32_t>(chars.size()));
    for (size_t i = 0; i < chars.size(); ++i)
        (*array)[static_cast<int32_t>(i)] = chars[i];
    return array;
}

Ref<bcl::StringArray> Texts(std::vector<const char*> texts)
{
    auto array = bcl::StringArray::New(static_cast<int32_t>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i)
        (*array)[static_cast<int32_t>(i)] = texts[i] ? String::New(texts[i]) : nullptr;
    return array;
}
} // namespace

TEST(BclString, SplitAsTheClassLibraryDocumentsIt)
{
    constexpr auto kNone = StringSplitOptions::None;
    constexpr auto kRemove = StringSplitOptions::RemoveEmptyEntries;
    struct CharCase
    {
        const char* text;
        std::u16string_view separators;  // empty: white space
        int32_t count;
        StringSplitOptions options;
        const char* pieces;
    } charCases[] = {
        {"a,b,,c", u",", INT32_MAX, kNone, "[a|b||c]"},
        {"a,b,,c", u",", INT32_MAX, kRemove, "[a|b|c]"},
        {",a;b,", u",;", INT32_MAX, kNone, "[|a|b|]"},
        {"one two\tthree\nfour", u"", INT32_MAX, kNone, "[one|two|three|four]"},
        {"a\u00a0b\u3000c", u"", INT32_MAX, kNone, "[a|b|c]"},  // Unicode white space
        {"a,b,c", u",", 2, kNone, "[a|b,c]"},
        {"a,,,b,c", u",", 2, kRemove, "[a|b,c]"},  // the rest starts after the separators
        {"a,b", u",", 1, kNone, "[a,b]"},
        {"a,b", u",", 0, kNone, "[]"},
        {"", u",", INT32_MAX, kNone, "[]"},  // one empty piece, counted below
        {"", u",", INT32_MAX, kRemove, "[]"},
        {",,", u",", INT32_MAX, kRemove, "[]"},
        {"abc", u",", INT32_MAX, kNone, "[abc]"},
    };
    for (const CharCase& c : charCases)
    {
        EXPECT_EQ(Shown(bcl::Split(String::New(c.text).Borrow(), Chars(c.separators).Borrow(), c.count, c.options)), c.pieces)
            << c.text;
    }
    EXPECT_EQ(bcl::Split(String::New("").Borrow(), Chars(u",").Borrow())->get_Length(), 1);  // one empty piece

    struct TextCase
    {
        const char* text;
        std::vector<const char*> separators;
        StringSplitOptions options;
        const char* pieces;
    } textCases[] = {
        {"a::b:c", {"::"}, kNone, "[a|b:c]"},
        {"a<br>b<br/>c", {"<br>", "<br/>"}, kNone, "[a|b|c]"},
        {"abcab", {"ab", "abc"}, kNone, "[|c|]"},  // the first separator in the array wins
        {"x  y", {"", nullptr}, kRemove, "[x|y]"},  // only empty separators: white space
        {"a--b--", {"--"}, kRemove, "[a|b]"},
    };
    for (const TextCase& c : textCases)
        EXPECT_EQ(Shown(bcl::Split(String::New(c.text).Borrow(), Texts(c.separators).Borrow(), c.options)), c.pieces) << c.text;

    EXPECT_EQ(RaisedText([] { bcl::Split(String::New("a").Borrow(), Chars(u",").Borrow(), -1); }),
              "ArgumentOutOfRangeException: Count cannot be less than zero.\nParameter name: count");
}

TEST(BclString, JoinAsTheClassLibraryDocumentsIt)
{
    struct Case
    {
        const char* separator;
        std::vector<const char*> values;
        const char* joined;
    } cases[] = {
        {", ", {"apple", "pear", "fig"}, "apple, pear, fig"},
        {", ", {"a", nullptr, "c"}, "a, , c"},
        {nullptr, {"a", "b"}, "ab"},
        {"-", {}, ""},
        {"-", {"only"}, "only"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bcl::Join(c.separator ? String::New(c.separator).Get() : nullptr, Texts(c.values).Borrow())->ToUtf8(), c.joined);
    EXPECT_EQ(bcl::Join(String::New("+").Borrow(), Texts({"a", "b", "c", "d"}).Borrow(), 1, 2)->ToUtf8(), "b+c");

    auto objects = managed::Array<System::Object>::New(2);
    (*objects)[1] = String::New("x").Get();
    EXPECT_EQ(bcl::Join(String::New(",").Borrow(), objects)->ToUtf8(), "");  // a null first element gives ""
    (*objects)[0] = String::New("w").Get();
    EXPECT_EQ(bcl::Join(String::New(",").Borrow(), objects)->ToUtf8(), "w,x");

    EXPECT_EQ(RaisedText([] { bcl::Join(String::New(",").Borrow(), static_cast<bcl::StringArray*>(nullptr)); }),
              "ArgumentNullException: Value cannot be null.\nParameter name: value");
    EXPECT_EQ(RaisedText([] { bcl::Join(String::New(",").Borrow(), Texts({"a"}).Borrow(), 1, 1); }),
              "ArgumentOutOfRangeException: Index and count must refer to a location within the buffer.\n"
              "Parameter name: startIndex");
}

TEST(BclString, PaddingInsertRemoveAndCaseMapping)
{
    Ref<String> text = String::New("abc");
    EXPECT_EQ(bcl::PadLeft(text, 6)->ToUtf8(), "   abc");
    EXPECT_EQ(bcl::PadRight(text, 5, u'.')->ToUtf8(), "abc..");
    EXPECT_EQ(bcl::PadLeft(text, 2).Get(), text.Get());  // already wide enough: the same string
    EXPECT_EQ(bcl::Insert(text, 3, String::New("!").Borrow())->ToUtf8(), "abc!");
    EXPECT_EQ(bcl::Insert(text, 0, String::New(">").Borrow())->ToUtf8(), ">abc");
    EXPECT_EQ(bcl::Remove(text, 1)->ToUtf8(), "a");
    EXPECT_EQ(bcl::Remove(text, 1, 1)->ToUtf8(), "ac");
    EXPECT_EQ(RaisedText([&] { bcl::PadLeft(text, -1); }),
              "ArgumentOutOfRangeException: Non-negative number required.\nParameter name: totalWidth");
    EXPECT_EQ(RaisedText([&] { bcl::Insert(text, 4, String::New("x").Borrow()); }),
              "ArgumentOutOfRangeException: Specified argument was out of the range of valid values.\n"
              "Parameter name: startIndex");
    EXPECT_EQ(RaisedText([&] { bcl::Insert(text, 0, nullptr); }),
              "ArgumentNullException: Value cannot be null.\nParameter name: value");
    EXPECT_EQ(RaisedText([&] { bcl::Remove(text, 3); }),
              "ArgumentOutOfRangeException: startIndex must be less than length of string.\nParameter name: startIndex");
    EXPECT_EQ(RaisedText([&] { bcl::Remove(text, 2, 2); }),
              "ArgumentOutOfRangeException: Index and count must refer to a location within the string.\n"
              "Parameter name: count");

    struct Case
    {
        const char* text;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"Straße", "STRASSE", "straße"},
        {"Ÿçàéÿ", "ŸÇÀÉŸ", "ÿçàéÿ"},
        {"Łódź Ğ", "ŁÓDŹ Ğ", "łódź ğ"},
        {"Ωμέγα ς", "ΩΜΈΓΑ Σ", "ωμέγα ς"},
        {"Привет Ёж", "ПРИВЕТ ЁЖ", "привет ёж"},
        {"Ǆǅǆ ẞ", "ǄǄǄ ẞ", "ǆǆǆ ß"},  // the title-case letter goes either way
        {"ＡＢｃ", "ＡＢＣ", "ａｂｃ"},
        {"×÷1", "×÷1", "×÷1"},
    };
    for (const Case& c : cases)
    {
        // ß has no single capital: the upper form keeps it.
        std::string upper = c.upper == std::string("STRASSE") ? "STRAßE" : c.upper;
        EXPECT_EQ(String::New(c.text)->ToUpperInvariant()->ToUtf8(), upper) << c.text;
        EXPECT_EQ(String::New(c.text)->ToLowerInvariant()->ToUtf8(), c.lower) << c.text;
    }
}
