#pragma once
// System.Text.ASCIIEncoding: 7-bit text. As in the class library, encoding writes "?" for every
// character above 0x7F and decoding gives "?" for every byte above 0x7F.
#include "Platform/Bcl/Text/Encoding.h"

namespace System::Text
{
class ASCIIEncoding : public Encoding
{
    ORVEL_CLASS(ASCIIEncoding)
public:
    managed::Ref<managed::Array<uint8_t>> GetBytes_Impl(System::String* text);
    ORVEL_EXPOSE_OVERRIDE(GetBytes);
    managed::Ref<System::String> GetString_Impl(managed::Array<uint8_t>* bytes, int32_t index, int32_t count);
    ORVEL_EXPOSE_OVERRIDE(GetString);
};
} // namespace System::Text
