// The on-screen keyboard: results after Done and Cancel, the editor above the keyboard, keyboard
// notifications and the entry points' checks.
#include "InputTestSupport.h"
#include "Runtime/Input/KeyboardDelegate.h"
#include "Runtime/Input/TouchInput.h"

using namespace inputtest;

namespace
{
class KeyboardTest : public InputTest
{
public:
    void TearDown() override
    {
        KeyboardDelegate::Destroy();
        host::RunMainThreadCalls();
        InputTest::TearDown();
    }
    // Shows the keyboard and lets the main run loop present it, the system reporting it shown.
    KeyboardDelegate& Show(int32_t type, bool multiline, const char* text)
    {
        ShowTouchKeyboard(type, true, multiline, false, false, text, "name");
        host::RunMainThreadCalls();
        host::PostKeyboardNotification(host::kKeyboardDidShow, &keyboardFrame);
        return *KeyboardDelegate::Existing();
    }
    host::HostRect keyboardFrame = {0.0, 352.0, 320.0, 216.0};
};

TEST_F(KeyboardTest, CancelGivesTheInitialTextAndDoneTheEditedText)
{
    struct Case
    {
        bool multiline;
        int action; // 0 Done, 1 Cancel, 2 Return
        const char* expected;
    };
    const Case cases[] = {{false, 0, "edited"}, {false, 1, "start"}, {false, 2, "edited"},
                          {true, 0, "edited"},  {true, 1, "start"}};
    for (const Case& c : cases)
    {
        KeyboardDelegate& keyboard = Show(0, c.multiline, "start");
        EXPECT_TRUE(IsKeyboardActive());
        EXPECT_FALSE(IsKeyboardDone());
        host::HostTextEditor* editor = host::GetFirstResponder();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text, "start");
        editor->text = "edited";
        if (c.action == 0)
            keyboard.textInputDone();
        else if (c.action == 1)
            keyboard.textInputCancel();
        else
            EXPECT_TRUE(keyboard.textFieldShouldReturn());
        EXPECT_TRUE(IsKeyboardDone());
        EXPECT_EQ(WasKeyboardCanceled(), c.action == 1);
        std::string text;
        GetKeyboardText(text);
        EXPECT_EQ(text, c.expected) << c.multiline << " " << c.action;
        EXPECT_EQ(host::GetFirstResponder(), nullptr);
    }
}

TEST_F(KeyboardTest, HideInputKeepsTheBarForPadsWithoutReturn)
{
    SetKeyboardInputHidden(true);
    KeyboardDelegate& pad = Show(4, false, nullptr);
    EXPECT_FALSE(pad.IsInputHidden());
    EXPECT_FALSE(pad.GetFieldToolbar().hidden);
    EXPECT_EQ(pad.GetFieldToolbar().superview, &engineView);
    // The toolbar sits above the keyboard, below the status bar's height.
    EXPECT_EQ(pad.GetFieldToolbar().Frame().y, 352.0 - 48.0);
    EXPECT_EQ(pad.GetTextField().Frame().width, 320.0 - 154.0);
    EXPECT_EQ(pad.GetTextField().returnKeyType, 0);
    EXPECT_EQ(pad.GetTextField().text, ""); // null text: an empty editor

    KeyboardDelegate& text = Show(0, false, "abc");
    EXPECT_TRUE(text.IsInputHidden());
    EXPECT_TRUE(text.GetFieldToolbar().hidden);
    EXPECT_EQ(text.GetTextField().returnKeyType, 9);
    const host::HostRect area = text.queryArea();
    EXPECT_EQ(area.y, 352.0);
    EXPECT_EQ(area.height, 216.0);
}

TEST_F(KeyboardTest, AKeyboardMovedBelowTheViewCountsAsHidden)
{
    KeyboardDelegate& keyboard = Show(0, false, "abc");
    const host::HostRect below = {0.0, 568.0, 320.0, 216.0};
    // Still editing: the engine keeps the keyboard active.
    host::PostKeyboardNotification(host::kKeyboardDidChangeFrame, &below);
    EXPECT_TRUE(IsKeyboardActive());
    EXPECT_TRUE(keyboard.GetEditView()->hidden);
    EXPECT_EQ(keyboard.queryArea().height, 0.0);
    // Once the editor has let the keyboard go, the same report makes it inactive.
    host::PostKeyboardNotification(host::kKeyboardDidChangeFrame, &keyboardFrame);
    keyboard.hideUI();
    host::PostKeyboardNotification(host::kKeyboardDidChangeFrame, &below);
    EXPECT_FALSE(IsKeyboardActive());
}

TEST_F(KeyboardTest, RotationHidesAndRestoresAndShowingAgainFinishesThePreviousKeyboard)
{
    KeyboardDelegate& keyboard = Show(0, true, "abc");
    KeyboardDelegate::StartReorientation();
    EXPECT_EQ(host::GetFirstResponder(), nullptr);
    EXPECT_TRUE(keyboard.GetTextView().hidden);
    SetKeyboardInputHidden(true);
    EXPECT_EQ(keyboard.GetTextField().returnKeyType, 9);
    EXPECT_FALSE(keyboard.GetViewToolbar().hidden); // only the return key changes while rotating
    KeyboardDelegate::FinishReorientation();
    EXPECT_EQ(host::GetFirstResponder(), &keyboard.GetTextView());

    ShowTouchKeyboard(0, false, false, true, true, "next", "");
    EXPECT_FALSE(IsKeyboardDone()); // the first one was finished, then done cleared for the new one
    EXPECT_EQ(keyboard.GetTextField().autocorrectionType, 1);
    EXPECT_EQ(keyboard.GetTextField().keyboardAppearance, 1);
    EXPECT_TRUE(keyboard.GetTextField().secureTextEntry);
}

TEST_F(KeyboardTest, UnknownTypesAndASecondInitialisationAreRefused)
{
    LogRecorder log;
    ShowTouchKeyboard(8, true, false, false, false, "x", "");
    ShowTouchKeyboard(-1, true, false, false, false, "x", "");
    EXPECT_EQ(KeyboardDelegate::Existing(), nullptr);
    EXPECT_FALSE(IsKeyboardActive());
    ASSERT_EQ(log.messages.size(), 2u);
    KeyboardDelegate::Initialize();
    KeyboardDelegate* first = KeyboardDelegate::Existing();
    KeyboardDelegate::Initialize();
    EXPECT_EQ(KeyboardDelegate::Existing(), first);
    ASSERT_EQ(log.messages.size(), 3u);
    EXPECT_EQ(log.messages[2], "[KeyboardDelegate Initialize] called after creating keyboard");
    // The toolbar's touches never reach the engine.
    host::HostTouch* onBar = Finger(10.0, 10.0, 1.0, &first->GetFieldToolbar());
    Send({onBar});
    UpdateTouchesForFrame();
    EXPECT_EQ(GetFrameTouchCount(), 0u);
}
} // namespace
