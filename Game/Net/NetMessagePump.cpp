#include "Game/Net/NetMessagePump.h"

#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/MainRoadTrace.h"
#include "Game/Net/NativeBridge.h"
#include "Game/Net/NetMessagePumpRoutes.h"
#include "Game/Net/PayloadRecords.h"
#include "Game/Net/SceneEventController.h"
#include "Game/Panels/PlayerInfoBar.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/Panel61.h"
#include "Game/Shell/AppRoot.h"
#include "Platform/Managed/Boxing.h"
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
    if (RouteScene(code, message) || RouteModels(code, message))
        return;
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
        gameState->OnLoginData(record);
        MainRoadTrace::SignedIn(record->player->id, record->player->gold);
        break;
    }
    case 2:
    {
        Ref<Message2> record = E::Payload<Message2>(message);
        gameState->OnMessage2(record);
        if (record != nullptr && record->mySeat != nullptr)
            MainRoadTrace::TableAndSeat(record->tableId, record->mySeat->seat);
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
    case 18:
    {
        Ref<Message18> record = E::Payload<Message18>(message);
        gameState->OnMessage18(managed::NullCheck(record.Get())->entry);
        break;
    }
    case 20:
    {
        Ref<Message20> record = E::Payload<Message20>(message);
        gameState->OnMessage20(record);
        break;
    }
    case 21:
    {
        Ref<Message21> record = E::Payload<Message21>(message);
        gameState->OnMessage21(record);
        break;
    }
    case 31:
    {
        Ref<Message31> record = E::Payload<Message31>(message);
        gameState->OnMessage31(managed::NullCheck(record.Get())->value);
        break;
    }
    case 32:
    {
        Ref<Message32> record = E::Payload<Message32>(message);
        managed::NullCheck(record.Get());
        managed::LogRuntimeMessage(managed::kLogInfo, "Profile: name %s, choice %d, account name %s",
                                   PumpText(record->name).c_str(), record->profileChoice,
                                   PumpText(record->accountName).c_str());
        gameState->OnMessage32(record->name, record->profileChoice, record->accountName);
        break;
    }
    case 33:
    case 34:
    case 35:
    {
        Ref<Message33> record = E::Payload<Message33>(message);
        const int64_t amount = managed::NullCheck(record.Get())->amount;
        if (code == 33)
            gameState->OnMessage33(amount);
        else if (code == 34)
            gameState->OnMessage34(amount);
        else
            gameState->OnMessage35(amount);
        break;
    }
    case 36:
    {
        Ref<Message36> record = E::Payload<Message36>(message);
        managed::NullCheck(record.Get());
        gameState->OnMessage36(record->accountName, record->value1);
        break;
    }
    case 37:
        PumpLog("%s", "Returning to the lobby.");
        gameState->OnMessage37();
        break;
    case 38:
    {
        Ref<Message38> record = E::Payload<Message38>(message);
        managed::NullCheck(record.Get());
        gameState->ListEntries = record->entries;
        break;
    }
    case 40:
    {
        Ref<Message40> record = E::Payload<Message40>(message);
        gameState->OnMessage40(record);
        break;
    }
    case 42:
    {
        Ref<Message42> record = E::Payload<Message42>(message);
        Ref<System::String> text = E::Text(message);
        gameState->OnMessage42(record, text);
        break;
    }
    case 43:
    {
        Ref<Message43> record = E::Payload<Message43>(message);
        gameState->OnMessage43(record);
        break;
    }
    case 44:
    {
        Ref<Message43> record = E::Payload<Message43>(message);
        gameState->OnMessage44(record);
        break;
    }
    case 45:
    {
        Ref<Message45> record = E::Payload<Message45>(message);
        gameState->OnMessage45(record);
        break;
    }
        WaitingPanel::get_Instance()->Hide(1);
        break;
    case 61:
    {
        Ref<Message61> record = E::PayloadRequired<Message61>(message);
        RouteLocalGold(record->gold, record);
        break;
    }
    case 62:
        RouteVersions(message);
        break;
    case 100000:
        break;
    default:
        RouteDefault(code);
        break;
    }
}

bool NetMessagePump::InFishingScene()
{
    return gameState->get_SceneState() == kPumpSceneFishing;
}

bool NetMessagePump::LobbyPresent()
{
    return OrvelEngine::Object::op_Implicit(GameState::get_Instance()->get_LobbyController().Get());
}

void NetMessagePump::RouteLocalGold(int64_t gold, Message61* notice)
{
    Ref<PlayerInfo> player = gameState->get_MyPlayer();
    managed::NullCheck(player.Get());
    const int64_t before = player->get_Gold();
    player->SetGold(gold);
    if (!InFishingScene())
        return;
    if (notice != nullptr)
        Panel61::get_Instance()->OnMessage61(notice->value0, notice->value1);
    // The scene adds item 0 to the local seat's shown balance: it is given the change.
    const int32_t seat = managed::NullCheck(gameState->get_MySeat().Get())->get_SeatIndex();
    Ref<System::Object> change = managed::Box<int64_t>(gold - before);
    managed::NullCheck(FishingSceneController::Instance.Get())->UpdateSeatInfo(seat, 0, change);
}

void NetMessagePump::RouteFishSpawn(InboundMessage* message)
{
    Ref<Message9> record = E::Payload<Message9>(message);
    if (resumeGuard || gameState->get_SceneState() != kPumpSceneFishing ||
        gameState->get_RoomEventState() == kPumpRoomEventRunning || gameState->get_SpawnsBlocked())
        return;
    // Only a record the manager took is traced as spawned; a refused one has the manager's own line.
    if (managed::NullCheck(FishManager::Instance.Get())->TakeSpawn(record))
        MainRoadTrace::FishSpawned(record->value0, record->fishKind, record->value4, record->groupCount);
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
        if (record->value2 == 1 && InFishingScene())
            managed::NullCheck(FishingSceneController::Instance.Get())->RefreshSkillSlot(record->kind - 4);
        break;
    }
    case 8:
        managed::NullCheck(player.Get())->set_Tier(low);
        if (gameState->get_LobbyController() != nullptr)
            PlayerInfoBar::get_Instance()->Refresh();
        break;
    case 9:
        if (InFishingScene())
            managed::NullCheck(SceneEventController::Instance.Get())
                ->StartEvent(static_cast<uint8_t>(record->value), record->value2);
        break;
    case 10:
        if (InFishingScene())
            managed::NullCheck(SceneEventController::Instance.Get())->EndEvent();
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
    gameState->OnVersionCheck(checkedVersion);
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
    Ref<GameState> state = GameState::get_Instance();
    if (OrvelEngine::Object::op_Implicit(state->get_LobbyController().Get()) ||
        OrvelEngine::Object::op_Implicit(state->get_FishingScene().Get()))
        WaitingPanel::get_Instance()->Hide(WaitingPanel::kAnyReason);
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
