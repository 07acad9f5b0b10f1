// The message pump's frame against its floor, and the request digest against OpenSSL: one
// NetMessagePump.Update handling 10 typical messages (gold, chat switches, a list, an unrouted
// code) against 10 bare dequeues from the locked queue; TextHash.ToHexDigest of a 12-character
// password against one OpenSSL MD5 of the same bytes and its hex.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <string>

#include "Game/Net/GameRequest.h"
#include "Game/Net/NetMessagePump.h"
#include "Game/Net/PayloadRecords.h"
#include "Game/Net/TextHash.h"
#include "Runtime/Memory/MemoryMacros.h"

using managed::Ref;

namespace
{
void PumpBenchSetup()
{
    static bool done = [] {
        InitializeThreadMemory();
        return true;
    }();
    (void)done;
}

// Ten envelopes as a frame typically brings them.
void QueueTypicalFrame(MessageQueue* queue, Message4* gold, Message38* list)
{
    for (int i = 0; i < 6; ++i)
        queue->Enqueue(InboundMessage::Create(MessageCode::Message4, gold).Borrow());
    queue->Enqueue(InboundMessage::Create(MessageCode::Message14).Borrow());
    queue->Enqueue(InboundMessage::Create(MessageCode::Message15).Borrow());
    queue->Enqueue(InboundMessage::Create(MessageCode::Message38, list).Borrow());
    queue->Enqueue(InboundMessage::Create(MessageCode::Ignored).Borrow());
}

void PumpUpdateTenMessages(benchmark::State& state)
{
    PumpBenchSetup();
    Ref<GameState> gameState = GameState::get_Instance();
    Ref<PlayerData> player = managed::New<PlayerData>();
    gameState->MyPlayer = managed::New<PlayerInfo>(player, managed::Array<int32_t>::New(4).Borrow());
    Ref<MessageQueue> queue = managed::New<MessageQueue>();
    GameRequest::get_Instance()->queue = queue;
    Ref<NetMessagePump> pump = managed::New<NetMessagePump>();
    pump->Awake();
    Ref<Message4> gold = managed::New<Message4>();
    gold->gold = 1500;
    Ref<Message38> list = managed::New<Message38>();
    for (auto _ : state)
    {
        state.PauseTiming();
        QueueTypicalFrame(queue, gold, list);
        state.ResumeTiming();
        pump->Update();
    }
    NetMessagePump::Instance = nullptr;
}
BENCHMARK(PumpUpdateTenMessages);

void PumpUpdateTenMessagesFloor(benchmark::State& state)
{
    PumpBenchSetup();
    Ref<MessageQueue> queue = managed::New<MessageQueue>();
    Ref<Message4> gold = managed::New<Message4>();
    Ref<Message38> list = managed::New<Message38>();
    for (auto _ : state)
    {
        state.PauseTiming();
        QueueTypicalFrame(queue, gold, list);
        state.ResumeTiming();
        Ref<InboundMessage> message;
        for (int i = 0; i < 10; ++i)
        {
            queue->TryDequeue(message);
            benchmark::DoNotOptimize(message.Get());
        }
    }
}
BENCHMARK(PumpUpdateTenMessagesFloor);

void DigestToHex(benchmark::State& state)
{
    PumpBenchSetup();
    Ref<System::String> password = System::String::New("pass-word-12");
    for (auto _ : state)
    {
        Ref<System::String> digest = TextHash::ToHexDigest(password);
        benchmark::DoNotOptimize(digest.Get());
    }
}
BENCHMARK(DigestToHex);

void DigestToHexFloor(benchmark::State& state)
{
    const std::string password = "pass-word-12";
    static constexpr char digits[] = "0123456789abcdef";
    for (auto _ : state)
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(password.data(), password.size(), digest, &length, EVP_md5(), nullptr);
        std::string hex;
        for (unsigned int i = 0; i < length; ++i)
        {
            hex += digits[digest[i] >> 4];
            hex += digits[digest[i] & 15];
        }
        benchmark::DoNotOptimize(hex.data());
    }
}
BENCHMARK(DigestToHexFloor);
} // namespace

BENCHMARK_MAIN();
