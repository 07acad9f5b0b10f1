#pragma once
// System.Security.Cryptography: AES (128-bit block, ECB or CBC, PKCS#7 or no padding) and MD5,
// over OpenSSL. The byte-string forms serve native-speed callers (the game's frame codec).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Exception.h"

namespace System::Security::Cryptography
{
ORVEL_DECLARE_EXCEPTION(CryptographicException, SystemException)

enum class CipherMode : int32_t
{
    CBC = 1,
    ECB = 2,
};
ORVEL_DECLARE_ENUM(CipherMode);

enum class PaddingMode : int32_t
{
    None = 1,
    PKCS7 = 2,
};
ORVEL_DECLARE_ENUM(PaddingMode);

// One direction of a keyed cipher, made by Aes.CreateEncryptor or Aes.CreateDecryptor.
class CryptoTransform : public System::Object
{
    ORVEL_CLASS(CryptoTransform)
public:
    std::string m_Key;  // raw key bytes, never shown
    std::string m_IV;
    int32_t m_Mode;
    int32_t m_Padding;
    bool m_Encrypt;

    // The whole transform of the given bytes; CryptographicException for a wrong length or
    // padding.
    managed::Ref<managed::Array<uint8_t>> TransformFinalBlock(managed::Array<uint8_t>* input, int32_t offset,
                                                              int32_t count);
};

class Aes : public System::Object
{
    ORVEL_CLASS(Aes)
public:
    managed::Ref<managed::Array<uint8_t>> m_Key;
    managed::Ref<managed::Array<uint8_t>> m_IV;
    int32_t m_Mode;
    int32_t m_Padding;

    void Ctor();
    static managed::Ref<Aes> Create();
    managed::Ref<managed::Array<uint8_t>> get_Key();
    void set_Key(managed::Array<uint8_t>* key);  // 16, 24 or 32 bytes
    managed::Ref<managed::Array<uint8_t>> get_IV();
    void set_IV(managed::Array<uint8_t>* iv);  // 16 bytes
    CipherMode get_Mode() { return static_cast<CipherMode>(m_Mode); }
    void set_Mode(CipherMode mode);
    PaddingMode get_Padding() { return static_cast<PaddingMode>(m_Padding); }
    void set_Padding(PaddingMode padding);
    // A fresh random key of 32 bytes, a fresh random IV.
    void GenerateKey();
    void GenerateIV();
    managed::Ref<CryptoTransform> CreateEncryptor();
    managed::Ref<CryptoTransform> CreateDecryptor();
};

class MD5 : public System::Object
{
    ORVEL_CLASS(MD5)
public:
    static managed::Ref<MD5> Create();
    managed::Ref<managed::Array<uint8_t>> ComputeHash(managed::Array<uint8_t>* bytes);
};
} // namespace System::Security::Cryptography

namespace bcl
{
// AES in ECB mode with PKCS#7 padding; the key must be 16, 24 or 32 bytes. Replace out; false
// on a bad key, a ciphertext that is not whole blocks, or bad padding.
bool AesEcbEncrypt(std::string_view key, const uint8_t* plain, size_t count, std::string& out);
bool AesEcbDecrypt(std::string_view key, const uint8_t* cipher, size_t count, std::string& out);
// The 16-byte MD5 digest of the bytes.
void Md5(const uint8_t* bytes, size_t count, uint8_t digest[16]);
} // namespace bcl
