#include "Runtime/Platform/ComputeMD5.h"

#include <openssl/evp.h>

#include <cstring>

bool ComputeMD5(const uint8_t* bytes, uint32_t length, uint8_t output[16])
{
    static const uint8_t kNoBytes = 0;
    unsigned size = 0;
    if (EVP_Digest(bytes != nullptr ? bytes : &kNoBytes, bytes != nullptr ? length : 0, output, &size, EVP_md5(),
                   nullptr) != 1 ||
        size != 16)
    {
        std::memset(output, 0, 16);
        return false;
    }
    return true;
}

std::string MD5HexDigest(const std::string& bytes)
{
    uint8_t digest[16];
    ComputeMD5(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), digest);
    static const char kDigits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (int i = 0; i < 16; i++)
    {
        text[2 * i] = kDigits[digest[i] >> 4];
        text[2 * i + 1] = kDigits[digest[i] & 15];
    }
    return text;
}
