// Fuzzes decoded server messages through the message pump into the feature models and the game state's
// handlers, with the client in the lobby: the input is a message text, decoded and dispatched as the receive
// thread does, then every queued message is handled. Each must end handled or in a managed exception (a
// screen object the engine would give is missing here, which the handlers meet as such).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Game/Data/GameState.h"
#include "Game/Net/JsonCodec.h"
#include "Game/Net/MessageCodec.h"
#include "Game/Net/NetClient.h"
#include "Game/Net/NetMessagePump.h"
#include "Platform/Managed/Exception.h"
#include "Tests/Fuzz/ReadyNetClient.h"

namespace
{
// A fuzzing key, not a deployment secret.
constexpr char kKey[] = "fuzzing-key-0123";

// A pump without a level, made without its constructor's engine parts: the routes need nothing more.
NetMessagePump* RoutesPump()
{
    static NetMessagePump* const pump = [] {
        managed::Ref<System::Object> made = managed::NewObject(NetMessagePump::Class());
        auto* p = static_cast<NetMessagePump*>(made.Detach());
        p->gameState = GameState::get_Instance();
        return p;
    }();
    return pump;
}

void ResetLobbyState()
{
    managed::Ref<GameState> state = GameState::get_Instance();
    state->set_SceneState(2);
    if (state->get_MyPlayer() == nullptr)
    {
        managed::Ref<PlayerData> player = managed::New<PlayerData>();
        state->MyPlayer = managed::New<PlayerInfo>(player, managed::Array<int32_t>::New(4).Borrow());
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("ORVEL_GAME_SERVER_KEY", kKey, 1);
    MessageCodec::LoadMessageKey();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ResetLobbyState();
    NetClient* client = ReadyUnconnectedNetClient();
    managed::CatchManaged(
        [&] {
            managed::Ref<MessageTable> message = JsonCodec::ReadMessageText(reinterpret_cast<const char*>(data), size);
            client->DispatchCommand(message);
        },
        nullptr);
    managed::Ref<InboundMessage> queued;
    while (client->queue->TryDequeue(queued))
    {
        managed::Ref<InboundMessage> handled = queued;
        queued = nullptr;
        managed::CatchManaged([&] { RoutesPump()->HandleMessage(handled); }, nullptr);
    }
    return 0;
}
