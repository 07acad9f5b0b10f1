#include "Game/Net/TextHash.h"

#include "Platform/Bcl/Text/Encoding.h"
#include "Platform/Managed/Exception.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(TextHash, System::Object, "Assembly-CSharp.dll", "", "TextHash")
{
}

Ref<System::String> TextHash::ToHexDigest(System::String* text)
{
    if (text == nullptr)
        managed::RaiseArgumentNull("s");
    if (algorithm == nullptr)
        algorithm = System::Security::Cryptography::MD5::Create();
    Ref<managed::Array<uint8_t>> bytes = System::Text::Encoding::get_UTF8()->GetBytes(text);
    Ref<managed::Array<uint8_t>> digest = algorithm->ComputeHash(bytes);
    static constexpr char kTextHashDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(32);
    for (int32_t i = 0; i < digest->get_Length(); ++i)
    {
        const uint8_t byte = (*digest)[i];
        hex += kTextHashDigits[byte >> 4];
        hex += kTextHashDigits[byte & 15];
    }
    return System::String::New(hex);
}
