#pragma once
// SymmetricCipher<T>: texts to enciphered Base64 text and back with a block cipher of the class
// library (the game uses Aes). Every Init but the four-argument one fixes ECB and PKCS#7, so a
// key alone gives a deterministic cipher. The two transforms are built once per Init and shared
// by every call: concurrent calls on one instance must be serialised by the owner. Errors: before
// Init the wrapper's own error; a key the algorithm refuses the library's CryptographicException
// (the wrapper keeps its previous state); text that is not Base64 FormatException; bytes that do
// not decipher CryptographicException. Nothing is caught here, and no key or text is logged.
#include <cstdint>

#include "Platform/Bcl/Convert.h"
#include "Platform/Bcl/Security/Cryptography.h"
#include "Platform/Bcl/Text/Encoding.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Exception.h"

const managed::ClassRecord* SymmetricCipherDefinition();

template <typename T>
class SymmetricCipher : public System::Object
{
public:
    using OrvelSelf = SymmetricCipher;
    using CryptoTransform = System::Security::Cryptography::CryptoTransform;
    using CipherMode = System::Security::Cryptography::CipherMode;
    using PaddingMode = System::Security::Cryptography::PaddingMode;
    using Bytes = managed::Array<uint8_t>;

    managed::Ref<T> algorithm;
    managed::Ref<CryptoTransform> encryptor;
    managed::Ref<CryptoTransform> decryptor;
    bool initialised;

    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<SymmetricCipher, System::Object>(
            slot, SymmetricCipherDefinition(),
            [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<T>()}; }, &OrvelDeclare);
    }
    static void OrvelDeclare(managed::ClassBuilder<SymmetricCipher>& c)
    {
        c.Field("algorithm", &SymmetricCipher::algorithm).Private();
        c.Field("encryptor", &SymmetricCipher::encryptor).Private();
        c.Field("decryptor", &SymmetricCipher::decryptor).Private();
        c.Field("initialised", &SymmetricCipher::initialised).Private();
        c.template Method<&SymmetricCipher::get_Algorithm>("get_Algorithm");
        c.template Method<static_cast<void (SymmetricCipher::*)()>(&SymmetricCipher::Init)>("Init");
        c.template Method<static_cast<void (SymmetricCipher::*)(Bytes*)>(&SymmetricCipher::Init)>("Init");
        c.template Method<static_cast<void (SymmetricCipher::*)(Bytes*, Bytes*)>(&SymmetricCipher::Init)>("Init");
        c.template Method<static_cast<void (SymmetricCipher::*)(Bytes*, Bytes*, CipherMode, PaddingMode)>(
            &SymmetricCipher::Init)>("Init");
        c.template Method<static_cast<managed::Ref<System::String> (SymmetricCipher::*)(System::String*)>(
            &SymmetricCipher::EncryptToBase64)>("EncryptToBase64");
        c.template Method<static_cast<managed::Ref<System::String> (SymmetricCipher::*)(
            System::String*, System::Text::Encoding*)>(&SymmetricCipher::EncryptToBase64)>("EncryptToBase64");
        c.template Method<&SymmetricCipher::EncryptBytesToBase64>("EncryptBytesToBase64");
        c.template Method<static_cast<managed::Ref<System::String> (SymmetricCipher::*)(System::String*)>(
            &SymmetricCipher::DecryptFromBase64)>("DecryptFromBase64");
        c.template Method<static_cast<managed::Ref<System::String> (SymmetricCipher::*)(
            System::String*, System::Text::Encoding*)>(&SymmetricCipher::DecryptFromBase64)>("DecryptFromBase64");
        c.template Method<&SymmetricCipher::RunTransform>("RunTransform");
    }

    void Ctor() {}

    T* get_Algorithm() { return algorithm; }

    // A random key and IV.
    void Init()
    {
        managed::Ref<T> made = managed::New<T>();
        made->GenerateKey();
        made->GenerateIV();
        Adopt(made, CipherMode::ECB, PaddingMode::PKCS7);
    }
    // The key given, a random IV (without effect in ECB).
    void Init(Bytes* key)
    {
        managed::Ref<T> made = managed::New<T>();
        made->set_Key(key);
        made->GenerateIV();
        Adopt(made, CipherMode::ECB, PaddingMode::PKCS7);
    }
    void Init(Bytes* key, Bytes* iv)
    {
        managed::Ref<T> made = managed::New<T>();
        made->set_Key(key);
        made->set_IV(iv);
        Adopt(made, CipherMode::ECB, PaddingMode::PKCS7);
    }
    void Init(Bytes* key, Bytes* iv, CipherMode mode, PaddingMode padding)
    {
        managed::Ref<T> made = managed::New<T>();
        made->set_Key(key);
        made->set_IV(iv);
        Adopt(made, mode, padding);
    }

    managed::Ref<System::String> EncryptToBase64(System::String* text)
    {
        return EncryptToBase64(text, System::Text::Encoding::get_UTF8());
    }
    managed::Ref<System::String> EncryptToBase64(System::String* text, System::Text::Encoding* encoding)
    {
        managed::Ref<Bytes> bytes = managed::NullCheck(encoding)->GetBytes(text);
        return EncryptBytesToBase64(bytes);
    }
    managed::Ref<System::String> EncryptBytesToBase64(Bytes* data)
    {
        managed::Ref<Bytes> enciphered = RunTransform(encryptor, data);
        return System::Convert::ToBase64String(enciphered);
    }
    managed::Ref<System::String> DecryptFromBase64(System::String* text)
    {
        return DecryptFromBase64(text, System::Text::Encoding::get_UTF8());
    }
    managed::Ref<System::String> DecryptFromBase64(System::String* text, System::Text::Encoding* encoding)
    {
        managed::Ref<Bytes> enciphered = System::Convert::FromBase64String(text);
        managed::Ref<Bytes> plain = RunTransform(decryptor, enciphered);
        return managed::NullCheck(encoding)->GetString(plain);
    }

    // The whole buffer through the transform, the final block (padding) included.
    managed::Ref<Bytes> RunTransform(CryptoTransform* transform, Bytes* data)
    {
        if (!initialised)
        {
            managed::Ref<System::Exception> error =
                managed::CreateException(System::Exception::Class(), "The cipher is not initialised.");
            managed::Raise(error);
        }
        managed::NullCheck(transform);
        if (data == nullptr)
            managed::RaiseArgumentNull("data");
        return transform->TransformFinalBlock(data, 0, data->get_Length());
    }

private:
    // Takes the algorithm and its transforms only once all of them are made, so a refused Init
    // leaves the wrapper as it was.
    void Adopt(T* made, CipherMode mode, PaddingMode padding)
    {
        made->set_Mode(mode);
        made->set_Padding(padding);
        managed::Ref<CryptoTransform> newEncryptor = made->CreateEncryptor();
        managed::Ref<CryptoTransform> newDecryptor = made->CreateDecryptor();
        algorithm = made;
        encryptor = newEncryptor;
        decryptor = newDecryptor;
        initialised = true;
    }
};
