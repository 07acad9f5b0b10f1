#include "ScriptAPI/WWWUrlCodec.h"

#include <atomic>
#include <cstring>
#include <vector>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/MakeOnce.h"
#include "Platform/Managed/Runtime.h"
#include "ScriptAPI/WWW.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;
using System::Text::Encoding;

ORVEL_DEFINE_CLASS(WWWUrlCodec, Object, "OrvelEngine.dll", "OrvelEngine", "WWWUrlCodec")
{
    c.Abstract().Sealed();
}

namespace
{
using CodecBytes = managed::Array<uint8_t>;

Ref<CodecBytes> CodecPlainBytes(const char* text)
{
    return WWW::get_plainEncoding()->GetBytes(String::New(text).Borrow());
}

Ref<CodecBytes> CodecToArray(const std::vector<uint8_t>& bytes)
{
    Ref<CodecBytes> array = CodecBytes::New(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(array->Data(), bytes.data(), bytes.size());
    return array;
}

int32_t CodecHexValue(uint8_t digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    return -1;
}
} // namespace

CodecBytes* WWWUrlCodec::ucHexChars()
{
    static std::atomic<CodecBytes*> s_Table{nullptr};
    return managed::MakeOnce(s_Table, [] { return CodecPlainBytes("0123456789ABCDEF"); });
}

CodecBytes* WWWUrlCodec::lcHexChars()
{
    static std::atomic<CodecBytes*> s_Table{nullptr};
    return managed::MakeOnce(s_Table, [] { return CodecPlainBytes("0123456789abcdef"); });
}

// '%' and '+' are escaped so that decoding gives back every input.
CodecBytes* WWWUrlCodec::urlForbidden()
{
    static std::atomic<CodecBytes*> s_Table{nullptr};
    return managed::MakeOnce(s_Table, [] { return CodecPlainBytes("@&;:<>=?\"'/\\!#%+$,{}|^[]`"); });
}

// '=', '_' and '?' belong to the encoded word's own syntax; '"' would end the quoted parameter the
// word stands in.
CodecBytes* WWWUrlCodec::qpForbidden()
{
    static std::atomic<CodecBytes*> s_Table{nullptr};
    return managed::MakeOnce(s_Table, [] { return CodecPlainBytes("\"=_?"); });
}

Ref<String> WWWUrlCodec::UrlEncode(String* toEncode, Encoding* e)
{
    Ref<Bytes> bytes = managed::NullCheck(e)->GetBytes(toEncode);
    Ref<Bytes> encoded = Encode(bytes, urlEscapeChar, urlSpace, urlForbidden(), lcHexChars());
    return WWW::get_plainEncoding()->GetString(encoded);
}

Ref<CodecBytes> WWWUrlCodec::UrlEncode(Bytes* toEncode)
{
    return Encode(toEncode, urlEscapeChar, urlSpace, urlForbidden(), lcHexChars());
}

Ref<String> WWWUrlCodec::UrlDecode(String* toDecode, Encoding* e)
{
    Ref<Bytes> bytes = WWW::get_plainEncoding()->GetBytes(toDecode);
    Ref<Bytes> decoded = Decode(bytes, urlEscapeChar, urlSpace);
    return managed::NullCheck(e)->GetString(decoded);
}

Ref<String> WWWUrlCodec::QPEncode(String* toEncode, Encoding* e)
{
    Ref<Bytes> bytes = managed::NullCheck(e)->GetBytes(toEncode);
    Ref<Bytes> encoded = Encode(bytes, qpEscapeChar, qpSpace, qpForbidden(), ucHexChars());
    return WWW::get_plainEncoding()->GetString(encoded);
}

bool WWWUrlCodec::SevenBitClean(String* s, Encoding* e)
{
    Ref<Bytes> bytes = managed::NullCheck(e)->GetBytes(s);
    return SevenBitClean(bytes);
}

bool WWWUrlCodec::SevenBitClean(Bytes* input)
{
    for (uint8_t b : *managed::NullCheck(input))
        if (b < 32 || b > 126)
            return false;
    return true;
}

Ref<CodecBytes> WWWUrlCodec::Encode(Bytes* input, uint8_t escapeChar, uint8_t space, Bytes* forbidden, Bytes* hexChars)
{
    managed::NullCheck(input);
    managed::NullCheck(forbidden);
    managed::NullCheck(hexChars);
    // The set is read once: per byte the same answer as ByteArrayContains.
    bool escaped[256] = {};
    for (int32_t b = 0; b < 256; ++b)
        escaped[b] = b < 32 || b > 126;
    for (uint8_t b : *forbidden)
        escaped[b] = true;
    escaped[32] = false;
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(input->get_Length()) * 2);
    for (uint8_t b : *input)
    {
        if (b == 32)
            out.push_back(space);
        else if (!escaped[b])
            out.push_back(b);
        else
        {
            out.push_back(escapeChar);
            out.push_back((*hexChars)[b >> 4]);
            out.push_back((*hexChars)[b & 15]);
        }
    }
    return CodecToArray(out);
}

Ref<CodecBytes> WWWUrlCodec::Decode(Bytes* input, uint8_t escapeChar, uint8_t space)
{
    managed::NullCheck(input);
    const int32_t length = input->get_Length();
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i)
    {
        const uint8_t b = (*input)[i];
        if (b == space)
            out.push_back(32);
        else if (b == escapeChar && i + 2 < length)
        {
            out.push_back(Hex2Byte(input, i + 1));
            i += 2;
        }
        else
            out.push_back(b);
    }
    return CodecToArray(out);
}

uint8_t WWWUrlCodec::Hex2Byte(Bytes* b, int32_t offset)
{
    const int32_t high = CodecHexValue((*managed::NullCheck(b))[offset]);
    const int32_t low = CodecHexValue((*b)[offset + 1]);
    if (high < 0 || low < 0)
        return '?';
    return static_cast<uint8_t>(high * 16 + low);
}

Ref<CodecBytes> WWWUrlCodec::Byte2Hex(uint8_t b, Bytes* hexChars)
{
    Ref<Bytes> hex = Bytes::New(2);
    (*hex)[0] = (*managed::NullCheck(hexChars))[b >> 4];
    (*hex)[1] = (*hexChars)[b & 15];
    return hex;
}

bool WWWUrlCodec::ByteArrayContains(Bytes* array, uint8_t b)
{
    for (uint8_t item : *managed::NullCheck(array))
        if (item == b)
            return true;
    return false;
}
} // namespace OrvelEngine
