// The text input: hardware-keyboard edits applied character by character, the password mask, the visible tail
// of a long text, the length cut, focus by a click and its loss by a press elsewhere or by the on-screen
// keyboard's done key, and a secure keyboard for a password field.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Host/HostTextInput.h"
#include "Runtime/Input/KeyboardDelegate.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Toolkits/Skrimkit/UI/SkrimUITextFixture.h"
#include "Toolkits/Skrimkit/UI/skrimUITextInput.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;
using Skrimkit::skrimUIItem;
using Skrimkit::skrimUITextInput;

class UITextInputTest : public skrimuitest::SkrimUITextTest
{
protected:
    void SetUp() override
    {
        SkrimUITextTest::SetUp();
        NewCamera("Eye", 0, -1, -10);
        item = NewItem("Field", 0, 0);
        owner = item->get_gameObject();
        owner->SetActive(false);
        field = owner->AddComponent<skrimUITextInput>();
        field->uiItem = item;
        field->inputLabel = NewLabel("Input Label", owner->get_transform().Get());
        field->emptyDisplayLabel = NewLabel("Placeholder", owner->get_transform().Get());
        field->emptyDisplayText = System::String::New("Type here");
        field->cursor = managed::New<GameObject>(System::String::New("Caret"));
        field->fieldLength = 100.0f;
        field->OnTextChange += managed::Delegate<void(skrimUITextInput*)>::Create([this](skrimUITextInput*) { ++changes; });
        NewItem("Elsewhere", 60, 60);
    }
    void TearDown() override
    {
        field = nullptr;
        item = nullptr;
        owner = nullptr;
        KeyboardDelegate::Destroy();
        host::RunMainThreadCalls();
        SkrimUITextTest::TearDown();
    }
    void Enable()
    {
        owner->SetActive(true);
        Manager();
        TouchFrame();
    }
    // The frame's typed characters reach the focused field's hardware-keyboard handler.
    void Type(const std::string& typed)
    {
        input->AppendInputString(typed);
        field->ListenForKeyboardTextUpdate();
        input->ClearFrameInput();
    }
    void Click(float x, float y)
    {
        Mouse(x, y, true);
        Mouse(x, y, false);
        host::RunMainThreadCalls();
    }
    std::string Shown() { return field->inputLabel->get_text()->ToUtf8(); }
    bool PlaceholderShown() { return field->emptyDisplayLabel->get_gameObject()->get_activeSelf(); }

    Ref<skrimUIItem> item;
    Ref<GameObject> owner;
    Ref<skrimUITextInput> field;
    int changes = 0;
};

TEST_F(UITextInputTest, EachTypedCharacterAppliesInOrderAndBackspacesCount)
{
    Enable();
    field->SetFocus(true);
    struct Case
    {
        const char* typed;
        const char* text;
        int changes;
    };
    const Case cases[] = {
        {"a", "a", 1}, {"b", "ab", 2}, {"c", "abc", 3}, {"\b", "ab", 4},   // a backspace a frame later
        {"\b\b\b", "", 5}, {"\b", "", 5},                                  // nothing left to delete: no change
        {"abc\b", "ab", 6}, {"x\b\by", "ay", 7},                           // edits of one frame, in order
        {"\n\r\t\x1b", "ay", 7},                                           // ignored characters
        {"\xF0\x9F\x90\x9F", "ay\xF0\x9F\x90\x9F", 8},                           // a fish: two UTF-16 units
        {"\b", "ay", 9},                                                   // its backspace takes both
        {"\xF0\x9F\x90\xA0\xF0\x9F\x90\xA1\b\b", "ay", 10},                   // two fish and two backspaces
    };
    for (const Case& c : cases)
    {
        Type(c.typed);
        EXPECT_EQ(field->get_Text()->ToUtf8(), c.text) << c.typed;
        EXPECT_EQ(changes, c.changes) << c.typed;
    }
    field->maxCharacterLength = 4;
    Type("bcdef");
    EXPECT_EQ(field->get_Text()->ToUtf8(), "aybc");
}

TEST_F(UITextInputTest, APasswordShowsOneMaskPerCharacterAndAskForASecureKeyboard)
{
    field->isPasswordField = true;
    field->passwordChar = System::String::Empty();
    Enable();
    field->set_Text(System::String::New("abc").Get());
    EXPECT_EQ(Shown(), "***");
    field->passwordChar = System::String::New("#");
    field->set_Text(System::String::New("abcd").Get());
    EXPECT_EQ(Shown(), "####");
    EXPECT_EQ(field->get_Text()->ToUtf8(), "abcd");
    Click(100, 100);
    ASSERT_NE(KeyboardDelegate::Existing(), nullptr);
    EXPECT_TRUE(KeyboardDelegate::Existing()->GetTextField().secureTextEntry);
}

TEST_F(UITextInputTest, AWideTextShowsItsTailAndKeepsItsWholeText)
{
    Enable();
    field->set_Text(System::String::New("a").Get());
    Ref<OrvelEngine::Renderer> renderer = managed::Cast<OrvelEngine::Renderer>(field->inputLabel->get_renderer().Get());
    const float glyph = 2.0f * renderer->get_bounds().get_extents().x;
    ASSERT_GT(glyph, 0.0f);
    field->fieldLength = glyph * 3.5f;
    field->set_Text(System::String::New("abcdefg").Get());
    EXPECT_EQ(Shown(), "efg");
    EXPECT_EQ(field->get_Text()->ToUtf8(), "abcdefg");
    field->fieldLength = glyph * 0.5f;
    field->set_Text(System::String::New("xyz").Get());
    EXPECT_EQ(Shown(), "");
}

TEST_F(UITextInputTest, AClickFocusesOnceAndAPressElsewhereRestoresThePlaceholder)
{
    Enable();
    EXPECT_TRUE(PlaceholderShown());
    EXPECT_EQ(field->emptyDisplayLabel->get_text()->ToUtf8(), "Type here");
    Click(100, 100);
    ASSERT_TRUE(field->get_IsFocus());
    EXPECT_FALSE(PlaceholderShown());
    EXPECT_TRUE(field->cursor->get_activeSelf());
    Ref<OrvelEngine::TouchScreenKeyboard> opened = field->keyboard;
    ASSERT_NE(opened, nullptr);
    Click(100, 100);
    EXPECT_TRUE(field->get_IsFocus());
    EXPECT_EQ(field->keyboard.Get(), opened.Get());
    Click(160, 160);
    EXPECT_FALSE(field->get_IsFocus());
    EXPECT_TRUE(PlaceholderShown());
    EXPECT_FALSE(field->cursor->get_activeSelf());
    EXPECT_EQ(field->keyboard, nullptr);
}

TEST_F(UITextInputTest, TheOnScreenKeyboardsTextArrivesAndItsDoneKeyEndsTheFocus)
{
    Enable();
    Click(100, 100);
    ASSERT_TRUE(field->get_IsFocus());
    KeyboardDelegate* shown = KeyboardDelegate::Existing();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->GetTextField().secureTextEntry);
    field->keyboard->set_text(System::String::New("abc").Get());
    TouchFrame();
    EXPECT_EQ(field->get_Text()->ToUtf8(), "abc");
    EXPECT_EQ(Shown(), "abc");
    EXPECT_EQ(changes, 0);
    shown->textInputDone();
    host::RunMainThreadCalls();
    TouchFrame();
    TouchFrame();
    EXPECT_FALSE(field->get_IsFocus());
    EXPECT_FALSE(PlaceholderShown());
    EXPECT_EQ(field->get_Text()->ToUtf8(), "abc");
}
TEST_F(UITextInputTest, WithSeveralFingersPressesOnTheFieldKeepItsFocusAndOneElsewhereEndsIt)
{
    Enable();
    NewItem("Left", -60, 0);
    Manager()->set_UseMultiTouch(true);
    field->SetFocus(true);
    host::HostTouch* first = Finger(100, 100);
    TouchFrame({first});
    EXPECT_TRUE(field->get_IsFocus());
    host::HostTouch* second = Finger(100, 100);
    TouchFrame({second});
    EXPECT_TRUE(field->get_IsFocus());
    host::HostTouch* third = Finger(40, 100);
    TouchFrame({third});
    EXPECT_FALSE(field->get_IsFocus());
    Lift(first);
    Lift(second);
    Lift(third);
    TouchFrame({first, second, third});
}
} // namespace
