// The session model: connection statuses against the screen, the weak-network watchdog on the test clock,
// and the result codes with the panels they reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/SessionModel.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/PanelPaths.h"
#include "Game/Panels/ReconnectPanel.h"
#include "Game/Data/ShopModel.h"
#include "Game/Panels/ShopPanel.h"
#include "Game/Data/SessionClock.h"
#include "Game/Fishing/TutorialGuide.h"
#include "Game/Net/ConnectionFailureText.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/BankPanel.h"
#include "Game/Shell/MoneyPanelLayout.h"
#include "Platform/Host/RunFailure.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Panels/PanelTestSupport.h"
#include "Tests/Support/SampleTables.h"
#include "ScriptAPI/Time.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/UILabel.h"

namespace sessionmodeltest
{
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

constexpr int kNoBox = -1;

class SessionModelTest : public paneltest::PanelTest
{
public:
    void SetUp() override
    {
        PanelTest::SetUp();
        // The watchdog's clock follows the frames these tests run.
        SessionClock::Set([] { return static_cast<int64_t>(OrvelEngine::Time::get_realtimeSinceStartup() * 1000.0); });
        sampletables::Load();
        AddWaitingPrefab();
        AddMessageBoxPrefab(OrvelEngine::Vector3(0.0f, -80.0f, 0.0f));
        GameState::s_Instance = nullptr;
        state = GameState::get_Instance();
        ReconnectPanel::Hide();
        waiting = WaitingPanel::get_Instance();
        box = MessageBox::get_Instance();
        // The bank and shop panels as a level holds them, placed without prefabs.
        // The bank panel with its notice box, where its result codes show.
        bankObject = NewChild(nullptr, BankPanel::kPrefabName, false);
        Ref<GameObject> notice = NewChild(bankObject, moneypanels::bank::kNoticeBox, false);
        NewChild(notice, "Label")->AddComponent<UILabel>();
        BankPanel::instance = bankObject->AddComponent<BankPanel>();
        BankPanel::instance->EnsureInit();
        Ref<GameObject> shopObject = NewChild(nullptr, ShopPanel::kPrefabName, false);
        ShopPanel::instance = shopObject->AddComponent<ShopPanel>();
        // The container's input component.
        Ref<OrvelEngine::Transform> container = root->get_transform()->Find(String::New(PanelPaths::kContainer).Borrow());
        input = container->get_gameObject()->AddComponent<PexaEventSink>();
    }
    void TearDown() override
    {
        SessionClock::Set(nullptr);
        TutorialGuide::Instance = nullptr;
        BankPanel::instance = nullptr;
        ShopPanel::instance = nullptr;
        ReconnectPanel::Hide();
        state = nullptr;
        GameState::s_Instance = nullptr;
        waiting = nullptr;
        box = nullptr;
        input = nullptr;
        bankObject = nullptr;
        sampletables::Unload();
        PanelTest::TearDown();
    }
    // The bank panel's notice while shown, else "".
    static std::string BankNotice()
    {
        Ref<BankPanel> bank = BankPanel::instance;
        if (!bank->noticeBox->get_activeSelf())
            return "";
        Ref<String> text = bank->noticeLabel->get_text();
        return text == nullptr ? "" : text->ToUtf8();
    }
    // The box's kind while shown, else -1.
    int ShownKind() { return box->IsShown() ? box->get_Kind() : kNoBox; }
    bool BoxSays(int32_t textId)
    {
        Ref<String> expected = GameUtil::GetText(textId);
        return box->IsShown() && box->GetText()->ToUtf8().find(expected->ToUtf8()) != std::string::npos;
    }
    size_t NotedCount(const char* handler)
    {
        return static_cast<size_t>(std::count(Noted().begin(), Noted().end(), handler));
    }
    void Advance(double seconds)
    {
        for (double moved = 0.0; moved < seconds - 1e-6; moved += 0.25)
            RunFrame(0.25);
    }

    Ref<GameState> state;
    Ref<WaitingPanel> waiting;
    Ref<MessageBox> box;
    Ref<PexaEventSink> input;
    Ref<GameObject> bankObject;
};

TEST_F(SessionModelTest, AConnectionProblemShowsItsTextWithTheKindOfTheScreen)
{
    struct Case
    {
        int scene;
        bool boot;
        int status;
        const char* text;
        int kind;
        int textId;
    };
    const Case cases[] = {
        {1, false, 2, "", 3, 1505}, {2, false, 2, "", 2, 1505}, {3, false, 2, "", 1, 1505},
        {0, false, 2, "", 0, 1505}, {0, true, 2, "", 0, 1505}, {4, false, 2, "", 3, 1505},
        {1, false, 4, "", 3, 1506}, {2, false, 4, "", 2, 1506}, {3, false, 4, "", 1, 1506},
        {0, false, 4, "", 0, 1506}, {4, false, 4, "", 3, 1506},
        {1, false, 5, "", 3, 1507}, {2, false, 5, "", 2, 1507}, {3, false, 5, "", 1, 1507},
        {0, true, 5, "", 0, 1507}, {4, false, 5, "", kNoBox, 0},
        {2, false, 7, "", kNoBox, 0}, {1, false, 1, "", kNoBox, 0}, {9, false, 2, "", kNoBox, 0},
    };
    Ref<GameObject> bootObject = NewChild(nullptr, "Boot");
    Ref<OrvelEngine::MonoBehaviour> boot = bootObject->AddComponent<PexaEventSink>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE("scene " + std::to_string(c.scene) + ", status " + std::to_string(c.status));
        box->Hide();
        state->set_SceneState(c.scene);
        state->set_BootObject(c.boot ? boot.Get() : nullptr);
        waiting->Show(3, 0.0f);
        input->set_enabled(false);
        SessionModel::get_Instance()->OnConnectionStatus(c.status, String::New(c.text).Borrow());
        EXPECT_EQ(ShownKind(), c.kind);
        if (c.kind != kNoBox)
        {
            EXPECT_TRUE(BoxSays(c.textId));
            EXPECT_FALSE(waiting->IsShown());
            EXPECT_TRUE(input->get_enabled());
        }
        else
        {
            EXPECT_TRUE(waiting->IsShown());
        }
    }
}

// Each connection notice tells the host which server failed and why, with the box's text, so a run nobody answers
// can end; the next connection that goes through withdraws it.
TEST_F(SessionModelTest, AConnectionNoticeReportsTheServerAndTheReasonAndAConnectionWithdrawsIt)
{
    struct Case
    {
        int status;
        const char* serverText;
        const char* why;
        std::string line;
        int32_t textId; // the box's text from the table; 0: the server's own
    };
    const Case cases[] = {
        {2, "", "the game server at 127.0.0.1 port 9 refused the connection",
         "the game server at 127.0.0.1 port 9 refused the connection; the message box says \"", 1505},
        {4, "Server full", "the game server at 127.0.0.1 port 9 refused the session: \"Server full\"",
         "the game server at 127.0.0.1 port 9 refused the session: \"Server full\"", 0},
        {5, "", "", "the connection to the game server failed; the message box says \"", 1507},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        host::WithdrawRunFailure();
        box->Hide();
        state->set_SceneState(0);
        state->set_BootObject(nullptr);
        ConnectionFailureText::Set(c.why);
        SessionModel::get_Instance()->OnConnectionStatus(c.status, String::New(c.serverText).Borrow());
        ASSERT_TRUE(box->IsShown()) << "the sign-in screen shows the notice instead of waiting for ever";
        const std::string standing = host::StandingRunFailure();
        EXPECT_EQ(standing.rfind(c.line, 0), 0u) << standing;
        const std::string shown = c.textId != 0 ? GameUtil::GetText(c.textId)->ToUtf8() : c.serverText;
        EXPECT_NE(standing.find("\"" + shown + "\""), std::string::npos) << standing;
        SessionModel::get_Instance()->OnConnectionStatus(0, String::Empty());
        EXPECT_EQ(host::StandingRunFailure(), "");
    }
    ConnectionFailureText::Set("");
}

TEST_F(SessionModelTest, TheTutorialRoomHidesTheGuidesOverlayWhenTheConnectionGoes)
{
    Ref<GameObject> guide = NewChild(nullptr, "Guide", false);
    TutorialGuide::Instance = guide->AddComponent<TutorialGuide>();
    Ref<GameObject> marker = NewChild(nullptr, "TutorialGuideRoot");
    TutorialGuide::Instance->guideRoot = marker->get_transform();
    state->set_SceneState(4);
    SessionModel::get_Instance()->OnConnectionStatus(5, String::Empty());
    EXPECT_TRUE(marker->get_activeSelf()) << "a closed session shows nothing in the tutorial room";
    SessionModel::get_Instance()->OnConnectionStatus(2, String::Empty());
    EXPECT_FALSE(marker->get_activeSelf());
    EXPECT_EQ(ShownKind(), 3);
}

TEST_F(SessionModelTest, ARefusalWithTheServersTextShowsItAsGivenAndLeavesTheNoticeAndWatchdog)
{
    Ref<AppRoot> appRoot = AppRoot::get_Instance();
    state->set_SceneState(1);
    SessionModel::get_Instance()->OnConnectionStatus(3, String::Empty());  // the watchdog runs
    ReconnectPanel::Open();
    waiting->Show(4, 0.0f);
    SessionModel::get_Instance()->OnConnectionStatus(4, String::New("Server full, try later").Borrow());
    EXPECT_EQ(ShownKind(), 0);
    EXPECT_NE(box->GetText()->ToUtf8().find("Server full, try later"), std::string::npos);
    EXPECT_FALSE(waiting->IsShown());
    EXPECT_TRUE(ReconnectPanel::get_IsShown());
    // The watchdog was left running: it still opens the notice once more.
    ReconnectPanel::Hide();
    Advance(10.5);
    EXPECT_TRUE(ReconnectPanel::get_IsShown());
}

TEST_F(SessionModelTest, AnEmptyRefusalInTheLobbyGoesToTheOpenBankPanelInsteadOfTheBox)
{
    state->set_SceneState(2);
    bankObject->SetActive(true);
    SessionModel::get_Instance()->OnConnectionStatus(4, String::Empty());
    EXPECT_EQ(BankNotice(), GameUtil::GetText(2053)->ToUtf8());
    EXPECT_EQ(ShownKind(), kNoBox);
}

TEST_F(SessionModelTest, HeartbeatRepliesKeepTheNoticeHiddenAndItOpensTenSecondsAfterTheLast)
{
    Ref<AppRoot> appRoot = AppRoot::get_Instance();
    state->set_SceneState(1);
    Ref<SessionModel> session = SessionModel::get_Instance();
    for (int reply = 0; reply < 5; ++reply)
    {
        session->OnConnectionStatus(3, String::Empty());
        Advance(5.0);
        EXPECT_FALSE(ReconnectPanel::get_IsShown()) << "reply " << reply;
    }
    session->OnConnectionStatus(3, String::Empty());
    Advance(9.75);
    EXPECT_FALSE(ReconnectPanel::get_IsShown());
    Advance(0.5);
    EXPECT_TRUE(ReconnectPanel::get_IsShown());
    // A later reply hides it; code 2 stops the watchdog, opens the notice and takes input away.
    session->OnConnectionStatus(3, String::Empty());
    EXPECT_FALSE(ReconnectPanel::get_IsShown());
    session->ShowNetworkProblem(2, 0);
    EXPECT_TRUE(ReconnectPanel::get_IsShown());
    EXPECT_FALSE(input->get_enabled());
    ReconnectPanel::Hide();
    Advance(11.0);
    EXPECT_FALSE(ReconnectPanel::get_IsShown()) << "stopped";
    // Connected again in the fishing scene: the notice goes and input comes back.
    session->IsRestart = true;
    ReconnectPanel::Open();
    session->OnConnectionStatus(0, String::Empty());
    EXPECT_FALSE(session->IsRestart);
    EXPECT_FALSE(ReconnectPanel::get_IsShown());
    EXPECT_TRUE(input->get_enabled());
}

TEST_F(SessionModelTest, InputSwitchingWithoutAUIRootOrInputComponentDoesNothing)
{
    Ref<GameObject> container = input->get_gameObject();
    OrvelEngine::Object::DestroyImmediate(input.Get());
    input = nullptr;
    EXPECT_NO_THROW(SessionModel::SetUIInputEnabled(false));
    NewUIRoot(false);
    EXPECT_NO_THROW(SessionModel::SetUIInputEnabled(false));
}

TEST_F(SessionModelTest, ResultCodesShowTheirTextOrReachTheirPanelByScreen)
{
    struct Case
    {
        int code;
        int scene;
        int clientMode;
        bool bankOpen;
        int kind;
        int bankNotice;  // the text the bank panel's notice shows, 0 none
    };
    const Case cases[] = {
        {0, 2, 0, false, kNoBox, 0},
        {19, 1, 0, false, 4, 0}, {19, 2, 0, false, 4, 0}, {19, 0, 0, false, 4, 0},
        {39, 4, 0, false, 4, 0}, {51, 1, 0, false, 4, 0},
        {36, 1, 0, false, kNoBox, 0},
        {44, 2, 0, false, kNoBox, 0}, {44, 2, 0, true, kNoBox, 2051},
        {15, 2, 0, false, 4, 0}, {15, 3, 0, false, kNoBox, 0},
        {2, 2, 0, false, kNoBox, 2052},
        {9, 3, 0, false, 4, 0}, {9, 2, 0, false, 4, 0}, {9, 1, 0, false, kNoBox, 0},
        {6, 2, 0, false, 4, 0}, {6, 3, 0, false, kNoBox, 0},
        {58, 1, 0, false, kNoBox, 0}, {59, 3, 0, false, kNoBox, 0},
        {5, 2, 0, false, kNoBox, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("code " + std::to_string(c.code) + ", scene " + std::to_string(c.scene));
        box->Hide();
        Noted().clear();
        state->set_SceneState(c.scene);
        state->ClientMode = c.clientMode;
        bankObject->SetActive(c.bankOpen);
        waiting->Show(3, 0.0f);
        SessionModel::OnResultCode(c.code);
        EXPECT_FALSE(waiting->IsShown());
        EXPECT_EQ(ShownKind(), c.kind);
        if (c.kind != kNoBox)
            EXPECT_TRUE(box->GetText()->ToUtf8().find(GameUtil::GetStateText(c.code)->ToUtf8()) != std::string::npos);
        EXPECT_EQ(BankNotice(), c.bankNotice == 0 ? "" : GameUtil::GetText(c.bankNotice)->ToUtf8());
        BankPanel::instance->noticeBox->SetActive(false);
    }
    // A purchase in progress keeps its waiting panel through every code.
    waiting->Show(1, 0.0f);
    SessionModel::OnResultCode(0);
    EXPECT_TRUE(waiting->IsShown());
}

TEST_F(SessionModelTest, PurchaseCodesInTheFishingSceneGoToTheShopUnlessTheClientModeIsZero)
{
    state->set_SceneState(1);
    state->ClientMode = 1;
    waiting->Show(3, 0.0f);
    SessionModel::OnResultCode(36);
    // The shop hid the purchase's wait and, holding no catalogue yet, waits for the catalogue it asked for.
    EXPECT_EQ(waiting->get_ShownReason(), ShopModel::kWaitingReason);
    EXPECT_EQ(ShownKind(), kNoBox);
}
} // namespace sessionmodeltest
