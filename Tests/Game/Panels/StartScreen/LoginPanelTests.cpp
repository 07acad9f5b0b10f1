// The sign-in panel: its checks in order, what reaches the loopback game server, quick start, the back
// key and its start on the start screen.
#include "Tests/Game/Panels/StartScreen/StartScreenTestSupport.h"

#include "Runtime/Player/PlayerStartup.h"
#include "ScriptAPI/Physics/Collider.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaButton.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/UICamera.h"
#include "Toolkits/UI/UIInput.h"

namespace
{
using namespace startscreentest;

class LoginPanelTest : public StartScreenTest
{
public:
    Ref<LoginPanel> BuildPanel() { return BuildLoginPanel(container); }
    static Ref<OrvelEngine::GameObject> PrefabButton(LoginPanel* panel, const char* name, const char* action)
    {
        return AddPrefabButton(panel, name, action);
    }
    static void Fill(LoginPanel* panel, const std::string& name, const std::string& password)
    {
        panel->nameInput->set_value(String::New(name).Borrow());
        panel->passwordInput->set_value(String::New(password).Borrow());
    }
};

TEST_F(LoginPanelTest, StartingOnTheStartScreenSetsTheSceneTheUIRootAndShowsThePanel)
{
    SceneRoot::get_Instance()->set_UIRoot(nullptr);
    Ref<LoginPanel> panel = BuildPanel();
    panel->get_gameObject()->SetActive(false);
    GameState::get_Instance()->set_SceneState(2);
    panel->get_gameObject()->SetActive(true);
    RunFrame();
    EXPECT_EQ(SceneRoot::get_Instance()->GetUIRoot().Get(), root.Get());
    EXPECT_EQ(GameState::get_Instance()->get_SceneState(), 3);
    EXPECT_TRUE(panel->get_gameObject()->get_activeSelf());
    // Opening bound the web page button without marking the panel initialised; the loader does that.
    Ref<OrvelEngine::GameObject> button =
        panel->get_transform()->Find(String::New(LoginPanelLayout::kWebPageButton).Borrow())->get_gameObject();
    EXPECT_NE(PexaEventSink::For(button)->onClick.Get(), nullptr);
    EXPECT_FALSE(panel->get_IsInitialized());
    EXPECT_EQ(LoginPanel::get_Instance(), panel.Get());
    EXPECT_TRUE(panel->get_IsInitialized());
}

TEST_F(LoginPanelTest, EachFailedCheckShowsItsTextAndSendsNothing)
{
    struct Case
    {
        std::string name, password;
        int32_t text;
    };
    const Case cases[] = {
        {"", "", 2001},                                   // the name is checked first
        {"abc", "secret1", 2003},                         // 3 characters
        {std::string(17, 'n'), "secret1", 2003},          // 17 characters
        {"abcd", "", 2002},
        {"abcd", "12345", 2004},
        {"abcd", std::string(21, 'p'), 2004},
    };
    PeerTest::RunningPeer peer(PeerTest::MakeScripted("expect-none 300\n"));
    ConnectTo(peer);
    Ref<LoginPanel> panel = BuildPanel();
    RunFrame();
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.name + " / " + item.password);
        Fill(panel, item.name, item.password);
        panel->OnLoginClick();
        EXPECT_EQ(BoxText(), Notice(item.text));
        EXPECT_TRUE(MessageBox::get_Instance()->IsShowingKind(4));
        EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
        MessageBox::get_Instance()->Hide();
    }
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
}

TEST_F(LoginPanelTest, AValidSignInSendsTheNameAndThePasswordsDigestAndWaits)
{
    const std::string name(16, 'n'), password(20, 'p');
    PeerTest::RunningPeer peer(PeerTest::MakeScripted("expect accountLogin string:\"" + name + "\" string:\"" +
                                                      Digest(password.c_str()) + "\"\n"));
    ConnectTo(peer);
    Ref<LoginPanel> panel = BuildPanel();
    RunFrame();
    Fill(panel, name, password);
    panel->OnLoginClick();
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown());
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
    EXPECT_EQ(BoxText(), "");
    // The waiting panel covers the request for five seconds.
    RunFrame(4.9);
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown());
    RunFrame(0.2);
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
}

TEST_F(LoginPanelTest, QuickStartWaitsAndSendsTheStartupQuery)
{
    PeerTest::RunningPeer peer(PeerTest::MakeScripted("expect startup\n"));
    ConnectTo(peer);
    Ref<LoginPanel> panel = BuildPanel();
    RunFrame();
    LoginPanel::OnQuickStartClick();
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown());
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
}

TEST_F(LoginPanelTest, ClicksOnThePrefabsButtonsSignInAndQuickStartThroughTheServer)
{
    const std::string name = "sailor", password = "harbour7";
    PeerTest::RunningPeer peer(PeerTest::MakeScripted("expect accountLogin string:\"" + name + "\" string:\"" +
                                                      Digest(password.c_str()) + "\"\nexpect startup\n"));
    ConnectTo(peer);
    Ref<LoginPanel> panel = BuildPanel();
    Ref<OrvelEngine::GameObject> login = PrefabButton(panel, LoginPanelLayout::kLoginButton, "OnLoginClick");
    // Quick start is a static action: the click list binds it on the panel's class.
    Ref<OrvelEngine::GameObject> quick = PrefabButton(panel, LoginPanelLayout::kQuickStartButton, "OnQuickStartClick");
    RunFrame();
    Fill(panel, name, password);
    // The event camera's click on each button, as a tap delivers it.
    UICamera::Send(login, String::New("OnClick").Borrow(), nullptr);
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown());
    UICamera::Send(quick, String::New("OnClick").Borrow(), nullptr);
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
    EXPECT_EQ(BoxText(), "");
}

TEST_F(LoginPanelTest, TheBackKeyQuitsUnlessTheGameIsWaiting)
{
    Ref<LoginPanel> panel = BuildPanel();
    RunFrame();
    WaitingPanel::get_Instance()->Show(7, 0.0f);
    input->SetKeyState(LoginPanel::kEscapeKey, true);
    RunFrame();
    EXPECT_FALSE(IsQuitRequested());
    input->SetKeyState(LoginPanel::kEscapeKey, false);
    input->ClearFrameInput();
    WaitingPanel::get_Instance()->Hide(7);
    input->SetKeyState(LoginPanel::kEscapeKey, true);
    RunFrame();
    EXPECT_TRUE(IsQuitRequested());
}

TEST_F(LoginPanelTest, TheWebPageButtonOpensTheConfiguredPageOrNothing)
{
    Ref<LoginPanel> panel = BuildPanel();
    Ref<OrvelEngine::GameObject> pageObject = BuildWebViewPanel(container);
    RunFrame();
    Ref<OrvelEngine::GameObject> button = panel->get_transform()->Find(String::New(LoginPanelLayout::kWebPageButton).Borrow())->get_gameObject();
    PexaEventSink::For(button)->OnClick();
    EXPECT_FALSE(pageObject->get_activeSelf());  // no page configured
    EXPECT_EQ(webview::LiveCount(), 0);
    setenv("ORVEL_GAME_SIGN_IN_PAGE_URL", "http://127.0.0.1:9/signin", 1);
    PexaEventSink::For(button)->OnClick();
    EXPECT_TRUE(pageObject->get_activeSelf());
    const int32_t view = webview::FindByOwner(pageObject->GetInstanceID());
    ASSERT_NE(view, 0);
    EXPECT_EQ(webview::CurrentPage(view), "http://127.0.0.1:9/signin");
}
} // namespace
