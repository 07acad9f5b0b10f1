// The online table's controller on a small HUD built from the table's names: the local-seat flip, the server's
// per-seat values, the rolling gold counter, seats freed by a leave, the scene-loaded flag and the back key.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/Data/GameState.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Net/GameRequest.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/SceneRoot.h"
#include "Platform/Managed/Boxing.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Panels/PanelTestSupport.h"
#include "Toolkits/UI/PexaProgressBar.h"
#include "Toolkits/UI/UILabel.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
namespace N = TableNames;

constexpr int32_t kTableTestTableId = 11;
constexpr int32_t kTableTestEscapeKey = 27;
constexpr char kTableTestSeatLogLine[] = "FishingSceneController: ignored a seat outside 0 to 3: ";

std::string TableUtf8(String* text)
{
    return text == nullptr ? "<null>" : text->ToUtf8();
}

std::string LabelText(UILabel* label)
{
    return label == nullptr ? "<no label>" : TableUtf8(label->get_text().Get());
}

class FishingSceneControllerTest : public paneltest::PanelTest
{
public:
    void SetUp() override
    {
        PanelTest::SetUp();
        GameState::s_Instance = nullptr;
        GameRequest::s_Instance = nullptr;
        input = static_cast<InputManager*>(
            Object::CreateObjectByClassID(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kInputManager, input);
        AddWaitingPrefab();
        state = GameState::get_Instance();
        Ref<PlayerData> me = managed::New<PlayerData>();
        me->gold = 100;
        me->name = String::New("Me");
        state->MyPlayer = managed::New<PlayerInfo>(me, managed::Array<int32_t>::New(4).Borrow());
        state->TimedEventClosed = true;  // the HUD here has no bonus button
    }
    void TearDown() override
    {
        controller = nullptr;
        if (hud != nullptr)
            OrvelEngine::Object::DestroyImmediate(hud.Get());
        hud = nullptr;
        FishingSceneController::Instance = nullptr;
        state = nullptr;
        GameState::s_Instance = nullptr;
        GameRequest::s_Instance = nullptr;
        SetGlobalManager(kInputManager, nullptr);
        DeleteObjectImmediately(input);
        PanelTest::TearDown();
    }

    static Ref<GameObject> Path(GameObject* parent, const std::string& path)
    {
        Ref<GameObject> at(parent);
        size_t start = 0;
        while (start <= path.size())
        {
            size_t end = path.find('/', start);
            std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
            Ref<OrvelEngine::Transform> found = at->get_transform()->Find(String::New(name).Borrow());
            at = OrvelEngine::Object::op_Implicit(found.Get()) ? found->get_gameObject() : NewChild(at, name.c_str());
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return at;
    }
    template <typename T>
    static void Add(GameObject* parent, const std::string& path)
    {
        Path(parent, path)->AddComponent<T>();
    }

    // The HUD under the UI root with the seats, the empty-seat marks and the warnings; the controller binds it on
    // its awakening with the local seat.
    void BuildTable(uint8_t localSeat)
    {
        Ref<SeatData> seat = managed::New<SeatData>();
        seat->seat = localSeat;
        state->MySeat = managed::New<SeatPlayer>(seat, kTableTestTableId);
        hud = NewChild(root->get_gameObject().Borrow(), "Hud", false);
        for (int32_t s = 0; s < FishingSceneController::kSeatCount; ++s)
        {
            Ref<GameObject> seatObject = Path(hud, N::kSeatPanelPrefix + std::to_string(s));
            for (const char* label : {N::kSeatNameLabel, N::kSeatLevelLabel, N::kSeatGoldLabel, N::kSeatCurrencyLabel,
                                      N::kSeatBetLabel, N::kSeatBubbleLabel})
                Add<UILabel>(seatObject, label);
            Add<PexaProgressBar>(seatObject, N::kSeatExpBar);
            Add<UILabel>(seatObject, std::string(N::kSeatExpBar) + "/Label");
            Path(seatObject, N::kSeatSpecialMark);
            Path(hud, N::kEmptySeatPrefix + std::to_string(s));
        }
        Path(hud, N::kLowGoldWarning);
        Path(hud, N::kLowCurrencyWarning);
        controller = hud->AddComponent<FishingSceneController>();
        hud->SetActive(true);  // wakes the controller, which binds the HUD
    }

    GameObject* SeatObject(int32_t sceneSeat)
    {
        return hud->get_transform()->Find(String::New(N::kSeatPanelPrefix + std::to_string(sceneSeat)).Borrow())
            ->get_gameObject().Get();
    }
    SeatView* View(int32_t seat) { return (*controller->seatViews)[seat].Get(); }
    bool Shown(GameObject* target) { return target->get_activeSelf(); }

    // A seated player at the seat with the user id.
    void Seat(uint8_t seat, int32_t userId, int64_t gold)
    {
        Ref<PlayerData> record = managed::New<PlayerData>();
        record->gold = gold;
        record->name = String::New("P" + std::to_string(seat));
        Ref<PlayerInfo> player = PlayerInfo::FromRoomPlayer(record);
        Ref<SeatData> seatRecord = managed::New<SeatData>();
        seatRecord->seat = seat;
        Ref<SeatPlayer> seated = managed::New<SeatPlayer>(seatRecord, kTableTestTableId);
        controller->SetSeatValue(player, seated, userId);
    }

    Ref<System::Object> Experience(Ref<System::Object> a, Ref<System::Object> b)
    {
        Ref<managed::Array<System::Object>> pair = managed::Array<System::Object>::New(2);
        (*pair)[0] = a;
        (*pair)[1] = b;
        return pair;
    }

    InputManager* input = nullptr;
    Ref<GameState> state;
    Ref<GameObject> hud;
    Ref<FishingSceneController> controller;
};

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
                      N::kEmptySeatPrefix + std::to_string(c.sceneSeatOf[seat]));
        }
        EXPECT_EQ(controller->localSeatView.Get(), View(c.localSeat));
        // Bound hidden: a seat shows once someone sits there.
        EXPECT_FALSE(Shown(View(0)->root));
        EXPECT_FALSE(Shown(View(0)->specialMark));
        OrvelEngine::Object::DestroyImmediate(hud.Get());
        hud = nullptr;
    }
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
} // namespace
