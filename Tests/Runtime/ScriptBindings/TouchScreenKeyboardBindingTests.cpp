// The on-screen keyboard from scripts: how Open's shorter forms open it, reopening with the creation
// text, input hidden before any keyboard, destroyed objects that answer without raising, and the
// player's hide slot.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Host/HostTextInput.h"
#include "Platform/Managed/InternalCalls.h"
#include "Runtime/Input/KeyboardDelegate.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "ScriptAPI/TouchScreenKeyboard.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace keyboardbindingtest
{
using managed::Ref;
using OrvelEngine::TouchScreenKeyboard;
using OrvelEngine::TouchScreenKeyboardType;
using System::String;

class TouchScreenKeyboardBindingTest : public scripttest::ScriptComponentTest
{
public:
    void TearDown() override
    {
        KeyboardDelegate::Destroy();
        host::RunMainThreadCalls();
        scripttest::ScriptComponentTest::TearDown();
    }
    static KeyboardDelegate& Presented()
    {
        host::RunMainThreadCalls();
        return *KeyboardDelegate::Existing();
    }
    // The system takes the keyboard away and reports it.
    static void SystemHides()
    {
        host::RunMainThreadCalls();
        host::PostKeyboardNotification(host::kKeyboardWillHide, nullptr);
    }
    static void DestroyRecord(TouchScreenKeyboard* keyboard)
    {
        ORVEL_ICALL(void (*)(TouchScreenKeyboard*), "OrvelEngine.TouchScreenKeyboard::Destroy()")(keyboard);
    }
};

TEST_F(TouchScreenKeyboardBindingTest, ShorterOpensAreNotSecureNotAlertAndWithoutPlaceholder)
{
    Ref<TouchScreenKeyboard> keyboard =
        TouchScreenKeyboard::Open(String::New("start").Borrow(), TouchScreenKeyboardType::Default, true, false);
    KeyboardDelegate& shown = Presented();
    EXPECT_TRUE(keyboard->get_active());
    EXPECT_FALSE(keyboard->get_done());
    EXPECT_FALSE(shown.GetTextField().secureTextEntry);
    EXPECT_EQ(shown.GetTextField().keyboardAppearance, 0);  // not an alert
    EXPECT_EQ(shown.GetTextField().autocorrectionType, 0);  // autocorrection on
    EXPECT_EQ(shown.GetTextField().placeholder, "");
    EXPECT_EQ(keyboard->get_text()->ToUtf8(), "start");

    Ref<TouchScreenKeyboard> secret = TouchScreenKeyboard::Open(String::New("").Borrow(), TouchScreenKeyboardType::Default,
                                                                false, false, true, false, String::New("pin").Borrow());
    EXPECT_TRUE(Presented().GetTextField().secureTextEntry);
    EXPECT_EQ(Presented().GetTextField().autocorrectionType, 1);
    EXPECT_EQ(Presented().GetTextField().placeholder, "pin");
    EXPECT_TRUE(TouchScreenKeyboard::get_isSupported());
    // The type passes the runtime's unsigned conversion first.
    const std::string raised = bindingtest::RaisedText([] {
        TouchScreenKeyboard::Open(String::New("").Borrow(), static_cast<TouchScreenKeyboardType>(-1), false, false);
    });
    EXPECT_EQ(raised.rfind("System.OverflowException: ", 0), 0u) << raised;
}

TEST_F(TouchScreenKeyboardBindingTest, ReopeningShowsTheCreationTextNotTheTypedText)
{
    Ref<TouchScreenKeyboard> keyboard = TouchScreenKeyboard::Open(
        String::New("first").Borrow(), TouchScreenKeyboardType::Default, false, false, false, false, String::New("hint").Borrow());
    Presented();
    keyboard->set_text(String::New("typed").Borrow());
    EXPECT_EQ(keyboard->get_text()->ToUtf8(), "typed");
    keyboard->set_active(false);
    SystemHides();
    EXPECT_FALSE(keyboard->get_active());
    EXPECT_TRUE(keyboard->get_done());
    keyboard->set_active(true);
    KeyboardDelegate& reopened = Presented();
    EXPECT_TRUE(keyboard->get_active());
    EXPECT_EQ(keyboard->get_text()->ToUtf8(), "first");
    EXPECT_EQ(reopened.GetTextField().placeholder, "");

    // The player's pause and quit path closes it.
    EngineCallback hide = GetEngineStartupSlots().hideKeyboard;
    ASSERT_NE(hide, nullptr);
    hide();
    SystemHides();
    EXPECT_FALSE(keyboard->get_active());
    EXPECT_TRUE(keyboard->get_done());
}

TEST_F(TouchScreenKeyboardBindingTest, HiddenInputBeforeAnyKeyboardAppliesAtTheNextOpening)
{
    KeyboardDelegate::Destroy();
    TouchScreenKeyboard::set_hideInput(true);
    Ref<TouchScreenKeyboard> keyboard =
        TouchScreenKeyboard::Open(String::New("abc").Borrow(), TouchScreenKeyboardType::Default, false, false);
    EXPECT_TRUE(Presented().IsInputHidden());
    TouchScreenKeyboard::set_hideInput(false);
}

TEST_F(TouchScreenKeyboardBindingTest, ADestroyedRecordAnswersEmptyAndNeverRaises)
{
    Ref<TouchScreenKeyboard> keyboard =
        TouchScreenKeyboard::Open(String::New("abc").Borrow(), TouchScreenKeyboardType::EmailAddress, false, false);
    Presented();
    DestroyRecord(keyboard);
    DestroyRecord(keyboard);
    EXPECT_EQ(keyboard->get_text()->ToUtf8(), "");
    EXPECT_FALSE(keyboard->get_active());
    EXPECT_FALSE(keyboard->get_done());
    EXPECT_FALSE(keyboard->get_wasCanceled());
    keyboard->set_text(String::New("ignored").Borrow());
    keyboard->set_active(false);
    // Destroying the record leaves the keyboard itself open.
    EXPECT_TRUE(IsKeyboardActive());
    std::string text;
    GetKeyboardText(text);
    EXPECT_EQ(text, "abc");
}
} // namespace keyboardbindingtest
