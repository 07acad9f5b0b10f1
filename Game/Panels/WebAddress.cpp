#include "Game/Panels/WebAddress.h"

#include <string>

using managed::Ref;
using System::String;

namespace webaddress
{
namespace
{
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    for (size_t i = 0; prefix[i] != '\0'; ++i)
    {
        if (i >= text.size())
            return false;
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i])
            return false;
    }
    return true;
}

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
           c == '~';
}
} // namespace

bool IsWebAddress(const String* address)
{
    if (String::IsNullOrEmpty(address))
        return false;
    const std::string text = address->ToUtf8();
    for (const char* scheme : {"http://", "https://"})
    {
        const size_t length = std::char_traits<char>::length(scheme);
        if (StartsWithNoCase(text, scheme) && text.size() > length && text[length] != '/')
            return text.find_first_of(" \t\r\n") == std::string::npos;
    }
    return false;
}

Ref<String> QueryValue(const String* text)
{
    if (text == nullptr)
        return String::Empty();
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : text->ToUtf8())
    {
        if (IsUnreserved(c))
        {
            encoded += char(c);
            continue;
        }
        encoded += '%';
        encoded += kHex[c >> 4];
        encoded += kHex[c & 0xF];
    }
    return String::New(encoded.c_str());
}

Ref<String> WithQueryValue(const String* fixedAddress, const String* value)
{
    if (!IsWebAddress(fixedAddress))
        return String::Empty();
    return String::Concat(fixedAddress, QueryValue(value).Borrow());
}
} // namespace webaddress
