// The input field's model: its registration, defaults, setters, content-type presets, selection indices and
// the built-in character validation.
#include "ScriptAPI/UI/UiInputField.h"

#include "ScriptAPI/Application.h"
#include "ScriptAPI/CanvasRenderer.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiEventHandlers.h"
#include "ScriptAPI/UI/UiEventSystem.h"
#include "ScriptAPI/UI/UiPropertySetter.h"
#include "ScriptAPI/UI/UiUnicodeCase.h"

namespace OrvelEngine::UI
{
using managed::Ref;
using System::String;

namespace
{
inline constexpr char kInputFieldMenu[] = "UI/Input Field";
inline constexpr char kFormerTextName[] = "text";
inline constexpr char kFormerInputFieldModeName[] = "inputType";
inline constexpr char kFormerMaskName[] = "asteriskChar";
inline constexpr char kFormerKeyboardName[] = "keyboardType";
inline constexpr char kFormerHideName[] = "hideMobileInput";
inline constexpr char kFormerValidationName[] = "validation";
inline constexpr char kFormerLimitName[] = "characterLimit";
inline constexpr char kFormerSubmitName[] = "m_OnSubmit";
inline constexpr char kFormerOnSubmitName[] = "onSubmit";
inline constexpr char kFormerValueChangeName[] = "onValueChange";
inline constexpr char kFormerValidatorName[] = "onValidateInput";
inline constexpr char kFormerSelectionName[] = "selectionColor";
inline constexpr char kFormerValueName[] = "mValue";

// The character at i clamped into the text (the text is not empty).
char16_t ClampedAt(String* text, int32_t i)
{
    const int32_t last = text->get_Length() - 1;
    return text->get_Chars(i < 0 ? 0 : (i > last ? last : i));
}

bool Contains(String* text, char16_t c)
{
    return text != nullptr && text->IndexOf(c) >= 0;
}

bool AsciiLetterOrDigit(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

char16_t ValidateNumber(String* text, int32_t index, char16_t c, bool decimal)
{
    const bool empty = String::IsNullOrEmpty(text);
    if (index == 0 && !empty && text->get_Chars(0) == u'-')
        return 0;
    if (c >= u'0' && c <= u'9')
        return c;
    if (c >= u'0')
        return 0;
    if (c == u'-' && index == 0)
        return u'-';
    if (c == u'.' && decimal && !Contains(text, u'.'))
        return u'.';
    return 0;
}

char16_t ValidateName(String* text, int32_t index, char16_t c)
{
    const bool empty = String::IsNullOrEmpty(text);
    const char16_t here = empty ? u' ' : ClampedAt(text, index);
    const char16_t next = empty ? u'\n' : ClampedAt(text, index + 1);
    if (unicodecase::IsLetter(c))
    {
        if (here == u' ' && unicodecase::IsLower(c))
            return unicodecase::ToUpper(c);
        if (unicodecase::IsUpper(c) && here != u' ' && here != u'\'')
            return unicodecase::ToLower(c);
        return c;
    }
    if (c == u' ')
        return here == u' ' || here == u'\'' || next == u' ' || next == u'\'' ? 0 : u' ';
    if (c == u'\'')
        return here == u' ' || here == u'\'' || next == u'\'' || Contains(text, u'\'') ? 0 : u'\'';
    return 0;
}

char16_t ValidateEmail(String* text, int32_t index, char16_t c)
{
    if (AsciiLetterOrDigit(c))
        return c;
    if (c == u'@' && !Contains(text, u'@'))
        return c;
    for (const char16_t* p = UiInputField::kEmailPunctuation; *p != 0; ++p)
        if (*p == c)
            return c;
    if (c == u'.')
    {
        if (String::IsNullOrEmpty(text))
            return c;
        return ClampedAt(text, index) == u'.' || ClampedAt(text, index + 1) == u'.' ? 0 : c;
    }
    return 0;
}
} // namespace

ORVEL_DEFINE_ENUM(UiInputContentType, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiInputContentType");
ORVEL_DEFINE_ENUM(UiInputLineType, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiInputLineType");
ORVEL_DEFINE_ENUM(UiInputMode, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiInputMode");
ORVEL_DEFINE_ENUM(UiCharValidation, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiCharValidation");
ORVEL_DEFINE_ENUM(UiEditResult, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiEditResult");

ORVEL_DEFINE_CLASS(UiInputEndEditEvent, Events::EngineEvent<System::String>, "OrvelEngine.UI.dll", "OrvelEngine.UI",
                   "UiInputEndEditEvent")
{
    c.Serializable();
}

ORVEL_DEFINE_CLASS(UiInputValueEvent, Events::EngineEvent<System::String>, "OrvelEngine.UI.dll", "OrvelEngine.UI",
                   "UiInputValueEvent")
{
    c.Serializable();
}

ORVEL_DEFINE_CLASS(UiInputField, UiSelectable, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiInputField")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<kInputFieldMenu>);
    for (const managed::ClassRecord* handler :
         {IUiUpdateSelectedHandler::Class(), IUiBeginDragHandler::Class(), IUiDragHandler::Class(),
          IUiEndDragHandler::Class(), IUiPointerClickHandler::Class(), IUiSubmitHandler::Class(),
          IUiCanvasElement::Class()})
        c.Implements(handler);
}

void UiInputField::OrvelFormerTextName(System::Object* a) { uiattributes::FormerName<kFormerTextName>(a); }
void UiInputField::OrvelFormerModeName(System::Object* a) { uiattributes::FormerName<kFormerInputFieldModeName>(a); }
void UiInputField::OrvelFormerMaskName(System::Object* a) { uiattributes::FormerName<kFormerMaskName>(a); }
void UiInputField::OrvelFormerKeyboardName(System::Object* a) { uiattributes::FormerName<kFormerKeyboardName>(a); }
void UiInputField::OrvelFormerHideName(System::Object* a) { uiattributes::FormerName<kFormerHideName>(a); }
void UiInputField::OrvelFormerValidationName(System::Object* a) { uiattributes::FormerName<kFormerValidationName>(a); }
void UiInputField::OrvelFormerLimitName(System::Object* a) { uiattributes::FormerName<kFormerLimitName>(a); }
void UiInputField::OrvelFormerSubmitName(System::Object* a) { uiattributes::FormerName<kFormerSubmitName>(a); }
void UiInputField::OrvelFormerOnSubmitName(System::Object* a) { uiattributes::FormerName<kFormerOnSubmitName>(a); }
void UiInputField::OrvelFormerValueChangeName(System::Object* a) { uiattributes::FormerName<kFormerValueChangeName>(a); }
void UiInputField::OrvelFormerValidatorName(System::Object* a) { uiattributes::FormerName<kFormerValidatorName>(a); }
void UiInputField::OrvelFormerSelectionName(System::Object* a) { uiattributes::FormerName<kFormerSelectionName>(a); }
void UiInputField::OrvelFormerValueName(System::Object* a) { uiattributes::FormerName<kFormerValueName>(a); }

void UiInputField::Ctor()
{
    maskChar = u'*';
    editEnded = managed::New<UiInputEndEditEvent>();
    onValueChanged = managed::New<UiInputValueEvent>();
    selectionTint = Color(168.0f / 255.0f, 206.0f / 255.0f, 255.0f / 255.0f, 192.0f / 255.0f);
    value = String::New("");
    blinksPerSecond = 1.7f;
    vertexScratch = managed::New<VertexList>();
    textBeforeEdit = String::New("");
    eventScratch = managed::New<Event>();
    if (wordSeparators == nullptr)
    {
        Ref<CharList> separators = CharList::New(3);
        (*separators)[0] = u' ';
        (*separators)[1] = u'.';
        (*separators)[2] = u',';
        wordSeparators = separators;
    }
    UiSelectable::Ctor();
}

void UiInputField::set_textElement(UiText* element) { UiPropertySetter::SetReference(textElement, element); }
void UiInputField::set_placeholder(UiGraphic* graphic) { UiPropertySetter::SetReference(placeholder, graphic); }
void UiInputField::set_selectionTint(Color tint) { UiPropertySetter::SetColor(selectionTint, tint); }
void UiInputField::set_editEnded(UiInputEndEditEvent* event) { UiPropertySetter::SetReference(editEnded, event); }
void UiInputField::set_onValueChanged(UiInputValueEvent* event) { UiPropertySetter::SetReference(onValueChanged, event); }
void UiInputField::set_validator(UiCharValidator* check) { UiPropertySetter::SetReference(validator, check); }
void UiInputField::set_charLimit(int32_t limit) { UiPropertySetter::SetValue(charLimit, limit); }
void UiInputField::set_maskChar(char16_t mask) { UiPropertySetter::SetValue(maskChar, mask); }
void UiInputField::set_hideSystemInput(bool hide) { UiPropertySetter::SetValue(hideSystemInput, hide); }

void UiInputField::set_contentType(UiInputContentType type)
{
    if (UiPropertySetter::SetValue(contentType, type))
        ApplyContentType();
}

void UiInputField::set_lineType(UiInputLineType type)
{
    if (UiPropertySetter::SetValue(lineType, type))
        MarkCustomUnless(UiInputContentType::Standard, UiInputContentType::Autocorrected);
}

void UiInputField::set_inputMode(UiInputMode mode)
{
    if (UiPropertySetter::SetValue(inputMode, mode))
        MarkCustom();
}

void UiInputField::set_keyboardKind(TouchScreenKeyboardType kind)
{
    if (UiPropertySetter::SetValue(keyboardKind, kind))
        MarkCustom();
}

void UiInputField::set_charValidation(UiCharValidation validation)
{
    if (UiPropertySetter::SetValue(charValidation, validation))
        MarkCustom();
}

void UiInputField::set_blinksPerSecond(float rate)
{
    if (UiPropertySetter::SetValue(blinksPerSecond, rate) && hasFocus)
        StartBlink();
}

void UiInputField::ApplyContentType()
{
    struct Preset
    {
        bool single;
        UiInputMode mode;
        int32_t keyboard;
        UiCharValidation validation;
    };
    using M = UiInputMode;
    using V = UiCharValidation;
    Preset preset;
    switch (contentType)
    {
    case UiInputContentType::Standard: preset = {false, M::Standard, 0, V::None}; break;
    case UiInputContentType::Autocorrected: preset = {false, M::Autocorrect, 0, V::None}; break;
    case UiInputContentType::Integer: preset = {true, M::Standard, 4, V::Integer}; break;
    case UiInputContentType::Decimal: preset = {true, M::Standard, 2, V::Decimal}; break;
    case UiInputContentType::Alphanumeric: preset = {true, M::Standard, 1, V::Alphanumeric}; break;
    case UiInputContentType::Name: preset = {true, M::Standard, 0, V::Name}; break;
    case UiInputContentType::Email: preset = {true, M::Standard, 7, V::Email}; break;
    case UiInputContentType::Password: preset = {true, M::Password, 0, V::None}; break;
    case UiInputContentType::Pin: preset = {true, M::Password, 4, V::Integer}; break;
    default: return;
    }
    if (preset.single)
        lineType = UiInputLineType::Single;
    inputMode = preset.mode;
    keyboardKind = TouchScreenKeyboardType(preset.keyboard);
    charValidation = preset.validation;
}

void UiInputField::MarkCustom()
{
    if (contentType != UiInputContentType::Custom)
        set_contentType(UiInputContentType::Custom);
}

void UiInputField::MarkCustomUnless(UiInputContentType allowedA, UiInputContentType allowedB)
{
    if (contentType == UiInputContentType::Custom || contentType == allowedA || contentType == allowedB)
        return;
    MarkCustom();
}

char16_t UiInputField::Validate(String* text, int32_t index, char16_t c)
{
    if (charValidation == UiCharValidation::None || !get_enabled())
        return c;
    switch (charValidation)
    {
    case UiCharValidation::Integer: return ValidateNumber(text, index, c, false);
    case UiCharValidation::Decimal: return ValidateNumber(text, index, c, true);
    case UiCharValidation::Alphanumeric: return AsciiLetterOrDigit(c) ? c : 0;
    case UiCharValidation::Name: return ValidateName(text, index, c);
    case UiCharValidation::Email: return ValidateEmail(text, index, c);
    default: return 0;
    }
}

char16_t UiInputField::CheckedChar(String* text, int32_t index, char16_t c)
{
    Ref<UiCharValidator> check = validator;
    if (check != nullptr)
        return check->Invoke(text, index, c);
    if (charValidation != UiCharValidation::None)
        return Validate(text, index, c);
    return c;
}

int32_t UiInputField::get_compositionLength()
{
    Ref<String> composition = Input::get_compositionString();
    return composition != nullptr ? composition->get_Length() : 0;
}

void UiInputField::ClampIndex(int32_t& index)
{
    Ref<String> full = get_text();
    const int32_t length = full != nullptr ? full->get_Length() : 0;
    if (index < 0)
        index = 0;
    else if (index > length)
        index = length;
}

int32_t UiInputField::get_anchorIndex()
{
    return caretAnchor + get_compositionLength();
}

void UiInputField::set_anchorIndex(int32_t index)
{
    caretAnchor = index;
    ClampIndex(caretAnchor);
}

int32_t UiInputField::get_focusIndex()
{
    return caretFocus + get_compositionLength();
}

void UiInputField::set_focusIndex(int32_t index)
{
    caretFocus = index;
    ClampIndex(caretFocus);
}

void UiInputField::set_caretPosition(int32_t position)
{
    set_selectionAnchor(position);
    set_selectionFocus(position);
}

void UiInputField::set_selectionAnchor(int32_t position)
{
    if (get_compositionLength() != 0)
        return;
    set_anchorIndex(position);
}

void UiInputField::set_selectionFocus(int32_t position)
{
    if (get_compositionLength() != 0)
        return;
    set_focusIndex(position);
}

void UiInputField::ClampCaretEnds()
{
    ClampIndex(caretAnchor);
    ClampIndex(caretFocus);
}

bool UiInputField::DrivesOpenKeyboard()
{
    Ref<TouchScreenKeyboard> keyboard = sharedKeyboard;
    if (keyboard == nullptr || !keyboard->get_active() || !TouchScreenKeyboard::get_isSupported())
        return false;
    Ref<UiEventSystem> events = UiEventSystem::get_Current();
    if (events == nullptr)
        return false;
    Ref<GameObject> selected = events->get_currentSelected();
    Ref<GameObject> own = get_gameObject();
    return selected != nullptr && selected.Get() == own.Get();
}

Ref<String> UiInputField::get_text()
{
    if (DrivesOpenKeyboard())
        return sharedKeyboard->get_text();
    return value;
}

Ref<TextGenerator> UiInputField::get_inputGenerator()
{
    if (inputGeneratorCache == nullptr)
        inputGeneratorCache = managed::New<TextGenerator>();
    return inputGeneratorCache;
}

bool UiInputField::get_hideSystemInputEffective()
{
    const int32_t platform = Application::get_platform();
    if (platform == 8 || platform == 11 || platform == 22)
        return hideSystemInput;
    return true;
}

bool UiInputField::HasUsableTextElement()
{
    Ref<UiText> element = textElement;
    if (!Object::op_Implicit(element.Get()))
        return false;
    Ref<Font> font = element->get_Font();
    return Object::op_Implicit(font.Get());
}

void UiInputField::Rebuild(UiCanvasUpdatePhase phase)
{
    if (phase == UiCanvasUpdatePhase::LatePreRender)
        RebuildCaretGeometry();
}
} // namespace OrvelEngine::UI
