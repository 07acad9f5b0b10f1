#include "Game/Net/NetMessagePump.h"

#include "Game/Net/GameRequest.h"
#include "Game/Net/NativeBridge.h"
#include "Game/Net/NetMessagePumpRoutes.h"
#include "Game/Net/PayloadRecords.h"
#include "Game/Shell/AppRoot.h"
#include "Platform/Managed/EnumNames.h"
#include "Platform/Managed/Runtime.h"
#include "ScriptAPI/YieldInstruction.h"

using managed::Ref;
using System::String;
namespace E = PumpEntries;

ORVEL_DEFINE_CLASS(NetMessagePump, MonoSingleton<NetMessagePump>, "Assembly-CSharp.dll", "", "NetMessagePump")
{
}

namespace
{
constexpr int32_t kPumpSceneFishing = 1;
constexpr int32_t kPumpSceneLobby = 2;
constexpr int32_t kPumpRoomEventRunning = 5;

void PumpLog(const char* format, const char* text = "")
{
    managed::LogRuntimeMessage(managed::kLogInfo, format, text);
}

std::string PumpText(String* text)
{
    return text == nullptr ? std::string() : text->ToUtf8();
}
} // namespace

void NetMessagePump::Ctor()
{
    frameBudget = kMessagesPerFrame;
}

void NetMessagePump::Awake()
{
    MonoSingleton<NetMessagePump>::Awake();
    gameState = GameState::get_Instance();
}

void NetMessagePump::Update()
{
    while (frameBudget >= 1)
    {
        Ref<GameRequest> request = GameRequest::get_Instance();
        if (!request->TryDequeueMessage(currentMessage))
            break;
        // A handler that raises leaves here: the message is lost, the rest wait for the next frame,
        // which handles at most the budget left now.
        HandleMessage(currentMessage);
        currentMessage = nullptr;
        --frameBudget;
    }
    frameBudget = kMessagesPerFrame;
}

void NetMessagePump::HandleMessage(InboundMessage* message)
{
    managed::NullCheck(message);
    Ref<System::Object> boxedCode = E::Entry(message, InboundMessage::CodeKey());
    const int32_t code = managed::Unbox<int32_t>(boxedCode);
    switch (code)
    {
    case 1:
    {
        Ref<Message1> record = E::Payload<Message1>(message);
        PumpLog("%s", "Login data received.");
        managed::NullCheck(record.Get());
        managed::NullCheck(record->player.Get());
        managed::LogRuntimeMessage(managed::kLogInfo, "Login data: profile %d, account name %s, avatar %d, mode %d, value %d",
                                   record->player->profileChoice, PumpText(record->player->accountName).c_str(),
                                   record->player->avatarId, record->mode, record->value8);
        break;
    }
    case 4:
    {
        Ref<Message4> record = E::Payload<Message4>(message);
        managed::NullCheck(record.Get());
        RouteLocalGold(record->gold);
        break;
    }
    case 9:
        RouteFishSpawn(message);
        break;
    case 10:
        RoutePlayerValue(message);
        break;
    case 14:
        gameState->set_ChatEnabled(false);
        break;
    case 15:
        gameState->set_ChatEnabled(true);
        break;
    case 22:
    {
        // The session model and the waiting panel take the result once they are built.
        Ref<Message22> record = E::Payload<Message22>(message);
        managed::NullCheck(record.Get());
        managed::LogRuntimeMessage(managed::kLogInfo, "Result code: %d, text: %s", static_cast<int>(record->code),
                                   PumpText(record->text).c_str());
        break;
    }
    case 32:
    {
        Ref<Message32> record = E::Payload<Message32>(message);
        managed::NullCheck(record.Get());
        managed::LogRuntimeMessage(managed::kLogInfo, "Profile: name %s, choice %d, account name %s",
                                   PumpText(record->name).c_str(), record->profileChoice,
                                   PumpText(record->accountName).c_str());
        break;
    }
    case 37:
        PumpLog("%s", "Returning to the lobby.");
        break;
    case 38:
    {
        Ref<Message38> record = E::Payload<Message38>(message);
        managed::NullCheck(record.Get());
        gameState->ListEntries = record->entries;
        break;
    }
    case 47:
    {
        Ref<Message47> record = E::PayloadIf<Message47>(message);
        if (record == nullptr)
            break;
        // The exchange model takes the record once it is built.
        break;
    }
    case 61:
    {
        Ref<Message61> record = E::PayloadRequired<Message61>(message);
        RouteLocalGold(record->gold);
        break;
    }
    case 62:
        RouteVersions(message);
        break;
    case 74:
        E::Int(message, InboundMessage::ResultKey());
        if (gameState->get_SceneState() != kPumpSceneLobby)
            break;
        // The panel of this result takes it once it is built.
        break;
    case 100000:
        break;
    default:
        RouteDefault(code);
        break;
    }
}

void NetMessagePump::RouteLocalGold(int64_t gold)
{
    Ref<PlayerInfo> player = gameState->get_MyPlayer();
    managed::NullCheck(player.Get());
    player->SetGold(gold);
    // In the fishing scene the seat view is told the change, once the scene controller is built.
}

void NetMessagePump::RouteFishSpawn(InboundMessage* message)
{
    Ref<Message9> record = E::Payload<Message9>(message);
    if (resumeGuard || gameState->get_SceneState() != kPumpSceneFishing ||
        gameState->get_RoomEventState() == kPumpRoomEventRunning || gameState->get_SpawnsBlocked())
        return;
    // The fish manager spawns the record once it is built.
}

void NetMessagePump::RoutePlayerValue(InboundMessage* message)
{
    Ref<Message10> record = E::Payload<Message10>(message);
    managed::NullCheck(record.Get());
    const int32_t low = static_cast<int32_t>(record->value);
    if (record->kind == 0)
    {
        RouteLocalGold(record->value);
        return;
    }
    Ref<PlayerInfo> player = gameState->get_MyPlayer();
    switch (record->kind)
    {
    case 1:
        managed::NullCheck(player.Get())->SetCurrency2(low);
        break;
    case 2:
        managed::NullCheck(player.Get())->set_Progress(low);
        player->SetProgressTarget(record->value2);
        break;
    case 3:
        managed::NullCheck(player.Get())->SetLevel(static_cast<uint8_t>(record->value));
        break;
    case 4:
    case 5:
    case 6:
    case 7:
    {
        Ref<managed::Array<int32_t>> counts = managed::NullCheck(player.Get())->get_ItemCounts();
        (*managed::NullCheck(counts.Get()))[record->kind - 4] = low;
        break;
    }
    case 8:
        managed::NullCheck(player.Get())->set_Tier(low);
        break;
    case 14:
        managed::NullCheck(player.Get())->SetExchangeBalance(record->value);
        break;
    default:
        break;
    }
}

void NetMessagePump::RouteVersions(InboundMessage* message)
{
    E::Int(message, InboundMessage::Value1Key());
    const int32_t checkedVersion = E::Int(message, InboundMessage::Value2Key());
    const int32_t versionA = E::Int(message, InboundMessage::Value3Key());
    const int32_t versionB = E::Int(message, InboundMessage::Value4Key());
    (void)checkedVersion;  // the game state's version check takes it once it is built
    Ref<AppRoot> root = AppRoot::get_Instance();
    root->set_VersionA(versionA);
    root->set_VersionB(versionB);
    managed::LogRuntimeMessage(managed::kLogInfo, "Server versions: %d, %d", versionA, versionB);
}

void NetMessagePump::RouteDefault(int32_t code)
{
    Ref<String> name = managed::EnumName(static_cast<MessageCode>(code));
    PumpLog("Server message without a handler: %s", name->ToUtf8().c_str());
}

void NetMessagePump::OnApplicationPause(bool paused)
{
    if (!gameState->get_KeepConnectionOnPause())
        GameRequest::get_Instance()->SetPaused(paused);
    if (paused)
    {
        PumpLog("%s", "Application paused.");
        return;
    }
    resumeGuard = true;
    StartCoroutine(CreateResumeRoutine());
    PumpLog("%s", "Application resumed.");
}

void NetMessagePump::OnApplicationQuit()
{
    GameRequest::get_Instance()->Close();
    // The shared request object goes with the application, and the runtime's record of its lock
    // with it, before the process ends.
    GameRequest::s_Instance = nullptr;
    if (gameState != nullptr && gameState->get_CountdownThread() != nullptr)
        gameState->InterruptCountdown();
}

managed::Enumerator NetMessagePump::CreateResumeRoutine()
{
    co_yield managed::New<OrvelEngine::WaitForSeconds>(kResumeGuardSeconds);
    resumeGuard = false;
    // The waiting panel is hidden here once it is built.
}

managed::Enumerator NetMessagePump::CreateCloseRoutine()
{
    co_yield managed::New<OrvelEngine::WaitForSeconds>(1.0f);
    GameRequest::get_Instance()->Close();
}

void NetMessagePump::LoginWithDeviceId()
{
    Ref<NetMessagePump> pump = MonoSingleton<NetMessagePump>::Instance;
    managed::NullCheck(pump.Get());
    Ref<String> deviceId = pump->GetDeviceId();
    GameRequest::get_Instance()->Connect(deviceId, String::Empty(), 0);
}

Ref<String> NetMessagePump::GetDeviceId()
{
    return NativeBridge::GetKeychainDeviceId();
}

void NetMessagePump::LogMarker()
{
    PumpLog("%s", "Message pump marker.");
}
