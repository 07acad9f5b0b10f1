// The game state's handlers on the road into a table: the log-in data, the room-joined message and the
// seats' HUD after a big catch. They reach the scenes, so they live apart from the other handlers.
#include "Game/Data/GameState.h"

#include "Game/Data/ConfigData.h"
#include "Game/Data/ConstantTables.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Data/LoginEntries.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Panels/AccountBindPanel.h"
#include "Game/Panels/AccountPanel.h"
#include "Game/Panels/PlayerInfoBar.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/ProductList.h"
#include "Game/Shell/SceneRoot.h"

namespace
{
using managed::Ref;

constexpr int32_t kLoginWaitingReason = 7;
constexpr int32_t kEmptyGunSlot = -1;
// Fish kinds whose catch shows on the seat HUD: 13 to 24 but 20.
constexpr int32_t kSeatHudKindFirst = 13;
constexpr int32_t kSeatHudKindLast = 24;
constexpr int32_t kSeatHudKindSkipped = 20;

bool ShowsOnSeatHud(int32_t kind)
{
    return kind >= kSeatHudKindFirst && kind <= kSeatHudKindLast && kind != kSeatHudKindSkipped;
}
} // namespace

void GameState::OnLoginData(Message1* record)
{
    HandlerCalls::Record("GameState.OnLoginData");
    managed::NullCheck(record);
    WaitingPanel::get_Instance()->Hide(kLoginWaitingReason);
    ClientMode = record->clientMode;
    if (ClientMode == 1 || ClientMode == 3)
        ProductList::get_Instance()->Init();
    ResetForLogin();
    Ref<PlayerData> player = managed::NullCheck(record->player.Get());
    AccountId = player->id;
    DisplayName = record->mode == 1 ? record->displayName : System::String::New("");
    MyPlayer = managed::New<PlayerInfo>(player, record->playerValues);
    AccountKind = record->mode;
    UpgradeHintState = record->value9;

    // The selected gun is the owned gun with the highest id.
    if (Ref<managed::Array<int32_t>> guns = record->gunLevels)
    {
        for (uint8_t gun = 0; gun < guns->get_Length(); ++gun)
        {
            int32_t slot = (*guns)[gun];
            if (slot == kEmptyGunSlot)
                continue;
            GunStates->set_Item(gun, managed::New<GunState>(gun, static_cast<uint8_t>(slot & 0xff)));
            SelectedGunId = gun;
        }
    }
    SpecialGunId = -1;

    Ref<managed::Array<SettingEntry>> entries = record->entries;
    for (int32_t i = 0; entries != nullptr && i < record->entryCount && i < entries->get_Length(); ++i)
    {
        Ref<SettingEntry> entry = (*entries)[i];
        if (entry == nullptr)
            continue;
        switch (entry->kind)
        {
        case 0: LoginValueRow = managed::New<ValueRow>(entry->id, entry->value1, entry->value2); break;
        case 1: LoginPair = managed::New<IntPair>(entry->id, entry->value1); break;
        case 2:
            LoginFlagsList->Add(managed::New<LoginFlags>(entry->id, entry->value1, static_cast<uint8_t>(entry->value2 & 0xff)));
            break;
        default: break;
        }
    }
    if (LoginFlagsList->get_Count() > 0)
        LoginFlagsList->Sort([](const Ref<LoginFlags>& a, const Ref<LoginFlags>& b) {
            return LoginFlags::CompareByOrder(a.Get(), b.Get());
        });

    if (LoginPair == nullptr)
    {
        Ref<managed::Array<int32_t>> stages = GameConstants::get_StageSeconds();
        int32_t stage = record->stage;
        if (stage >= 0 && stage < stages->get_Length())
        {
            SetCountdown(static_cast<float>((*stages)[stage] - record->stageElapsed), stage);
            StartCountdown();
        }
        else
        {
            SetCountdown(-1.0f, CountdownStage);
        }
    }

    switch (SceneState)
    {
    case 0:
    case 3: SceneRoot::get_Instance()->LoadLevel(System::String::New(SceneRoot::kLobbyLevel).Borrow()); break;
    case 2:
        PlayerInfoBar::get_Instance()->RefreshIfShown();
        if (AccountKind == 1)
            AccountBindPanel::get_Instance()->OnLoginData();
        else
            AccountPanel::get_Instance()->OnLoginData();
        break;
    default: break;
    }
}

void GameState::OnMessage2(Message2* record)
{
    HandlerCalls::Record("GameState.OnMessage2");
    managed::NullCheck(record);
    ClearRoom();
    MySeat = managed::New<SeatPlayer>(record->mySeat, record->tableId);

    Ref<GunRow> gun = GameUtil::GetGunConfig(SelectedGunId);
    int32_t level = GunStates->get_Item(SelectedGunId)->get_Level();
    Ref<GunLevelRow> levelRow = ConfigData::get_Instance()->GetGunLevelConfig(managed::NullCheck(gun.Get())->levelBase + level);
    MySeat->GunLevelValue = managed::NullCheck(levelRow.Get())->seatValue;
    MySeat->SetStep(MySeat->get_DefaultStep());
    MySeat->SetDefaultStep((*GameConstants::get_DefaultSteps())[SelectedGunId]);

    Ref<managed::Array<PlayerData>> players = record->players;
    Ref<managed::Array<SeatData>> seats = record->seats;
    for (int32_t i = 0; players != nullptr && i < players->get_Length(); ++i)
    {
        Ref<PlayerData> player = (*players)[i];
        if (player == nullptr)
            continue;
        RoomPlayers->Add(PlayerInfo::FromRoomPlayer(player));
        RoomSeats->Add(managed::New<SeatPlayer>((*managed::NullCheck(seats.Get()))[i], MySeat->get_TableId()));
    }

    if (record->durationMs != 0)
    {
        RoomEventState = -2;
        RoomEventSeconds = static_cast<float>(record->durationMs / 1000);
    }
    else
    {
        RoomEventState = -1;
    }

    switch (SceneState)
    {
    case 1:
        if (FishingScene != nullptr)
            FishingScene->SetupSeats();
        break;
    case 2: SceneRoot::get_Instance()->LoadLevel(System::String::New(SceneRoot::kTableLevel).Borrow()); break;
    default: break;
    }
}

void GameState::OnSeatsUpdate(managed::Array<FishHit>* hits, int64_t value, int32_t seat)
{
    HandlerCalls::Record("GameState.OnSeatsUpdate");
    if (hits == nullptr)
        return;
    for (Ref<FishHit> hit : *hits)
    {
        if (hit == nullptr || !ShowsOnSeatHud(hit->fishKind))
            continue;
        if (FishingScene != nullptr)
            FishingScene->SetSeatHud(static_cast<int32_t>(value), seat);
        return;
    }
}
