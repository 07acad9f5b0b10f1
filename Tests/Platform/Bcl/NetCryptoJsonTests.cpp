// The class library's Base64, AES, MD5, ASCII, number parsing, manual-reset events, sockets and
// the JSON mapper.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>

#include "Platform/Bcl/Convert.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Bcl/Json/JsonMapper.h"
#include "Platform/Bcl/Net/Sockets.h"
#include "Platform/Bcl/NumberParsing.h"
#include "Platform/Bcl/Security/Cryptography.h"
#include "Platform/Bcl/Text/ASCIIEncoding.h"
#include "Platform/Bcl/Threading/ManualResetEvent.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Threads.h"
#include "Tests/Platform/Managed/TestClasses.h"
#include "Tests/Support/LoopbackListener.h"

using managed::Ref;
using System::String;
using namespace managed::literals;

namespace
{
Ref<managed::Array<uint8_t>> Bytes(const std::string& bytes)
{
    auto array = managed::Array<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), array->Data());
    return array;
}

std::string Text(managed::Array<uint8_t>* bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes->Data()), static_cast<size_t>(bytes->get_Length()));
}

std::string Hex(managed::Array<uint8_t>* bytes)
{
    std::string out;
    char digits[3];
    for (uint8_t b : *bytes)
    {
        std::snprintf(digits, sizeof(digits), "%02x", b);
        out += digits;
    }
    return out;
}

std::string Raised(void (*body)())
{
    try
    {
        body();
    }
    catch (const managed::ManagedException& e)
    {
        return e.Object()->GetClass()->name;
    }
    return "none";
}
} // namespace

TEST(BclBase64, FollowsTheClassLibraryRules)
{
    EXPECT_EQ(System::Convert::ToBase64String(Bytes("").Borrow())->ToUtf8(), "");
    EXPECT_EQ(System::Convert::ToBase64String(Bytes("f").Borrow())->ToUtf8(), "Zg==");
    EXPECT_EQ(System::Convert::ToBase64String(Bytes("fo").Borrow())->ToUtf8(), "Zm8=");
    EXPECT_EQ(System::Convert::ToBase64String(Bytes("foobar").Borrow())->ToUtf8(), "Zm9vYmFy");
    EXPECT_EQ(System::Convert::ToBase64String(Bytes("\xfb\xff").Borrow())->ToUtf8(), "+/8=");
    const struct
    {
        const char* text;
        const char* decoded;  // null: FormatException
    } cases[] = {
        {"Zm9vYmFy", "foobar"}, {" Zm9v\r\nYmFy\t", "foobar"}, {"Zg==", "f"}, {"Zm8=", "fo"}, {"Zg = =", "f"},
        {"", ""},               {"Zg", nullptr},              {"Zg=", nullptr}, {"Z===", nullptr}, {"Zg==Zg==", nullptr},
        {"Zm9v!", nullptr},     {"Zm9vé", nullptr},          {"=Zm9", nullptr},
    };
    for (const auto& c : cases)
    {
        Ref<managed::Array<uint8_t>> bytes;
        bool raised = !managed::CatchManaged([&] { bytes = System::Convert::FromBase64String(String::New(c.text).Borrow()); },
                                             nullptr);
        if (c.decoded == nullptr)
            EXPECT_TRUE(raised) << c.text;
        else
        {
            ASSERT_FALSE(raised) << c.text;
            EXPECT_EQ(Text(bytes), c.decoded) << c.text;
        }
    }
}

TEST(BclCryptography, AesAndMd5MatchTheStandardVectors)
{
    using namespace System::Security::Cryptography;
    // FIPS-197 AES-128: the first block; PKCS#7 adds a full block to 16 bytes of plaintext.
    Ref<Aes> aes = Aes::Create();
    aes->set_Key(Bytes(std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16)).Borrow());
    aes->set_Mode(CipherMode::ECB);
    Ref<managed::Array<uint8_t>> plain =
        Bytes(std::string("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff", 16));
    Ref<managed::Array<uint8_t>> cipher = aes->CreateEncryptor()->TransformFinalBlock(plain, 0, 16);
    ASSERT_EQ(cipher->get_Length(), 32);
    EXPECT_EQ(Hex(cipher).substr(0, 32), "69c4e0d86a7b0430d8cdb78070b4c55a");
    EXPECT_EQ(Text(aes->CreateDecryptor()->TransformFinalBlock(cipher, 0, 32).Borrow()), Text(plain));
    // A wrong length or wrong padding raises; so does a key of another size.
    EXPECT_THROW(aes->CreateDecryptor()->TransformFinalBlock(cipher, 0, 31), managed::ManagedException);
    EXPECT_THROW(aes->CreateDecryptor()->TransformFinalBlock(cipher, 0, 16), managed::ManagedException);
    EXPECT_THROW(aes->set_Key(Bytes("short").Borrow()), managed::ManagedException);
    // CBC with an initialisation vector round-trips.
    aes->set_Mode(CipherMode::CBC);
    aes->set_IV(Bytes(std::string(16, '\x5a')).Borrow());
    Ref<managed::Array<uint8_t>> chained = aes->CreateEncryptor()->TransformFinalBlock(Bytes("seventeen bytes!!").Borrow(), 0, 17);
    EXPECT_EQ(chained->get_Length(), 32);
    EXPECT_EQ(Text(aes->CreateDecryptor()->TransformFinalBlock(chained, 0, 32).Borrow()), "seventeen bytes!!");

    Ref<MD5> md5 = MD5::Create();
    EXPECT_EQ(Hex(md5->ComputeHash(Bytes("").Borrow()).Borrow()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Hex(md5->ComputeHash(Bytes("abc").Borrow()).Borrow()), "900150983cd24fb0d6963f7d28e17f72");
}

// The thread's cipher context keeps its key schedule between runs with the same key: runs that change the key
// (of the same size), the direction or the mode in turn, or follow a failed run, give what a fresh thread gives.
TEST(BclCryptography, RunsWithChangingKeysMatchAFreshContext)
{
    const std::string keyA(16, '\x11'), keyB(16, '\x22'), wideKey(32, '\x33');
    const std::string plain = "the same plain text for every key";
    const auto bytes = reinterpret_cast<const uint8_t*>(plain.data());
    const std::string* keys[] = {&keyA, &keyB, &keyA, &wideKey, &keyA};
    std::vector<std::string> here, fresh;
    std::string cipher, back;
    for (const std::string* key : keys)
    {
        ASSERT_TRUE(bcl::AesEcbEncrypt(*key, bytes, plain.size(), cipher));
        here.push_back(cipher);
        ASSERT_TRUE(bcl::AesEcbDecrypt(*key, reinterpret_cast<const uint8_t*>(cipher.data()), cipher.size(), back));
        EXPECT_EQ(back, plain);
        // A run that fails on its padding leaves nothing behind for the next.
        EXPECT_FALSE(bcl::AesEcbDecrypt(*key, reinterpret_cast<const uint8_t*>(cipher.data()), 16, back));
    }
    // Each key's first run on a thread of its own is keyed from scratch.
    for (const std::string* key : keys)
        std::thread([&] {
            std::string once;
            EXPECT_TRUE(bcl::AesEcbEncrypt(*key, bytes, plain.size(), once));
            fresh.push_back(once);
        }).join();
    EXPECT_EQ(here, fresh);
    EXPECT_NE(here[0], here[1]);
    EXPECT_EQ(here[0], here[2]);
    EXPECT_NE(here[0], here[3]);
}

TEST(BclText, AsciiAndNumberParsing)
{
    System::Text::Encoding* ascii = System::Text::Encoding::get_ASCII();
    EXPECT_EQ(Text(ascii->GetBytes(String::New("a\xc3\xa9\xf0\x9f\x98\x80z").Borrow()).Borrow()), "a??z");
    EXPECT_EQ(ascii->GetString(Bytes("ok\x80").Borrow())->ToUtf8(), "ok?");

    EXPECT_EQ(bcl::ParseByte(" 7 "_s), 7);
    EXPECT_EQ(bcl::ParseByte("+255"_s), 255);
    EXPECT_EQ(bcl::ParseSByte("-128"_s), -128);
    EXPECT_EQ(bcl::ParseInt16("-32768"_s), -32768);
    EXPECT_EQ(bcl::ParseSingle("0.1"_s), 0.1f);
    EXPECT_EQ(bcl::ParseSingle("-1.5e3"_s), -1500.0f);
    EXPECT_EQ(Raised([] { bcl::ParseByte("-1"_s); }), "OverflowException");
    EXPECT_EQ(Raised([] { bcl::ParseByte("256"_s); }), "OverflowException");
    EXPECT_EQ(Raised([] { bcl::ParseByte("99999999999999999999"_s); }), "OverflowException");
    EXPECT_EQ(Raised([] { bcl::ParseInt16("32768"_s); }), "OverflowException");
    EXPECT_EQ(Raised([] { bcl::ParseInt16("1.0"_s); }), "FormatException");
    EXPECT_EQ(Raised([] { bcl::ParseSingle("1e39"_s); }), "OverflowException");
    EXPECT_EQ(Raised([] { bcl::ParseSingle("0x10"_s); }), "FormatException");
    EXPECT_EQ(Raised([] { bcl::ParseByte(nullptr); }), "ArgumentNullException");

    // The general formats with 7 and 15 significant digits.
    EXPECT_EQ(bcl::SingleToString(0.1f, "G7"_s)->ToUtf8(), "0.1");
    EXPECT_EQ(bcl::SingleToString(1e20f, "G7"_s)->ToUtf8(), "1E+20");
    EXPECT_EQ(bcl::DoubleToString(1.0 / 3.0, "G15"_s)->ToUtf8(), "0.333333333333333");
    EXPECT_EQ(bcl::DoubleToString(1e-5, "G15"_s)->ToUtf8(), "1E-05");
}

TEST(BclThreading, ManualResetEventStaysSignalledUntilReset)
{
    auto event = managed::New<System::Threading::ManualResetEvent>(false);
    EXPECT_FALSE(event->WaitOne(0));
    EXPECT_FALSE(event->WaitOne(20));
    std::atomic<int> passed{0};
    std::thread waiter([&] {
        managed::ThreadAttachScope attach;
        if (event->WaitOne(5000))
            ++passed;
        if (event->WaitOne(0))
            ++passed;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    event->Set();
    waiter.join();
    EXPECT_EQ(passed.load(), 2);
    event->Reset();
    EXPECT_FALSE(event->WaitOne(0));
}

TEST(BclSockets, ConnectsSendsReceivesAndClosesFromAnotherThread)
{
    using namespace System::Net::Sockets;
    using System::Net::IPAddress;
    LoopbackListener listener;
    ASSERT_NE(listener.Port(), 0);
    const int32_t port = listener.Port();

    Ref<IPAddress> loopback = IPAddress::Parse("127.0.0.1"_s);
    EXPECT_EQ(loopback->ToString()->ToUtf8(), "127.0.0.1");
    EXPECT_EQ(IPAddress::Parse("::1"_s)->get_AddressFamily(), AddressFamily::InterNetworkV6);
    Ref<IPAddress> none;
    EXPECT_FALSE(IPAddress::TryParse("localhost"_s, none));
    EXPECT_FALSE(IPAddress::TryParse("1.2.3.256"_s, none));

    auto client = managed::New<Socket>(AddressFamily::InterNetwork, SocketType::Stream, ProtocolType::Tcp);
    EXPECT_THROW(client->BeginConnect(loopback, 65536, nullptr), managed::ManagedException);
    EXPECT_THROW(client->BeginConnect(IPAddress::Parse("::1"_s).Borrow(), port, nullptr), managed::ManagedException);
    std::atomic<bool> completed{false};
    client->BeginConnect(loopback, port, Socket::ConnectCallback::Create([&] { completed = true; }).Borrow());
    int server = accept4(listener.Fd(), nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(server, 0);
    for (int i = 0; i < 60000 && !completed; ++i)  // two minutes at most: a bound against a hang only
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(completed.load());
    EXPECT_TRUE(client->get_Connected());

    EXPECT_EQ(client->Send(Bytes("hello").Borrow(), 1, 4), 4);
    char received[8] = {};
    EXPECT_EQ(recv(server, received, sizeof(received), 0), 4);
    EXPECT_EQ(std::string(received, 4), "ello");
    EXPECT_EQ(send(server, "xyz", 3, 0), 3);
    auto buffer = managed::Array<uint8_t>::New(8);
    EXPECT_EQ(client->Receive(buffer, 2, 6), 3);
    EXPECT_EQ(Text(buffer).substr(2, 3), "xyz");
    EXPECT_THROW(client->Receive(buffer, 4, 6), managed::ManagedException);

    // A receive blocked on one thread ends when another thread closes the socket.
    std::atomic<bool> ended{false};
    std::thread reader([&] {
        managed::ThreadAttachScope attach;
        managed::CatchManaged([&] { client->Receive(buffer, 0, 8); }, nullptr);
        ended = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(ended.load());
    client->Close();
    reader.join();
    EXPECT_FALSE(client->get_Connected());
    EXPECT_THROW(client->Send(Bytes("x").Borrow(), 0, 1), managed::ManagedException);
    close(server);
    listener.Close();

    // A refused connect completes too, without a connection.
    auto refused = managed::New<Socket>(AddressFamily::InterNetwork, SocketType::Stream, ProtocolType::Tcp);
    std::atomic<bool> refusedDone{false};
    refused->BeginConnect(loopback, port, Socket::ConnectCallback::Create([&] { refusedDone = true; }).Borrow());
    for (int i = 0; i < 60000 && !refusedDone; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(refusedDone.load());
    EXPECT_FALSE(refused->get_Connected());
}

namespace
{
class MappedRecord : public System::Object
{
    ORVEL_CLASS(MappedRecord)
public:
    ORVEL_DECLARE_FIELD(m_Position, TestScripts::Point);
    ORVEL_DECLARE_FIELD(m_Tag, TestScripts::Tagged);
    ORVEL_DECLARE_FIELD(m_Mood, TestScripts::Mood);
    ORVEL_DECLARE_FIELD(m_Big, uint64_t);
    ORVEL_DECLARE_FIELD(m_Signed, int64_t);
    ORVEL_DECLARE_FIELD(m_Ratio, double);
    ORVEL_DECLARE_FIELD(m_Flag, bool);
    ORVEL_DECLARE_FIELD(m_Letter, char16_t);
    ORVEL_DECLARE_FIELD(m_Name, Ref<String>);
    ORVEL_DECLARE_FIELD(m_Path, Ref<managed::Array<TestScripts::Point>>);
    ORVEL_DECLARE_FIELD(m_Next, Ref<MappedRecord>);
    ORVEL_DECLARE_FIELD_WITH(m_Hidden, (.Private()), int32_t);

    void Ctor() { m_Ratio = 2.5; }
};
} // namespace

ORVEL_DEFINE_CLASS(MappedRecord, System::Object, "Assembly-CSharp.dll", "", "MappedRecord")
{
}

namespace
{
Ref<System::Object> ReadJson(const char* text, const managed::ClassRecord* klass)
{
    rapidjson::Document document;
    EXPECT_TRUE(bcl::json::ParseText(document, text, std::strlen(text))) << text;
    return bcl::json::ReadObject(document, klass);
}

std::string WriteJson(System::Object* value)
{
    rapidjson::StringBuffer buffer;
    bcl::json::TextWriter writer(buffer);
    bcl::json::WriteObject(writer, value);
    return buffer.GetString();
}
} // namespace

TEST(BclJsonMapper, RecordsRoundTripByTheirRecords)
{
    const char* text = R"({"m_Position":{"x":1,"y":2.5,"z":-3},"m_Tag":{"id":7,"label":"t"},"m_Mood":1,)"
                       R"("m_Big":18446744073709551615,"m_Signed":-9007199254740993,"m_Flag":true,"m_Letter":"é",)"
                       R"("m_Name":"n","m_Path":[{"x":0,"y":0,"z":1}],"m_Next":{"m_Name":null},"m_Hidden":5,)"
                       R"("m_Unknown":[1,2],"m_Signed":-9007199254740993})";
    Ref<System::Object> value = ReadJson(text, MappedRecord::Class());
    auto* record = managed::Cast<MappedRecord>(value.Get());
    EXPECT_EQ(record->m_Position.y, 2.5f);
    EXPECT_EQ(record->m_Tag.id, 7);
    EXPECT_EQ(record->m_Tag.label->ToUtf8(), "t");
    EXPECT_EQ(record->m_Mood, TestScripts::Mood::Angry);
    EXPECT_EQ(record->m_Big, UINT64_MAX);
    EXPECT_EQ(record->m_Signed, -9007199254740993);
    EXPECT_EQ(record->m_Ratio, 2.5) << "the constructor's default stays";
    EXPECT_EQ(record->m_Letter, u'\u00e9');
    EXPECT_EQ((*record->m_Path)[0].z, 1.0f);
    EXPECT_EQ(record->m_Next->m_Name, nullptr);
    EXPECT_EQ(record->m_Hidden, 0) << "private fields are not mapped";
    const std::string written = WriteJson(record);
    EXPECT_EQ(written.substr(0, written.find(R"(,"m_Next")")),
              R"({"m_Position":{"x":1.0,"y":2.5,"z":-3.0},"m_Tag":{"id":7,"label":"t"},"m_Mood":1,)"
              R"("m_Big":18446744073709551615,"m_Signed":-9007199254740993,"m_Ratio":2.5,"m_Flag":true,)"
              R"("m_Letter":"é","m_Name":"n","m_Path":[{"x":0.0,"y":0.0,"z":1.0}])");
    EXPECT_EQ(written.find("m_Hidden"), std::string::npos);
    EXPECT_EQ(WriteJson(ReadJson(WriteJson(record).c_str(), MappedRecord::Class()).Borrow()), WriteJson(record));
}

TEST(BclJsonMapper, MismatchesAndHostileValuesRaise)
{
    const struct
    {
        const char* text;
        const char* raised;
    } cases[] = {
        {R"({"m_Big":-1})", "OverflowException"},
        {R"({"m_Signed":9223372036854775808})", "OverflowException"},
        {R"({"m_Signed":1.5})", "InvalidCastException"},
        {R"({"m_Mood":256})", "OverflowException"},
        {R"({"m_Flag":1})", "InvalidCastException"},
        {R"({"m_Letter":"ab"})", "InvalidCastException"},
        {R"({"m_Name":5})", "InvalidCastException"},
        {R"({"m_Position":null})", "InvalidCastException"},
        {R"({"m_Path":{}})", "InvalidCastException"},
        {R"({"m_Position":{"x":1e39}})", "OverflowException"},
        {R"([])", "InvalidCastException"},
    };
    for (const auto& c : cases)
    {
        std::string raised = "none";
        try
        {
            ReadJson(c.text, MappedRecord::Class());
        }
        catch (const managed::ManagedException& e)
        {
            raised = e.Object()->GetClass()->name;
        }
        EXPECT_EQ(raised, c.raised) << c.text;
    }
    // Nesting deeper than the limit fails instead of recursing without end.
    std::string deep;
    for (int i = 0; i < 100; ++i)
        deep += R"({"m_Next":)";
    deep += "null" + std::string(100, '}');
    EXPECT_FALSE(bcl::json::NestingWithin(deep.data(), deep.size(), bcl::json::kMaxDepth));
    EXPECT_THROW(ReadJson(deep.c_str(), MappedRecord::Class()), managed::ManagedException);
    EXPECT_TRUE(bcl::json::NestingWithin(R"({"a":"[[[[[["})", 12, 1));
    // Brackets in strings do not count, an escaped quote does not end its string, and the limit itself is allowed.
    struct NestingCase
    {
        const char* text;
        int maxDepth;
        bool within;
    };
    for (const NestingCase& c : {NestingCase{R"([["\"[[[", 1], 2])", 2, true},
                                 NestingCase{R"([["\"[[[", 1], [2]])", 2, true},
                                 NestingCase{R"([["\\", [1]]])", 2, false},
                                 NestingCase{R"([[[]]])", 3, true},
                                 NestingCase{R"([[[]]])", 2, false},
                                 NestingCase{R"(["unended \)", 1, true}})
        EXPECT_EQ(bcl::json::NestingWithin(c.text, std::strlen(c.text), c.maxDepth), c.within) << c.text;
    // Values without a JSON form.
    auto record = managed::New<MappedRecord>();
    record->m_Ratio = std::nan("");
    EXPECT_THROW(WriteJson(record), managed::ManagedException);
}
