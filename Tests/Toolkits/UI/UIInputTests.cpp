// The text-input field on a monospaced bitmap font, driven as a player drives it: selected through the event
// camera, typed into the on-screen keyboard, submitted with done or left with cancel, frame by frame.
#include <string>
#include <vector>

#include "Runtime/Input/KeyboardDelegate.h"
#include "ScriptAPI/PlayerPrefs.h"
#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"
#include "Tests/Toolkits/UI/UICameraTestFixture.h"
#include "Toolkits/UI/Text/PexaText.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UIInputFilter.h"
#include "Toolkits/UI/UILabel.h"

namespace uiinputtest
{
using managed::Ref;
using OrvelEngine::PlayerPrefs;
using System::String;

std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}
void HeardChange()
{
    Ref<UIInput> field = UIInput::current;
    Heard().push_back("change " + (field != nullptr ? field->get_value()->ToUtf8() : std::string("<none>")));
}
void HeardSubmit()
{
    Ref<UIInput> field = UIInput::current;
    Heard().push_back("submit " + (field != nullptr ? field->get_value()->ToUtf8() : std::string("<none>")));
}
void DestroysItsField()
{
    Ref<UIInput> field = UIInput::current;
    OrvelEngine::Object::DestroyImmediate(field->get_gameObject().Get());
}
void Raises()
{
    managed::RaiseInvalidOperation("handler failed");
}

Ref<String> U16(const std::u16string& text)
{
    return String::NewUtf16(text.data(), static_cast<int32_t>(text.size()));
}
} // namespace uiinputtest

namespace uicameracases
{
using namespace uiinputtest;

class UIInputTest : public UICameraTest
{
protected:
    void SetUp() override
    {
        UICameraTest::SetUp();
        PexaText::ResetSettings();
        Eye();
        Heard().clear();
        UIInput::selection = nullptr;
        UIInput::keyboard = nullptr;
        UIInput::current = nullptr;
        UIInput::drawStart = 0;
    }
    void TearDown() override
    {
        for (const char* key : {"test.name", "test.secret"})
            PlayerPrefs::DeleteKey(String::New(key).Borrow());
        UIInput::selection = nullptr;
        UIInput::keyboard = nullptr;
        KeyboardDelegate::Destroy();
        host::RunMainThreadCalls();
        PexaText::ResetSettings();
        UICameraTest::TearDown();
    }

    // A field whose label holds `width` pixels of 10-pixel glyphs on one line, placeholder "Name".
    Ref<UIInput> Field(int32_t width = 200, const char* key = nullptr)
    {
        Ref<GameObject> go = managed::New<GameObject>(String::New("Field"));
        Ref<UILabel> label = go->AddComponent<UILabel>();
        font = pexatexttest::PexaTextTest::MonoFont(10);
        label->set_bitmapFont(font.Get());
        label->width = width;
        label->height = 20;
        label->set_AllowsLineBreaks(false);
        label->set_pivot(PexaWidget::Pivot::Left);
        label->set_text(String::New("Name").Borrow());
        Ref<UIInput> field = go->AddComponent<UIInput>();
        field->label = label;
        if (key != nullptr)
            field->prefsKey = String::New(key);
        EventDelegate::Add(field->onChange.Get(), Ref<EventDelegate::Callback>(EventDelegate::Callback::Create<&HeardChange>()).Get());
        EventDelegate::Add(field->onSubmit.Get(), Ref<EventDelegate::Callback>(EventDelegate::Callback::Create<&HeardSubmit>()).Get());
        return field;
    }
    // Taps the field: the event camera selects it at the frame's end and the keyboard opens.
    KeyboardDelegate& Select(UIInput* field)
    {
        field->set_isSelected(true);
        Frame();
        host::RunMainThreadCalls();
        return *KeyboardDelegate::Existing();
    }
    void Type(KeyboardDelegate& keys, const std::string& text)
    {
        keys.setText(text);
        Frame();
    }
    static std::string Shown(UIInput* field) { return field->label->text->ToUtf8(); }
    static bool Stored(const char* key) { return PlayerPrefs::HasKey(String::New(key).Borrow()); }
    static std::string StoredText(const char* key)
    {
        return PlayerPrefs::GetString(String::New(key).Borrow())->ToUtf8();
    }

    Ref<UIFont> font;
};

// Each rule on whole texts and the two limits, which keep whole characters (never half a surrogate pair).
TEST_F(UIInputTest, RulesAndLimitsFilterTextCharacterByCharacter)
{
    struct Case
    {
        PexaInputRule rule;
        int32_t maxChars, maxBytes;
        std::u16string typed, expected;
    };
    const Case cases[] = {
        {PexaInputRule::Integer, 0, 0, u"1-2", u"12"},
        {PexaInputRule::Integer, 0, 0, u"-1-2", u"-12"},
        {PexaInputRule::Decimal, 0, 0, u"-1.2.3", u"-1.23"},
        {PexaInputRule::Alphanumeric, 0, 0, u"a b!9", u"ab9"},
        {PexaInputRule::LowercaseId, 0, 0, u"AbC-1", u"abc1"},
        {PexaInputRule::PersonName, 0, 0, u"jo  d", u"Jo D"},
        {PexaInputRule::PersonName, 0, 0, u"o'neil o'x", u"O'neil Ox"},
        {PexaInputRule::PersonName, 0, 0, u"aNNA", u"Anna"},
        {PexaInputRule::HanOrAlphanumeric, 0, 0, u"\u4E2Da!\u3042", u"\u4E2Da"},
        {PexaInputRule::Digits, 0, 0, u"1a-2", u"12"},
        {PexaInputRule::None, 5, 0, u"abcdefg", u"abcde"},
        {PexaInputRule::None, 0, 6, u"\u20AC\u20AC\u20AC", u"\u20AC\u20AC"},
        {PexaInputRule::None, 0, 6, u"\u20AC\u20AC", u"\u20AC\u20AC"},
        {PexaInputRule::None, 0, 6, u"ab\U0001F600", u"ab\U0001F600"},
        {PexaInputRule::None, 0, 5, u"a\U0001F600", u"a\U0001F600"},
        {PexaInputRule::None, 0, 4, u"a\U0001F600", u"a"},
        {PexaInputRule::None, 2, 0, u"\U0001F600\U0001F600x", u"\U0001F600\U0001F600"},
        // Both limits hold, also when the bytes were cut.
        {PexaInputRule::None, 2, 3, u"abcd", u"ab"},
        {PexaInputRule::None, 3, 7, u"ab\u20ACcd", u"ab\u20AC"},
    };
    Ref<UIInput> field = Field();
    for (const Case& c : cases)
    {
        field->inputRule = c.rule;
        field->maxChars = c.maxChars;
        field->maxBytes = c.maxBytes;
        Ref<String> typed = U16(c.typed);
        EXPECT_EQ(std::u16string(field->FilterText(typed)->View()), c.expected)
            << static_cast<int>(c.rule) << " " << typed->ToUtf8();
    }
    // A custom filter replaces the rule; a disabled field lets everything through its rule.
    field->inputRule = PexaInputRule::Digits;
    field->maxChars = field->maxBytes = 0;
    field->set_enabled(false);
    EXPECT_EQ(field->FilterText(String::New("a1").Borrow())->ToUtf8(), "a1");
    EXPECT_EQ(field->FilterText(nullptr)->ToUtf8(), "");
}

TEST_F(UIInputTest, ANewValueIsShownStoredAndAnnouncedOnceAndMaskedFieldsShowMarks)
{
    Ref<UIInput> field = Field(200, "test.name");
    field->set_value(String::New("Ann").Borrow());
    EXPECT_EQ(Shown(field.Get()), "Ann");
    EXPECT_EQ(StoredText("test.name"), "Ann");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"change Ann"}));

    // The same value again: no event, no preference write, no refresh.
    PlayerPrefs::DeleteKey(String::New("test.name").Borrow());
    field->label->set_text(String::New("elsewhere").Borrow());
    field->set_value(String::New("Ann").Borrow());
    EXPECT_EQ(Heard().size(), 1u);
    EXPECT_FALSE(Stored("test.name"));
    EXPECT_EQ(Shown(field.Get()), "elsewhere");

    // Emptied: the placeholder taken from the label, and the key deleted.
    field->set_value(String::New("Bo").Borrow());
    field->set_value(String::New("").Borrow());
    EXPECT_EQ(Shown(field.Get()), "Name");
    EXPECT_FALSE(Stored("test.name"));

    field->inputKind = PexaInputKind::Masked;
    field->set_value(String::New("abcd").Borrow());
    EXPECT_EQ(Shown(field.Get()), "****");
}

// Typing reaches the value through the keyboard; the preference is written at submit, not while typing.
TEST_F(UIInputTest, TypingFiltersEachEditAndDoneSubmitsAndStores)
{
    Ref<UIInput> field = Field(200, "test.name");
    field->inputRule = PexaInputRule::PersonName;
    KeyboardDelegate& keys = Select(field.Get());
    ASSERT_TRUE(field->get_isSelected());
    ASSERT_NE(UIInput::keyboard, nullptr);
    EXPECT_FALSE(keys.GetTextField().secureTextEntry);
    EXPECT_EQ(keys.GetTextField().placeholder, "Name");
    EXPECT_EQ(Shown(field.Get()), "");  // selected and empty

    Type(keys, "jo");
    Type(keys, "jo  d");
    EXPECT_EQ(field->get_value()->ToUtf8(), "Jo D");
    EXPECT_EQ(keys.getText(), "Jo D");  // the refusal shows in the keyboard
    EXPECT_FALSE(Stored("test.name"));

    keys.textFieldShouldReturn();
    Frame();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"change Jo", "change Jo D", "submit Jo D"}));
    EXPECT_EQ(StoredText("test.name"), "Jo D");
    EXPECT_FALSE(field->get_isSelected());
    EXPECT_EQ(UIInput::keyboard, nullptr);
    EXPECT_EQ(UIInput::current, nullptr);
    EXPECT_EQ(Shown(field.Get()), "Jo D");
}

TEST_F(UIInputTest, CancelEndsTheEditWithoutSubmitKeepingTheEdits)
{
    Ref<UIInput> field = Field(200, "test.name");
    KeyboardDelegate& keys = Select(field.Get());
    Type(keys, "abc");
    keys.textInputCancel();
    Frame();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"change abc"}));
    EXPECT_EQ(field->get_value()->ToUtf8(), "abc");
    EXPECT_FALSE(Stored("test.name"));
    EXPECT_FALSE(field->get_isSelected());
}

// A masked field opens a secure keyboard and never reads or writes its preference key.
TEST_F(UIInputTest, AMaskedFieldKeepsNothingInThePreferences)
{
    PlayerPrefs::SetString(String::New("test.secret").Borrow(), String::New("old").Borrow());
    Ref<UIInput> field = Field(200, "test.secret");
    field->inputKind = PexaInputKind::Masked;
    field->Start();
    EXPECT_EQ(field->get_value()->ToUtf8(), "");
    field->set_value(String::New("hunter2").Borrow());
    EXPECT_EQ(StoredText("test.secret"), "old");
    KeyboardDelegate& keys = Select(field.Get());
    EXPECT_TRUE(keys.GetTextField().secureTextEntry);
    keys.textFieldShouldReturn();
    Frame();
    EXPECT_EQ(StoredText("test.secret"), "old");

    // A plain field does take its stored value at start.
    PlayerPrefs::SetString(String::New("test.name").Borrow(), String::New("Kept").Borrow());
    Ref<UIInput> plain = Field(200, "test.name");
    plain->Start();
    EXPECT_EQ(plain->get_value()->ToUtf8(), "Kept");
}

// A one-line cut label scrolls to keep the caret in view and returns when the text fits again.
TEST_F(UIInputTest, ACutLabelHidesLeadingCharactersWhileTheTextOverflows)
{
    Ref<UIInput> field = Field(50);
    field->label->set_overflowMethod(UILabel::Overflow::CutContent);
    KeyboardDelegate& keys = Select(field.Get());
    Type(keys, "abcd");
    EXPECT_EQ(UIInput::drawStart, 0);
    Type(keys, "abcdefgh");
    EXPECT_GT(UIInput::drawStart, 0);
    EXPECT_EQ(field->label->get_pivot(), PexaWidget::Pivot::Right);
    EXPECT_EQ(Shown(field.Get()), std::string("abcdefgh").substr(static_cast<size_t>(UIInput::drawStart)));
    Type(keys, "abc");
    EXPECT_EQ(UIInput::drawStart, 0);
    EXPECT_EQ(field->label->get_pivot(), PexaWidget::Pivot::Left);
    EXPECT_EQ(Shown(field.Get()), "abc");
}

// Handlers that destroy their own field, or raise, leave no dangling state behind.
TEST_F(UIInputTest, HandlersThatDestroyTheFieldOrRaiseLeaveCurrentCleared)
{
    Ref<UIInput> doomed = Field();
    EventDelegate::Add(doomed->onChange.Get(), Ref<EventDelegate::Callback>(EventDelegate::Callback::Create<&DestroysItsField>()).Get());
    doomed->set_value(String::New("x").Borrow());
    EXPECT_EQ(UIInput::current, nullptr);
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(doomed.Get()));

    Ref<UIInput> raising = Field();
    EventDelegate::Add(raising->onChange.Get(), Ref<EventDelegate::Callback>(EventDelegate::Callback::Create<&Raises>()).Get());
    EXPECT_THROW(raising->set_value(String::New("y").Borrow()), managed::ManagedException);
    EXPECT_EQ(UIInput::current, nullptr);
}
} // namespace uicameracases
