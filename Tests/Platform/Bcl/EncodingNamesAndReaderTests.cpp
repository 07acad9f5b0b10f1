// Latin-1, encodings by name, line reading and the invariant culture's prefix test and search: what
// the script side's response decoding stands on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Bcl/IO/StringReader.h"
#include "Platform/Bcl/Text/CultureCompare.h"
#include "Platform/Bcl/Text/Encoding.h"
#include "Tests/Platform/Bcl/Raised.h"

using managed::Ref;
using System::String;
using System::Text::Encoding;
using namespace managed::literals;

TEST(BclEncodingNames, Latin1MapsEveryByteAndWritesQuestionMarksAboveFF)
{
    Encoding* latin1 = Encoding::get_Latin1();
    auto bytes = managed::Array<uint8_t>::New(256);
    for (int i = 0; i < 256; ++i)
        (*bytes)[i] = static_cast<uint8_t>(i);
    Ref<String> text = latin1->GetString(bytes);
    ASSERT_EQ(text->get_Length(), 256);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(text->get_Chars(i), static_cast<char16_t>(i));
    Ref<managed::Array<uint8_t>> back = latin1->GetBytes(text);
    EXPECT_EQ(std::vector<uint8_t>(back->begin(), back->end()), std::vector<uint8_t>(bytes->begin(), bytes->end()));
    // "é€😀": one byte, then one '?' per character beyond Latin-1 (a surrogate pair is one character).
    Ref<String> wide = String::New("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
    Ref<managed::Array<uint8_t>> narrowed = latin1->GetBytes(wide);
    EXPECT_EQ(std::vector<uint8_t>(narrowed->begin(), narrowed->end()), (std::vector<uint8_t>{0xe9, '?', '?'}));
    EXPECT_EQ(RaisedText([&] { latin1->GetBytes(nullptr); }), "ArgumentNullException: Value cannot be null.\nParameter name: s");
}

TEST(BclEncodingNames, LookupIgnoresCaseAndTreatsDashAndUnderscoreAlike)
{
    struct Case
    {
        const char* name;
        Encoding* expected;
        const char* webName;
    } cases[] = {
        {"utf-8", Encoding::get_UTF8(), "utf-8"},          {"UTF_8", Encoding::get_UTF8(), "utf-8"},
        {"ISO-8859-1", Encoding::get_Latin1(), "iso-8859-1"}, {"iso_8859_1", Encoding::get_Latin1(), "iso-8859-1"},
        {"Latin1", Encoding::get_Latin1(), "iso-8859-1"},   {"US-ASCII", Encoding::get_ASCII(), "us-ascii"},
        {"utf-16", Encoding::get_Unicode(), "utf-16"},
    };
    for (const Case& c : cases)
    {
        Ref<Encoding> found = Encoding::GetEncoding(String::New(c.name).Borrow());
        EXPECT_EQ(found.Get(), c.expected) << c.name;
        EXPECT_EQ(found->get_WebName()->ToUtf8(), c.webName) << c.name;
    }
    EXPECT_EQ(RaisedText([] { Encoding::GetEncoding("klingon-1"_s); }),
              "ArgumentException: 'klingon-1' is not a supported encoding name.");
    EXPECT_EQ(RaisedText([] { Encoding::GetEncoding("utf-8\xc3\xa9"_s); }),
              "ArgumentException: 'utf-8\xc3\xa9' is not a supported encoding name.");
    EXPECT_EQ(RaisedText([] { Encoding::GetEncoding(nullptr); }),
              "ArgumentNullException: Value cannot be null.\nParameter name: name");
}

TEST(BclStringReader, LinesEndAtLineFeedCarriageReturnOrBoth)
{
    Ref<System::IO::StringReader> reader = managed::New<System::IO::StringReader>("a\nb\r\nc\rd\r\r\n\ne"_s);
    std::vector<std::string> lines;
    for (Ref<String> line = reader->ReadLine(); line != nullptr; line = reader->ReadLine())
        lines.push_back(line->ToUtf8());
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", "", "e"}));
    EXPECT_EQ(reader->ReadLine(), nullptr);

    Ref<System::IO::StringReader> trailing = managed::New<System::IO::StringReader>("x\r\n"_s);
    EXPECT_EQ(trailing->ReadLine()->ToUtf8(), "x");
    EXPECT_EQ(trailing->ReadLine(), nullptr);
    EXPECT_EQ(managed::New<System::IO::StringReader>(""_s)->ReadLine(), nullptr);
    EXPECT_EQ(RaisedText([] { managed::New<System::IO::StringReader>(nullptr); }),
              "ArgumentNullException: Value cannot be null.\nParameter name: s");
}

TEST(BclCultureCompare, IgnorableCharactersTakeNoPartAndOrdinalCaseFolds)
{
    // A soft hyphen inside the text or the value is skipped by the culture's forms only.
    Ref<String> soft = String::New("HT\xc2\xadTP/1.1 200 OK");
    EXPECT_TRUE(bcl::StartsWithCulture(soft, "HTTP/"_s));
    EXPECT_FALSE(soft->StartsWith("HTTP/"_s));
    EXPECT_TRUE(bcl::StartsWithCulture("HTTP/1.1"_s, String::New("\xc2\xad").Borrow()));
    EXPECT_FALSE(bcl::StartsWithCulture("HTT"_s, "HTTP/"_s));

    struct Search
    {
        const char* text;
        const char* value;
        int32_t culture;
    } searches[] = {{"Name: value", ": ", 4}, {"Name:value", ": ", -1}, {"a\xc2\xad: b", ": ", 2}, {"", ": ", -1},
                    {"abc", "", 0}};
    for (const Search& s : searches)
        EXPECT_EQ(bcl::IndexOfCulture(String::New(s.text).Borrow(), String::New(s.value).Borrow()), s.culture)
            << s.text;

    EXPECT_EQ(bcl::IndexOfOrdinalIgnoreCase("text/plain; CharSet=x"_s, "charset"_s), 12);
    EXPECT_EQ(bcl::IndexOfOrdinalIgnoreCase("text/plain"_s, "charset"_s), -1);
    EXPECT_EQ(bcl::ToUpperCulture("Content-Type"_s)->ToUtf8(), "CONTENT-TYPE");
    EXPECT_EQ(RaisedText([] { bcl::IndexOfCulture("x"_s, nullptr); }),
              "ArgumentNullException: Value cannot be null.\nParameter name: value");
}
