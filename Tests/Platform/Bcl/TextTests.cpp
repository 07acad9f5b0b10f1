#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Bcl/Formatting.h"
#include "Platform/Bcl/Text/Encoding.h"
#include "Platform/Bcl/Text/StringBuilder.h"

using managed::Ref;
using System::String;
using namespace managed::literals;

TEST(BclFormatting, CompositeFormatsAndNumberFormats)
{
    EXPECT_EQ(bcl::Format("{0} + {1} = {2}"_s, 1, 2.5, String::New("x"))->ToUtf8(), "1 + 2.5 = x");
    EXPECT_EQ(bcl::Format("[{0,5}|{0,-5}]"_s, 42)->ToUtf8(), "[   42|42   ]");
    EXPECT_EQ(bcl::Format("{0:X4} {0:D5} {1:F2} {2:N0}"_s, 255, 3.14159, 1234567.0)->ToUtf8(),
              "00FF 00255 3.14 1,234,567");
    EXPECT_EQ(bcl::Format("{{{0}}}"_s, nullptr)->ToUtf8(), "{}");
    EXPECT_EQ(bcl::Format("{0}"_s, true)->ToUtf8(), "True");
    struct Case
    {
        double value;
        const char* text;
    } doubles[] = {{0.1, "0.1"}, {1e20, "1E+20"}, {1e-5, "1E-05"}, {-0.0, "0"}, {INFINITY, "Infinity"}, {NAN, "NaN"},
                   {1.0 / 3.0, "0.333333333333333"}};
    for (const Case& c : doubles)
        EXPECT_EQ(bcl::DoubleToString(c.value)->ToUtf8(), c.text);
    EXPECT_EQ(bcl::SingleToString(0.1f)->ToUtf8(), "0.1");
    EXPECT_EQ(bcl::Int32ToString(-12, "x"_s)->ToUtf8(), "fffffff4");

    const char* malformed[] = {"{", "}", "{1}", "{0", "{a}", "{0,}"};
    for (const char* format : malformed)
        EXPECT_THROW(bcl::Format(String::New(format).Borrow(), 1), managed::ManagedException) << format;
}

TEST(BclFormatting, ParsingRaisesTheStandardExceptions)
{
    EXPECT_EQ(bcl::ParseInt32(" -42 "_s), -42);
    EXPECT_EQ(bcl::ParseInt64("9223372036854775807"_s), INT64_MAX);
    EXPECT_EQ(bcl::ParseDouble("2.5e3"_s), 2500.0);
    int32_t value = 5;
    EXPECT_FALSE(bcl::TryParseInt32("12x"_s, value));
    EXPECT_EQ(value, 0);
    auto raised = [](System::String* text) -> std::string {
        try
        {
            bcl::ParseInt32(text);
        }
        catch (const managed::ManagedException& e)
        {
            return e.Object()->m_Class->name + ": " + e.Object()->get_Message()->ToUtf8();
        }
        return "";
    };
    EXPECT_EQ(raised("abc"_s), "FormatException: Input string was not in a correct format.");
    EXPECT_EQ(raised("2147483648"_s), "OverflowException: Value was either too large or too small for an Int32.");
    EXPECT_EQ(raised(nullptr), "ArgumentNullException: Value cannot be null.\nParameter name: s");
    EXPECT_THROW(bcl::ParseDouble("0x10"_s), managed::ManagedException);
}

TEST(BclEncoding, Utf8AndUtf16WithReplacement)
{
    System::Text::Encoding* utf8 = System::Text::Encoding::get_UTF8();
    Ref<String> text = String::New("h\xC3\xA9llo \xF0\x9F\x90\x9F");
    Ref<managed::Array<uint8_t>> bytes = utf8->GetBytes(text);
    EXPECT_EQ(bytes->get_Length(), 11);
    EXPECT_TRUE(utf8->GetString(bytes)->Equals(text));
    EXPECT_EQ(utf8->GetString(bytes, 1, 2)->ToUtf8(), "\xC3\xA9");
    EXPECT_THROW(utf8->GetString(bytes, 10, 2), managed::ManagedException);
    EXPECT_THROW(utf8->GetString(nullptr), managed::ManagedException);

    const char16_t lone[] = {u'a', 0xd800};
    Ref<managed::Array<uint8_t>> replaced = utf8->GetBytes(String::NewUtf16(lone, 2).Borrow());
    EXPECT_EQ(replaced->get_Length(), 4);
    EXPECT_EQ((*replaced)[1], 0xEF);

    System::Text::Encoding* unicode = System::Text::Encoding::get_Unicode();
    Ref<managed::Array<uint8_t>> wide = unicode->GetBytes(String::New("Ab").Borrow());
    ASSERT_EQ(wide->get_Length(), 4);
    EXPECT_EQ((*wide)[0], 'A');
    EXPECT_EQ((*wide)[1], 0);
    EXPECT_EQ(unicode->GetString(wide)->ToUtf8(), "Ab");
}

TEST(BclStringBuilder, AppendsAndFormats)
{
    Ref<System::Text::StringBuilder> builder = managed::New<System::Text::StringBuilder>();
    builder->Append("x = ")->Append(int32_t(3))->Append(u',')->Append(0.5)->AppendLine(nullptr);
    EXPECT_EQ(builder->ToString()->ToUtf8(), "x = 3,0.5\n");
    EXPECT_EQ(builder->get_Length(), 10);
    builder->Clear();
    EXPECT_EQ(builder->ToString()->get_Length(), 0);
}
