#include "ScriptAPI/WWW.h"

#include <string_view>

#include "Platform/Bcl/IO/StringReader.h"
#include "Platform/Bcl/Text/CultureCompare.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/Runtime.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/OrvelException.h"
#include "ScriptAPI/Texture2D.h"
#include "ScriptAPI/WWWPostForm.h"
#include "ScriptAPI/WWWUrlCodec.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;
using System::Text::Encoding;

// The release touches the engine's request: it runs on the main thread.
ORVEL_DEFINE_CLASS(WWW, Object, "OrvelEngine.dll", "OrvelEngine", "WWW")
{
    c.Sealed();
    c.Implements(System::IDisposable::Class());
    c.Finalizer<&WWW::Finalize>(true);
}

namespace
{
// The native header text puts a colon and a blank between name and value.
constexpr const char* kWWWHeaderSeparator = ": ";
constexpr const char* kWWWStatusLinePrefix = "HTTP/";
constexpr const char* kWWWStatusKey = "STATUS";
constexpr const char* kWWWContentTypeKey = "CONTENT-TYPE";
constexpr const char* kWWWCharsetParameter = "charset";

bool WWWIsTrimmed(char16_t c, std::u16string_view set)
{
    return set.find(c) != std::u16string_view::npos;
}

std::u16string_view WWWTrim(std::u16string_view text, std::u16string_view set)
{
    while (!text.empty() && WWWIsTrimmed(text.front(), set))
        text.remove_prefix(1);
    while (!text.empty() && WWWIsTrimmed(text.back(), set))
        text.remove_suffix(1);
    return text;
}

[[noreturn]] void RaiseWWWNotDone(const char* message)
{
    managed::RaiseWithMessage(OrvelException::Class(), "%s", message);
}
} // namespace

void WWW::Ctor(String* url)
{
    InitWWW(url, nullptr, nullptr);
}

void WWW::Ctor(String* url, WWWPostForm* form)
{
    managed::NullCheck(form);
    Ref<System::Collections::Hashtable> formHeaders = form->get_requestHeaders();
    Ref<Strings> headers = HeadersToArray(formHeaders);
    Ref<Bytes> body = form->get_body();
    InitWWW(url, body, headers);
}

void WWW::Ctor(String* url, Bytes* postData, Headers* headers)
{
    Ref<Strings> flattened = HeadersToArray(headers);
    InitWWW(url, postData, flattened);
}

void WWW::Ctor(String* url, int32_t version, uint32_t crc)
{
    InitCachedWWW(url, version, crc);
}

Ref<WWW> WWW::LoadFromCacheOrDownload(String* url, int32_t version, uint32_t crc)
{
    return managed::New<WWW>(url, version, crc);
}

void WWW::InitCachedWWW(String* url, int32_t version, uint32_t crc)
{
    ORVEL_ICALL(void (*)(WWW*, String*, int32_t, uint32_t),
                "OrvelEngine.WWW::InitCachedWWW(System.String,System.Int32,System.UInt32)")(this, url, version, crc);
}

Ref<AssetBundle> WWW::get_assetBundle()
{
    if (m_AssetBundle == nullptr)
        m_AssetBundle = INTERNAL_get_assetBundle();
    return m_AssetBundle;
}

Ref<AssetBundle> WWW::INTERNAL_get_assetBundle()
{
    return ORVEL_ICALL(AssetBundle* (*)(WWW*), "OrvelEngine.WWW::get_assetBundle()")(this);
}

void WWW::InitWWW(String* url, Bytes* postData, Strings* iHeaders)
{
    ORVEL_ICALL(void (*)(WWW*, String*, Bytes*, Strings*),
                "OrvelEngine.WWW::InitWWW(System.String,System.Byte[],System.String[])")(this, url, postData, iHeaders);
}

void WWW::DestroyWWW(bool cancel)
{
    ORVEL_ICALL(void (*)(WWW*, bool), "OrvelEngine.WWW::DestroyWWW(System.Boolean)")(this, cancel);
}

void WWW::Dispose()
{
    DestroyWWW(true);
}

void WWW::Finalize()
{
    DestroyWWW(false);
}

bool WWW::get_isDone()
{
    return ORVEL_ICALL(bool (*)(WWW*), "OrvelEngine.WWW::get_isDone()")(this);
}

Ref<String> WWW::get_error()
{
    return ORVEL_ICALL(Ref<String> (*)(WWW*), "OrvelEngine.WWW::get_error()")(this);
}

Ref<WWW::Bytes> WWW::get_bytes()
{
    Ref<System::Array> bytes = ORVEL_ICALL(Ref<System::Array> (*)(WWW*), "OrvelEngine.WWW::get_bytes()")(this);
    return Ref<Bytes>(static_cast<Bytes*>(bytes.Detach()), managed::kAdopt);
}

Ref<String> WWW::get_responseHeadersString()
{
    return ORVEL_ICALL(Ref<String> (*)(WWW*), "OrvelEngine.WWW::get_responseHeadersString()")(this);
}

Ref<WWW::Headers> WWW::get_responseHeaders()
{
    if (!get_isDone())
        RaiseWWWNotDone("WWW is not finished downloading yet");
    Ref<String> text = get_responseHeadersString();
    return ParseResponseHeaders(text);
}

Ref<String> WWW::get_bodyText()
{
    if (!get_isDone())
        RaiseWWWNotDone("WWW is not ready downloading yet");
    Ref<Encoding> encoding = GetResponseEncoding();
    Ref<Bytes> body = get_bytes();
    return encoding->GetString(body);
}

Ref<Texture2D> WWW::GetTexture(bool markNonReadable)
{
    return ORVEL_ICALL(Texture2D* (*)(WWW*, bool), "OrvelEngine.WWW::GetTexture(System.Boolean)")(this,
                                                                                                   markNonReadable);
}

Ref<Texture2D> WWW::get_imageTexture()
{
    return GetTexture(false);
}

Ref<String> WWW::EscapeUrlText(String* s)
{
    return EscapeUrlText(s, Encoding::get_UTF8());
}

Ref<String> WWW::EscapeUrlText(String* s, Encoding* e)
{
    if (s == nullptr)
        return nullptr;
    if (s->get_Length() == 0)
        return String::Empty();
    if (e == nullptr)
        return nullptr;
    return WWWUrlCodec::UrlEncode(s, e);
}

Ref<String> WWW::UnescapeUrlText(String* s)
{
    return UnescapeUrlText(s, Encoding::get_UTF8());
}

Ref<String> WWW::UnescapeUrlText(String* s, Encoding* e)
{
    if (s == nullptr || (s->IndexOf(u'%') < 0 && s->IndexOf(u'+') < 0))
        return Ref<String>(s);
    return WWWUrlCodec::UrlDecode(s, e);
}

Encoding* WWW::get_plainEncoding()
{
    return Encoding::get_ASCII();
}

Ref<WWW::Strings> WWW::HeadersToArray(System::Collections::Hashtable* headers)
{
    if (headers == nullptr)
        return nullptr;
    Ref<Strings> flattened = Strings::New(2 * headers->get_Count());
    int32_t i = 0;
    for (System::Collections::DictionaryEntry entry : *headers)
    {
        (*flattened)[2 * i] = managed::NullCheck(entry.get_Key())->ToString();
        (*flattened)[2 * i + 1] = managed::NullCheck(entry.get_Value())->ToString();
        ++i;
    }
    return flattened;
}

Ref<WWW::Strings> WWW::HeadersToArray(Headers* headers)
{
    if (headers == nullptr)
        return nullptr;
    Ref<Strings> flattened = Strings::New(2 * headers->get_Count());
    int32_t i = 0;
    for (auto entry : *headers)
    {
        (*flattened)[2 * i] = managed::NullCheck(entry.key.Get())->ToString();
        (*flattened)[2 * i + 1] = managed::NullCheck(entry.value.Get())->ToString();
        ++i;
    }
    return flattened;
}

Ref<WWW::Headers> WWW::ParseResponseHeaders(String* text)
{
    if (text == nullptr)
        managed::RaiseArgument("The response header text is null.");
    Ref<Headers> headers = managed::New<Headers>();
    Ref<System::IO::StringReader> reader = managed::New<System::IO::StringReader>(text);
    Ref<String> statusPrefix = String::New(kWWWStatusLinePrefix);
    Ref<String> separator = String::New(kWWWHeaderSeparator);
    Ref<String> line = reader->ReadLine();
    if (line != nullptr && bcl::StartsWithCulture(line, statusPrefix))
    {
        headers->set_Item(String::New(kWWWStatusKey), line);
        line = reader->ReadLine();
    }
    for (; line != nullptr; line = reader->ReadLine())
    {
        const int32_t at = bcl::IndexOfCulture(line, separator);
        if (at < 0)
            continue;
        Ref<String> name = line->Substring(0, at);
        // Names that differ only in letter case meet here: the later line wins.
        headers->set_Item(bcl::ToUpperCulture(name), line->Substring(at + 2));
    }
    return headers;
}

Ref<Encoding> WWW::GetResponseEncoding()
{
    Ref<Headers> headers = get_responseHeaders();
    return EncodingFromHeaders(headers);
}

Ref<Encoding> WWW::EncodingFromHeaders(Headers* headers)
{
    Ref<String> contentType;
    if (!managed::NullCheck(headers)->TryGetValue(String::New(kWWWContentTypeKey), contentType) || contentType == nullptr)
        return Ref<Encoding>(Encoding::get_UTF8());
    Ref<String> charset = String::New(kWWWCharsetParameter);
    const int32_t at = bcl::IndexOfOrdinalIgnoreCase(contentType, charset);
    if (at < 0)
        return Ref<Encoding>(Encoding::get_UTF8());
    std::u16string_view rest = contentType->View().substr(static_cast<size_t>(at));
    const size_t equals = rest.find(u'=');
    if (equals == std::u16string_view::npos)
        return Ref<Encoding>(Encoding::get_UTF8());
    rest.remove_prefix(equals + 1);
    // Cut at the next parameter before trimming, so that a quoted name followed by more parameters
    // loses both its quotes.
    const size_t semicolon = rest.find(u';');
    if (semicolon != std::u16string_view::npos)
        rest = rest.substr(0, semicolon);
    static constexpr char16_t kWWWWhiteSpace[] = u" \t\r\n\v\f";
    rest = WWWTrim(WWWTrim(WWWTrim(rest, kWWWWhiteSpace), u"'\""), kWWWWhiteSpace);
    Ref<String> name = String::NewUtf16(rest.data(), static_cast<int32_t>(rest.size()));
    try
    {
        return Encoding::GetEncoding(name);
    }
    catch (const managed::ManagedException&)
    {
        Ref<String> message = String::Concat(String::New("Unsupported encoding: '").Borrow(), name,
                                             String::New("'").Borrow());
        Debug::Log(message);
        return Ref<Encoding>(Encoding::get_UTF8());
    }
}
} // namespace OrvelEngine
