#include "Toolkits/UI/UIInput.h"

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/PlayerPrefs.h"
#include "ScriptAPI/TouchScreenKeyboard.h"
#include "Toolkits/UI/UICamera.h"
#include "Toolkits/UI/PexaRunningMark.h"
#include "Toolkits/UI/UIInputFilter.h"
#include "Toolkits/UI/UILabel.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(UIInput, MonoBehaviour, "Assembly-CSharp.dll", "", "UIInput") {}
ORVEL_DEFINE_ENUM(PexaInputKind, "Assembly-CSharp.dll", "", "PexaInputKind");
ORVEL_DEFINE_ENUM(PexaInputRule, "Assembly-CSharp.dll", "", "PexaInputRule");

namespace
{
Ref<String> FromUtf16(const std::u16string& text)
{
    return String::NewUtf16(text.data(), static_cast<int32_t>(text.size()));
}

Ref<String> OrEmpty(String* text)
{
    return text != nullptr ? Ref<String>(text) : String::New("");
}

std::u16string_view ViewOf(const String* text)
{
    return text != nullptr ? text->View() : std::u16string_view();
}

// Stored line breaks are written as a backslash and n; the field shows real ones.
constexpr const char* kStoredLineBreak = "\\n";
constexpr const char* kLineBreak = "\n";
} // namespace

void UIInput::Ctor()
{
    typingColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    defaultColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    onSubmit = managed::New<EventDelegate::List>();
    onChange = managed::New<EventDelegate::List>();
    defaultText = String::New("");
    keyboardText = String::New("");
    needsInit = 1;
}

// ---- Value and selection ----

Ref<String> UIInput::get_value()
{
    if (needsInit != 0)
        InitFromLabel();
    return currentValue != nullptr ? currentValue : String::New("");
}

void UIInput::set_value(String* value)
{
    Ref<UIInput> keep(this);
    if (needsInit != 0)
        InitFromLabel();
    drawStart = 0;
    Ref<String> filtered = FilterText(value);
    Ref<TouchScreenKeyboard> open = keyboard;
    if (get_isSelected() && open != nullptr && !String::Equals(keyboardText.Get(), filtered.Get()))
    {
        open->set_text(filtered);
        keyboardText = filtered;
    }
    if (String::CompareOrdinal(filtered.Get(), OrEmpty(currentValue.Get()).Get()) == 0)
        return;
    currentValue = filtered;
    if (!get_isSelected())
        StoreToPrefs(filtered);
    RefreshLabel();
    RaiseChanged();
}

Ref<String> UIInput::get_text()
{
    return get_value();
}

void UIInput::set_text(String* value)
{
    set_value(value);
}

bool UIInput::get_isSelected()
{
    return selection.Get() == this;
}

void UIInput::set_isSelected(bool value)
{
    if (value)
    {
        Ref<GameObject> go = get_gameObject();
        UICamera::set_selection(go);
    }
    else if (get_isSelected())
    {
        UICamera::set_selection(nullptr);
    }
}

bool UIInput::get_selected()
{
    return get_isSelected();
}

void UIInput::set_selected(bool value)
{
    set_isSelected(value);
}

Ref<String> UIInput::get_defaultText()
{
    return defaultText != nullptr ? defaultText : String::New("");
}

void UIInput::set_defaultText(String* value)
{
    if (needsInit != 0)
        InitFromLabel();
    defaultText = OrEmpty(value);
    RefreshLabel();
}

// ---- Filtering ----

Ref<String> UIInput::FilterText(String* text)
{
    if (String::IsNullOrEmpty(text))
        return String::New("");
    Ref<CharFilter> custom = charFilter;
    const bool ruled = inputRule != PexaInputRule::None;
    std::u16string result = pexainput::FilterUnits(text->View(), [&](const std::u16string& sofar, char16_t c) -> char16_t {
        if (custom == nullptr && !ruled)
            return c;
        Ref<String> prefix = FromUtf16(sofar);
        const int32_t length = static_cast<int32_t>(sofar.size());
        return custom != nullptr ? custom->Invoke(prefix.Get(), length, c) : FilterChar(prefix, length, c);
    });
    pexainput::ApplyLimits(result, maxChars, maxBytes);
    return FromUtf16(result);
}

char16_t UIInput::FilterChar(String* text, int32_t position, char16_t added)
{
    if (inputRule == PexaInputRule::None || !get_enabled())
        return added;
    return pexainput::RuleChar(inputRule, ViewOf(text), position, added);
}

// ---- Showing the value ----

void UIInput::SetLabelPivot(int32_t pivot)
{
    Ref<UILabel> shown = label;
    if (static_cast<int32_t>(shown->get_pivot()) != pivot)
        shown->set_pivot(static_cast<PexaWidget::Pivot>(pivot));
}

void UIInput::RestoreLabelPivot()
{
    SetLabelPivot(labelPivot);
}

// Same row as the pivot the label had, at its left (0) or right (2) column.
void UIInput::PinLabelPivot(int32_t column)
{
    const int32_t row = labelPivot >= 0 && labelPivot <= 8 ? labelPivot / 3 : 1;
    SetLabelPivot(row * 3 + column);
}

void UIInput::ShowInLabel(String* shown)
{
    Ref<UILabel> target = label;
    target->set_text(shown);
}

void UIInput::RefreshLabel()
{
    Ref<UIInput> keep(this);
    Ref<UILabel> target = label;
    if (!Object::op_Implicit(target.Get()))
        return;
    if (needsInit != 0)
        InitFromLabel();
    const bool selected = get_isSelected();
    Ref<String> full = OrEmpty(currentValue.Get());
    Ref<String> composition = OrEmpty(Input::get_compositionString().Get());
    const bool empty = full->get_Length() == 0 && composition->get_Length() == 0;
    target->set_color(empty && !selected ? defaultColor : typingColor);
    if (empty)
    {
        RestoreLabelPivot();
        ShowInLabel(selected ? String::New("").Get() : get_defaultText().Get());
        return;
    }
    std::u16string shown(full->View());
    if (inputKind == PexaInputKind::Masked)
        shown.assign(static_cast<size_t>(pexainput::CharCount(full->View())), kMaskMark);
    size_t caret = shown.size();
    if (selected)
    {
        caret = std::min(shown.size(), static_cast<size_t>(full->get_Length()));
        shown.insert(caret, composition->View());
    }
    if (selected && target->overflowMethod == UILabel::Overflow::CutContent)
    {
        Ref<String> whole = FromUtf16(shown);
        const int32_t fit = target->FitOffset(whole);
        const int32_t caretAt = static_cast<int32_t>(caret);
        if (fit == 0)
        {
            drawStart = 0;
            RestoreLabelPivot();
        }
        else if (caretAt < drawStart)
        {
            drawStart = caretAt;
            PinLabelPivot(0);
        }
        else if (fit < drawStart)
        {
            drawStart = fit;
            PinLabelPivot(0);
        }
        else
        {
            Ref<String> head = FromUtf16(shown.substr(0, caret));
            const int32_t headFit = target->FitOffset(head);
            if (headFit > drawStart)
            {
                drawStart = headFit;
                PinLabelPivot(2);
            }
        }
        const size_t hidden = std::min(shown.size(), static_cast<size_t>(std::max(drawStart, 0)));
        ShowInLabel(FromUtf16(shown.substr(hidden)).Borrow());
        return;
    }
    drawStart = 0;
    RestoreLabelPivot();
    ShowInLabel(FromUtf16(shown).Borrow());
}

// ---- Focus and the keyboard ----

void UIInput::OnSelect(bool selected)
{
    Ref<UIInput> keep(this);
    if (selected)
        GainFocus();
    else
        LoseFocus();
}

void UIInput::GainFocus()
{
    selection = Ref<UIInput>(this);
    if (needsInit != 0)
        InitFromLabel();
    Ref<UILabel> target = label;
    if (!Object::op_Implicit(target.Get()) || !get_isActiveAndEnabled())
        return;
    target->set_color(typingColor);
    Ref<String> text = get_value();
    if (inputKind == PexaInputKind::Masked)
    {
        keyboard = TouchScreenKeyboard::Open(text, TouchScreenKeyboardType::Default, false, false, true);
    }
    else
    {
        const bool multiline = target->get_AllowsLineBreaks();
        Ref<String> placeholder = get_defaultText();
        keyboard = TouchScreenKeyboard::Open(text, static_cast<TouchScreenKeyboardType>(keyboardKind),
                                             inputKind == PexaInputKind::Autocorrect, multiline, false, false, placeholder);
    }
    keyboardText = text;
    RefreshLabel();
}

void UIInput::LoseFocus()
{
    if (needsInit != 0)
        InitFromLabel();
    Ref<UILabel> target = label;
    if (Object::op_Implicit(target.Get()) && get_isActiveAndEnabled())
    {
        if (Ref<TouchScreenKeyboard> open = keyboard; open != nullptr)
        {
            open->set_active(false);
            keyboard = nullptr;
        }
        Ref<String> full = OrEmpty(currentValue.Get());
        if (full->get_Length() == 0)
        {
            target->set_text(get_defaultText().Borrow());
            target->set_color(defaultColor);
        }
        else
        {
            target->set_text(full);
        }
        constexpr int32_t kCompositionAuto = 0;
        Input::set_imeCompositionMode(kCompositionAuto);
        RestoreLabelPivot();
    }
    if (selection.Get() == this)
        selection = nullptr;
    RefreshLabel();
}

// ---- Events and storage ----

void UIInput::RaiseChanged()
{
    Ref<UIInput> keep(this);
    Ref<EventDelegate::List> handlers = onChange;
    if (handlers == nullptr || !EventDelegate::IsValid(handlers.Get()))
        return;
    PexaRunningMark<UIInput> running(current, this);
    EventDelegate::Execute(handlers.Get());
}

void UIInput::RaiseSubmit()
{
    Ref<UIInput> keep(this);
    if (!get_isActiveAndEnabled())
        return;
    PexaRunningMark<UIInput> running(current, this);
    if (needsInit != 0)
        InitFromLabel();
    if (Ref<EventDelegate::List> handlers = onSubmit; handlers != nullptr)
        EventDelegate::Execute(handlers.Get());
    StoreToPrefs(OrEmpty(currentValue.Get()).Borrow());
}

// A masked field holds a secret: it is never written to the preference file in the clear.
bool UIInput::KeepsValue()
{
    if (String::IsNullOrEmpty(prefsKey.Get()))
        return false;
    if (inputKind != PexaInputKind::Masked)
        return true;
    static bool warned = false;
    if (!warned)
    {
        warned = true;
        Debug::LogWarning(String::New("UIInput: a masked field does not keep its text under prefsKey").Borrow(), this);
    }
    return false;
}

void UIInput::StoreToPrefs(String* value)
{
    if (!KeepsValue())
        return;
    Ref<String> key = prefsKey;
    if (String::IsNullOrEmpty(value))
        PlayerPrefs::DeleteKey(key);
    else
        PlayerPrefs::SetString(key, value);
}

// ---- Life ----

void UIInput::InitFromLabel()
{
    Ref<UILabel> target = label;
    if (!Object::op_Implicit(target.Get()))
        return;
    needsInit = 0;
    defaultText = OrEmpty(target->text.Get());
    defaultColor = target->get_color();
    target->set_AllowMarkup(false);
    if (target->textAlign == PexaTextAlign::Justify)
    {
        target->set_textAlign(PexaTextAlign::Left);
        Debug::LogWarning(String::New("UIInput: a justified label cannot be edited; it is aligned left").Borrow(), this);
    }
    labelPivot = static_cast<int32_t>(target->get_pivot());
    RefreshLabel();
}

void UIInput::Start()
{
    Ref<UIInput> keep(this);
    const bool keeps = KeepsValue();  // a masked field with a key says at once that it keeps nothing
    if (String::IsNullOrEmpty(currentValue.Get()))
    {
        Ref<String> key = prefsKey;
        if (keeps && PlayerPrefs::HasKey(key))
            set_value(PlayerPrefs::GetString(key).Borrow());
        return;
    }
    Ref<String> stored = currentValue;
    Ref<String> from = String::New(kStoredLineBreak), to = String::New(kLineBreak);
    set_value(stored->Replace(from.Get(), to.Get()).Borrow());
}

void UIInput::Update()
{
    Ref<UIInput> keep(this);
    Ref<TouchScreenKeyboard> open = keyboard;
    if (open == nullptr || !get_isSelected())
        return;
    // A cancelled keyboard hands back its opening text: the field keeps the last edits instead.
    const bool cancelled = open->get_done() && open->get_wasCanceled();
    Ref<String> typed = OrEmpty(open->get_text().Get());
    if (!cancelled && !String::Equals(typed.Get(), keyboardText.Get()))
    {
        keyboardText = typed;
        set_value(typed);
    }
    if (!open->get_done())
        return;
    if (!cancelled)
        RaiseSubmit();
    keyboard = nullptr;
    set_isSelected(false);
    keyboardText = String::New("");
}
