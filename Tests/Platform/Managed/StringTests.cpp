#include <gtest/gtest.h>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/String.h"

using managed::Ref;
using System::String;
using namespace managed::literals;

TEST(ManagedString, NullIsDistinctFromEmptyAndConvertsToEmptyText)
{
    EXPECT_EQ(String::New(static_cast<const char*>(nullptr)), nullptr);
    Ref<String> empty = String::New("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->get_Length(), 0);
    EXPECT_EQ(empty->ToUtf8(), "");
    EXPECT_TRUE(String::IsNullOrEmpty(nullptr));
    EXPECT_FALSE(String::Equals(nullptr, empty));
}

TEST(ManagedString, LayoutHasLengthThenCharactersAfterTheHeader)
{
    Ref<String> text = String::New("abc");
    auto* base = reinterpret_cast<unsigned char*>(text.Get());
    EXPECT_EQ(*reinterpret_cast<int32_t*>(base + 16), 3);
    EXPECT_EQ(reinterpret_cast<char16_t*>(base + 20)[1], u'b');
    EXPECT_EQ(String::Class()->typeCode, managed::kTypeString);
}

TEST(ManagedString, UnpairedSurrogateSurvivesTheRoundTrip)
{
    const char16_t units[] = {u'a', 0xd83d, u'b', 0xdc00, 0xd83d, 0xde00};
    Ref<String> text = String::NewUtf16(units, 6);
    std::string utf8 = text->ToUtf8();
    Ref<String> back = String::New(utf8);
    ASSERT_EQ(back->get_Length(), 6);
    EXPECT_TRUE(String::Equals(text, back));
    // The pair became one four-byte sequence; the lone units three bytes each.
    EXPECT_EQ(utf8.size(), 1u + 3u + 1u + 3u + 4u);
}

TEST(ManagedString, MalformedUtf8DecodesLeniently)
{
    const char bytes[] = {'o', 'k', char(0xff), char(0xc3)};
    Ref<String> text = String::New(bytes, sizeof(bytes));
    ASSERT_EQ(text->get_Length(), 4);
    EXPECT_EQ(text->Chars()[2], 0xfffd);
    EXPECT_EQ(text->Chars()[3], 0xfffd);
}

TEST(ManagedString, OperationsFollowTheClassLibrary)
{
    Ref<String> text = String::New("  Hello, World  ");
    Ref<String> trimmed = text->Trim();
    EXPECT_EQ(trimmed->ToUtf8(), "Hello, World");
    EXPECT_EQ(trimmed->IndexOf(String::New("World").Borrow()), 7);
    EXPECT_EQ(trimmed->Substring(7, 5)->ToUtf8(), "World");
    EXPECT_EQ(trimmed->Replace(String::New("l").Borrow(), String::New("L").Borrow())->ToUtf8(), "HeLLo, WorLd");
    EXPECT_EQ(String::Concat(String::New("a").Borrow(), nullptr, String::New("c").Borrow())->ToUtf8(), "ac");
    EXPECT_EQ(trimmed->ToLowerInvariant()->ToUtf8(), "hello, world");
    EXPECT_THROW(trimmed->Substring(20), managed::ManagedException);
    EXPECT_THROW(trimmed->get_Chars(12), managed::ManagedException);
    EXPECT_TRUE(String::New("abc")->Equals(String::New("abc").Borrow()));
}

TEST(ManagedString, HashCodesAreTheClassLibrarysFixedValues)
{
    // Known answers of the class library's 32-bit string hash; the characters at even and odd
    // positions run in separate hashes, so "ab" and "ba" differ.
    struct Case
    {
        const char* text;
        int32_t hash;
    };
    const Case cases[] = {
        {"", 757602046},   {"a", -842352707},  {"ab", 938310215},
        {"ba", 535025691}, {"abc", -320589142}, {"Hello, World", 1062256530},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(String::New(c.text)->GetHashCodeOrdinal(), c.hash);
        EXPECT_EQ(String::New(c.text)->GetHashCode(), c.hash); // the override reaches the ordinal hash
    }
}

TEST(ManagedString, LiteralsAreInternedAndListedForTheMetadata)
{
    String* a = "shared literal"_s;
    String* b = ORVEL_STR("shared literal");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->ToUtf8(), "shared literal");
    auto literals = managed::RegisteredLiterals();
    EXPECT_NE(std::find(literals.begin(), literals.end(), "shared literal"), literals.end());
}
