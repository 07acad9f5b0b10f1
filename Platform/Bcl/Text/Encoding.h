#pragma once
// System.Text.Encoding with its UTF-8 and UTF-16 (little-endian) forms. As in the class
// library, encoding replaces an unpaired surrogate with U+FFFD and decoding replaces each
// malformed byte with U+FFFD; offsets and counts are checked against the array.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

namespace System::Text
{
class Encoding : public System::Object
{
    ORVEL_CLASS(Encoding)
public:
    static Encoding* get_UTF8();
    ORVEL_EXPOSE(get_UTF8);
    static Encoding* get_Unicode();
    ORVEL_EXPOSE(get_Unicode);
    static Encoding* get_ASCII();  // Text/ASCIIEncoding.cpp
    static Encoding* get_Latin1();  // Text/Latin1Encoding.cpp
    // By name or alias, letter case ignored and '-' and '_' alike; ArgumentException for a name
    // no encoding has (Text/EncodingLookup.cpp).
    static managed::Ref<Encoding> GetEncoding(System::String* name);
    // The encoding's registered name ("utf-8", "iso-8859-1"...), as a charset parameter names it.
    managed::Ref<System::String> get_WebName();

    managed::Ref<managed::Array<uint8_t>> GetBytes(System::String* text) { return ORVEL_VIRTUAL_CALL(GetBytes, text); }
    managed::Ref<System::String> GetString(managed::Array<uint8_t>* bytes);
    managed::Ref<System::String> GetString(managed::Array<uint8_t>* bytes, int32_t index, int32_t count)
    {
        return ORVEL_VIRTUAL_CALL(GetString, bytes, index, count);
    }
    int32_t GetByteCount(System::String* text);

    managed::Ref<managed::Array<uint8_t>> GetBytes_Impl(System::String* text);
    ORVEL_EXPOSE_OVERRIDE(GetBytes);
    managed::Ref<System::String> GetString_Impl(managed::Array<uint8_t>* bytes, int32_t index, int32_t count);
    ORVEL_EXPOSE_OVERRIDE(GetString);
};

class UTF8Encoding : public Encoding
{
    ORVEL_CLASS(UTF8Encoding)
public:
    managed::Ref<managed::Array<uint8_t>> GetBytes_Impl(System::String* text);
    ORVEL_EXPOSE_OVERRIDE(GetBytes);
    managed::Ref<System::String> GetString_Impl(managed::Array<uint8_t>* bytes, int32_t index, int32_t count);
    ORVEL_EXPOSE_OVERRIDE(GetString);
};

class UnicodeEncoding : public Encoding
{
    ORVEL_CLASS(UnicodeEncoding)
public:
    managed::Ref<managed::Array<uint8_t>> GetBytes_Impl(System::String* text);
    ORVEL_EXPOSE_OVERRIDE(GetBytes);
    managed::Ref<System::String> GetString_Impl(managed::Array<uint8_t>* bytes, int32_t index, int32_t count);
    ORVEL_EXPOSE_OVERRIDE(GetString);
};
} // namespace System::Text
