// The user-authorization dialog's behaviour: its window centred by integer halves, the texts of the three request
// modes, the denial at start on a screen too small for it, and one skin for the dialog's whole life.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Objects/UserAuthorization.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/UserAuthorizationDialog.h"
#include "Tests/ScriptAPI/IMGUI/IMGUIScriptTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::Rect;
using OrvelEngine::UserAuthorizationDialog;

using UserAuthorizationDialogScriptTest = imguitest::IMGUIScriptTest;

TEST_F(UserAuthorizationDialogScriptTest, TheWindowIsCentredByIntegerHalves)
{
    struct Case
    {
        int32_t width, height;
        float x, y;
    };
    for (const Case& c : {Case{1024, 768, 320, 307}, Case{480, 320, 48, 83}, Case{385, 155, 0, 0}, Case{385, 156, 0, 1}})
    {
        const Rect r = UserAuthorizationDialog::CentredRect(c.width, c.height);
        EXPECT_EQ(r.x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(r.y, c.y) << c.width << "x" << c.height;
        EXPECT_EQ(r.width, 385.0f);
        EXPECT_EQ(r.height, 155.0f);
    }
    for (int32_t mode : {1, 2, 3})
        EXPECT_NE(UserAuthorizationDialog::MessageFor(mode), nullptr) << mode;
    EXPECT_EQ(UserAuthorizationDialog::MessageFor(0), nullptr);
    EXPECT_EQ(UserAuthorizationDialog::MessageFor(4), nullptr);
}

// The tests' screen is 0 x 0: too small, so the start denies the pending request and says why. The skin made at
// start serves every GUI event and goes with the dialog.
TEST_F(UserAuthorizationDialogScriptTest, ATooSmallScreenDeniesAtStartAndOneSkinServesTheDialogsLife)
{
    UserAuthorizationState& state = GetUserAuthorizationState();
    const UserAuthorizationState saved = state;
    state.requestedModes = 2;
    Orvel::MonoBehaviour* behaviour = AddScript(UserAuthorizationDialog::Class(), "UserAuthorizationDialog");
    RunFrame();
    EXPECT_EQ(state.requestedModes, 0u);
    bool logged = false;
    for (const std::string& message : log.messages)
        logged = logged || message.find("too small for the authorization dialog") != std::string::npos;
    EXPECT_TRUE(logged);

    Ref<UserAuthorizationDialog> dialog(managed::Cast<UserAuthorizationDialog>(
        reinterpret_cast<System::Object*>(behaviour->GetInstance())));
    Ref<OrvelEngine::GUISkin> first = dialog->dialogSkin;
    ASSERT_NE(first, nullptr);
    Repaint();
    Repaint();
    EXPECT_EQ(dialog->dialogSkin.Get(), first.Get());
    EXPECT_EQ(dialog->get_windowRect().width, 385.0f);
    Ref<OrvelEngine::GameObject> owner = dialog->get_gameObject();
    OrvelEngine::Object::DestroyImmediate(owner);
    RunFrame();  // the skin's own destruction waits for the frame's end
    EXPECT_TRUE(OrvelEngine::Object::op_Equality(first.Get(), nullptr));
    state = saved;
}
} // namespace
