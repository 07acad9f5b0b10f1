// AES and MD5 over OpenSSL's EVP interface.
#include "Platform/Bcl/Security/Cryptography.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <memory>

#include "Platform/Managed/String.h"

namespace System::Security::Cryptography
{
ORVEL_DEFINE_EXCEPTION(CryptographicException, SystemException, "System.Security.Cryptography",
                       "Error occurred during a cryptographic operation.", 0x80004005)
ORVEL_DEFINE_ENUM(CipherMode, "mscorlib.dll", "System.Security.Cryptography", "CipherMode");
ORVEL_DEFINE_ENUM(PaddingMode, "mscorlib.dll", "System.Security.Cryptography", "PaddingMode");

ORVEL_DEFINE_CLASS(CryptoTransform, Object, "mscorlib.dll", "System.Security.Cryptography", "CryptoTransform")
{
    c.Sealed();
}

ORVEL_DEFINE_CLASS(Aes, Object, "mscorlib.dll", "System.Security.Cryptography", "Aes") {}

ORVEL_DEFINE_CLASS(MD5, Object, "mscorlib.dll", "System.Security.Cryptography", "MD5") {}

namespace
{
[[noreturn]] void RaiseCrypto(const char* message)
{
    managed::RaiseWithMessage(CryptographicException::Class(), "%s", message);
}

std::string BytesOf(managed::Array<uint8_t>* array)
{
    return std::string(reinterpret_cast<const char*>(array->Data()), static_cast<size_t>(array->get_Length()));
}

managed::Ref<managed::Array<uint8_t>> ArrayOf(const std::string& bytes)
{
    auto array = managed::Array<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(array->Data(), bytes.data(), bytes.size());
    return array;
}

managed::Ref<managed::Array<uint8_t>> CopyOf(managed::Array<uint8_t>* array)
{
    return array == nullptr ? nullptr : ArrayOf(BytesOf(array));
}

// The provider's implementation of each cipher, fetched once: a built-in description is fetched again at every
// set-up, which costs more than decrypting a small frame. Kept for the whole run.
const EVP_CIPHER* CipherFor(size_t keySize, bool ecb)
{
    // A provider without the cipher leaves the built-in description, fetched at each set-up as before.
    const auto fetch = [](const char* name, const EVP_CIPHER* builtIn) -> const EVP_CIPHER* {
        const EVP_CIPHER* fetched = EVP_CIPHER_fetch(nullptr, name, nullptr);
        return fetched != nullptr ? fetched : builtIn;
    };
    static const EVP_CIPHER* const kFetched[2][3] = {
        {fetch("AES-128-CBC", EVP_aes_128_cbc()), fetch("AES-192-CBC", EVP_aes_192_cbc()),
         fetch("AES-256-CBC", EVP_aes_256_cbc())},
        {fetch("AES-128-ECB", EVP_aes_128_ecb()), fetch("AES-192-ECB", EVP_aes_192_ecb()),
         fetch("AES-256-ECB", EVP_aes_256_ecb())}};
    const int mode = ecb ? 1 : 0;
    switch (keySize)
    {
    case 16: return kFetched[mode][0];
    case 24: return kFetched[mode][1];
    case 32: return kFetched[mode][2];
    default: return nullptr;
    }
}

// One context per thread, reused: setting a context up costs more than a small frame's blocks. It remembers the
// cipher, direction and key it was last keyed with, so a run with the same ones keeps its key schedule.
struct ThreadCipher
{
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    const EVP_CIPHER* cipher = nullptr;
    bool encrypt = false;
    size_t keySize = 0;
    unsigned char key[32] = {};
    ~ThreadCipher()
    {
        OPENSSL_cleanse(key, sizeof key);
        EVP_CIPHER_CTX_free(context);
    }
    bool KeyedWith(const EVP_CIPHER* wanted, std::string_view wantedKey, bool wantedEncrypt) const
    {
        return cipher == wanted && encrypt == wantedEncrypt && keySize == wantedKey.size() &&
               std::memcmp(key, wantedKey.data(), keySize) == 0;
    }
};

ThreadCipher& ThreadContext()
{
    thread_local ThreadCipher holder;
    return holder;
}

bool RunCipher(std::string_view key, std::string_view iv, bool ecb, bool pad, bool encrypt, const uint8_t* input,
               size_t count, std::string& out)
{
    const EVP_CIPHER* cipher = CipherFor(key.size(), ecb);
    ThreadCipher& thread = ThreadContext();
    EVP_CIPHER_CTX* context = thread.context;
    if (cipher == nullptr || context == nullptr || (!ecb && iv.size() != 16))
        return false;
    if (count > size_t(INT32_MAX) - 32)
        return false;
    if (!encrypt && count % 16 != 0)
        return false;
    const unsigned char* ivBytes = ecb ? nullptr : reinterpret_cast<const unsigned char*>(iv.data());
    if (thread.KeyedWith(cipher, key, encrypt))
    {
        // Restarts the context (its partial block and IV) under the key schedule it holds.
        if (EVP_CipherInit_ex(context, nullptr, nullptr, nullptr, ivBytes, encrypt ? 1 : 0) != 1)
            return false;
    }
    else
    {
        thread.cipher = nullptr;
        if (EVP_CipherInit_ex(context, cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()), ivBytes,
                              encrypt ? 1 : 0) != 1)
            return false;
        thread.cipher = cipher;
        thread.encrypt = encrypt;
        thread.keySize = key.size();
        std::memcpy(thread.key, key.data(), key.size());
    }
    EVP_CIPHER_CTX_set_padding(context, pad ? 1 : 0);
    out.resize(count + 16);
    int written = 0;
    int final = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (count > 0 && EVP_CipherUpdate(context, o, &written, input, static_cast<int>(count)) != 1)
        return false;
    if (EVP_CipherFinal_ex(context, o + written, &final) != 1)
        return false;
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(final));
    return true;
}
} // namespace

managed::Ref<managed::Array<uint8_t>> CryptoTransform::TransformFinalBlock(managed::Array<uint8_t>* input,
                                                                           int32_t offset, int32_t count)
{
    if (input == nullptr)
        managed::RaiseArgumentNull("inputBuffer");
    if (offset < 0 || count < 0 || int64_t(offset) + count > input->get_Length())
        managed::RaiseArgumentOutOfRange("inputCount");
    const bool pad = m_Padding == static_cast<int32_t>(PaddingMode::PKCS7);
    if (!pad && count % 16 != 0)
        RaiseCrypto("The input data is not a complete block.");
    std::string out;
    if (!RunCipher(m_Key, m_IV, m_Mode == static_cast<int32_t>(CipherMode::ECB), pad, m_Encrypt,
                   input->Data() + offset, static_cast<size_t>(count), out))
        RaiseCrypto(m_Encrypt ? "The data could not be encrypted." : "Padding is invalid and cannot be removed.");
    return ArrayOf(out);
}

void Aes::Ctor()
{
    m_Mode = static_cast<int32_t>(CipherMode::CBC);
    m_Padding = static_cast<int32_t>(PaddingMode::PKCS7);
    m_IV = managed::Array<uint8_t>::New(16);
}

managed::Ref<Aes> Aes::Create()
{
    return managed::New<Aes>();
}

managed::Ref<managed::Array<uint8_t>> Aes::get_Key()
{
    if (m_Key == nullptr)
        RaiseCrypto("The key has not been set.");
    return CopyOf(m_Key);
}

void Aes::set_Key(managed::Array<uint8_t>* key)
{
    if (key == nullptr)
        managed::RaiseArgumentNull("value");
    if (CipherFor(static_cast<size_t>(key->get_Length()), true) == nullptr)
        RaiseCrypto("Specified key is not a valid size for this algorithm.");
    m_Key = CopyOf(key);
}

managed::Ref<managed::Array<uint8_t>> Aes::get_IV()
{
    return CopyOf(m_IV);
}

void Aes::set_IV(managed::Array<uint8_t>* iv)
{
    if (iv == nullptr)
        managed::RaiseArgumentNull("value");
    if (iv->get_Length() != 16)
        RaiseCrypto("Specified initialization vector (IV) does not match the block size for this algorithm.");
    m_IV = CopyOf(iv);
}

void Aes::set_Mode(CipherMode mode)
{
    if (mode != CipherMode::CBC && mode != CipherMode::ECB)
        RaiseCrypto("Specified cipher mode is not valid for this algorithm.");
    m_Mode = static_cast<int32_t>(mode);
}

void Aes::set_Padding(PaddingMode padding)
{
    if (padding != PaddingMode::None && padding != PaddingMode::PKCS7)
        RaiseCrypto("Specified padding mode is not valid for this algorithm.");
    m_Padding = static_cast<int32_t>(padding);
}

namespace
{
managed::Ref<managed::Array<uint8_t>> RandomBytes(int32_t count)
{
    auto bytes = managed::Array<uint8_t>::New(count);
    if (RAND_bytes(bytes->Data(), count) != 1)
        RaiseCrypto("No random bytes are available.");
    return bytes;
}
} // namespace

void Aes::GenerateKey()
{
    m_Key = RandomBytes(32);
}

void Aes::GenerateIV()
{
    m_IV = RandomBytes(16);
}

managed::Ref<CryptoTransform> Aes::CreateEncryptor()
{
    if (m_Key == nullptr)
        RaiseCrypto("The key has not been set.");
    auto transform = managed::New<CryptoTransform>();
    transform->m_Key = BytesOf(m_Key);
    transform->m_IV = BytesOf(m_IV);
    transform->m_Mode = m_Mode;
    transform->m_Padding = m_Padding;
    transform->m_Encrypt = true;
    return transform;
}

managed::Ref<CryptoTransform> Aes::CreateDecryptor()
{
    managed::Ref<CryptoTransform> transform = CreateEncryptor();
    transform->m_Encrypt = false;
    return transform;
}

managed::Ref<MD5> MD5::Create()
{
    return managed::New<MD5>();
}

managed::Ref<managed::Array<uint8_t>> MD5::ComputeHash(managed::Array<uint8_t>* bytes)
{
    if (bytes == nullptr)
        managed::RaiseArgumentNull("buffer");
    auto digest = managed::Array<uint8_t>::New(16);
    bcl::Md5(bytes->Data(), static_cast<size_t>(bytes->get_Length()), digest->Data());
    return digest;
}
} // namespace System::Security::Cryptography

namespace bcl
{
bool AesEcbEncrypt(std::string_view key, const uint8_t* plain, size_t count, std::string& out)
{
    return System::Security::Cryptography::RunCipher(key, {}, true, true, true, plain, count, out);
}

bool AesEcbDecrypt(std::string_view key, const uint8_t* cipher, size_t count, std::string& out)
{
    return System::Security::Cryptography::RunCipher(key, {}, true, true, false, cipher, count, out);
}

void Md5(const uint8_t* bytes, size_t count, uint8_t digest[16])
{
    unsigned int size = 16;
    EVP_Digest(bytes, count, digest, &size, EVP_md5(), nullptr);
}
} // namespace bcl
