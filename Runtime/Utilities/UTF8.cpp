#include "Runtime/Utilities/UTF8.h"

#include <cstring>

namespace
{
const uint64_t kHighBits = 0x8080808080808080ull;

// Widens runs of ASCII eight bytes at a time while both sides have room.
void CopyAsciiBlocks(const uint8_t*& source, const uint8_t* sourceEnd, uint16_t*& target, const uint16_t* targetEnd)
{
    while (sourceEnd - source >= 8 && targetEnd - target >= 8)
    {
        uint64_t block;
        memcpy(&block, source, sizeof(block));
        if (block & kHighBits)
            return;
        for (int i = 0; i < 8; ++i)
            target[i] = source[i];
        source += 8;
        target += 8;
    }
}
} // namespace

ConversionResult ConvertUtf8ToUtf16(const char* sourceText, size_t length, uint16_t* target, size_t capacity,
                                    size_t* written)
{
    const uint8_t* source = reinterpret_cast<const uint8_t*>(sourceText);
    const uint8_t* const sourceEnd = source + length;
    uint16_t* const targetStart = target;
    const uint16_t* const targetEnd = target + capacity;
    ConversionResult result = kConversionOK;

    while (source != sourceEnd)
    {
        uint8_t lead = *source;
        if (lead < 0x80)
        {
            CopyAsciiBlocks(source, sourceEnd, target, targetEnd);
            if (source == sourceEnd)
                break;
            lead = *source;
            if (lead < 0x80)
            {
                if (target == targetEnd)
                {
                    result = kTargetExhausted;
                    break;
                }
                *target++ = lead;
                ++source;
                continue;
            }
        }

        // Complete two- and three-byte characters take the short road; everything else the checked one below.
        const size_t available = static_cast<size_t>(sourceEnd - source);
        if (target != targetEnd)
        {
            if (lead >= 0xC2 && lead < 0xE0 && available >= 2 && (source[1] & 0xC0) == 0x80)
            {
                *target++ = static_cast<uint16_t>((lead & 0x1F) << 6 | (source[1] & 0x3F));
                source += 2;
                continue;
            }
            if (lead > 0xE0 && lead < 0xF0 && lead != 0xED && available >= 3 && (source[1] & 0xC0) == 0x80 &&
                (source[2] & 0xC0) == 0x80)
            {
                *target++ = static_cast<uint16_t>((lead & 0x0F) << 12 | (source[1] & 0x3F) << 6 | (source[2] & 0x3F));
                source += 3;
                continue;
            }
        }

        // The lead byte gives the length and the allowed range of the second byte.
        size_t sequenceLength;
        uint32_t codePoint;
        uint8_t secondLow = 0x80;
        uint8_t secondHigh = 0xBF;
        if (lead < 0xC2)
        {
            result = kSourceIllegal;
            break;
        }
        else if (lead < 0xE0)
        {
            sequenceLength = 2;
            codePoint = lead & 0x1F;
        }
        else if (lead < 0xF0)
        {
            sequenceLength = 3;
            codePoint = lead & 0x0F;
            secondLow = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
            secondHigh = lead == 0xED ? 0x9F : 0xBF; // no surrogates
        }
        else if (lead < 0xF5)
        {
            sequenceLength = 4;
            codePoint = lead & 0x07;
            secondLow = lead == 0xF0 ? 0x90 : 0x80;  // no overlong forms
            secondHigh = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
        }
        else
        {
            result = kSourceIllegal;
            break;
        }

        // Check the bytes that are there before deciding that the input was cut off, so an ill-formed tail is
        // reported as such.
        const size_t present = available < sequenceLength ? available : sequenceLength;
        bool wellFormed = true;
        for (size_t i = 1; i < present; ++i)
        {
            const uint8_t byte = source[i];
            if (byte < (i == 1 ? secondLow : 0x80) || byte > (i == 1 ? secondHigh : 0xBF))
            {
                wellFormed = false;
                break;
            }
            codePoint = codePoint << 6 | (byte & 0x3F);
        }
        if (!wellFormed)
        {
            result = kSourceIllegal;
            break;
        }
        if (present < sequenceLength)
        {
            result = kSourceExhausted;
            break;
        }

        const size_t units = codePoint >= 0x10000 ? 2 : 1;
        if (static_cast<size_t>(targetEnd - target) < units)
        {
            result = kTargetExhausted;
            break;
        }
        if (units == 2)
        {
            codePoint -= 0x10000;
            *target++ = static_cast<uint16_t>(0xD800 + (codePoint >> 10));
            *target++ = static_cast<uint16_t>(0xDC00 + (codePoint & 0x3FF));
        }
        else
            *target++ = static_cast<uint16_t>(codePoint);
        source += sequenceLength;
    }
    *written = static_cast<size_t>(target - targetStart);
    return result;
}

ConversionResult ConvertUtf16ToUtf8(const uint16_t* source, size_t count, char* targetText, size_t capacity,
                                    size_t* written)
{
    const uint16_t* const sourceEnd = source + count;
    uint8_t* target = reinterpret_cast<uint8_t*>(targetText);
    uint8_t* const targetStart = target;
    const uint8_t* const targetEnd = target + capacity;
    ConversionResult result = kConversionOK;

    while (source < sourceEnd)
    {
        uint32_t codePoint = *source;
        size_t used = 1;
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && sourceEnd - source >= 2 && source[1] >= 0xDC00 &&
            source[1] <= 0xDFFF)
        {
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (source[1] - 0xDC00u);
            used = 2;
        }
        const size_t bytes = codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
        if (static_cast<size_t>(targetEnd - target) < bytes)
        {
            result = kTargetExhausted;
            break;
        }
        switch (bytes)
        {
        case 1: *target++ = static_cast<uint8_t>(codePoint); break;
        case 2:
            *target++ = static_cast<uint8_t>(0xC0 | codePoint >> 6);
            *target++ = static_cast<uint8_t>(0x80 | (codePoint & 0x3F));
            break;
        case 3:
            *target++ = static_cast<uint8_t>(0xE0 | codePoint >> 12);
            *target++ = static_cast<uint8_t>(0x80 | (codePoint >> 6 & 0x3F));
            *target++ = static_cast<uint8_t>(0x80 | (codePoint & 0x3F));
            break;
        default:
            *target++ = static_cast<uint8_t>(0xF0 | codePoint >> 18);
            *target++ = static_cast<uint8_t>(0x80 | (codePoint >> 12 & 0x3F));
            *target++ = static_cast<uint8_t>(0x80 | (codePoint >> 6 & 0x3F));
            *target++ = static_cast<uint8_t>(0x80 | (codePoint & 0x3F));
            break;
        }
        source += used;
    }
    *written = static_cast<size_t>(target - targetStart);
    return result;
}

bool Utf8ToUtf16Buffer(const char* utf8, size_t length, uint16_t* out, size_t* outCount)
{
    // UTF-8 never takes fewer bytes than UTF-16 takes units, so the output cannot fill up.
    if (ConvertUtf8ToUtf16(utf8, length, out, length, outCount) == kSourceIllegal)
    {
        *outCount = 0;
        return false;
    }
    return true;
}

bool Utf16ToUtf8Buffer(const uint16_t* utf16, size_t count, char* out, size_t* outBytes)
{
    return ConvertUtf16ToUtf8(utf16, count, out, count * 4, outBytes) == kConversionOK;
}
