#pragma once
// Conversion between UTF-8 and UTF-16 text.
#include <cstddef>
#include <cstdint>
#include <string>

enum ConversionResult
{
    kConversionOK = 0,
    kSourceExhausted = 1, // the input ends inside a character; the characters before it are converted
    kTargetExhausted = 2, // the output is full; conversion stopped before the character that did not fit
    kSourceIllegal = 3,   // ill-formed input
};

// Well-formed UTF-8 only: no overlong forms, no encoded surrogates, nothing above U+10FFFF. A sequence cut off
// by the end of the input whose present bytes are valid gives kSourceExhausted; written counts 16-bit units.
ConversionResult ConvertUtf8ToUtf16(const char* source, size_t length, uint16_t* target, size_t capacity,
                                    size_t* written);
// A surrogate that is not part of a high-low pair is encoded on its own (3 bytes); written counts bytes.
ConversionResult ConvertUtf16ToUtf8(const uint16_t* source, size_t count, char* target, size_t capacity,
                                    size_t* written);

// out holds at least length units. True with the units written; false and 0 when the input is ill-formed.
bool Utf8ToUtf16Buffer(const char* utf8, size_t length, uint16_t* out, size_t* outCount);
// out holds at least 4 bytes per unit. True with the bytes written.
bool Utf16ToUtf8Buffer(const uint16_t* utf16, size_t count, char* out, size_t* outBytes);

// Fills a growable array of 16-bit units (with resize and data) with the UTF-16 form of the text.
template <class Array>
bool Utf8ToUtf16String(const std::string& text, Array& out)
{
    static_assert(sizeof(*out.data()) == sizeof(uint16_t), "an array of 16-bit units");
    out.resize(text.size());
    size_t count = 0;
    const bool converted = Utf8ToUtf16Buffer(text.data(), text.size(), out.data(), &count);
    out.resize(count);
    return converted;
}
