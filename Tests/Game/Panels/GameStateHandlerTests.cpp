// The game state's lobby handlers: countdown stages against the running countdown, the gun messages, the
// timed event, the platform text, the version check at the loopback server, and the player setters' screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "Game/Data/ConstantTables.h"
#include "Game/Data/GameState.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Net/NetMessagePump.h"
#include "Game/Panels/DailyBonusPanel.h"
#include "Game/Panels/DrawPanel.h"
#include "Game/Panels/GunSelectPanel.h"
#include "Game/Panels/GunUpgradePanel.h"
#include "Game/Panels/PlayerInfoBar.h"
#include "Game/Panels/UpdateDialog.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/LobbyController.h"
#include "Game/Shell/SceneRoot.h"
#include "Platform/Managed/Exception.h"
#include "Tests/Game/Net/GameServerSessionScope.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"
#include "Tests/Game/Panels/PanelTestSupport.h"
#include "Tests/Support/SampleTables.h"
#include "Toolkits/UI/UILabel.h"

namespace gamestatehandlertest
{
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

using featuremodeltest::PlaceModelPanel;

class GameStateHandlerTest : public paneltest::PanelTest
{
public:
    void SetUp() override
    {
        PanelTest::SetUp();
        session.Begin("orvel-state-handlers-");
        AddWaitingPrefab();
        PlaceModelPanel<GunSelectPanel>();
        PlaceModelPanel<GunUpgradePanel>();
        PlaceModelPanel<UpdateDialog>();
        PlaceModelPanel<PlayerInfoBar>();
        PlaceModelPanel<DrawPanel>();
        state = GameState::get_Instance();
        Ref<PlayerData> player = managed::New<PlayerData>();
        state->MyPlayer = managed::New<PlayerInfo>(player, managed::Array<int32_t>::New(4).Borrow());
        Ref<SeatData> seat = managed::New<SeatData>();
        seat->seat = 2;
        state->MySeat = managed::New<SeatPlayer>(seat, 7);
    }
    void TearDown() override
    {
        if (state != nullptr && state->CountdownThread != nullptr)
        {
            state->InterruptCountdown();
            EXPECT_TRUE(state->CountdownThread->Join(5000));
        }
        state = nullptr;
        GunSelectPanel::instance = nullptr;
        GunUpgradePanel::instance = nullptr;
        UpdateDialog::instance = nullptr;
        PlayerInfoBar::instance = nullptr;
        DrawPanel::instance = nullptr;
        session.End();
        PanelTest::TearDown();
        session.RemoveFolder();
    }
    size_t NotedCount(const char* handler)
    {
        return static_cast<size_t>(std::count(Noted().begin(), Noted().end(), handler));
    }
    static Ref<SettingEntry> Entry(int32_t kind, int32_t value1)
    {
        Ref<SettingEntry> entry = managed::New<SettingEntry>();
        entry->kind = kind;
        entry->value1 = value1;
        return entry;
    }

    gameservertest::GameServerSessionScope session;
    Ref<GameState> state;
};

TEST_F(GameStateHandlerTest, AFinishedStageStartsTheNextAndTheLastStopsTheCountdown)
{
    Ref<managed::Array<int32_t>> stages = GameConstants::get_StageSeconds();
    const int32_t last = stages->get_Length() - 1;

    // Stage 0 finished, no countdown running: stage 1 at its full length, on a new thread.
    state->LoginPair = managed::New<IntPair>(1, 2);
    state->OnMessage18(Entry(1, 0).Borrow());
    EXPECT_EQ(state->get_CountdownStage(), 1);
    EXPECT_NEAR(state->get_CountdownSeconds(), static_cast<float>((*stages)[1]), 1.0f);
    Ref<System::Threading::Thread> running = state->CountdownThread;
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(state->LoginPair, nullptr);

    // The next stage keeps the running thread.
    state->OnMessage18(Entry(1, 1).Borrow());
    EXPECT_EQ(state->CountdownThread, running);
    EXPECT_EQ(state->get_CountdownStage(), 2);

    // The last stage: the thread is told to stop and forgotten.
    state->OnMessage18(Entry(1, last).Borrow());
    EXPECT_EQ(state->CountdownThread, nullptr);
    EXPECT_EQ(state->get_CountdownSeconds(), -1.0f);
    EXPECT_TRUE(running->Join(5000));

    // A stage beyond the table raises; another kind does nothing.
    EXPECT_THROW(state->OnMessage18(Entry(1, last + 1).Borrow()), managed::ManagedException);
    state->OnMessage18(Entry(5, 0).Borrow());
    EXPECT_EQ(state->CountdownThread, nullptr);
}

TEST_F(GameStateHandlerTest, AValueRowEntryClearsTheRowAndTellsTheLobbyOnlyInTheLobby)
{
    // A shown bonus panel with its claimed mark: the lobby's refresh shows the mark.
    featuremodeltest::PlaceModelPanel<DailyBonusPanel>();
    Ref<GameObject> mark = NewChild(NewChild(DailyBonusPanel::instance->get_gameObject().Borrow(), "Today").Borrow(), "Claimed", false);
    DailyBonusPanel::instance->EnsureInit();
    DailyBonusPanel::instance->get_gameObject()->SetActive(true);
    Ref<GameObject> lobbyObject = NewChild(nullptr, "Lobby", false);
    Ref<LobbyController> lobby = lobbyObject->AddComponent<LobbyController>();
    state->set_LobbyController(lobby);
    for (int32_t scene : {1, 2})
    {
        mark->SetActive(false);
        state->LoginValueRow = managed::New<ValueRow>(1, 2, 3);
        state->set_SceneState(scene);
        state->OnMessage18(Entry(0, 9).Borrow());
        EXPECT_EQ(state->LoginValueRow, nullptr);
        EXPECT_EQ(mark->get_activeSelf(), scene == 2) << scene;
    }
    AppRoot::get_Instance()->set_RewardCycleIndex(0);
    DailyBonusPanel::instance = nullptr;
}

TEST_F(GameStateHandlerTest, GunMessagesAddOnlyNewGunsAndUpgradeOwnedOnes)
{
    // The upgrade panel prices the upgraded gun from the gun tables.
    sampletables::Load();
    struct TablesAfter
    {
        ~TablesAfter() { sampletables::Unload(); }
    } tablesAfter;
    state->set_SelectedGunId(0);
    state->GunStates->set_Item(0, managed::New<GunState>(0, 1));
    state->MySeat->GunLevelValue = 77;
    auto added = [](uint8_t result, uint8_t gun) {
        Ref<Message20> record = managed::New<Message20>();
        record->result = result;
        record->gunId = gun;
        return record;
    };
    state->OnMessage20(added(1, 3).Borrow());
    state->OnMessage20(added(2, 0).Borrow());  // owned already
    EXPECT_EQ(state->GunStates->get_Count(), 1);
    EXPECT_EQ(NotedCount("GunSelectPanel.OnMessage20"), 0u);
    state->OnMessage20(added(2, 3).Borrow());
    ASSERT_TRUE(state->GunStates->ContainsKey(3));
    EXPECT_EQ(state->GunStates->get_Item(3)->Level, 0);
    EXPECT_EQ(NotedCount("GunSelectPanel.OnMessage20"), 1u);

    // Another gun than the selected one: its level and the panel; the seat keeps its value.
    Ref<Message21> upgrade = managed::New<Message21>();
    upgrade->gunId = 3;
    upgrade->level = 4;
    state->OnMessage21(upgrade);
    EXPECT_EQ(state->GunStates->get_Item(3)->Level, 4);
    EXPECT_EQ(state->MySeat->GunLevelValue, 77);
    EXPECT_EQ(NotedCount("GunUpgradePanel.OnMessage21"), 1u);
    // A gun not owned raises the key error.
    upgrade->gunId = 2;
    EXPECT_THROW(state->OnMessage21(upgrade), managed::ManagedException);
}

TEST_F(GameStateHandlerTest, TheTimedEventClosesOnMinusOneAndItsDeadlineFollowsTheMilliseconds)
{
    struct Case
    {
        int32_t value;
        int32_t milliseconds;
        bool closed;
        int32_t shownValue;
        int32_t secondsLeft;
    };
    for (const Case& c : {Case{-1, 5000, true, 0, 4}, Case{7, -1, false, 7, 0}, Case{3, 0, false, 3, 0}})
    {
        Ref<Message40> record = managed::New<Message40>();
        record->value0 = c.value;
        record->value1 = c.milliseconds;
        state->OnMessage40(record);
        EXPECT_EQ(state->get_TimedEventClosed(), c.closed) << c.value;
        EXPECT_EQ(state->get_TimedEventValue(), c.shownValue);
        EXPECT_EQ(state->TimedEventSecondsLeft(), c.secondsLeft);
    }
    EXPECT_THROW(state->OnMessage40(nullptr), managed::ManagedException);
    EXPECT_FALSE(state->get_TimedEventClosed()) << "cleared before the record is read";
}

TEST_F(GameStateHandlerTest, ThePlatformTextGetsItsSuffixAndAnUnknownKindRaises)
{
    Ref<Message42> record = managed::New<Message42>();
    state->OnMessage42(record, String::New("Web").Borrow());  // no text: nothing
    EXPECT_EQ(record->text, nullptr);
    record->text = String::New("page=1");
    WaitingPanel::get_Instance()->Show(4, 0.0f);
    state->OnMessage42(record, String::New("Web").Borrow());
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
    EXPECT_EQ(record->text->ToUtf8().rfind("page=1", 0), 0u);
    EXPECT_GT(record->text->get_Length(), 6);
    EXPECT_NO_THROW(state->OnMessage42(record, String::New("1").Borrow()));
    EXPECT_THROW(state->OnMessage42(record, String::New("Moon").Borrow()), managed::ManagedException);
    EXPECT_THROW(state->OnMessage42(record, nullptr), managed::ManagedException);
}

TEST_F(GameStateHandlerTest, ANewerServerOpensTheUpdateDialogAndAnOlderOneGetsTheRelogin)
{
    PeerTest::RunningPeer peer(session.LoggingPeerSettings());
    ASSERT_EQ(peer.StartError(), "");
    ASSERT_TRUE(session.ConnectRequests(peer, "version-check", [this] { RunFrame(); }));
    Ref<GameObject> holder = NewChild(nullptr, "Pump");
    holder->AddComponent<NetMessagePump>();

    state->OnVersionCheck(40006);
    EXPECT_EQ(NotedCount("UpdateDialog.Open"), 1u);
    state->OnVersionCheck(40005);
    EXPECT_EQ(NotedCount("UpdateDialog.Open"), 1u);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (session.LoggedFrames().find("\"command\":\"relogin\"") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        RunFrame();
    EXPECT_NE(session.LoggedFrames().find("\"command\":\"relogin\""), std::string::npos) << session.LoggedFrames();
}

TEST_F(GameStateHandlerTest, TheGoldAndExchangeSettersRefreshTheScreensThatShowThem)
{
    // At the table: the local seat's gold slot.
    Ref<GameObject> sceneObject = NewChild(nullptr, "Table", false);
    Ref<FishingSceneController> scene = sceneObject->AddComponent<FishingSceneController>();
    scene->seatGold = managed::Array<int64_t>::New(4);
    state->set_FishingScene(scene);
    state->set_SceneState(1);
    state->MyPlayer->SetGold(1234);
    EXPECT_EQ(state->MyPlayer->get_Gold(), 1234);
    EXPECT_EQ((*scene->seatGold.Get())[2], 1234);
    // A shown draw panel redraws its points.
    Ref<UILabel> points = NewChild(DrawPanel::instance->get_gameObject().Borrow(), "Points")->AddComponent<UILabel>();
    DrawPanel::instance->pointsLabel = points;
    DrawPanel::instance->get_gameObject()->SetActive(true);
    state->MyPlayer->SetExchangeBalance(50);
    EXPECT_EQ(points->get_text()->ToUtf8(), "50");

    // In the lobby: the player bar; with the lobby present the exchange panel first.
    Noted().clear();
    Ref<GameObject> lobbyObject = NewChild(nullptr, "Lobby", false);
    Ref<LobbyController> lobby = lobbyObject->AddComponent<LobbyController>();
    state->set_LobbyController(lobby);
    state->set_SceneState(2);
    state->MyPlayer->SetGold(99);
    state->MyPlayer->SetExchangeBalance(60);
    EXPECT_EQ(state->MyPlayer->get_ExchangeBalance(), 60);
    EXPECT_EQ(Noted(), (std::vector<std::string>{"PlayerInfoBar.Refresh"}));
    EXPECT_EQ(points->get_text()->ToUtf8(), "60");
}
} // namespace gamestatehandlertest
