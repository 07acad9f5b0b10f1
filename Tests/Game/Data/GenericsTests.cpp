// The game's generic singletons, the cipher wrapper and Swap.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "Game/Data/Singleton.h"
#include "Game/Data/Swap.h"
#include "Game/Data/SymmetricCipher.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Threads.h"

using managed::Ref;
using System::String;
using System::Security::Cryptography::Aes;
using System::Security::Cryptography::CryptographicException;

namespace
{
std::atomic<int> g_GenericsManagerMade{0};
std::atomic<int> g_GenericsFailingMade{0};
} // namespace

class GenericsProbeManager : public Singleton<GenericsProbeManager>
{
    ORVEL_CLASS(GenericsProbeManager)
public:
    void Ctor()
    {
        Singleton<GenericsProbeManager>::Ctor();
        ++g_GenericsManagerMade;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // widen the race
    }
};
ORVEL_DEFINE_CLASS(GenericsProbeManager, Singleton<GenericsProbeManager>, "Assembly-CSharp.dll", "",
                   "GenericsProbeManager")
{
}

class GenericsFailingManager : public Singleton<GenericsFailingManager>
{
    ORVEL_CLASS(GenericsFailingManager)
public:
    void Ctor()
    {
        ++g_GenericsFailingMade;
        managed::RaiseInvalidOperation("the tables are missing");
    }
};
ORVEL_DEFINE_CLASS(GenericsFailingManager, Singleton<GenericsFailingManager>, "Assembly-CSharp.dll", "",
                   "GenericsFailingManager")
{
}

TEST(GameSingleton, TheFirstReadOnAnyThreadMakesTheOneInstance)
{
    GenericsProbeManager* fromThreads[3] = {};
    std::thread readers[3];
    for (int i = 0; i < 3; ++i)
        readers[i] = std::thread([&, i] {
            managed::ThreadAttachScope attached;
            fromThreads[i] = GenericsProbeManager::get_Instance();
        });
    for (std::thread& reader : readers)
        reader.join();
    GenericsProbeManager* onMain = GenericsProbeManager::get_Instance();
    ASSERT_NE(onMain, nullptr);
    for (GenericsProbeManager* read : fromThreads)
        EXPECT_EQ(read, onMain);
    EXPECT_EQ(g_GenericsManagerMade.load(), 1);
    EXPECT_EQ(managed::GetTypeName(&GenericsProbeManager::Class()->parent->byValue),
              "Singleton`1[GenericsProbeManager]");
}

TEST(GameSingleton, AFailingConstructorFailsEveryAccessWithTheSameError)
{
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        try
        {
            GenericsFailingManager::get_Instance();
            ADD_FAILURE() << "no error on attempt " << attempt;
        }
        catch (const managed::ManagedException& error)
        {
            EXPECT_EQ(error.Object()->GetClass(), System::TypeInitializationException::Class());
            EXPECT_NE(error.Object()->get_Message()->ToUtf8().find("GenericsFailingManager"), std::string::npos);
            ASSERT_NE(error.Object()->m_InnerException, nullptr);
            EXPECT_EQ(error.Object()->m_InnerException->GetClass(), System::InvalidOperationException::Class());
        }
    }
    EXPECT_EQ(g_GenericsFailingMade.load(), 1);  // remembered, not retried
}

namespace
{
using AesCipher = SymmetricCipher<Aes>;

Ref<managed::Array<uint8_t>> GenericsBytes(const std::string& text)
{
    auto bytes = managed::Array<uint8_t>::New(static_cast<int32_t>(text.size()));
    for (size_t i = 0; i < text.size(); ++i)
        (*bytes)[static_cast<int32_t>(i)] = static_cast<uint8_t>(text[i]);
    return bytes;
}

// The class of what the call raised, or null when it raised nothing.
template <typename Call>
const managed::ClassRecord* GenericsRaised(Call call)
{
    try
    {
        call();
    }
    catch (const managed::ManagedException& error)
    {
        return error.Object()->GetClass();
    }
    return nullptr;
}

std::string GenericsEncrypt(AesCipher* cipher, const char* text)
{
    Ref<String> plain = String::New(text);
    return cipher->EncryptToBase64(plain)->ToUtf8();
}

std::string GenericsDecrypt(AesCipher* cipher, const std::string& text)
{
    Ref<String> enciphered = String::New(text);
    return cipher->DecryptFromBase64(enciphered)->ToUtf8();
}
} // namespace

TEST(GameCipher, AKeyGivesADeterministicBase64CipherThatReadsBack)
{
    Ref<AesCipher> cipher = managed::New<AesCipher>();
    Ref<managed::Array<uint8_t>> key = GenericsBytes("0123456789abcdef");
    cipher->Init(key);
    EXPECT_EQ(GenericsEncrypt(cipher, "gold 1500"), GenericsEncrypt(cipher, "gold 1500"));
    const std::string empty = GenericsEncrypt(cipher, "");
    EXPECT_EQ(empty.size(), 24u);
    EXPECT_EQ(empty.substr(22), "==");
    EXPECT_EQ(GenericsDecrypt(cipher, empty), "");
    const std::string sixteen = GenericsEncrypt(cipher, "sixteen chars!!!");
    EXPECT_EQ(sixteen.size(), 44u);
    EXPECT_EQ(GenericsDecrypt(cipher, sixteen), "sixteen chars!!!");
    EXPECT_EQ(GenericsDecrypt(cipher, GenericsEncrypt(cipher, "Grüße")), "Grüße");
    EXPECT_EQ(cipher->get_Algorithm()->get_Mode(), System::Security::Cryptography::CipherMode::ECB);

    // Not Base64: the format error, and the wrapper goes on working.
    EXPECT_EQ(GenericsRaised([&] { GenericsDecrypt(cipher, "not base64!"); }), System::FormatException::Class());
    EXPECT_EQ(GenericsDecrypt(cipher, sixteen), "sixteen chars!!!");

    // Another key: the padding does not check out.
    Ref<AesCipher> other = managed::New<AesCipher>();
    Ref<managed::Array<uint8_t>> otherKey = GenericsBytes("fedcba9876543210");
    other->Init(otherKey);
    EXPECT_EQ(GenericsRaised([&] { GenericsDecrypt(other, sixteen); }), CryptographicException::Class());
}

TEST(GameCipher, UninitialisedOrRefusedKeysRaiseTheirOwnErrors)
{
    Ref<AesCipher> cipher = managed::New<AesCipher>();
    EXPECT_EQ(cipher->get_Algorithm(), nullptr);
    EXPECT_EQ(GenericsRaised([&] { GenericsEncrypt(cipher, "x"); }), System::Exception::Class());
    Ref<managed::Array<uint8_t>> shortKey = GenericsBytes("twenty bytes of key!");
    EXPECT_EQ(GenericsRaised([&] { cipher->Init(shortKey); }), CryptographicException::Class());
    EXPECT_FALSE(cipher->initialised);
    EXPECT_EQ(GenericsRaised([&] { GenericsEncrypt(cipher, "x"); }), System::Exception::Class());

    // Without a key: a random one, still round-tripping.
    cipher->Init();
    EXPECT_EQ(GenericsDecrypt(cipher, GenericsEncrypt(cipher, "round")), "round");
}

TEST(GameSwap, ExchangesReferencesAndValues)
{
    Ref<String> a = String::New("a");
    Ref<String> b = String::New("b");
    Swap(a, b);
    EXPECT_EQ(a->ToUtf8(), "b");
    EXPECT_EQ(b->ToUtf8(), "a");
    int x = 1, y = 2;
    Swap(x, y);
    EXPECT_EQ(x * 10 + y, 21);
}
