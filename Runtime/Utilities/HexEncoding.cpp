#include "Runtime/Utilities/HexEncoding.h"

#include <uuid/uuid.h>

namespace
{
const char kHexDigits[] = "0123456789abcdef";

uint8_t HexDigitValue(char c)
{
    const unsigned value = static_cast<unsigned char>(c);
    return static_cast<uint8_t>((value <= '9' ? value - '0' : (value | 0x20) - 'a' + 10) & 0xF);
}
} // namespace

std::string HexEncode(const void* bytes, size_t count)
{
    const uint8_t* data = static_cast<const uint8_t*>(bytes);
    std::string text(count * 2, '0');
    for (size_t i = 0; i < count; ++i)
    {
        text[2 * i] = kHexDigits[data[i] >> 4];
        text[2 * i + 1] = kHexDigits[data[i] & 0xF];
    }
    return text;
}

void HexDecode(const char* text, size_t count, void* bytes)
{
    uint8_t* out = static_cast<uint8_t*>(bytes);
    size_t i = 0;
    for (; i < count && text[2 * i] != '\0' && text[2 * i + 1] != '\0'; ++i)
        out[i] = static_cast<uint8_t>(HexDigitValue(text[2 * i]) << 4 | HexDigitValue(text[2 * i + 1]));
    for (; i < count; ++i)
        out[i] = 0;
}

void GenerateUUID(uint8_t bytes[16])
{
    uuid_generate(bytes);
}

std::string UUIDToHexString(const uint32_t words[4])
{
    std::string text(32, '0');
    for (int word = 0; word < 4; ++word)
        for (int nibble = 0; nibble < 8; ++nibble)
            text[word * 8 + nibble] = kHexDigits[(words[word] >> (nibble * 4)) & 0xF];
    return text;
}
