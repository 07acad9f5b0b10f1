// The input field's model: the content-type presets and what turns a field custom, and the built-in character
// checks typed one character at a time (numbers, names, e-mail addresses), a disabled field and a delegate.
#include <string>
#include <vector>

#include "Tests/ScriptAPI/UI/UiInputFieldTestSupport.h"

namespace
{
using namespace inputfieldtest;
using OrvelEngine::TouchScreenKeyboardType;
using OrvelEngine::UI::UiCharValidation;
using OrvelEngine::UI::UiCharValidator;
using OrvelEngine::UI::UiInputContentType;
using OrvelEngine::UI::UiInputLineType;
using OrvelEngine::UI::UiInputMode;

class UiInputFieldModelTest : public UiInputFieldTest
{
protected:
    // Types the keys at the end one by one through Validate; the text that results.
    static std::u16string TypedAtEnd(UiInputField* field, const std::u16string& keys, std::u16string text = u"")
    {
        for (char16_t key : keys)
        {
            Ref<String> current = String::NewUtf16(text.data(), int32_t(text.size()));
            const char16_t kept = field->Validate(current.Get(), int32_t(text.size()), key);
            if (kept != 0)
                text.push_back(kept);
        }
        return text;
    }
    static char16_t At(UiInputField* field, const std::u16string& text, int32_t index, char16_t c)
    {
        Ref<String> current = String::NewUtf16(text.data(), int32_t(text.size()));
        return field->Validate(current.Get(), index, c);
    }
    static char16_t Reject(String*, int32_t, char16_t) { return 0; }
};

TEST_F(UiInputFieldModelTest, PresetsWriteTheirSettingsAndLaterChangesTurnTheFieldCustom)
{
    Ref<UiInputField> field = Field();
    field->set_lineType(UiInputLineType::MultiNewline);
    field->set_contentType(UiInputContentType::Pin);
    EXPECT_EQ(field->get_lineType(), UiInputLineType::Single);
    EXPECT_EQ(field->get_inputMode(), UiInputMode::Password);
    EXPECT_EQ(field->get_keyboardKind(), TouchScreenKeyboardType::NumberPad);
    EXPECT_EQ(field->get_charValidation(), UiCharValidation::Integer);
    field->set_keyboardKind(TouchScreenKeyboardType::Default);
    EXPECT_EQ(field->get_contentType(), UiInputContentType::Custom);
    EXPECT_EQ(field->get_lineType(), UiInputLineType::Single);
    EXPECT_EQ(field->get_inputMode(), UiInputMode::Password);
    EXPECT_EQ(field->get_charValidation(), UiCharValidation::Integer);

    // The line type may change on free-text presets only.
    struct Case
    {
        UiInputContentType preset;
        UiInputContentType after;
    };
    for (const Case& c : {Case{UiInputContentType::Standard, UiInputContentType::Standard},
                          Case{UiInputContentType::Autocorrected, UiInputContentType::Autocorrected},
                          Case{UiInputContentType::Email, UiInputContentType::Custom}})
    {
        field->set_contentType(c.preset);
        field->set_lineType(UiInputLineType::MultiSubmit);
        EXPECT_EQ(field->get_contentType(), c.after) << int(c.preset);
        field->set_lineType(UiInputLineType::Single);
    }
    // Custom rewrites nothing.
    field->set_contentType(UiInputContentType::Custom);
    field->set_charValidation(UiCharValidation::Decimal);
    field->set_contentType(UiInputContentType::Name);
    EXPECT_EQ(field->get_charValidation(), UiCharValidation::Name);
    EXPECT_EQ(field->get_keyboardKind(), TouchScreenKeyboardType::Default);
}

TEST_F(UiInputFieldModelTest, NumbersTakeALeadingMinusAndOneDecimalPoint)
{
    Ref<UiInputField> field = Field();
    field->set_charValidation(UiCharValidation::Integer);
    EXPECT_EQ(TypedAtEnd(field.Get(), u"-12"), u"-12");
    EXPECT_EQ(TypedAtEnd(field.Get(), u"1-2-a.b3"), u"123");
    EXPECT_EQ(At(field.Get(), u"-12", 0, u'5'), 0);  // nothing before a leading minus
    EXPECT_EQ(At(field.Get(), u"-12", 0, u'-'), 0);
    EXPECT_EQ(At(field.Get(), u"12", 0, u'-'), u'-');
    EXPECT_EQ(At(field.Get(), u"12", 1, u'-'), 0);

    field->set_charValidation(UiCharValidation::Decimal);
    EXPECT_EQ(TypedAtEnd(field.Get(), u"3.1.4"), u"3.14");
    EXPECT_EQ(TypedAtEnd(field.Get(), u".5"), u".5");
    EXPECT_EQ(TypedAtEnd(field.Get(), u"-0.5x"), u"-0.5");

    field->set_charValidation(UiCharValidation::Alphanumeric);
    EXPECT_EQ(TypedAtEnd(field.Get(), u"a1 B_\u00e9"), u"a1B");
}

TEST_F(UiInputFieldModelTest, NamesAreCapitalisedPerWordWithSingleSpacesAndOneApostrophe)
{
    Ref<UiInputField> field = Field();
    field->set_charValidation(UiCharValidation::Name);
    struct Case
    {
        std::u16string keys;
        std::u16string typed;
    };
    for (const Case& c : {Case{u"john smith", u"John Smith"}, Case{u"jOHN", u"John"}, Case{u"ann  lee", u"Ann Lee"},
                          Case{u"O'Neil", u"O'Neil"}, Case{u"o' neil", u"O'neil"}, Case{u"o'ne'il", u"O'neil"},
                          Case{u"\u00e9mile z\u00c9", u"\u00c9mile Z\u00e9"}, Case{u"ab3-c", u"Abc"}})
        EXPECT_TRUE(TypedAtEnd(field.Get(), c.keys) == c.typed) << std::string(c.keys.begin(), c.keys.end());
    // A second apostrophe anywhere.
    EXPECT_EQ(At(field.Get(), u"O'Neil", 3, u'\''), 0);
}

TEST_F(UiInputFieldModelTest, EmailsTakeOneAtSignSingleDotsAndTheLocalPartsPunctuation)
{
    Ref<UiInputField> field = Field();
    field->set_charValidation(UiCharValidation::Email);
    EXPECT_EQ(TypedAtEnd(field.Get(), u"a.b@c.de"), u"a.b@c.de");
    EXPECT_EQ(TypedAtEnd(field.Get(), u"a..b@@c"), u"a.b@c");
    EXPECT_EQ(TypedAtEnd(field.Get(), u"x+tag_1!@y"), u"x+tag_1!@y");
    EXPECT_EQ(TypedAtEnd(field.Get(), u"a b,c(d)"), u"abcd");
    EXPECT_EQ(TypedAtEnd(field.Get(), u".a"), u".a");  // a dot on an empty text
}

TEST_F(UiInputFieldModelTest, ADisabledFieldPassesEverythingAndADelegateReplacesTheChecks)
{
    Ref<UiInputField> field = Field();
    field->set_charValidation(UiCharValidation::Integer);
    field->set_enabled(false);
    EXPECT_EQ(TypedAtEnd(field.Get(), u"ab-"), u"ab-");
    field->set_enabled(true);
    field->set_charValidation(static_cast<UiCharValidation>(9));
    EXPECT_EQ(TypedAtEnd(field.Get(), u"12"), u"");  // an unknown check rejects

    // In place, a delegate answering 0 rejects every key whatever the check says.
    Ref<UiInputField> edited = InPlace("");
    edited->set_charValidation(UiCharValidation::None);
    edited->set_validator(UiCharValidator::Create<&UiInputFieldModelTest::Reject>().Borrow());
    TypeKeys(u"abc");
    Deliver(edited.Get());
    EXPECT_EQ(TextOf(edited.Get()), "");
}
} // namespace
