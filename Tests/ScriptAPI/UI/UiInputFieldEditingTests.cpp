// Input fields editing in place (a platform without the on-screen keyboard): word, line and end moves, tab and
// return by line type, escape, cut, copy and paste through the copy buffer (never a password's text), the limit
// on paste, backspace over a selection, ends left beyond a shortened text, and a font taken away mid-edit. On this
// device a typed key inserts nothing.
#include <string>
#include <vector>

#include "Tests/ScriptAPI/UI/UiInputFieldTestSupport.h"

namespace
{
using namespace inputfieldtest;
using OrvelEngine::UI::UiInputLineType;
using OrvelEngine::UI::UiInputMode;
using HeardNotes = std::vector<std::string>;

class UiInputFieldEditingTest : public UiInputFieldTest
{
protected:
    static constexpr int32_t kShift = 1, kControl = 2;
    static constexpr int32_t kLeft = 276, kRight = 275, kUp = 273, kDown = 274, kHome = 278, kBackspace = 8,
                             kTab = 9, kReturn = 13, kEscape = 27;

    // One press handed over as one frame's queue.
    void Key(UiInputField* field, int32_t key, int32_t modifiers = 0, char16_t character = 0)
    {
        Press(key, modifiers, character);
        Deliver(field);
    }
};

TEST_F(UiInputFieldEditingTest, WordJumpsStopAfterSeparatorsAndHomeWithShiftSelectsToTheStart)
{
    struct Case
    {
        const char* text;
        int32_t from;
        int32_t key;
        std::vector<int32_t> stops;
    };
    for (const Case& c : {Case{"hello world", 11, kLeft, {6, 0}}, Case{"one two", 0, kRight, {4, 7}},
                          Case{"a,b.c", 0, kRight, {2, 4, 5}}})
    {
        Ref<UiInputField> field = InPlace(c.text, c.from);
        for (int32_t stop : c.stops)
        {
            Key(field.Get(), c.key, kControl);
            EXPECT_EQ(field->get_caretPosition(), stop) << c.text;
        }
    }
    Ref<UiInputField> field = InPlace("hello", 3);
    Key(field.Get(), kHome, kShift);
    EXPECT_EQ(field->get_selectionAnchor(), 3);
    EXPECT_EQ(field->get_selectionFocus(), 0);
    Key(field.Get(), kLeft);
    EXPECT_EQ(field->get_selectionAnchor(), 0);
    EXPECT_EQ(field->get_selectionFocus(), 0);
    // Up and down in a single line go to the ends.
    Key(field.Get(), kDown);
    EXPECT_EQ(field->get_caretPosition(), 5);
    Key(field.Get(), kUp);
    EXPECT_EQ(field->get_caretPosition(), 0);
}

TEST_F(UiInputFieldEditingTest, TabAndReturnFollowTheLineTypeAndEscapeRestores)
{
    Ref<UiInputField> single = InPlace("ab");
    Key(single.Get(), kTab, 0, u'\t');
    EXPECT_EQ(TextOf(single.Get()), "ab");
    Key(single.Get(), kEscape);
    EXPECT_FALSE(single->get_isFocused());
    EXPECT_TRUE(single->get_wasCanceled());

    Ref<UiInputField> lines = InPlace("ab", -1, UiInputLineType::MultiNewline);
    Key(lines.Get(), kTab, 0, u'\t');
    Key(lines.Get(), kReturn, 0, u'\r');
    EXPECT_EQ(TextOf(lines.Get()), "ab\t\n");
    EXPECT_TRUE(lines->get_isFocused());

    Ref<UiInputField> submit = InPlace("ab", -1, UiInputLineType::MultiSubmit);
    Key(submit.Get(), kReturn, 0, u'\r');
    EXPECT_FALSE(submit->get_isFocused());
    EXPECT_EQ(heard, (HeardNotes{"ended ab"}));
}

TEST_F(UiInputFieldEditingTest, CutCopyAndPasteGoThroughTheCopyBufferButNeverWithAPassword)
{
    Ref<UiInputField> field = InPlace("hello world", 0);
    field->set_selectionFocus(5);
    Key(field.Get(), 'x', kControl);
    EXPECT_EQ(CopyBuffer(), "hello");
    EXPECT_EQ(TextOf(field.Get()), " world");
    EXPECT_EQ(heard, (HeardNotes{"changed  world"}));
    // Without a selection nothing is cut, and the change is still sent.
    heard.clear();
    Key(field.Get(), 'x', kControl);
    EXPECT_EQ(CopyBuffer(), "hello");
    EXPECT_EQ(heard, (HeardNotes{"changed  world"}));

    // Paste: control characters dropped, every character checked, the limit applied.
    OrvelEngine::GUIUtility::set_systemCopyBuffer(String::New("1\t2\n3x4").Borrow());
    Ref<UiInputField> number = InPlace("");
    number->set_charValidation(OrvelEngine::UI::UiCharValidation::Integer);
    Key(number.Get(), 'v', kControl);
    EXPECT_EQ(TextOf(number.Get()), "1234");
    Ref<UiInputField> limited = InPlace("ab");
    limited->set_charLimit(3);
    Key(limited.Get(), 'v', kControl);
    EXPECT_EQ(TextOf(limited.Get()), "ab1");

    // A password's text never reaches the buffer; cut still deletes.
    Ref<UiInputField> secret = InPlace("hunter2", 0);
    secret->set_inputMode(UiInputMode::Password);
    secret->set_selectionFocus(7);
    Key(secret.Get(), 'c', kControl);
    Key(secret.Get(), 'x', kControl);
    EXPECT_EQ(CopyBuffer(), "1\t2\n3x4");
    EXPECT_EQ(TextOf(secret.Get()), "");
}

TEST_F(UiInputFieldEditingTest, BackspaceRemovesOnlyTheSelectionAndEndsBeyondTheTextAreClamped)
{
    Ref<UiInputField> field = InPlace("abcdef", 1);
    field->set_selectionFocus(3);
    Key(field.Get(), kBackspace);
    EXPECT_EQ(TextOf(field.Get()), "adef");
    EXPECT_EQ(field->get_caretPosition(), 1);
    Key(field.Get(), kBackspace);
    EXPECT_EQ(TextOf(field.Get()), "def");
    Key(field.Get(), kBackspace);  // at the start: nothing
    EXPECT_EQ(TextOf(field.Get()), "def");

    // The focus left beyond a text shortened from code: the next edits still work.
    Ref<UiInputField> shortened = InPlace("abcdef", 2);
    shortened->set_selectionFocus(6);
    shortened->set_text(String::New("abc").Borrow());
    Key(shortened.Get(), 0, 0, u'Z');
    EXPECT_EQ(TextOf(shortened.Get()), "abZ");
    Key(shortened.Get(), kBackspace);
    Key(shortened.Get(), 127);
    EXPECT_EQ(TextOf(shortened.Get()), "ab");
}

TEST_F(UiInputFieldEditingTest, TypedKeysInsertInPlaceNotWithTheKeyboardAndNotWithoutAFont)
{
    Ref<UiInputField> field = InPlace("");
    TypeKeys(u"hi!");
    Deliver(field.Get());
    EXPECT_EQ(TextOf(field.Get()), "hi!");
    field->get_textElement()->set_Font(nullptr);
    Key(field.Get(), 0, 0, u'x');
    EXPECT_EQ(TextOf(field.Get()), "hi!");

    UsePlatform(8);
    Ref<UiInputField> device = Field();
    Press(0, 0, u'q');
    Ref<OrvelEngine::Event> key = managed::New<OrvelEngine::Event>();
    ASSERT_TRUE(OrvelEngine::Event::PopEvent(key.Get()));
    device->ProcessEvent(key.Get());
    EXPECT_EQ(TextOf(device.Get()), "");
}
} // namespace
