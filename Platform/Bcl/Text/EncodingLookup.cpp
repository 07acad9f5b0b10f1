// Encodings by name: the names and aliases of the encodings this library has.
#include <cstring>
#include <string>

#include "Platform/Bcl/Text/Encoding.h"
#include "Platform/Managed/Exception.h"

namespace System::Text
{
namespace
{
enum class EncodingLookupKind
{
    Utf8,
    Utf16,
    Ascii,
    Latin1,
};

struct EncodingLookupName
{
    const char* name;  // lower case, '-' for '_'
    EncodingLookupKind kind;
};

constexpr EncodingLookupName kEncodingLookupNames[] = {
    {"utf-8", EncodingLookupKind::Utf8},
    {"utf8", EncodingLookupKind::Utf8},
    {"unicode-1-1-utf-8", EncodingLookupKind::Utf8},
    {"unicode-2-0-utf-8", EncodingLookupKind::Utf8},
    {"x-unicode20utf8", EncodingLookupKind::Utf8},
    {"utf-16", EncodingLookupKind::Utf16},
    {"utf-16le", EncodingLookupKind::Utf16},
    {"unicode", EncodingLookupKind::Utf16},
    {"ucs-2", EncodingLookupKind::Utf16},
    {"iso-10646-ucs-2", EncodingLookupKind::Utf16},
    {"us-ascii", EncodingLookupKind::Ascii},
    {"ascii", EncodingLookupKind::Ascii},
    {"us", EncodingLookupKind::Ascii},
    {"ansi-x3.4-1968", EncodingLookupKind::Ascii},
    {"ansi-x3.4-1986", EncodingLookupKind::Ascii},
    {"cp367", EncodingLookupKind::Ascii},
    {"csascii", EncodingLookupKind::Ascii},
    {"ibm367", EncodingLookupKind::Ascii},
    {"iso-ir-6", EncodingLookupKind::Ascii},
    {"iso646-us", EncodingLookupKind::Ascii},
    {"iso-8859-1", EncodingLookupKind::Latin1},
    {"iso8859-1", EncodingLookupKind::Latin1},
    {"iso-8859-1:1987", EncodingLookupKind::Latin1},
    {"latin1", EncodingLookupKind::Latin1},
    {"l1", EncodingLookupKind::Latin1},
    {"cp819", EncodingLookupKind::Latin1},
    {"ibm819", EncodingLookupKind::Latin1},
    {"csisolatin1", EncodingLookupKind::Latin1},
    {"iso-ir-100", EncodingLookupKind::Latin1},
};

Encoding* EncodingLookupOf(EncodingLookupKind kind)
{
    switch (kind)
    {
    case EncodingLookupKind::Utf8: return Encoding::get_UTF8();
    case EncodingLookupKind::Utf16: return Encoding::get_Unicode();
    case EncodingLookupKind::Ascii: return Encoding::get_ASCII();
    case EncodingLookupKind::Latin1: return Encoding::get_Latin1();
    }
    return nullptr;
}
} // namespace

managed::Ref<Encoding> Encoding::GetEncoding(System::String* name)
{
    if (name == nullptr)
        managed::RaiseArgumentNull("name");
    std::string key;
    key.reserve(static_cast<size_t>(name->get_Length()));
    bool plain = true;
    for (char16_t c : name->View())
    {
        if (c >= 0x80)
            plain = false;
        const char16_t folded = c == u'_' ? u'-' : (c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c);
        key.push_back(static_cast<char>(folded));
    }
    if (plain)
    {
        for (const EncodingLookupName& entry : kEncodingLookupNames)
            if (key == entry.name)
                return managed::Ref<Encoding>(EncodingLookupOf(entry.kind));
    }
    managed::RaiseArgument(("'" + name->ToUtf8() + "' is not a supported encoding name.").c_str());
}

managed::Ref<System::String> Encoding::get_WebName()
{
    const char* name = "utf-8";
    if (this == get_Unicode())
        name = "utf-16";
    else if (this == get_ASCII())
        name = "us-ascii";
    else if (this == get_Latin1())
        name = "iso-8859-1";
    return System::String::New(name);
}
} // namespace System::Text
