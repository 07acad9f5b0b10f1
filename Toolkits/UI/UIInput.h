#pragma once
// The text-input field: a label the player taps to edit through the on-screen keyboard. Every edit is
// filtered character by character, limited, shown in the label (masked, or scrolled to keep the caret in
// view) and announced to change handlers; the keyboard's done key submits. The value may be kept in the
// preference store between runs. One field edits at a time: the selection and the keyboard are class-wide.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/EventDelegate.h"

class UILabel;
namespace OrvelEngine
{
class TouchScreenKeyboard;
}

enum class PexaInputKind : int32_t
{
    Plain = 0,
    Autocorrect = 1,
    Masked = 2,  // a secure keyboard; the label shows one mark per character
};
enum class PexaInputRule : int32_t
{
    None = 0,
    Integer = 1,
    Decimal = 2,
    Alphanumeric = 3,
    LowercaseId = 4,
    PersonName = 5,
    HanOrAlphanumeric = 6,  // U+4E00 to U+9FA5 plus letters and digits
    Digits = 7,
};
ORVEL_DECLARE_ENUM(PexaInputKind);
ORVEL_DECLARE_ENUM(PexaInputRule);

class UIInput : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(UIInput)
public:
    using Color = OrvelEngine::Color;
    // (text so far, its length, the character added) -> the character to append, 0 to refuse it.
    using CharFilter = managed::Delegate<char16_t(System::String*, int32_t, char16_t)>;

    // What a masked field shows per character, and the texts the filters look for.
    static constexpr char16_t kMaskMark = u'*';
    static constexpr char16_t kMinus = u'-';
    static constexpr char16_t kPoint = u'.';
    static constexpr char16_t kApostrophe = u'\'';

    ORVEL_DECLARE_FIELD(label, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(inputKind, PexaInputKind);
    ORVEL_DECLARE_FIELD(keyboardKind, int32_t);
    ORVEL_DECLARE_FIELD(inputRule, PexaInputRule);
    // Both limits count whole characters (code points); 0 or less: none.
    ORVEL_DECLARE_FIELD(maxChars, int32_t);
    ORVEL_DECLARE_FIELD(maxBytes, int32_t);
    // Empty: the value is not kept. A masked field never keeps its value.
    ORVEL_DECLARE_FIELD(prefsKey, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(typingColor, Color);
    ORVEL_DECLARE_FIELD(onSubmit, managed::Ref<EventDelegate::List>);
    ORVEL_DECLARE_FIELD(onChange, managed::Ref<EventDelegate::List>);
    ORVEL_DECLARE_FIELD_WITH(charFilter, (.NotSerialized()), managed::Ref<CharFilter>);
    ORVEL_DECLARE_FIELD(currentValue, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(defaultText, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(defaultColor, Color);
    ORVEL_DECLARE_FIELD_WITH(needsInit, (.NotSerialized()), uint8_t);
    ORVEL_DECLARE_FIELD_WITH(labelPivot, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(keyboardText, (.NotSerialized()), managed::Ref<System::String>);

    // The field whose submit or change handlers are running.
    ORVEL_DECLARE_STATIC_FIELD(current, managed::Ref<UIInput>);
    // The field that has the keyboard focus.
    ORVEL_DECLARE_STATIC_FIELD(selection, managed::Ref<UIInput>);
    // Leading characters hidden while the selected text scrolls.
    ORVEL_DECLARE_STATIC_FIELD(drawStart, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(keyboard, managed::Ref<OrvelEngine::TouchScreenKeyboard>);

    void Ctor();
    ORVEL_DECLARE_METHOD(get_value, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(set_value, void(System::String* value));
    ORVEL_DECLARE_METHOD(get_text, managed::Ref<System::String>());  // obsolete: value
    ORVEL_DECLARE_METHOD(set_text, void(System::String* value));
    ORVEL_DECLARE_METHOD(get_isSelected, bool());
    ORVEL_DECLARE_METHOD(set_isSelected, void(bool value));
    ORVEL_DECLARE_METHOD(get_selected, bool());  // obsolete: isSelected
    ORVEL_DECLARE_METHOD(set_selected, void(bool value));
    ORVEL_DECLARE_METHOD(get_defaultText, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(set_defaultText, void(System::String* value));

    ORVEL_DECLARE_METHOD(FilterText, managed::Ref<System::String>(System::String* text));
    ORVEL_DECLARE_METHOD(FilterChar, char16_t(System::String* text, int32_t position, char16_t added));
    ORVEL_DECLARE_METHOD(RefreshLabel, void());
    ORVEL_DECLARE_METHOD(OnSelect, void(bool selected));
    ORVEL_DECLARE_METHOD(RaiseSubmit, void());
    ORVEL_DECLARE_METHOD(RaiseChanged, void());
    ORVEL_DECLARE_METHOD(StoreToPrefs, void(System::String* value));
    ORVEL_DECLARE_METHOD(InitFromLabel, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());

private:
    bool KeepsValue();
    void GainFocus();
    void LoseFocus();
    void SetLabelPivot(int32_t pivot);
    void RestoreLabelPivot();
    void PinLabelPivot(int32_t column);
    void ShowInLabel(System::String* shown);
};
