#pragma once
// System.Convert: the number conversions of any value (ToByte, ToInt32) and Base64 texts.
// Number conversions take every integer width, floating values (rounded to the nearest, ties
// to even), truth values and numeric texts; null gives 0. A value out of range raises
// OverflowException, a malformed text FormatException, any other kind InvalidCastException.
// Base64 texts follow the class library's rules: the standard alphabet, "="
// padding, no line breaks when writing; when reading, white space (space, tab, CR, LF) is
// skipped and the rest must be whole groups of four characters with at most two "=" at the end.
// The byte-string forms serve native-speed callers (the game's frame codec).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

namespace System
{
class Convert : public Object
{
    ORVEL_CLASS(Convert)
public:
    static managed::Ref<String> ToBase64String(managed::Array<uint8_t>* bytes);
    ORVEL_EXPOSE_AS(ToBase64String, managed::Ref<String> (*)(managed::Array<uint8_t>*));
    static managed::Ref<String> ToBase64String(managed::Array<uint8_t>* bytes, int32_t offset, int32_t length);
    // FormatException for a text that breaks the rules above.
    static managed::Ref<managed::Array<uint8_t>> FromBase64String(String* text);
    ORVEL_EXPOSE(FromBase64String);

    static uint8_t ToByte(Object* value);
    static int32_t ToInt32(Object* value);
};
} // namespace System

namespace bcl
{
// Appends the Base64 text of the bytes.
void EncodeBase64(const uint8_t* bytes, size_t count, std::string& out);
// Replaces out with the decoded bytes; false (out unspecified) when the text breaks the rules.
bool DecodeBase64(std::string_view text, std::string& out);
} // namespace bcl
