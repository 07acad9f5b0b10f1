// The phone account panel: the code button's checks and countdown, the submit checks in order, register or
// change by scene, and the server's answers.
#include "Tests/Game/Panels/StartScreen/StartScreenTestSupport.h"

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/SessionModel.h"
#include "Game/Net/NetMessagePump.h"
#include "Toolkits/UI/PexaButton.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UILabel.h"

namespace
{
using namespace startscreentest;

class AccountPanelTest : public StartScreenTest
{
public:
    Ref<AccountPanel> BuildPanel()
    {
        Ref<OrvelEngine::GameObject> object = BuildAccountPanel(container);
        Ref<AccountPanel> panel = AccountPanel::get_Instance().Get();
        EXPECT_EQ(panel->get_gameObject(), object.Get());
        return panel;
    }
    static void Fill(AccountPanel* panel, const std::string& phone, const std::string& password, const std::string& code)
    {
        panel->phoneInput->set_value(String::New(phone).Borrow());
        panel->passwordInput->set_value(String::New(password).Borrow());
        panel->codeInput->set_value(String::New(code).Borrow());
    }
    static bool CodeButtonEnabled(AccountPanel* panel) { return panel->codeButton->get_enabled(); }
    static std::string Countdown(AccountPanel* panel)
    {
        Ref<String> text = panel->countdownLabel->get_text();
        return text == nullptr ? "" : text->ToUtf8();
    }
};

TEST_F(AccountPanelTest, InitialisationSetsTheFieldsAndTheTableOfPrefixes)
{
    Ref<AccountPanel> panel = BuildPanel();
    EXPECT_EQ(panel->acceptedPrefixes->get_Length(), 36);
    EXPECT_EQ(panel->GetComponent<PexaPanel>()->get_depth(), 12);
    EXPECT_EQ(panel->phoneInput->get_defaultText()->ToUtf8(), Text(5705));
    EXPECT_EQ(panel->passwordInput->inputKind, PexaInputKind::Masked);
    EXPECT_EQ(panel->passwordInput->maxChars, 20);
    EXPECT_EQ(panel->codeInput->inputRule, PexaInputRule::Digits);
    EXPECT_EQ(panel->codeInput->maxChars, 6);
    Ref<UILabel> caption = panel->get_transform()->Find(String::New(AccountPanelLayout::kCaption).Borrow())
                               ->GetComponent<UILabel>();
    EXPECT_EQ(caption->get_text()->ToUtf8(), Text(5707));
}

TEST_F(AccountPanelTest, TheCodeButtonChecksTheNumberAndItsPrefix)
{
    struct Case
    {
        std::string phone;
        bool sent;
    };
    const Case cases[] = {
        {"1381234567", false},   // 10 digits
        {"12012345678", false},  // no such prefix
        {"1x812345678", false},  // not a number: no prefix either
        {"13812345678", true},
    };
    PeerTest::RunningPeer peer(PeerTest::MakeScripted("expect accountText string:\"13812345678\"\nexpect-none 300\n"));
    ConnectTo(peer);
    Ref<AccountPanel> panel = BuildPanel();
    panel->Show();
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.phone);
        Fill(panel, item.phone, "", "");
        panel->OnCodeClick(nullptr);
        EXPECT_EQ(BoxText(), item.sent ? "" : Notice(2014));
        EXPECT_EQ(CodeButtonEnabled(panel), !item.sent);
        MessageBox::get_Instance()->Hide();
    }
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown());
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
}

TEST_F(AccountPanelTest, SubmitChecksInOrderAndSendsByScene)
{
    struct Case
    {
        std::string phone, password, code;
        int32_t text;
    };
    const Case cases[] = {
        {"1381234567", "", "", 2014},
        {"13812345678", "", "", 2002},
        {"13812345678", "12345", "", 2004},
        {"13812345678", "123456", "12345", 5711},
    };
    const std::string digest = Digest("secret");
    PeerTest::RunningPeer peer(PeerTest::MakeScripted(
        "expect accountRegister string:\"12012345678\" string:\"" + digest + "\" string:\"123456\"\n"
        "expect accountChange string:\"13812345678\" string:\"" + digest + "\" string:\"654321\"\n"
        "expect-none 300\n"));
    ConnectTo(peer);
    Ref<AccountPanel> panel = BuildPanel();
    panel->Show();
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.phone + " / " + item.password + " / " + item.code);
        Fill(panel, item.phone, item.password, item.code);
        panel->OnSubmitClick(nullptr);
        EXPECT_EQ(BoxText(), Notice(item.text));
        MessageBox::get_Instance()->Hide();
    }
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());

    // An unknown prefix passes the submit checks.
    GameState::get_Instance()->set_SceneState(3);
    Fill(panel, "12012345678", "secret", "123456");
    panel->OnSubmitClick(nullptr);
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown());
    NetTest::Advance(501);
    GameState::get_Instance()->set_SceneState(2);
    Fill(panel, "13812345678", "secret", "654321");
    panel->OnSubmitClick(nullptr);
    // Elsewhere nothing goes out and the waiting panel closes after five seconds.
    NetTest::Advance(501);
    GameState::get_Instance()->set_SceneState(1);
    panel->OnSubmitClick(nullptr);
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown());
    RunFrame(5.1);
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
}

TEST_F(AccountPanelTest, TheCountdownRunsFrom58To0AndFreesTheButtonAtSixtySeconds)
{
    Ref<AccountPanel> panel = BuildPanel();
    panel->Show();
    Ref<String> before = String::New("before");
    panel->countdownLabel->set_text(before);
    panel->ResetCodeButton(false);
    EXPECT_FALSE(CodeButtonEnabled(panel));
    EXPECT_TRUE(panel->countdownLabel->get_gameObject()->get_activeSelf());
    RunFrame(0.5);
    EXPECT_EQ(Countdown(panel), "before");
    std::vector<std::string> shown;
    // Frames a little over a second apart, so that each step's wait has passed at the next frame.
    for (int second = 0; second < 59; ++second)
    {
        RunFrame(1.001);
        shown.push_back(Countdown(panel));
    }
    EXPECT_EQ(shown.front(), "58 s");
    EXPECT_EQ(shown[57], "1 s");
    EXPECT_EQ(shown.back(), "0 s");
    EXPECT_FALSE(CodeButtonEnabled(panel));
    RunFrame(1.001);  // 60.56 s after the click
    EXPECT_TRUE(CodeButtonEnabled(panel));
    EXPECT_FALSE(panel->countdownLabel->get_gameObject()->get_activeSelf());
}

TEST_F(AccountPanelTest, ClosingLeavesTheButtonLockedAndShowingClearsAndStopsIt)
{
    Ref<AccountPanel> panel = BuildPanel();
    panel->Show();
    Fill(panel, "13812345678", "secret", "123456");
    panel->ResetCodeButton(false);
    RunFrame(1.5);
    RunFrame(1.001);
    EXPECT_EQ(Countdown(panel), "57 s");
    panel->OnCloseClick(nullptr);
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(CodeButtonEnabled(panel));
    panel->Show();
    EXPECT_EQ(panel->phoneInput->get_value()->ToUtf8(), "");
    EXPECT_EQ(panel->passwordInput->get_value()->ToUtf8(), "");
    EXPECT_EQ(panel->codeInput->get_value()->ToUtf8(), "");
    EXPECT_TRUE(CodeButtonEnabled(panel));
    RunFrame(3.0);
    EXPECT_EQ(Countdown(panel), "57 s");  // no step runs any more
}

TEST_F(AccountPanelTest, TheServersAnswersHideTheWaitAndResetTheButton)
{
    struct Case
    {
        int32_t result;
        bool enabledAfter;
        int32_t text;  // 0: no message
    };
    const Case cases[] = {{0, true, 5708}, {1, false, 5709}, {2, true, 5710}, {7, true, 0}};
    Ref<AccountPanel> panel = BuildPanel();
    panel->Show();
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.result);
        panel->ResetCodeButton(false);
        WaitingPanel::get_Instance()->Show(0, 60.0f);
        panel->OnMessage65(item.result);
        EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
        EXPECT_EQ(CodeButtonEnabled(panel), item.enabledAfter);
        EXPECT_EQ(BoxText(), item.text == 0 ? "" : Notice(item.text));
        MessageBox::get_Instance()->Hide();
        panel->ResetCodeButton(true);
    }
    for (int32_t code : {51, 52, 57, 58})
    {
        SCOPED_TRACE(code);
        panel->ResetCodeButton(false);
        WaitingPanel::get_Instance()->Show(0, 0.0f);
        panel->OnLoginResult(code);
        const bool handled = code >= 52 && code <= 57;
        EXPECT_EQ(CodeButtonEnabled(panel), handled);
        EXPECT_EQ(WaitingPanel::get_Instance()->IsShown(), !handled);
        panel->ResetCodeButton(true);
    }
    // The login data closes the panel when it shows, and only then.
    WaitingPanel::get_Instance()->Show(0, 0.0f);
    panel->OnLoginData();
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
    WaitingPanel::get_Instance()->Show(0, 0.0f);
    panel->OnLoginData();
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown());
}

TEST_F(AccountPanelTest, MessageSixtyFiveFromTheServerReachesThePanelThroughThePump)
{
    PeerTest::RunningPeer peer(PeerTest::MakeScripted("expect accountText string:\"13812345678\"\nsend 65 int:2\nwait 200\n"));
    ConnectTo(peer);
    Ref<AccountPanel> panel = BuildPanel();
    Ref<OrvelEngine::GameObject> pumpObject = managed::New<OrvelEngine::GameObject>(String::New("Pump"));
    pumpObject->AddComponent<NetMessagePump>();
    panel->Show();
    Fill(panel, "13812345678", "", "");
    panel->OnCodeClick(nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (BoxText().empty() && std::chrono::steady_clock::now() < deadline)
        RunFrame(0.01);
    EXPECT_EQ(BoxText(), Notice(5710));
    EXPECT_TRUE(CodeButtonEnabled(panel));
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
    OrvelEngine::Object::DestroyImmediate(pumpObject.Get());
    NetMessagePump::Instance = nullptr;
}
} // namespace

TEST_F(AccountPanelTest, TheServersSignInCodesReachThePanelThroughTheSessionModelInTheLobby)
{
    Ref<AccountPanel> panel = BuildPanel();
    panel->Show();
    GameState::get_Instance()->set_SceneState(2);
    for (int32_t code : {52, 57})
    {
        SCOPED_TRACE(code);
        panel->ResetCodeButton(false);
        SessionModel::OnResultCode(code);
        EXPECT_TRUE(CodeButtonEnabled(panel));
        EXPECT_NE(BoxText().find(GameUtil::GetStateText(code)->ToUtf8()), std::string::npos);
        MessageBox::get_Instance()->Hide();
    }
    // In the fishing scene the codes do nothing.
    GameState::get_Instance()->set_SceneState(1);
    panel->ResetCodeButton(false);
    SessionModel::OnResultCode(53);
    EXPECT_FALSE(CodeButtonEnabled(panel));
    panel->ResetCodeButton(true);
    GameState::get_Instance()->set_SceneState(0);
}
