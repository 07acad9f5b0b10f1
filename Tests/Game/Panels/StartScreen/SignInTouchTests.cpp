// The sign-in panel end to end in one process: host touches on its buttons go through the frame's touch
// intake, the event camera's hit test and the buttons' click lists to the panel, and its requests reach the
// loopback game server.
#include "Tests/Game/Panels/StartScreen/StartScreenTestSupport.h"
#include "Tests/Toolkits/UI/UICameraTestFixture.h"

namespace
{
using namespace startscreentest;
using OrvelEngine::Vector3;

// The two buttons about the UI root's centre (one unit a pixel); the screen's centre is the root's.
constexpr float kButtonWidth = 200.0f;
constexpr float kButtonHeight = 60.0f;
constexpr float kLoginY = 60.0f;
constexpr float kQuickStartY = -60.0f;

class SignInTouchTest : public uicameracases::UICameraTest, public StartScreenWorld
{
public:
    void SetUp() override
    {
        uicameracases::UICameraTest::SetUp();
        BuildWorld();
    }
    void TearDown() override
    {
        DropWorld();
        managed::CollectGarbage();
        uicameracases::UICameraTest::TearDown();
        RemoveWorldFolder();
    }

    // A tap at the point about the screen's centre, and the frames that deliver its click.
    void Tap(float x, float y)
    {
        host::HostTouch* finger = Finger(uicameracases::kScreenWidth / 2.0f + x, uicameracases::kScreenHeight / 2.0f + y);
        Lift(finger);
        Send({finger});
        Frame();
        Frame();
    }
};

TEST_F(SignInTouchTest, TouchesOnSignInAndQuickStartReachTheServer)
{
    const std::string name = "sailor", password = "harbour7";
    PeerTest::RunningPeer peer(PeerTest::MakeScripted("expect accountLogin string:\"" + name + "\" string:\"" +
                                                      Digest(password.c_str()) + "\"\nexpect startup\n"));
    ConnectTo(peer);
    Eye();
    Ref<LoginPanel> panel = BuildLoginPanel(container);
    const Vector3 size(kButtonWidth, kButtonHeight, 1.0f);
    AddPrefabButton(panel, LoginPanelLayout::kLoginButton, "OnLoginClick", Vector3(0.0f, kLoginY, 5.0f), size);
    AddPrefabButton(panel, LoginPanelLayout::kQuickStartButton, "OnQuickStartClick", Vector3(0.0f, kQuickStartY, 5.0f),
                    size);
    Frame();
    ASSERT_EQ(GameState::get_Instance()->get_SceneState(), 3);  // the panel started on the start screen

    // A tap beside the buttons touches nothing.
    Tap(kButtonWidth / 2.0f + 4.0f, kLoginY);
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());

    panel->nameInput->set_value(String::New(name).Borrow());
    panel->passwordInput->set_value(String::New(password).Borrow());
    Tap(kButtonWidth / 2.0f - 4.0f, kLoginY);
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown());
    EXPECT_EQ(BoxText(), "");
    Tap(0.0f, kQuickStartY);
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
}
} // namespace
