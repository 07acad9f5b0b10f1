#pragma once
// OrvelEngine.WWWUrlCodec: the byte-level escaping that post forms and WWW's URL escaping share:
// URL escaping with '%' and '+', and the "Q" encoding of encoded words for non-ASCII names in
// multipart part headers. Decoding accepts both letter cases of hexadecimal digits.
#include <cstdint>

#include "Platform/Bcl/Text/Encoding.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
class WWWUrlCodec : public System::Object
{
    ORVEL_CLASS(WWWUrlCodec)
public:
    using Bytes = managed::Array<uint8_t>;

    static constexpr uint8_t urlEscapeChar = '%';
    static constexpr uint8_t urlSpace = '+';
    static constexpr uint8_t qpEscapeChar = '=';
    static constexpr uint8_t qpSpace = '_';
    // The tables, made once for the process: upper-case digits (the Q encoding), lower-case digits
    // (URLs), and the bytes each escaping always escapes.
    static Bytes* ucHexChars();
    static Bytes* lcHexChars();
    static Bytes* urlForbidden();
    static Bytes* qpForbidden();

    static managed::Ref<System::String> UrlEncode(System::String* toEncode, System::Text::Encoding* e);
    ORVEL_EXPOSE_AS(UrlEncode, managed::Ref<System::String> (*)(System::String*, System::Text::Encoding*));
    static managed::Ref<Bytes> UrlEncode(Bytes* toEncode);
    ORVEL_EXPOSE_AS(UrlEncode, managed::Ref<Bytes> (*)(Bytes*));
    static managed::Ref<System::String> UrlDecode(System::String* toDecode, System::Text::Encoding* e);
    ORVEL_EXPOSE(UrlDecode);
    static managed::Ref<System::String> QPEncode(System::String* toEncode, System::Text::Encoding* e);
    ORVEL_EXPOSE(QPEncode);
    static bool SevenBitClean(System::String* s, System::Text::Encoding* e);
    ORVEL_EXPOSE_AS(SevenBitClean, bool (*)(System::String*, System::Text::Encoding*));
    static bool SevenBitClean(Bytes* input);
    ORVEL_EXPOSE_AS(SevenBitClean, bool (*)(Bytes*));

    static managed::Ref<Bytes> Encode(Bytes* input, uint8_t escapeChar, uint8_t space, Bytes* forbidden, Bytes* hexChars);
    ORVEL_EXPOSE(Encode);
    static managed::Ref<Bytes> Decode(Bytes* input, uint8_t escapeChar, uint8_t space);
    ORVEL_EXPOSE(Decode);
    // '?' when either byte is not a hexadecimal digit.
    static uint8_t Hex2Byte(Bytes* b, int32_t offset);
    ORVEL_EXPOSE(Hex2Byte);
    static managed::Ref<Bytes> Byte2Hex(uint8_t b, Bytes* hexChars);
    ORVEL_EXPOSE(Byte2Hex);
    static bool ByteArrayContains(Bytes* array, uint8_t b);
    ORVEL_EXPOSE(ByteArrayContains);
};
} // namespace OrvelEngine
