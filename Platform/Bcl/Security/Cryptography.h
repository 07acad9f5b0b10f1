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
    ORVEL_DECLARE_FIELD_WITH(m_Mode, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Padding, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Encrypt, (.Private()), bool);

    // The whole transform of the given bytes; CryptographicException for a wrong length or
    // padding.
    managed::Ref<managed::Array<uint8_t>> TransformFinalBlock(managed::Array<uint8_t>* input, int32_t offset,
                                                              int32_t count);
    ORVEL_EXPOSE(TransformFinalBlock);
};

class Aes : public System::Object
{
    ORVEL_CLASS(Aes)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Key, (.Private()), managed::Ref<managed::Array<uint8_t>>);
    ORVEL_DECLARE_FIELD_WITH(m_IV, (.Private()), managed::Ref<managed::Array<uint8_t>>);
    ORVEL_DECLARE_FIELD_WITH(m_Mode, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Padding, (.Private()), int32_t);

    void Ctor();
    static managed::Ref<Aes> Create();
    ORVEL_EXPOSE(Create);
    managed::Ref<managed::Array<uint8_t>> get_Key();
    ORVEL_EXPOSE(get_Key);
    void set_Key(managed::Array<uint8_t>* key);  // 16, 24 or 32 bytes
    ORVEL_EXPOSE(set_Key);
    managed::Ref<managed::Array<uint8_t>> get_IV();
    ORVEL_EXPOSE(get_IV);
    void set_IV(managed::Array<uint8_t>* iv);  // 16 bytes
    ORVEL_EXPOSE(set_IV);
    CipherMode get_Mode() { return static_cast<CipherMode>(m_Mode); }
    ORVEL_EXPOSE(get_Mode);
    void set_Mode(CipherMode mode);
    ORVEL_EXPOSE(set_Mode);
    PaddingMode get_Padding() { return static_cast<PaddingMode>(m_Padding); }
    ORVEL_EXPOSE(get_Padding);
    void set_Padding(PaddingMode padding);
    ORVEL_EXPOSE(set_Padding);
    // A fresh random key of 32 bytes, a fresh random IV.
    void GenerateKey();
    ORVEL_EXPOSE(GenerateKey);
    void GenerateIV();
    ORVEL_EXPOSE(GenerateIV);
    managed::Ref<CryptoTransform> CreateEncryptor();
    ORVEL_EXPOSE(CreateEncryptor);
    managed::Ref<CryptoTransform> CreateDecryptor();
    ORVEL_EXPOSE(CreateDecryptor);
};

class MD5 : public System::Object
{
    ORVEL_CLASS(MD5)
public:
    static managed::Ref<MD5> Create();
    ORVEL_EXPOSE(Create);
    managed::Ref<managed::Array<uint8_t>> ComputeHash(managed::Array<uint8_t>* bytes);
    ORVEL_EXPOSE(ComputeHash);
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
