// Post forms, URL and Q escaping, and response header parsing on the script side: the bodies and
// headers a form builds, the escaping's round trips and its odd inputs, and names that must not
// reach a quoted parameter raw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Managed/Exception.h"
#include "ScriptAPI/WWW.h"
#include "ScriptAPI/WWWPostForm.h"
#include "ScriptAPI/WWWUrlCodec.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace wwwformtest
{
using managed::Ref;
using OrvelEngine::WWW;
using OrvelEngine::WWWPostForm;
using OrvelEngine::WWWUrlCodec;
using System::String;
using System::Text::Encoding;
using Bytes = managed::Array<uint8_t>;

class WWWPostFormTest : public scripttest::ScriptComponentTest
{
};

Ref<String> S(const char* text)
{
    return String::New(text);
}

std::string Text(const Bytes* bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes->Data()), static_cast<size_t>(bytes->get_Length()));
}

Ref<Bytes> BytesOf(const std::string& text)
{
    Ref<Bytes> bytes = Bytes::New(static_cast<int32_t>(text.size()));
    std::copy(text.begin(), text.end(), bytes->Data());
    return bytes;
}

std::string ContentType(WWWPostForm* form)
{
    Ref<System::Collections::Hashtable> headers = form->get_requestHeaders();
    EXPECT_EQ(headers->get_Count(), 1);
    Ref<System::Object> value = headers->get_Item(S("Content-Type").Borrow());
    return value != nullptr ? managed::Cast<String>(value)->ToUtf8() : std::string();
}

std::string Boundary(WWWPostForm* form)
{
    const std::string header = ContentType(form);
    const std::string prefix = "multipart/form-data; boundary=\"";
    if (header.rfind(prefix, 0) != 0 || header.back() != '"')
        return std::string();
    return header.substr(prefix.size(), header.size() - prefix.size() - 1);
}

TEST_F(WWWPostFormTest, TextFieldsMakeAnUrlEncodedBody)
{
    struct Case
    {
        std::vector<std::pair<const char*, const char*>> fields;
        const char* body;
    } cases[] = {
        {{{"A", "x"}, {"B", "y"}}, "A=x&B=y"},
        {{{"my name", "a b"}}, "my+name=a+b"},
        {{{"p", "100%+\xc3\xa9&="}}, "p=100%25%2b%c3%a9%26%3d"},
        {{}, ""},
    };
    for (const Case& c : cases)
    {
        Ref<WWWPostForm> form = managed::New<WWWPostForm>();
        for (const auto& field : c.fields)
            form->AddTextField(S(field.first).Borrow(), S(field.second).Borrow());
        Ref<Bytes> body = form->get_body();
        EXPECT_EQ(Text(body), c.body);
        EXPECT_EQ(ContentType(form), "application/x-www-form-urlencoded");
    }
    // Escaped text decodes back to what was escaped.
    Ref<String> original = S("100%+ \xc3\xa9/?");
    Ref<String> escaped = WWWUrlCodec::UrlEncode(original, Encoding::get_UTF8());
    EXPECT_EQ(escaped->ToUtf8(), "100%25%2b+%c3%a9%2f%3f");
    EXPECT_EQ(WWWUrlCodec::UrlDecode(escaped, Encoding::get_UTF8())->ToUtf8(), original->ToUtf8());
}

TEST_F(WWWPostFormTest, DecodingKeepsWhatIsNotAnEscape)
{
    struct Case
    {
        const char* text;
        const char* decoded;
    } cases[] = {{"%G1", "?"}, {"a%4", "a%4"}, {"a%", "a%"}, {"%41%4a%4A+b", "AJJ b"}, {"x%411", "xA1"}};
    for (const Case& c : cases)
        EXPECT_EQ(WWWUrlCodec::UrlDecode(S(c.text).Borrow(), Encoding::get_UTF8())->ToUtf8(), c.decoded) << c.text;
    Ref<Bytes> digits = BytesOf("zz");
    EXPECT_EQ(WWWUrlCodec::Hex2Byte(digits, 0), '?');
    Ref<Bytes> hex = WWWUrlCodec::Byte2Hex(0xab, WWWUrlCodec::ucHexChars());
    EXPECT_EQ(Text(hex), "AB");
    EXPECT_TRUE(WWWUrlCodec::SevenBitClean(Bytes::New(0).Borrow()));
    Ref<Bytes> tab = BytesOf("a\tb");
    EXPECT_FALSE(WWWUrlCodec::SevenBitClean(tab));
}

TEST_F(WWWPostFormTest, EscapingEntryPointsPassNullAndEmptyThrough)
{
    EXPECT_EQ(WWW::EscapeUrlText(S("").Borrow(), nullptr)->ToUtf8(), "");
    EXPECT_EQ(WWW::EscapeUrlText(S("a b").Borrow(), nullptr), nullptr);
    EXPECT_EQ(WWW::EscapeUrlText(nullptr), nullptr);
    EXPECT_EQ(WWW::EscapeUrlText(S("a b&c").Borrow())->ToUtf8(), "a+b%26c");
    Ref<String> plain = S("nothing-to-undo");
    EXPECT_EQ(WWW::UnescapeUrlText(plain).Get(), plain.Get());  // the same object, not decoded
    EXPECT_EQ(WWW::UnescapeUrlText(S("a+b%26c").Borrow())->ToUtf8(), "a b&c");
}

TEST_F(WWWPostFormTest, FileFieldsMakeAMultipartBodyBetweenBoundaries)
{
    Ref<WWWPostForm> form = managed::New<WWWPostForm>();
    form->AddTextField(S("A").Borrow(), S("x").Borrow());
    const std::string signature("\x89PNG\r\n\x1a\n", 8);
    Ref<Bytes> png = BytesOf(signature + "IHDR");
    Ref<Bytes> bare = BytesOf(signature);
    form->AddFileField(S("pic").Borrow(), png);
    form->AddFileField(S("sig").Borrow(), bare);
    form->AddFileField(S("doc").Borrow(), BytesOf("hi").Borrow(), S("a.txt").Borrow(), S("text/plain").Borrow());
    EXPECT_TRUE(form->get_hasFiles());
    const std::string boundary = Boundary(form);
    ASSERT_EQ(boundary.size(), 40u);
    for (char c : boundary)
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << c;
    const std::string delimiter = "\r\n--" + boundary + "\r\n";
    const std::string expected =
        delimiter + "Content-Type: text/plain; charset=\"utf-8\"\r\nContent-Disposition: form-data; name=\"A\"\r\n\r\nx" +
        delimiter + "Content-Type: image/png\r\nContent-Disposition: form-data; name=\"pic\"; filename=\"pic.png\"\r\n\r\n" +
        signature + "IHDR" + delimiter +
        // Exactly the signature and nothing after it is not taken for a picture.
        "Content-Type: application/octet-stream\r\nContent-Disposition: form-data; name=\"sig\"; filename=\"sig.dat\"\r\n\r\n" +
        signature + delimiter +
        "Content-Type: text/plain\r\nContent-Disposition: form-data; name=\"doc\"; filename=\"a.txt\"\r\n\r\nhi" +
        "\r\n--" + boundary + "--\r\n";
    Ref<Bytes> body = form->get_body();
    EXPECT_EQ(Text(body), expected);
}

TEST_F(WWWPostFormTest, NamesThatCannotGoRawTakeAnEncodedWord)
{
    struct Case
    {
        const char* name;
        const char* written;
    } cases[] = {
        {"plain", "plain"},
        {"\xc3\xa9 x", "=?utf-8?Q?=C3=A9_x?="},
        // A quote would end the parameter and let the name add parameters of its own.
        {"a\"; filename=\"evil", "=?utf-8?Q?a=22;_filename=3D=22evil?="},
        {"=?looks-encoded?=", "=?utf-8?Q?=3D=3Flooks-encoded=3F=3D?="},
        {"line\r\nX: y", "=?utf-8?Q?line=0D=0AX:_y?="},
    };
    for (const Case& c : cases)
    {
        Ref<WWWPostForm> form = managed::New<WWWPostForm>();
        form->AddFileField(S(c.name).Borrow(), BytesOf("1").Borrow(), S(c.name).Borrow(), S("text/plain").Borrow());
        Ref<Bytes> body = form->get_body();
        const std::string written = c.written;
        EXPECT_NE(Text(body).find("name=\"" + written + "\"; filename=\"" + written + "\"\r\n"), std::string::npos)
            << c.name << "\n" << Text(body);
    }
}

TEST_F(WWWPostFormTest, RefusedFieldsLeaveTheFormInStep)
{
    Ref<WWWPostForm> form = managed::New<WWWPostForm>();
    form->AddTextField(S("A").Borrow(), S("x").Borrow());
    EXPECT_EQ(bindingtest::RaisedText([&] { form->AddTextField(S("B").Borrow(), nullptr); }),
              "System.ArgumentNullException: Value cannot be null.\nParameter name: s");
    EXPECT_EQ(bindingtest::RaisedText([&] { form->AddTextField(S("B").Borrow(), S("y").Borrow(), nullptr); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
    form->AddTextField(S("C").Borrow(), S("z").Borrow());
    Ref<Bytes> urlBody = form->get_body();
    EXPECT_EQ(Text(urlBody), "A=x&C=z");

    // Null contents raise, yet the form is multipart from then on.
    EXPECT_EQ(bindingtest::RaisedText([&] { form->AddFileField(S("f").Borrow(), nullptr); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
    EXPECT_TRUE(form->get_hasFiles());
    EXPECT_EQ(Boundary(form).size(), 40u);
    EXPECT_EQ(bindingtest::RaisedText(
                  [&] { form->AddFileField(S("f").Borrow(), BytesOf("1").Borrow(), S("f.txt").Borrow(), S("text/plain\r\nX-Evil: 1").Borrow()); }),
              "System.ArgumentException: The content type of a form field cannot hold a line break.");
    Ref<Bytes> body = form->get_body();
    const std::string text = Text(body);
    EXPECT_NE(text.find("name=\"A\"\r\n\r\nx\r\n"), std::string::npos);
    EXPECT_NE(text.find("name=\"C\"\r\n\r\nz\r\n"), std::string::npos);
    EXPECT_EQ(text.find("X-Evil"), std::string::npos);
    EXPECT_EQ(text.find("name=\"f\""), std::string::npos);
}

TEST_F(WWWPostFormTest, ResponseHeadersAreUpperCasedAndTheLaterNameWins)
{
    struct Case
    {
        const char* text;
        std::vector<std::pair<std::string, std::string>> headers;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nX-Count: 3",
         {{"STATUS", "HTTP/1.1 200 OK"}, {"CONTENT-TYPE", "text/html"}, {"X-COUNT", "3"}}},
        {"no separator here\nA: 1\nB:2", {{"A", "1"}}},
        {"set-cookie: a\nSet-Cookie: b", {{"SET-COOKIE", "b"}}},
        {"Empty: \nHTTP/1.0 200 OK", {{"EMPTY", ""}}},
        {"", {}},
    };
    for (const Case& c : cases)
    {
        Ref<WWW::Headers> headers = WWW::ParseResponseHeaders(S(c.text).Borrow());
        std::vector<std::pair<std::string, std::string>> got;
        for (auto entry : *headers)
            got.emplace_back(entry.key->ToUtf8(), entry.value->ToUtf8());
        EXPECT_EQ(got, c.headers) << c.text;
    }
    EXPECT_EQ(bindingtest::RaisedText([] { WWW::ParseResponseHeaders(nullptr); }),
              "System.ArgumentException: The response header text is null.");
}
} // namespace wwwformtest
