// Input fields on this device, where the user types into the on-screen keyboard: activation at the next late
// update, the keyboard's kind and secure entry, its text copied back checked and limited (and written back when
// something was dropped), a line break ending a submitting multi-line edit, done and cancel, the text setter,
// disabling a focused field, and presses that only start the edit.
#include <string>
#include <vector>

#include "Tests/ScriptAPI/UI/UiInputFieldTestSupport.h"

namespace
{
using namespace inputfieldtest;
using OrvelEngine::TouchScreenKeyboard;
using OrvelEngine::UI::UiInputContentType;
using OrvelEngine::UI::UiInputLineType;
using OrvelEngine::UI::UiPointerEventData;
using HeardNotes = std::vector<std::string>;

class UiInputFieldKeyboardTest : public UiInputFieldTest
{
protected:
    // The field selected through the event system, then one frame for the activation.
    Ref<UiInputField> Opened(UiInputContentType type, UiInputLineType lineType = UiInputLineType::Single)
    {
        Ref<UiInputField> field = Field(lineType);
        field->set_contentType(type);
        Ref<OrvelEngine::GameObject> object = field->get_gameObject();
        Events()->SetSelectedObject(object.Get());
        Step();
        heard.clear();
        return field;
    }
};

TEST_F(UiInputFieldKeyboardTest, SelectionOpensTheKeyboardAtTheNextLateUpdateWithTheFieldsSettings)
{
    Ref<UiInputField> field = Field();
    field->set_contentType(UiInputContentType::Pin);
    field->set_text(String::New("12").Borrow());
    Ref<OrvelEngine::GameObject> object = field->get_gameObject();
    Events()->SetSelectedObject(object.Get());
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_EQ(UiInputField::get_SharedKeyboard(), nullptr);
    Step();
    ASSERT_TRUE(field->get_isFocused());
    ASSERT_NE(UiInputField::get_SharedKeyboard(), nullptr);
    EXPECT_TRUE(Keyboard().GetTextField().secureTextEntry);
    EXPECT_EQ(Keyboard().GetTextField().keyboardType, 4);
    EXPECT_EQ(Keyboard().getText(), "12");

    // Submit on a focused field changes nothing; on an unfocused one it activates at the next frame.
    Ref<UiInputField> other = Field(UiInputLineType::Single, 200, 30, 0, 60, "Other");
    field->HandleSubmit(nullptr);
    other->HandleSubmit(nullptr);
    EXPECT_FALSE(other->get_isFocused());
    Step();
    EXPECT_TRUE(other->get_isFocused());
}

TEST_F(UiInputFieldKeyboardTest, TypedTextIsCheckedAndLimitedAndTheKeyboardShowsWhatWasKept)
{
    Ref<UiInputField> field = Opened(UiInputContentType::Integer);
    field->set_charLimit(5);
    Type("12a34567");
    Step();
    EXPECT_EQ(TextOf(field.Get()), "12345");
    EXPECT_EQ(Keyboard().getText(), "12345");
    EXPECT_EQ(field->get_caretPosition(), 5);
    EXPECT_EQ(heard, (HeardNotes{"changed 12345"}));

    Keyboard().textFieldShouldReturn();
    Step();
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_EQ(UiInputField::get_SharedKeyboard(), nullptr);
    EXPECT_EQ(heard, (HeardNotes{"changed 12345", "ended 12345"}));

    // Ten pasted characters, limit five, no check.
    Ref<UiInputField> free = Opened(UiInputContentType::Standard);
    free->set_charLimit(5);
    Type("abcdefghij");
    Step();
    EXPECT_EQ(TextOf(free.Get()), "abcde");
    EXPECT_EQ(Keyboard().getText(), "abcde");
}

TEST_F(UiInputFieldKeyboardTest, ALineBreakEndsASubmittingMultiLineEditWithoutAChange)
{
    Ref<UiInputField> field = Opened(UiInputContentType::Standard, UiInputLineType::MultiSubmit);
    Type("ab\ncd");
    Step();
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_EQ(TextOf(field.Get()), "ab");
    EXPECT_EQ(heard, (HeardNotes{"ended ab"}));

    // The limit holds for what comes before the line break too.
    Ref<UiInputField> limited = Opened(UiInputContentType::Standard, UiInputLineType::MultiSubmit);
    limited->set_charLimit(3);
    Type("abcdef\ngh");
    Step();
    EXPECT_FALSE(limited->get_isFocused());
    EXPECT_EQ(TextOf(limited.Get()), "abc");

    // A newline field keeps the line break.
    Ref<UiInputField> notes = Opened(UiInputContentType::Standard, UiInputLineType::MultiNewline);
    Type("ab\rcd");
    Step();
    EXPECT_TRUE(notes->get_isFocused());
    EXPECT_EQ(TextOf(notes.Get()), "ab\ncd");
}

TEST_F(UiInputFieldKeyboardTest, CancelRestoresTheTextTheEditBeganWithThenEndsIt)
{
    Ref<UiInputField> field = Field();
    field->set_text(String::New("start").Borrow());
    Ref<OrvelEngine::GameObject> object = field->get_gameObject();
    Events()->SetSelectedObject(object.Get());
    Step();
    heard.clear();
    Type("ed");
    Step();
    Keyboard().textInputCancel();
    Step();
    EXPECT_TRUE(field->get_wasCanceled());
    EXPECT_EQ(TextOf(field.Get()), "start");
    EXPECT_EQ(heard, (HeardNotes{"changed started", "changed start", "ended start"}));

    // A cancel with nothing typed sends no change.
    Events()->SetSelectedObject(nullptr);
    Events()->SetSelectedObject(object.Get());
    Step();
    heard.clear();
    Keyboard().textInputCancel();
    Step();
    EXPECT_EQ(heard, (HeardNotes{"ended start"}));
}

TEST_F(UiInputFieldKeyboardTest, TheSetterSendsNothingForTheSameTextAndPullsTheCaretIntoAShorterOne)
{
    Ref<UiInputField> field = Field();
    field->set_text(String::New("abcdef").Borrow());
    heard.clear();
    field->set_text(String::New("abcdef").Borrow());
    EXPECT_TRUE(heard.empty());
    field->set_selectionAnchor(6);
    field->set_selectionFocus(6);
    field->set_text(String::New("ab").Borrow());
    EXPECT_EQ(field->get_selectionAnchor(), 2);
    EXPECT_EQ(field->get_selectionFocus(), 2);
    EXPECT_EQ(heard, (HeardNotes{"changed ab"}));
    // Text from code is stored as given: no limit, no check.
    field->set_charLimit(1);
    field->set_contentType(UiInputContentType::Integer);
    field->set_text(String::New("x-y").Borrow());
    EXPECT_EQ(TextOf(field.Get()), "x-y");
}

TEST_F(UiInputFieldKeyboardTest, DisablingAFocusedFieldEndsTheEditAndClearsTheCaret)
{
    Ref<UiInputField> field = Opened(UiInputContentType::Standard);
    Type("hi");
    Step();
    ASSERT_TRUE(OrvelEngine::Object::op_Implicit(field->get_CaretRenderer().Get()));
    field->set_enabled(false);
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_EQ(heard, (HeardNotes{"changed hi", "ended hi"}));
    EXPECT_EQ(UiInputField::get_SharedKeyboard(), nullptr);
}

TEST_F(UiInputFieldKeyboardTest, APressSelectsAndRequestsTheEditAndDoesNothingWhileTheKeyboardIsOpen)
{
    Ref<UiInputField> field = Field();
    field->set_text(String::New("hello world").Borrow());
    Events();
    Ref<UiPointerEventData> press = managed::New<UiPointerEventData>(Events().Get());
    press->set_position(OrvelEngine::Vector2(200.0f, 150.0f));
    field->HandlePointerDown(press.Get());
    Ref<OrvelEngine::GameObject> selected = Events()->get_currentSelected();
    Ref<OrvelEngine::GameObject> object = field->get_gameObject();
    EXPECT_EQ(selected.Get(), object.Get());
    EXPECT_FALSE(press->get_used());
    Step();
    ASSERT_TRUE(field->get_isFocused());
    const int32_t caret = field->get_caretPosition();
    field->HandlePointerDown(press.Get());
    field->HandleBeginDrag(press.Get());
    field->HandleDrag(press.Get());
    EXPECT_FALSE(press->get_used());
    EXPECT_EQ(field->get_caretPosition(), caret);
}
} // namespace
