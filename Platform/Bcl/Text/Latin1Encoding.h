#pragma once
// ISO-8859-1: each character below 0x100 is one byte of the same value. As in the class library,
// encoding writes "?" for every character above 0xFF and decoding maps every byte to its character.
#include "Platform/Bcl/Text/Encoding.h"

namespace System::Text
{
class Latin1Encoding : public Encoding
{
    ORVEL_CLASS(Latin1Encoding)
public:
    managed::Ref<managed::Array<uint8_t>> GetBytes_Impl(System::String* text);
    ORVEL_EXPOSE_OVERRIDE(GetBytes);
    managed::Ref<System::String> GetString_Impl(managed::Array<uint8_t>* bytes, int32_t index, int32_t count);
    ORVEL_EXPOSE_OVERRIDE(GetString);
};
} // namespace System::Text
