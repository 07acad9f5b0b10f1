// The network client's codec and reassembly against their floors: encoding a fire request and
// decoding a login frame against raw OpenSSL AES-ECB, Base64 and RapidJSON on the same bytes,
// reassembling 256 KiB of frames from 1024-byte reads against copying the bytes, dispatching and
// decoding a login with 100 settings against parsing its JSON text alone, and the game's cipher
// wrapper on 100 bytes against one OpenSSL AES-ECB call and Base64.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Game/Data/SymmetricCipher.h"
#include "Game/Net/FrameReader.h"
#include "Game/Net/JsonCodec.h"
#include "Game/Net/MessageCodec.h"
#include "Game/Net/NetClient.h"
#include "Platform/Managed/Boxing.h"
#include "Runtime/Memory/MemoryMacros.h"

using managed::Ref;
using System::Object;
using System::String;

namespace
{
// A benchmark key, not a deployment secret.
constexpr char kKey[] = "bench-key-012345";

// Records shaped like the game's bullet and player records.
class BenchBullet : public System::Object
{
    ORVEL_CLASS(BenchBullet)
public:
    int32_t m_Id;
    float m_X;
    float m_Y;
    float m_Angle;
    uint8_t m_Kind;
};

class BenchPlayer : public System::Object
{
    ORVEL_CLASS(BenchPlayer)
public:
    int64_t m_Id;
    Ref<String> m_Name;
    int64_t m_Gold;
    int32_t m_Level;
    int32_t m_Avatar;
    uint8_t m_Seat;
};
} // namespace

ORVEL_DEFINE_CLASS(BenchBullet, System::Object, "Assembly-CSharp.dll", "", "BenchBullet")
{
    ORVEL_FIELD(m_Id);
    ORVEL_FIELD(m_X);
    ORVEL_FIELD(m_Y);
    ORVEL_FIELD(m_Angle);
    ORVEL_FIELD(m_Kind);
}

ORVEL_DEFINE_CLASS(BenchPlayer, System::Object, "Assembly-CSharp.dll", "", "BenchPlayer")
{
    ORVEL_FIELD(m_Id);
    ORVEL_FIELD(m_Name);
    ORVEL_FIELD(m_Gold);
    ORVEL_FIELD(m_Level);
    ORVEL_FIELD(m_Avatar);
    ORVEL_FIELD(m_Seat);
}

namespace
{
void Setup()
{
    static bool done = [] {
        InitializeThreadMemory();
        setenv("ORVEL_GAME_SERVER_KEY", kKey, 1);
        MessageCodec::LoadMessageKey();
        JsonCodec::RegisterWireType(BenchPlayer::Class());
        return true;
    }();
    (void)done;
}

Ref<MessageTable> FireRequest()
{
    auto bullet = managed::New<BenchBullet>();
    bullet->m_Id = 4711;
    bullet->m_X = 312.5f;
    bullet->m_Y = -40.25f;
    bullet->m_Angle = 1.5707964f;
    bullet->m_Kind = 3;
    auto data = DataArray::New(6);
    (*data)[0] = managed::Box(int32_t(12));
    (*data)[1] = managed::Box(uint8_t(2));
    (*data)[2] = managed::Box(int32_t(100));
    (*data)[3] = managed::Box(uint8_t(1));
    (*data)[4] = Ref<Object>(reinterpret_cast<Object*>(bullet.Get()));
    (*data)[5] = managed::Box(int32_t(0));
    auto message = managed::New<MessageTable>();
    message->set_Item(String::New("cmd"), String::New("fire"));
    message->set_Item(String::New("data"), Ref<Object>(reinterpret_cast<Object*>(data.Get())));
    return message;
}

const char kLoginJson[] =
    R"({"cmd":"login","data":[{"BenchPlayer":{"m_Id":9007199254740993,"m_Name":"Ann","m_Gold":150000,)"
    R"("m_Level":12,"m_Avatar":3,"m_Seat":1}},{"int[]":[1,2,3,0,0]},{"int":0},{"int":0},{"null":null},)"
    R"({"int[]":[0,0,0,0]},{"null":null},{"int":0},{"int":0},{"int":0},{"int":0},{"string":"Ann"},{"int":0}]})";

// The floor's cipher and Base64 steps, straight on OpenSSL.
std::string RawEncrypt(const std::string& plain)
{
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    std::string cipher(plain.size() + 16, '\0');
    int written = 0;
    int final = 0;
    EVP_EncryptInit_ex(context, EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char*>(kKey), nullptr);
    EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(cipher.data()), &written,
                      reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(context, reinterpret_cast<unsigned char*>(cipher.data()) + written, &final);
    EVP_CIPHER_CTX_free(context);
    cipher.resize(static_cast<size_t>(written + final));
    std::string text((cipher.size() + 2) / 3 * 4 + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                       reinterpret_cast<const unsigned char*>(cipher.data()),
                                       static_cast<int>(cipher.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string RawDecrypt(const std::string& body)
{
    std::string cipher(body.size() / 4 * 3, '\0');
    int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(cipher.data()),
                                 reinterpret_cast<const unsigned char*>(body.data()), static_cast<int>(body.size()));
    while (!body.empty() && length > 0 && body[body.size() - 1 - (cipher.size() - size_t(length))] == '=')
        --length;
    cipher.resize(static_cast<size_t>(length));
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    std::string plain(cipher.size() + 16, '\0');
    int written = 0;
    int final = 0;
    EVP_DecryptInit_ex(context, EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char*>(kKey), nullptr);
    EVP_DecryptUpdate(context, reinterpret_cast<unsigned char*>(plain.data()), &written,
                      reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(cipher.size()));
    EVP_DecryptFinal_ex(context, reinterpret_cast<unsigned char*>(plain.data()) + written, &final);
    EVP_CIPHER_CTX_free(context);
    plain.resize(static_cast<size_t>(written + final));
    return plain;
}

void EncodeFireRequest(benchmark::State& state)
{
    Setup();
    Ref<MessageTable> message = FireRequest();
    std::string body;
    for (auto _ : state)
    {
        MessageCodec::EncodeBody(message, body);
        benchmark::DoNotOptimize(body.data());
    }
}
BENCHMARK(EncodeFireRequest);

void EncodeFireRequestFloor(benchmark::State& state)
{
    Setup();
    for (auto _ : state)
    {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writer.StartObject();
        writer.Key("cmd");
        writer.String("fire");
        writer.Key("data");
        writer.StartArray();
        writer.StartObject(), writer.Key("int"), writer.Int(12), writer.EndObject();
        writer.StartObject(), writer.Key("byte"), writer.Int(2), writer.EndObject();
        writer.StartObject(), writer.Key("int"), writer.Int(100), writer.EndObject();
        writer.StartObject(), writer.Key("byte"), writer.Int(1), writer.EndObject();
        writer.StartObject();
        writer.Key("BenchBullet");
        writer.StartObject();
        writer.Key("m_Id"), writer.Int(4711);
        writer.Key("m_X"), writer.Double(312.5);
        writer.Key("m_Y"), writer.Double(-40.25);
        writer.Key("m_Angle"), writer.Double(static_cast<double>(1.5707964f));
        writer.Key("m_Kind"), writer.Uint(3);
        writer.EndObject();
        writer.EndObject();
        writer.StartObject(), writer.Key("int"), writer.Int(0), writer.EndObject();
        writer.EndArray();
        writer.EndObject();
        std::string body = RawEncrypt(std::string(buffer.GetString(), buffer.GetSize()));
        benchmark::DoNotOptimize(body.data());
    }
}
BENCHMARK(EncodeFireRequestFloor);

void DecodeLoginFrame(benchmark::State& state)
{
    Setup();
    const std::string body = RawEncrypt(kLoginJson);
    for (auto _ : state)
    {
        Ref<MessageTable> message =
            MessageCodec::DecodeBody(reinterpret_cast<const uint8_t*>(body.data()), body.size());
        if (message == nullptr)
            state.SkipWithError("the login frame did not decode");
        benchmark::DoNotOptimize(message.Get());
    }
}
BENCHMARK(DecodeLoginFrame);

void DecodeLoginFrameFloor(benchmark::State& state)
{
    Setup();
    const std::string body = RawEncrypt(kLoginJson);
    for (auto _ : state)
    {
        std::string plain = RawDecrypt(body);
        rapidjson::Document document;
        document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag>(plain.data(), plain.size());
        if (document.HasParseError())
            state.SkipWithError("the login text did not parse");
        benchmark::DoNotOptimize(&document);
    }
}
BENCHMARK(DecodeLoginFrameFloor);

// 256 KiB of 100-byte frames, read 1024 bytes at a time.
std::string Stream()
{
    std::string stream;
    while (stream.size() < 256 * 1024)
    {
        const char header[4] = {0, 0, 0, 100};
        stream.append(header, 4);
        stream.append(96, 'A');
    }
    return stream;
}

void ReassembleFrames(benchmark::State& state)
{
    const std::string stream = Stream();
    for (auto _ : state)
    {
        FrameReader reader(1024 * 1024);
        size_t frames = 0;
        for (size_t at = 0; at < stream.size(); at += 1024)
        {
            reader.Append(reinterpret_cast<const uint8_t*>(stream.data() + at), std::min<size_t>(1024, stream.size() - at));
            const uint8_t* body = nullptr;
            size_t length = 0;
            int64_t frameLength = 0;
            while (reader.Next(body, length, frameLength) == FrameReader::Result::kFrame)
                ++frames;
        }
        benchmark::DoNotOptimize(frames);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}
BENCHMARK(ReassembleFrames);

void ReassembleFramesFloor(benchmark::State& state)
{
    const std::string stream = Stream();
    std::vector<char> buffer(stream.size());
    for (auto _ : state)
    {
        for (size_t at = 0; at < stream.size(); at += 1024)
            std::memcpy(buffer.data() + at, stream.data() + at, std::min<size_t>(1024, stream.size() - at));
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}
BENCHMARK(ReassembleFramesFloor);

// A login whose settings list has 100 entries, in the game's own record types.
std::string LoginWithSettings()
{
    std::string settings;
    for (int i = 0; i < 100; ++i)
        settings += std::string(i > 0 ? "," : "") + R"({"id":)" + std::to_string(i) + R"(,"kind":0,"value1":2,"value2":3})";
    return R"({"cmd":"login","data":[{"PlayerData":{"id":7,"gold":150000,"name":"Ann","level":12,"avatarId":3}},)"
           R"({"int[]":[1,2,3,0,0]},{"int":0},{"int":0},{"SettingEntry[]":[)" + settings +
           R"(]},{"int[]":[0,0,0,0]},{"null":null},{"int":0},{"int":0},{"int":0},{"int":0},{"string":"Ann"},{"int":0}]})";
}

// A ready client without a connection: only its queue and ready flag, which the decoders touch.
Ref<NetClient> DispatchClient()
{
    Ref<Object> made = managed::NewObject(NetClient::Class());
    Ref<NetClient> client(static_cast<NetClient*>(made.Get()));
    client->queue = managed::New<MessageQueue>();
    client->ready = true;
    return client;
}

void DispatchLoginWithSettings(benchmark::State& state)
{
    Setup();
    const std::string json = LoginWithSettings();
    Ref<NetClient> client = DispatchClient();
    for (auto _ : state)
    {
        Ref<MessageTable> message = JsonCodec::ReadMessageText(json.data(), json.size());
        client->DispatchCommand(message);
        Ref<InboundMessage> queued;
        if (!client->queue->TryDequeue(queued))
            state.SkipWithError("the login was not queued");
        benchmark::DoNotOptimize(queued.Get());
    }
}
BENCHMARK(DispatchLoginWithSettings);

void DispatchLoginWithSettingsFloor(benchmark::State& state)
{
    const std::string json = LoginWithSettings();
    for (auto _ : state)
    {
        rapidjson::Document document;
        document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag>(json.data(), json.size());
        if (document.HasParseError())
            state.SkipWithError("the login text did not parse");
        benchmark::DoNotOptimize(&document);
    }
}
BENCHMARK(DispatchLoginWithSettingsFloor);

void CipherEncryptToBase64(benchmark::State& state)
{
    Setup();
    auto cipher = managed::New<SymmetricCipher<System::Security::Cryptography::Aes>>();
    auto key = managed::Array<uint8_t>::New(16);
    std::memcpy(key->Data(), kKey, 16);
    cipher->Init(key);
    Ref<String> text = String::New(std::string(100, 'x'));
    for (auto _ : state)
    {
        Ref<String> enciphered = cipher->EncryptToBase64(text);
        benchmark::DoNotOptimize(enciphered.Get());
    }
}
BENCHMARK(CipherEncryptToBase64);

void CipherEncryptToBase64Floor(benchmark::State& state)
{
    const std::string text(100, 'x');
    for (auto _ : state)
    {
        std::string enciphered = RawEncrypt(text);
        benchmark::DoNotOptimize(enciphered.data());
    }
}
BENCHMARK(CipherEncryptToBase64Floor);
} // namespace

BENCHMARK_MAIN();
