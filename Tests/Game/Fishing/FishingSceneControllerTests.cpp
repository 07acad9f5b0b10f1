// The online table's controller on a small HUD built from the table's names: the local-seat flip, the server's
// per-seat values, the rolling gold counter, seats freed by a leave, the scene-loaded flag and the back key.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/SceneRoot.h"
#include "Platform/Managed/Boxing.h"
#include "Tests/Game/Fishing/FishingSceneTestSupport.h"
#include "Tests/Game/Net/GameServerSessionScope.h"

namespace fishingscenetest
{
using FishingSceneControllerTest = FishingSceneTest;

TEST_F(FishingSceneControllerTest, ATopLocalSeatTakesTheBottomSeatObjectsAndABottomOneKeepsThem)
{
    struct Case
    {
        uint8_t localSeat;
        int32_t sceneSeatOf[4];  // the scene's seat object each server seat is drawn on
    };
    for (const Case& c : {Case{2, {2, 3, 0, 1}}, Case{3, {2, 3, 0, 1}}, Case{1, {0, 1, 2, 3}}, Case{0, {0, 1, 2, 3}}})
    {
        SCOPED_TRACE("local seat " + std::to_string(c.localSeat));
        BuildTable(c.localSeat);
        for (int32_t seat = 0; seat < 4; ++seat)
        {
            GameObject* sceneSeat = SeatObject(c.sceneSeatOf[seat]);
            EXPECT_EQ(View(seat)->root->get_transform()->get_parent()->get_gameObject().Get(), sceneSeat) << seat;
            EXPECT_EQ(TableUtf8((*controller->emptySeatMarks)[seat]->get_name().Get()),
                      TableNames::kEmptySeatPrefix + std::to_string(c.sceneSeatOf[seat]));
        }
        EXPECT_EQ(controller->localSeatView.Get(), View(c.localSeat));
        // Bound hidden: a seat shows once someone sits there.
        EXPECT_FALSE(Shown(View(0)->root));
        EXPECT_FALSE(Shown(View(0)->specialMark));
        OrvelEngine::Object::DestroyImmediate(hud.Get());
        hud = nullptr;
    }
    // A local seat the table lacks: the seats bind unswapped, none of them local, and one line says why.
    BuildTable(5);
    for (int32_t seat = 0; seat < 4; ++seat)
    {
        EXPECT_EQ(View(seat)->root->get_transform()->get_parent()->get_gameObject().Get(), SeatObject(seat));
        EXPECT_NE(controller->localSeatView.Get(), View(seat));
    }
    EXPECT_EQ(log.Count(std::string(kTableTestSeatLogLine) + "5"), 1u);
}

TEST_F(FishingSceneControllerTest, SeatValuesChangeOnlyTheirSeatAndIgnoreWhatTheyDoNotKnow)
{
    BuildTable(1);
    controller->shownGold = 100;
    using Check = std::function<void()>;
    struct Case
    {
        const char* name;
        int32_t seat;
        int32_t item;
        Ref<System::Object> value;
        Check check;
    };
    std::vector<Case> cases = {
        {"gold adds locally", 1, 0, managed::Box<int64_t>(50),
         [&] {
             EXPECT_EQ(controller->shownGold, 150);
             EXPECT_EQ(LabelText(View(1)->goldLabel), "150");
         }},
        {"gold replaces elsewhere", 3, 0, managed::Box<int64_t>(777),
         [&] {
             EXPECT_EQ(LabelText(View(3)->goldLabel), "777");
             EXPECT_EQ((*controller->seatGold)[3], 777);
             EXPECT_EQ(controller->shownGold, 150);
         }},
        {"currency below 2 warns locally", 1, 1, managed::Box<int32_t>(1),
         [&] {
             EXPECT_TRUE(Shown(controller->lowCurrencyWarning));
             EXPECT_EQ(LabelText(View(1)->currencyLabel), "1");
         }},
        {"currency of 2 hides the warning", 1, 1, managed::Box<int32_t>(2),
         [&] { EXPECT_FALSE(Shown(controller->lowCurrencyWarning)); }},
        {"currency elsewhere never warns", 0, 1, managed::Box<int32_t>(0),
         [&] {
             EXPECT_FALSE(Shown(controller->lowCurrencyWarning));
             EXPECT_EQ(LabelText(View(0)->currencyLabel), "0");
         }},
        {"experience", 2, 2, Experience(managed::Box<int32_t>(3), managed::Box<int32_t>(12)),
         [&] {
             EXPECT_EQ(LabelText(View(2)->expLabel), "3/12");
             EXPECT_FLOAT_EQ(View(2)->expBar->get_value(), 0.25f);
         }},
        {"experience over 0 leaves the bar", 2, 2, Experience(managed::Box<int32_t>(5), managed::Box<int32_t>(0)),
         [&] {
             EXPECT_EQ(LabelText(View(2)->expLabel), "5/0");
             EXPECT_FLOAT_EQ(View(2)->expBar->get_value(), 0.25f);
         }},
        {"level shows level + 1", 0, 3, managed::Box<uint8_t>(4), [&] { EXPECT_EQ(LabelText(View(0)->levelLabel), "Lv.5"); }},
        {"bet", 3, 13, managed::Box<int32_t>(25), [&] { EXPECT_EQ(LabelText(View(3)->betLabel), "25"); }},
        {"unknown item", 3, 7, managed::Box<int32_t>(99), [&] { EXPECT_EQ(LabelText(View(3)->betLabel), "25"); }},
        {"gold of the wrong type", 3, 0, managed::Box<int32_t>(5),
         [&] {
             EXPECT_EQ(LabelText(View(3)->goldLabel), "777");
             EXPECT_EQ((*controller->seatGold)[3], 777);
         }},
        {"bet of the wrong type", 3, 13, managed::Box<int64_t>(30), [&] { EXPECT_EQ(LabelText(View(3)->betLabel), "25"); }},
        {"experience not a pair", 2, 2, managed::Box<int32_t>(1), [&] { EXPECT_EQ(LabelText(View(2)->expLabel), "5/0"); }},
        {"seat 4", 4, 13, managed::Box<int32_t>(1),
         [&] {
             for (int32_t s = 0; s < 4; ++s)
                 EXPECT_NE(LabelText(View(s)->betLabel), "1");
         }},
        {"seat -1", -1, 0, managed::Box<int64_t>(1), [&] { EXPECT_EQ(controller->shownGold, 150); }},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        controller->UpdateSeatInfo(c.seat, c.item, c.value);
        c.check();
    }
    EXPECT_EQ(log.Count(std::string(kTableTestSeatLogLine) + "4"), 1u);
    EXPECT_EQ(log.Count(std::string(kTableTestSeatLogLine) + "-1"), 1u);
}

TEST_F(FishingSceneControllerTest, TheLowGoldWarningShowsBelow5AndTheRollingCounterHidesItOnlyFrom6)
{
    BuildTable(0);
    controller->shownGold = 0;
    controller->UpdateSeatInfo(0, 0, managed::Box<int64_t>(4).Borrow());
    EXPECT_TRUE(Shown(controller->lowGoldWarning));
    controller->UpdateSeatInfo(0, 0, managed::Box<int64_t>(1).Borrow());
    EXPECT_FALSE(Shown(controller->lowGoldWarning));

    controller->shownGold = 4;
    controller->lowGoldWarning->SetActive(true);
    state->MyPlayer->Gold = 5;
    controller->SetGoldRolling(true);
    controller->Update();
    EXPECT_EQ(controller->shownGold, 5);
    EXPECT_TRUE(Shown(controller->lowGoldWarning));
    state->MyPlayer->Gold = 6;
    controller->SetGoldRolling(true);
    controller->Update();
    EXPECT_EQ(controller->shownGold, 6);
    EXPECT_FALSE(Shown(controller->lowGoldWarning));
}

TEST_F(FishingSceneControllerTest, TheGoldCounterRollsUpInTenthsOrOnesAndSnapsDown)
{
    struct Case
    {
        int64_t from, to;
        std::vector<int64_t> frames;  // shown gold after each frame
    };
    BuildTable(0);
    for (const Case& c : {Case{100, 1000, {190, 280, 370, 460, 550, 640, 730, 820, 910, 1000, 1000}},
                          Case{100, 105, {101, 102, 103, 104, 105, 105}}, Case{100, 50, {50, 50}},
                          Case{100, 91, {91}}})
    {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        controller->shownGold = c.from;
        state->MyPlayer->Gold = c.to;
        controller->SetGoldRolling(true);
        for (int64_t expected : c.frames)
        {
            controller->Update();
            EXPECT_EQ(controller->shownGold, expected);
        }
        EXPECT_FALSE(controller->get_GoldRolling());
        EXPECT_EQ(LabelText(View(0)->goldLabel), std::to_string(c.to));
    }
    // Not rolling: the counter follows the balance without touching the label.
    state->MyPlayer->Gold = 4321;
    controller->Update();
    EXPECT_EQ(controller->shownGold, 4321);
    EXPECT_EQ(LabelText(View(0)->goldLabel), "91");
}

TEST_F(FishingSceneControllerTest, ALeaveFreesItsSeatUnlessItNamesAnotherPlayer)
{
    BuildTable(0);
    Seat(3, 9, 500);
    ASSERT_TRUE((*controller->seatOccupied)[3]);
    EXPECT_TRUE(Shown(View(3)->root));
    EXPECT_FALSE(Shown((*controller->emptySeatMarks)[3]));
    EXPECT_EQ(LabelText(View(3)->goldLabel), "500");
    EXPECT_EQ(TableUtf8((*controller->seatNames)[3].Get()), "P3");

    controller->OnSeatLeft(3, 8);  // stale: another player's leave
    EXPECT_TRUE((*controller->seatOccupied)[3]);
    EXPECT_TRUE(Shown(View(3)->root));

    controller->OnSeatLeft(3, 9);
    EXPECT_FALSE((*controller->seatOccupied)[3]);
    EXPECT_FALSE(Shown(View(3)->root));
    EXPECT_TRUE(Shown((*controller->emptySeatMarks)[3]));

    Seat(2, 4, 10);
    controller->OnSeatLeft(2, -1);  // -1 frees whoever sits there
    EXPECT_FALSE((*controller->seatOccupied)[2]);

    controller->OnSeatLeft(7, -1);
    EXPECT_EQ(log.Count(std::string(kTableTestSeatLogLine) + "7"), 1u);
    // A player sitting down at a seat the table lacks (message 3): one line, no seat taken.
    Seat(6, 5, 70);
    EXPECT_EQ(log.Count(std::string(kTableTestSeatLogLine) + "6"), 1u);
    for (int32_t seat = 0; seat < 4; ++seat)
        EXPECT_NE(LabelText(View(seat)->goldLabel), "70") << seat;
}

// A seat record's gun byte is kept only when it names a gun: an unknown one leaves the seat's gun kind as it was
// (the rest of the record is taken), with one line.
TEST_F(FishingSceneControllerTest, ASeatRecordKeepsItsGunByteOnlyWhenItNamesAGun)
{
    BuildTable(0);
    struct Case
    {
        uint8_t gun;
        int32_t kept;
    };
    for (const Case c : {Case{3, 3}, Case{21, 21}, Case{9, 21}, Case{255, 21}, Case{4, 4}})
    {
        SCOPED_TRACE(int(c.gun));
        Seat(1, 7, 300 + c.gun, c.gun);
        EXPECT_EQ((*controller->seatGunKinds)[1], c.kept);
        EXPECT_EQ((*controller->seatGold)[1], 300 + c.gun);
    }
    EXPECT_EQ(log.Count("seat 1 keeps its gun: gun 9 is unknown"), 1u);
}

TEST_F(FishingSceneControllerTest, TheSceneLoadedFlagIsSetOnceAndTheBackKeyWaitsForTheWaitingPanel)
{
    BuildTable(2);
    RunFrame();
    EXPECT_TRUE(controller->readySent);
    EXPECT_EQ(state->get_SceneState(), 1);
    EXPECT_EQ(state->get_FishingScene().Get(), controller.Get());

    WaitingPanel::get_Instance()->Show(7, 0.0f);
    input->SetKeyState(kTableTestEscapeKey, true);
    RunFrame();
    EXPECT_EQ(TableUtf8(SceneRoot::get_Instance()->get_levelName().Get()), "");
    input->SetKeyState(kTableTestEscapeKey, false);
    input->ClearFrameInput();
    WaitingPanel::get_Instance()->Hide(7);
    input->SetKeyState(kTableTestEscapeKey, true);
    RunFrame();
    EXPECT_EQ(TableUtf8(SceneRoot::get_Instance()->get_levelName().Get()), SceneRoot::kLobbyLevel);
}

// The table on a client connected to the loopback game server, whose frame log shows the requests.
class FishingScenePeerTest : public FishingSceneTest
{
public:
    void SetUp() override
    {
        FishingSceneTest::SetUp();
        session.Begin("orvel-fishing-scene-");
        UseFreshGameState();
    }
    void TearDown() override
    {
        session.End();
        FishingSceneTest::TearDown();
        session.RemoveFolder();
    }
    size_t PeerLogCount(const std::string& text) const
    {
        const std::string all = session.LoggedFrames();
        size_t count = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size()))
            ++count;
        return count;
    }
    gameservertest::GameServerSessionScope session;
};

// Once, whether the controller's first frame sends it or, before that frame, a shot of the local cannon (a cannon's
// frame may come first; the server takes no shot before the table has loaded).
TEST_F(FishingScenePeerTest, TheSceneLoadedRequestIsSentOnceWithTheTableAndSeat)
{
    PeerTest::RunningPeer peer(session.LoggingPeerSettings());
    ASSERT_EQ(peer.StartError(), "");
    ASSERT_TRUE(session.ConnectRequests(peer, "fishing-scene", [this] { RunFrame(); }));

    BuildTable(2);
    controller->SendSceneLoadedOnce(); // as the cannon's first shot does
    EXPECT_TRUE(controller->readySent);
    const std::string sceneLoaded = R"("command":"sceneLoaded","data":[{"int":11},{"int":2}])";
    const auto loggedBy = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (PeerLogCount(sceneLoaded) == 0 && std::chrono::steady_clock::now() < loggedBy)
        RunFrame();
    // More frames and time for a second request to reach the peer, were one sent.
    for (int frame = 0; frame < 10; ++frame)
        RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(PeerLogCount(sceneLoaded), 1u);
}
} // namespace fishingscenetest
