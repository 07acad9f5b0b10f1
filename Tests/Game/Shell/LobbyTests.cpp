// The lobby: its controller's screen fit, start and buttons, the room carousel and the room entry panel.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "Game/Data/ConfigData.h"
#include "Game/Data/ExchangeModel.h"
#include "Game/Data/Singleton.h"
#include "Game/Panels/DailyBonusPanel.h"
#include "Game/Panels/PlayerInfoBar.h"
#include "Game/Shell/LobbyController.h"
#include "Game/Shell/RoomEntryPanel.h"
#include "Game/Shell/RoomPage.h"
#include "Game/Shell/SceneRoot.h"
#include "Platform/Managed/Exception.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/PexaCenterOnChild.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaGrid.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;

size_t LobbyCount(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

std::string LobbyCommand(const char* command)
{
    return std::string("\"command\":\"") + command + "\"";
}

// The network client drops a command sent again within half a second of itself.
void PastTheRepeatWindow()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
}

// Game time moves at most a third of a second a frame: whole seconds go in quarter steps.

class LobbyTest : public featuremodeltest::FeatureModelTest
{
public:
    void SetUp() override
    {
        FeatureModelTest::SetUp();
        featuremodeltest::PlaceModelPanel<PlayerInfoBar>();
        featuremodeltest::PlaceModelPanel<DailyBonusPanel>();
        Singleton<ExchangeModel>::get_Instance()->set_Loaded(false);
    }
    void TearDown() override
    {
        PlayerInfoBar::instance = nullptr;
        DailyBonusPanel::instance = nullptr;
        RoomEntryPanel::instance = nullptr;
        Singleton<ExchangeModel>::get_Instance()->set_Loaded(false);
        FeatureModelTest::TearDown();
    }

    // The lobby's object under the UI root with its two bound buttons; its start runs on the next frame.
    Ref<LobbyController> VisitLobby()
    {
        Ref<GameObject> lobby = NewChild(root->get_gameObject().Borrow(), "Lobby", false);
        NewChild(lobby, LobbyController::kQuitButtonName);
        NewChild(lobby, LobbyController::kSecondButtonName);
        Ref<LobbyController> controller = lobby->AddComponent<LobbyController>();
        lobby->SetActive(true);
        RunFrame();
        return controller;
    }

    // The room carousel as the lobby lays it out: the controls beside the scroll view, the template in the view,
    // the page (grid, centring) inside it.
    Ref<RoomPage> BuildRoomPage()
    {
        Ref<GameObject> controls = NewChild(root->get_gameObject().Borrow(), "Rooms");
        enter = NewChild(controls, RoomPage::kEnterButtonName);
        extra = NewChild(controls, RoomPage::kExtraControlName);
        sign = NewChild(controls, RoomPage::kLevelSignName, false);
        sign->AddComponent<PexaSprite>();
        Ref<GameObject> view = NewChild(controls, "RoomView");
        Ref<PexaPanel> clip = view->AddComponent<PexaPanel>();
        Ref<PexaScrollArea> area = view->AddComponent<PexaScrollArea>();
        area->axes = PexaScrollAxes::Horizontal;
        Ref<GameObject> entry = NewChild(view, RoomPage::kTemplateName, false);
        Ref<PexaSprite> sprite = entry->AddComponent<PexaSprite>();
        sprite->set_width(300);
        sprite->set_height(200);
        Ref<GameObject> page = NewChild(view, "RoomGrid", false);
        Ref<PexaGrid> grid = page->AddComponent<PexaGrid>();
        grid->cellWidth = RoomPage::kEntryStep;
        grid->cellHeight = 200.0f;
        page->AddComponent<PexaCenterOnChild>();
        Ref<RoomPage> rooms = page->AddComponent<RoomPage>();
        page->SetActive(true);
        RunFrame();
        return rooms;
    }

    void Seconds(double seconds)
    {
        for (double gone = 0.0; gone < seconds - 1e-6; gone += 0.25)
            RunFrame(0.25);
    }
    // Springs the page until the entry sits at the centre, as a finished drag leaves it.
    void CentreOn(RoomPage* rooms, int32_t index)
    {
        Ref<PexaCenterOnChild> centring = rooms->GetComponent<PexaCenterOnChild>();
        centring->centerStrength = 1000.0f;
        centring->CenterOn((*rooms->entries)[index].Get());
        Seconds(2.0);
    }

    Ref<GameObject> enter, extra, sign;
};

TEST_F(LobbyTest, TheUIRootKeepsAWideDesignOrAHighOneAndAScreenWithoutASizeLeavesIt)
{
    struct Case
    {
        int32_t width, height, fixedHeight;
    };
    const Case cases[] = {{1280, 720, 720}, {1024, 768, 960}, {2436, 1125, 720}, {768, 1024, 1707}, {0, 0, 555}, {800, 0, 555}};
    for (const Case& each : cases)
    {
        root->fixedHeight = 555;
        pexatest::PexaScreenScope::Resize(each.width, each.height);
        LobbyController::FitUIRoot();
        EXPECT_EQ(root->fixedHeight, each.fixedHeight) << each.width << "x" << each.height;
    }
}

TEST_F(LobbyTest, EveryVisitAsksForTheMailboxButTheExchangeListsLoadOncePerRun)
{
    Connect("lobby-visits");
    Ref<LobbyController> first = VisitLobby();
    EXPECT_EQ(state->get_SceneState(), LobbyController::kLobbySceneState);
    EXPECT_EQ(state->get_LobbyController(), first);
    ASSERT_TRUE(SentCommand("mailList")) << Sent();
    EXPECT_EQ(LobbyCount(Sent(), LobbyCommand("exchangeLoad")), 1u) << Sent();
    EXPECT_TRUE(Singleton<ExchangeModel>::get_Instance()->get_Loaded());
    EXPECT_TRUE(PlayerInfoBar::instance->get_IsOpen()) << "the player bar opens last";
    EXPECT_FALSE(first->get_transform()->Find(System::String::New(LobbyController::kQuitButtonName).Borrow())->get_gameObject()->get_activeSelf());

    OrvelEngine::Object::DestroyImmediate(first->get_gameObject().Borrow());
    EXPECT_EQ(state->get_LobbyController(), nullptr);
    PastTheRepeatWindow();
    state->set_SelectedRoomKind(3);
    VisitLobby();
    EXPECT_EQ(state->get_SelectedRoomKind(), 0);
    ASSERT_TRUE(RunUntil([this] { return LobbyCount(Sent(), LobbyCommand("mailList")) == 2; })) << Sent();
    EXPECT_EQ(LobbyCount(Sent(), LobbyCommand("exchangeLoad")), 1u) << "not again on the second visit";
}

TEST_F(LobbyTest, TheRewardPanelOpensOnlyForALoginValueRowAndQuitWaitsForTheWaitingPanel)
{
    VisitLobby();
    EXPECT_FALSE(DailyBonusPanel::instance->get_IsOpen());
    state->LoginValueRow = managed::New<ValueRow>(1, 2, 3);
    Ref<LobbyController> lobby = VisitLobby();
    EXPECT_TRUE(DailyBonusPanel::instance->get_IsOpen());
    state->LoginValueRow = nullptr;

    // While the waiting panel shows, the quit button does nothing (quitting would end the test program).
    WaitingPanel::get_Instance()->Show(3, 0.0f);
    Ref<GameObject> quit = lobby->get_transform()->Find(System::String::New(LobbyController::kQuitButtonName).Borrow())->get_gameObject();
    PexaEventSink::For(quit)->OnClick();
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown());
}

TEST_F(LobbyTest, TheEntryScaleShrinksWithTheDistanceFromTheCentre)
{
    const std::pair<float, float> cases[] = {{0.0f, 1.0f}, {0.5f, 0.92f}, {-0.5f, 0.92f}, {1.25f, 0.8f}, {-3.0f, 0.8f}};
    for (const auto& [x, scale] : cases)
        EXPECT_FLOAT_EQ(RoomPage::ScaleAt(x), scale) << x;
}

TEST_F(LobbyTest, ThePageLaysOutOneEntryPerRoomColouredByTheCentreAndTheLevel)
{
    Ref<RoomPage> rooms = BuildRoomPage();
    Ref<managed::Array<OrvelEngine::Transform>> entries = rooms->entries;
    ASSERT_EQ(entries->get_Length(), ConfigData::get_Instance()->GetRoomList()->get_Count());
    ASSERT_EQ(entries->get_Length(), 4);
    for (int32_t i = 0; i < entries->get_Length(); ++i)
    {
        Ref<OrvelEngine::Transform> entry = (*entries)[i];
        EXPECT_EQ(entry->get_gameObject()->get_name()->ToUtf8(), std::string(RoomPage::kEntryPrefix) + std::to_string(i));
        EXPECT_EQ(entry->get_localPosition().x, RoomPage::kEntryStep * static_cast<float>(i));
        EXPECT_TRUE(entry->get_gameObject()->get_activeSelf());
    }
    EXPECT_EQ(rooms->widgets->get_Count(), 4);
    // Room 1 at the centre white, room 2 open to the player (level 0) grey, rooms 3 and 4 locked and darker.
    const float expected[] = {1.0f, 200.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_NEAR((*entries)[i]->get_gameObject()->GetComponent<PexaSprite>()->get_color().r, expected[i], 1e-4f) << i;
}

TEST_F(LobbyTest, ADragEndingOnALockedRoomShowsItsSignAndKeepsTheSelectedKind)
{
    Ref<RoomPage> rooms = BuildRoomPage();
    Ref<managed::Array<OrvelEngine::Transform>> entries = rooms->entries;
    state->set_SelectedRoomKind(0);

    // Centred on room 2 (open): it is selected and the enter button shows.
    CentreOn(rooms, 1);
    rooms->OnDragFinished();
    EXPECT_EQ(state->get_SelectedRoomKind(), 1);
    EXPECT_TRUE(enter->get_activeSelf());
    EXPECT_FALSE(sign->get_activeSelf());

    // Room 3 needs level 20: its sign shows instead of the enter button, and room 2 stays selected.
    CentreOn(rooms, 2);
    rooms->OnDragFinished();
    EXPECT_EQ(state->get_SelectedRoomKind(), 1);
    EXPECT_FALSE(enter->get_activeSelf());
    EXPECT_FALSE(extra->get_activeSelf());
    EXPECT_TRUE(sign->get_activeSelf());

    // A tap on an entry hides all three controls.
    PexaEventSink::For((*entries)[0]->get_gameObject().Borrow())->OnClick();
    EXPECT_FALSE(sign->get_activeSelf());
}

TEST_F(LobbyTest, WithOneEntryOnlyTheWrapMovesNothing)
{
    Ref<RoomPage> rooms = BuildRoomPage();
    Ref<PexaWidget> only = rooms->widgets->get_Item(0);
    rooms->widgets->Clear();
    rooms->widgets->Add(only);
    const Vector3 before = only->get_transform()->get_localPosition();
    for (int i = 0; i < 3; ++i)
        rooms->Update();
    EXPECT_EQ(rooms->widgets->get_Count(), 1);
    EXPECT_EQ(only->get_transform()->get_localPosition().x, before.x);
}

TEST_F(LobbyTest, EnteringSendsTheKindAndGunAndTheWaitGoesAfterFiveSecondsUnlessAnotherWasShown)
{
    Connect("lobby-enter");
    Ref<RoomPage> rooms = BuildRoomPage();
    state->set_SelectedRoomKind(1);
    state->set_SelectedGunId(2);
    PexaEventSink::For(enter)->OnClick();
    ASSERT_TRUE(SentCommand("enterRoom")) << Sent();
    EXPECT_NE(Sent().find(R"("command":"enterRoom","data":[{"byte":1},{"byte":2}])"), std::string::npos) << Sent();
    WaitingPanel* waiting = WaitingPanel::get_Instance();
    EXPECT_TRUE(waiting->IsShown());
    EXPECT_EQ(waiting->get_ShownReason(), RoomPage::kEnterWaitReason);
    Seconds(4.5);
    EXPECT_TRUE(waiting->IsShown());
    Seconds(1.0);
    EXPECT_FALSE(waiting->IsShown());

    // Another wait shown meanwhile stays.
    PexaEventSink::For(enter)->OnClick();
    waiting->Show(4, 0.0f);
    Seconds(7.0);
    EXPECT_TRUE(waiting->IsShown());
}

class RoomEntryTest : public LobbyTest
{
public:
    Ref<RoomEntryPanel> BuildPanel()
    {
        Ref<GameObject> panel = NewChild(root->get_gameObject().Borrow(), "Entry", false);
        NewChild(panel, RoomEntryPanel::kEnterButtonName);
        NewChild(panel, RoomEntryPanel::kLevelButtonName);
        NewChild(panel, RoomEntryPanel::kCaptionName)->AddComponent<UILabel>();
        Ref<RoomEntryPanel> entry = panel->AddComponent<RoomEntryPanel>();
        panel->SetActive(true);
        RunFrame();
        return entry;
    }
    static void Click(RoomEntryPanel* panel, const char* button)
    {
        PexaEventSink::For(panel->get_transform()->Find(System::String::New(button).Borrow())->get_gameObject().Borrow())->OnClick();
    }
};

TEST_F(RoomEntryTest, TwoPressesApartSendTwoRequestsAndTheFirstRoutinesHideEndsBoth)
{
    Connect("room-entry");
    Ref<RoomEntryPanel> panel = BuildPanel();
    EXPECT_EQ(panel->captionLabel->get_text()->ToUtf8(), Text(RoomEntryPanel::kCaptionText));
    state->set_SelectedRoomKind(2);
    state->set_SelectedGunId(1);
    WaitingPanel* waiting = WaitingPanel::get_Instance();
    Click(panel, RoomEntryPanel::kEnterButtonName);
    ASSERT_TRUE(SentCommand("enterRoom")) << Sent();
    PastTheRepeatWindow();
    Seconds(0.75);
    Click(panel, RoomEntryPanel::kEnterButtonName);
    const std::string twice = R"("command":"enterRoom","data":[{"byte":2},{"byte":1}])";
    ASSERT_TRUE(RunUntil([&] { return LobbyCount(Sent(), twice) == 2; })) << Sent();
    EXPECT_EQ(waiting->get_ShownReason(), RoomEntryPanel::kWaitReason);
    // The first routine's five seconds end 4 s after the second press: the panel goes for both.
    Seconds(4.25);
    EXPECT_FALSE(waiting->IsShown());
}

TEST_F(RoomEntryTest, TheLevelButtonLoadsThePracticeLevelWithoutAskingTheServer)
{
    Ref<RoomEntryPanel> panel = BuildPanel();
    Click(panel, RoomEntryPanel::kLevelButtonName);
    EXPECT_EQ(SceneRoot::get_Instance()->get_levelName()->ToUtf8(), RoomEntryPanel::kLevelName);
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown());
    EXPECT_EQ(Sent().find(LobbyCommand("enterRoom")), std::string::npos);
}

TEST_F(RoomEntryTest, TheWaitRoutineStepsWaitThenHideAndRefusesAReset)
{
    WaitingPanel::get_Instance()->Show(RoomEntryPanel::kWaitReason, 0.0f);
    Ref<RoomEntryWaitRoutine> routine = managed::New<RoomEntryWaitRoutine>();
    EXPECT_EQ(routine->m_State, 0);
    EXPECT_TRUE(routine->MoveNext());
    EXPECT_EQ(routine->m_State, 1);
    EXPECT_NE(routine->get_Current(), nullptr);
    EXPECT_FALSE(routine->MoveNext());
    EXPECT_EQ(routine->m_State, -1);
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
    EXPECT_FALSE(routine->MoveNext());
    EXPECT_THROW(routine->Reset(), managed::ManagedException);
    Ref<RoomEntryWaitRoutine> disposed = managed::New<RoomEntryWaitRoutine>();
    disposed->Dispose();
    EXPECT_FALSE(disposed->MoveNext());
}
} // namespace
