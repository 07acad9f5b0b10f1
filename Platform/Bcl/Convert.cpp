// Base64 encoding and decoding with the class library's rules.
#include "Platform/Bcl/Convert.h"

#include <cstring>

#include "Platform/Managed/Exception.h"

namespace System
{
ORVEL_DEFINE_CLASS(Convert, Object, "mscorlib.dll", "System", "Convert")
{
    c.Abstract().Sealed();
}

managed::Ref<String> Convert::ToBase64String(managed::Array<uint8_t>* bytes)
{
    if (bytes == nullptr)
        managed::RaiseArgumentNull("inArray");
    return ToBase64String(bytes, 0, bytes->get_Length());
}

managed::Ref<String> Convert::ToBase64String(managed::Array<uint8_t>* bytes, int32_t offset, int32_t length)
{
    if (bytes == nullptr)
        managed::RaiseArgumentNull("inArray");
    if (offset < 0)
        managed::RaiseArgumentOutOfRange("offset");
    if (length < 0)
        managed::RaiseArgumentOutOfRange("length");
    if (int64_t(offset) + length > bytes->get_Length())
        managed::RaiseArgumentOutOfRange("offset");
    std::string text;
    bcl::EncodeBase64(bytes->Data() + offset, static_cast<size_t>(length), text);
    return String::New(text);
}

managed::Ref<managed::Array<uint8_t>> Convert::FromBase64String(String* text)
{
    if (text == nullptr)
        managed::RaiseArgumentNull("s");
    std::string ascii;
    ascii.reserve(static_cast<size_t>(text->get_Length()));
    for (char16_t c : text->View())
        ascii.push_back(c < 0x80 ? static_cast<char>(c) : '\x80');  // anything else is not Base64
    std::string bytes;
    if (!bcl::DecodeBase64(ascii, bytes))
        managed::RaiseWithMessage(FormatException::Class(), "%s",
                                  "The input is not a valid Base-64 string as it contains a non-base 64 character, "
                                  "more than two padding characters, or an illegal character among the padding "
                                  "characters.");
    auto array = managed::Array<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(array->Data(), bytes.data(), bytes.size());
    return array;
}
} // namespace System

namespace bcl
{
namespace
{
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct DecodeTable
{
    int8_t values[256];
    constexpr DecodeTable() : values()
    {
        for (int i = 0; i < 256; ++i)
            values[i] = -1;
        for (int i = 0; i < 64; ++i)
            values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
};
constexpr DecodeTable kDecode;

bool IsBase64Space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

void EncodeBase64(const uint8_t* bytes, size_t count, std::string& out)
{
    size_t start = out.size();
    out.resize(start + (count + 2) / 3 * 4);
    char* o = out.data() + start;
    size_t i = 0;
    for (; i + 3 <= count; i += 3)
    {
        uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = kAlphabet[v & 63];
    }
    if (count - i == 1)
    {
        uint32_t v = uint32_t(bytes[i]) << 16;
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = '=';
        *o++ = '=';
    }
    else if (count - i == 2)
    {
        uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8;
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = '=';
    }
}

bool DecodeBase64(std::string_view text, std::string& out)
{
    // Written through a pointer into storage sized for the most the text can hold, then cut to what was written.
    out.resize(text.size() / 4 * 3 + 3);
    char* o = out.data();
    uint32_t group = 0;
    int inGroup = 0;
    int padding = 0;
    bool valid = true;
    const size_t length = text.size();
    for (size_t i = 0; i < length; ++i)
    {
        // Whole groups of four alphabet characters, the common case, in one step.
        while (inGroup == 0 && padding == 0 && i + 4 <= length)
        {
            const int8_t a = kDecode.values[static_cast<unsigned char>(text[i])];
            const int8_t b = kDecode.values[static_cast<unsigned char>(text[i + 1])];
            const int8_t c2 = kDecode.values[static_cast<unsigned char>(text[i + 2])];
            const int8_t d = kDecode.values[static_cast<unsigned char>(text[i + 3])];
            if ((a | b | c2 | d) < 0)
                break;
            const uint32_t whole = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c2) << 6 | uint32_t(d);
            *o++ = static_cast<char>(whole >> 16);
            *o++ = static_cast<char>(whole >> 8);
            *o++ = static_cast<char>(whole);
            i += 4;
        }
        if (i >= length)
            break;
        const char c = text[i];
        if (IsBase64Space(c))
            continue;
        if (c == '=')
        {
            // Padding only fills the last group: at most two, after at least two characters.
            if (inGroup < 2 || ++padding > 2)
            {
                valid = false;
                break;
            }
            group <<= 6;
            if (++inGroup == 4)
            {
                *o++ = static_cast<char>(group >> 16);
                if (padding == 1)
                    *o++ = static_cast<char>(group >> 8);
                group = 0;
                inGroup = 0;
            }
            continue;
        }
        const int8_t value = kDecode.values[static_cast<unsigned char>(c)];
        if (padding > 0 || value < 0)
        {
            valid = false; // data after padding, or not of the alphabet
            break;
        }
        group = group << 6 | static_cast<uint32_t>(value);
        if (++inGroup == 4)
        {
            *o++ = static_cast<char>(group >> 16);
            *o++ = static_cast<char>(group >> 8);
            *o++ = static_cast<char>(group);
            group = 0;
            inGroup = 0;
        }
    }
    out.resize(size_t(o - out.data()));
    // A padded group must be the very last; no partial group may remain.
    return valid && inGroup == 0;
}
} // namespace bcl
