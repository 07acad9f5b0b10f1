// The road into a table: the log-in data (guns, entries, the lobby load), the room-joined message (the room's
// lists, the room event, the table load or the seats laid out again), the seat HUD of big catches and the lobby's
// scene state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Data/GameState.h"
#include "Game/Data/LoginEntries.h"
#include "Game/Fishing/SeatHud.h"
#include "Game/Fishing/SeatHudLayout.h"
#include "Game/Shell/LobbyController.h"
#include "Game/Shell/SceneRoot.h"
#include "Tests/Game/Fishing/FishingSceneTestSupport.h"

namespace fishingscenetest
{
using FishingRoomTest = FishingSceneTest;

Ref<PlayerData> RoomPlayer(const char* name, int64_t gold)
{
    Ref<PlayerData> player = managed::New<PlayerData>();
    player->name = String::New(name);
    player->gold = gold;
    return player;
}

TEST_F(FishingRoomTest, TheLogInDataKeepsTheOwnedGunsTheEntriesAndLoadsTheLobbyFromTheSignIn)
{
    state->set_SceneState(3);
    Ref<Message1> record = managed::New<Message1>();
    record->player = RoomPlayer("Ann", 1500);
    record->player->id = 42;
    const int32_t guns[5] = {2, -1, 0x105, -1, -1};
    for (int32_t i = 0; i < 5; ++i)
        (*record->gunLevels)[i] = guns[i];
    record->mode = 1;
    record->displayName = String::New("ann");
    record->stage = 99;  // past the stage table: no countdown
    const int32_t entries[4][4] = {{5, 2, 1, 0x203}, {6, 1, 3, 0}, {7, 0, 9, 11}, {8, 2, 4, 1}};  // id, kind, a, b
    for (int32_t i = 0; i < 4; ++i)
    {
        Ref<SettingEntry> entry = managed::New<SettingEntry>();
        entry->id = entries[i][0];
        entry->kind = entries[i][1];
        entry->value1 = static_cast<uint8_t>(entries[i][2]);
        entry->value2 = entries[i][3];
        (*record->entries)[i] = entry;
    }
    record->entryCount = 4;
    state->OnLoginData(record);

    EXPECT_EQ(state->AccountId, 42);
    EXPECT_EQ(TableUtf8(state->DisplayName.Get()), "ann");
    EXPECT_EQ(state->get_MyPlayer()->get_Gold(), 1500);
    EXPECT_EQ(state->GunStates->get_Count(), 2);
    EXPECT_EQ(state->GunStates->get_Item(0)->get_Level(), 2);
    EXPECT_EQ(state->GunStates->get_Item(2)->get_Level(), 5);  // the low 8 bits
    EXPECT_EQ(state->SelectedGunId, 2);
    EXPECT_EQ(state->SpecialGunId, -1);
    ASSERT_NE(state->get_LoginValueRow(), nullptr);
    EXPECT_EQ(state->get_LoginValueRow()->Id, 7);
    ASSERT_NE(state->get_LoginPair(), nullptr);
    EXPECT_EQ(state->get_LoginPair()->Id, 6);
    ASSERT_EQ(state->get_LoginFlagsList()->get_Count(), 2);
    EXPECT_EQ(state->get_LoginFlagsList()->get_Item(0)->Id, 8);  // sorted by order: 1 before 3
    EXPECT_EQ(TableUtf8(SceneRoot::get_Instance()->get_levelName().Get()), SceneRoot::kLobbyLevel);
}

TEST_F(FishingRoomTest, TheRoomJoinedMessageListsTheSeatedPlayersAndLoadsTheTableFromTheLobby)
{
    state->set_SceneState(2);
    state->GunStates->set_Item(1, managed::New<GunState>(1, 2));
    state->SelectedGunId = 1;
    Ref<Message2> record = managed::New<Message2>();
    record->tableId = 9;
    record->mySeat->seat = 3;
    (*record->players)[0] = RoomPlayer("A", 10);
    (*record->players)[2] = RoomPlayer("C", 30);
    for (uint8_t i = 0; i < 3; ++i)
    {
        Ref<SeatData> seat = managed::New<SeatData>();
        seat->seat = i;
        (*record->seats)[i] = seat;
    }
    record->durationMs = 2500;
    state->OnMessage2(record);

    EXPECT_EQ(state->get_MySeat()->get_SeatIndex(), 3);
    EXPECT_EQ(state->get_MySeat()->get_TableId(), 9);
    EXPECT_EQ(state->get_MySeat()->GunLevelValue, 130);  // gun 1's rows start at 10: row 10 + 2 + 1
    ASSERT_EQ(state->get_RoomPlayers()->get_Count(), 2);
    EXPECT_EQ(TableUtf8(state->get_RoomPlayers()->get_Item(1)->get_Name().Get()), "C");
    EXPECT_EQ(state->get_RoomSeats()->get_Item(1)->get_SeatIndex(), 2);  // the empty slot's seat is skipped
    EXPECT_EQ(state->get_RoomSeats()->get_Item(1)->get_TableId(), 9);
    EXPECT_EQ(state->get_RoomEventState(), -2);
    EXPECT_FLOAT_EQ(state->get_RoomEventSeconds(), 2.0f);
    EXPECT_EQ(TableUtf8(SceneRoot::get_Instance()->get_levelName().Get()), SceneRoot::kTableLevel);

    record->durationMs = 0;
    state->OnMessage2(record);
    EXPECT_EQ(state->get_RoomEventState(), -1);
}

TEST_F(FishingRoomTest, ARoomJoinedAtTheTableLaysTheSeatsOutAgain)
{
    state->GunStates->set_Item(0, managed::New<GunState>(0, 0));
    BuildTable(0);
    RunFrame();  // the controller starts: scene state 1
    ASSERT_EQ(state->get_SceneState(), 1);
    Ref<Message2> record = managed::New<Message2>();
    record->mySeat->seat = 0;
    (*record->players)[1] = RoomPlayer("B", 640);
    Ref<SeatData> seat = managed::New<SeatData>();
    seat->seat = 1;
    (*record->seats)[1] = seat;
    state->OnMessage2(record);

    EXPECT_TRUE((*controller->seatOccupied)[1]);
    EXPECT_EQ(LabelText(View(1)->goldLabel), "640");
    EXPECT_TRUE(View(1)->root->get_activeSelf());
    EXPECT_EQ(state->get_RoomPlayers()->get_Count(), 0);  // taken by the seats
}

TEST_F(FishingRoomTest, ABigCatchShowsOnTheSeatHudOnceForTheFirstQualifyingFish)
{
    BuildTable(0);
    state->set_FishingScene(controller);
    Path(hud, std::string(SeatHudLayout::kValueTemplate) + "/Label")->AddComponent<UILabel>();
    for (int32_t i = 0; i < 4; ++i)
    {
        Path(hud, SeatHudLayout::kWheelAnchorPrefix + std::to_string(i));
        Path(hud, SeatHudLayout::kValueAnchorPrefix + std::to_string(i));
    }
    controller->seatHud = hud->AddComponent<SeatHud>();
    auto hits = [](std::vector<int32_t> kinds) {
        Ref<managed::Array<FishHit>> list = managed::Array<FishHit>::New(static_cast<int32_t>(kinds.size()) + 1);
        for (size_t i = 0; i < kinds.size(); ++i)
        {
            Ref<FishHit> hit = managed::New<FishHit>();
            hit->fishKind = kinds[i];
            (*list)[static_cast<int32_t>(i) + 1] = hit;  // slot 0 stays empty
        }
        return list;
    };
    Ref<SeatValuePopup> shown = (*controller->seatHud->valuePopups)[2];
    state->OnSeatsUpdate(hits({5, 20, 12, 25}).Borrow(), 300, 2);
    EXPECT_TRUE(shown->IsIdle());
    state->OnSeatsUpdate(hits({5, 20, 14, 24}).Borrow(), 300, 2);
    ASSERT_FALSE(shown->IsIdle());
    EXPECT_EQ(TableUtf8(shown->valueLabel->get_text().Borrow()), "300");
}

TEST_F(FishingRoomTest, TheLobbyMarksItselfSoThatARoomJoinedLoadsTheTable)
{
    state->set_SceneState(0);
    state->set_SelectedRoomKind(3);
    Ref<GameObject> lobbyObject = NewChild(root->get_gameObject().Borrow(), "Lobby");
    Ref<LobbyController> lobby = lobbyObject->AddComponent<LobbyController>();
    RunFrame();
    EXPECT_EQ(state->get_SceneState(), 2);
    EXPECT_EQ(state->get_SelectedRoomKind(), 0);
    EXPECT_EQ(state->get_LobbyController().Get(), lobby.Get());
    OrvelEngine::Object::DestroyImmediate(lobbyObject.Get());
    EXPECT_EQ(state->get_LobbyController(), nullptr);
}
} // namespace fishingscenetest
