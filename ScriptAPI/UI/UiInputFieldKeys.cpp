// The input field's keys while it has the focus: the queued key presses drained each frame into edits and caret
// moves, the character checks, and the copy buffer through fresh text-edit states.
#include <algorithm>
#include <string>

#include "ScriptAPI/Application.h"
#include "ScriptAPI/IMGUI/EventEnums.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/TextEditState.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/UI/UiInputField.h"

namespace OrvelEngine::UI
{
using managed::Ref;
using System::String;

namespace
{
constexpr int32_t kShift = 1, kControl = 2, kAlt = 4, kCommand = 8;

int32_t Length(String* text)
{
    return text != nullptr ? text->get_Length() : 0;
}

std::u16string CharsOf(String* text)
{
    return text != nullptr ? std::u16string(text->View()) : std::u16string();
}

Ref<String> StringOf(const std::u16string& chars)
{
    return String::NewUtf16(chars.data(), int32_t(chars.size()));
}
} // namespace

void UiInputField::HandleUpdateSelected(UiEventData* eventData)
{
    Ref<UiInputField> keep(this);
    if (!hasFocus)
        return;
    bool consumed = false;
    Ref<Event> scratch = eventScratch;
    while (Event::PopEvent(scratch.Get()))
    {
        if (scratch->get_rawType() != EventType::KeyDown)
            continue;
        consumed = true;
        if (KeyDown(scratch.Get()) == UiEditResult::Finish)
        {
            DeactivateField();
            break;
        }
    }
    if (consumed)
        RefreshLabel();
    managed::NullCheck(eventData)->Use();
}

void UiInputField::ProcessEvent(Event* event)
{
    Ref<UiInputField> keep(this);
    KeyDown(event);
}

UiEditResult UiInputField::KeyDown(Event* event)
{
    Ref<UiInputField> keep(this);
    const int32_t modifiers = int32_t(managed::NullCheck(event)->get_modifiers());
    const int32_t platform = Application::get_platform();
    const int32_t actionBit = platform == 0 || platform == 1 || platform == 3 ? kCommand : kControl;
    const bool action = (modifiers & actionBit) != 0;
    const bool actionOnly = action && (modifiers & (kShift | kAlt)) == 0;
    const bool shift = (modifiers & kShift) != 0;
    const bool password = inputMode == UiInputMode::Password;
    switch (int32_t(event->get_keyCode()))
    {
    case 273: MoveUp(shift, true); return UiEditResult::Continue;
    case 274: MoveDown(shift, true); return UiEditResult::Continue;
    case 275: MoveRight(shift, action); return UiEditResult::Continue;
    case 276: MoveLeft(shift, action); return UiEditResult::Continue;
    case 278: MoveToStart(shift); return UiEditResult::Continue;
    case 279: MoveToEnd(shift); return UiEditResult::Continue;
    case 97:
        if (actionOnly)
        {
            SelectAll();
            return UiEditResult::Continue;
        }
        break;
    case 99:
        if (actionOnly)
        {
            // A hidden text never reaches the copy buffer.
            if (!password)
            {
                Ref<String> selected = SelectedText();
                set_clipboard(selected.Get());
            }
            return UiEditResult::Continue;
        }
        break;
    case 118:
        if (actionOnly)
        {
            Ref<String> pasted = get_clipboard();
            AppendText(pasted.Get());
            return UiEditResult::Continue;
        }
        break;
    case 120:
        if (actionOnly)
        {
            if (!password)
            {
                Ref<String> selected = SelectedText();
                set_clipboard(selected.Get());
            }
            DeleteSelection();
            SendValueChanged();
            RefreshLabel();
            return UiEditResult::Continue;
        }
        break;
    case 8: Backspace(); return UiEditResult::Continue;
    case 127: DeleteForward(); return UiEditResult::Continue;
    case 13:
    case 271:
        if (lineType != UiInputLineType::MultiNewline)
            return UiEditResult::Finish;
        break;
    case 27: editCanceled = true; return UiEditResult::Finish;
    default: break;
    }
    char16_t c = event->get_character();
    if (lineType == UiInputLineType::Single && c == u'\t')
        return UiEditResult::Continue;
    if (c == u'\r' || c == 3)
        c = u'\n';
    if (IsAcceptedChar(c))
        AppendChar(c);
    if (c == 0 && get_compositionLength() > 0)
        RefreshLabel();
    return UiEditResult::Continue;
}

bool UiInputField::IsAcceptedChar(char16_t c)
{
    if (c == 127)
        return false;
    if (c == u'\t' || c == u'\n')
        return true;
    // A font removed during the edit rejects the character.
    Ref<UiText> element = textElement;
    if (!Object::op_Implicit(element.Get()))
        return false;
    Ref<Font> font = element->get_Font();
    return Object::op_Implicit(font.Get()) && font->HasCharacter(c);
}

void UiInputField::AppendText_Impl(String* text)
{
    Ref<UiInputField> keep(this);
    if (TouchScreenKeyboard::get_isSupported())
        return;
    Ref<String> held(text);
    const int32_t length = Length(held.Get());
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t c = held->get_Chars(i);
        if (c >= u' ')
            AppendChar(c);
    }
}

void UiInputField::AppendChar_Impl(char16_t c)
{
    Ref<UiInputField> keep(this);
    if (TouchScreenKeyboard::get_isSupported())
        return;
    // Ends left beyond a text shortened from code are read as the text's end.
    ClampCaretEnds();
    if (validator != nullptr || charValidation != UiCharValidation::None)
    {
        Ref<String> current = get_text();
        c = CheckedChar(current.Get(), get_anchorIndex(), c);
    }
    if (c == 0)
        return;
    InsertChar(c);
}

void UiInputField::InsertChar(char16_t c)
{
    Ref<UiInputField> keep(this);
    DeleteSelection();
    Ref<String> current = get_text();
    if (charLimit > 0 && Length(current.Get()) >= charLimit)
        return;
    ClampCaretEnds();
    std::u16string chars = CharsOf(current.Get());
    const int32_t at = caretAnchor;
    chars.insert(size_t(at), 1, c);
    const int32_t after = get_anchorIndex() + 1;
    value = StringOf(chars);
    set_anchorIndex(after);
    set_focusIndex(after);
    SendValueChanged();
}

void UiInputField::DeleteSelection()
{
    ClampCaretEnds();
    const int32_t a = get_anchorIndex(), f = get_focusIndex();
    if (a == f)
        return;
    Ref<String> current = get_text();
    std::u16string chars = CharsOf(current.Get());
    const int32_t length = int32_t(chars.size());
    const int32_t from = std::clamp(std::min(a, f), 0, length), to = std::clamp(std::max(a, f), 0, length);
    chars.erase(size_t(from), size_t(to - from));
    value = StringOf(chars);
    if (a < f)
        set_focusIndex(a);
    else
        set_anchorIndex(f);
}

void UiInputField::Backspace()
{
    Ref<UiInputField> keep(this);
    if (get_hasSelection())
        DeleteSelection();
    else
    {
        ClampCaretEnds();
        const int32_t anchor = get_anchorIndex();
        if (anchor <= 0)
            return;
        Ref<String> current = get_text();
        std::u16string chars = CharsOf(current.Get());
        if (anchor - 1 < int32_t(chars.size()))
            chars.erase(size_t(anchor - 1), 1);
        value = StringOf(chars);
        set_anchorIndex(anchor - 1);
        set_focusIndex(anchor - 1);
    }
    SendValueChanged();
    RefreshLabel();
}

void UiInputField::DeleteForward()
{
    Ref<UiInputField> keep(this);
    if (get_hasSelection())
        DeleteSelection();
    else
    {
        ClampCaretEnds();
        Ref<String> current = get_text();
        const int32_t anchor = get_anchorIndex();
        if (anchor >= Length(current.Get()))
            return;
        std::u16string chars = CharsOf(current.Get());
        chars.erase(size_t(anchor), 1);
        value = StringOf(chars);
    }
    SendValueChanged();
    RefreshLabel();
}

Ref<String> UiInputField::SelectedText()
{
    if (!get_hasSelection())
        return String::New("");
    Ref<String> current = get_text();
    const int32_t length = Length(current.Get());
    const int32_t from = std::clamp(std::min(get_anchorIndex(), get_focusIndex()), 0, length);
    const int32_t to = std::clamp(std::max(get_anchorIndex(), get_focusIndex()), 0, length);
    return current->Substring(from, to - from);
}

void UiInputField::MoveLeft(bool shift, bool word)
{
    if (get_hasSelection() && !shift)
    {
        const int32_t p = std::min(get_anchorIndex(), get_focusIndex());
        set_focusIndex(p);
        set_anchorIndex(p);
        return;
    }
    const int32_t p = word ? PrevWordStart() : get_focusIndex() - 1;
    if (!shift)
        set_anchorIndex(p);
    set_focusIndex(p);
}

void UiInputField::MoveRight(bool shift, bool word)
{
    if (get_hasSelection() && !shift)
    {
        const int32_t p = std::max(get_anchorIndex(), get_focusIndex());
        set_focusIndex(p);
        set_anchorIndex(p);
        return;
    }
    const int32_t p = word ? NextWordStart() : get_focusIndex() + 1;
    if (!shift)
        set_anchorIndex(p);
    set_focusIndex(p);
}

void UiInputField::MoveUp(bool shift, bool toLineStart)
{
    if (get_hasSelection() && !shift)
    {
        const int32_t p = std::min(get_anchorIndex(), get_focusIndex());
        set_focusIndex(p);
        set_anchorIndex(p);
    }
    const int32_t p = get_multiLine() ? CharAbove(get_focusIndex(), toLineStart) : 0;
    if (!shift)
        set_anchorIndex(p);
    set_focusIndex(p);
}

void UiInputField::MoveDown(bool shift, bool toLineEnd)
{
    if (get_hasSelection() && !shift)
    {
        const int32_t p = std::max(get_anchorIndex(), get_focusIndex());
        set_focusIndex(p);
        set_anchorIndex(p);
    }
    Ref<String> current = get_text();
    const int32_t p = get_multiLine() ? CharBelow(get_focusIndex(), toLineEnd) : Length(current.Get());
    set_focusIndex(p);
    if (!shift)
        set_anchorIndex(p);
}

void UiInputField::MoveToStart(bool shift)
{
    if (shift)
        set_focusIndex(0);
    else
    {
        set_anchorIndex(0);
        set_focusIndex(get_anchorIndex());
    }
    RefreshLabel();
}

void UiInputField::MoveToEnd(bool shift)
{
    Ref<String> current = get_text();
    const int32_t length = Length(current.Get());
    if (shift)
        set_focusIndex(length);
    else
    {
        set_anchorIndex(length);
        set_focusIndex(get_anchorIndex());
    }
    RefreshLabel();
}

int32_t UiInputField::NextWordStart()
{
    Ref<String> current = get_text();
    const int32_t length = Length(current.Get());
    const int32_t from = get_focusIndex() + 1;
    if (from >= length)
        return length;
    Ref<CharList> separators = wordSeparators;
    for (int32_t i = from; i < length; ++i)
        for (int32_t s = 0; s < separators->get_Length(); ++s)
            if (current->get_Chars(i) == (*separators)[s])
                return i + 1;
    return length;
}

int32_t UiInputField::PrevWordStart()
{
    const int32_t from = get_focusIndex() - 2;
    if (from < 0)
        return 0;
    Ref<String> current = get_text();
    const int32_t last = std::min(from, Length(current.Get()) - 1);
    Ref<CharList> separators = wordSeparators;
    for (int32_t i = last; i >= 0; --i)
        for (int32_t s = 0; s < separators->get_Length(); ++s)
            if (current->get_Chars(i) == (*separators)[s])
                return i + 1;
    return 0;
}

Ref<String> UiInputField::get_clipboard()
{
    Ref<TextEditState> state = managed::New<TextEditState>();
    state->Paste();
    Ref<GUIContent> content = state->content;
    Ref<String> pasted = content->get_text();
    return pasted != nullptr ? pasted : String::New("");
}

void UiInputField::set_clipboard(String* text)
{
    if (String::IsNullOrEmpty(text))
        return;
    Ref<TextEditState> state = managed::New<TextEditState>();
    Ref<GUIContent> content = state->content;
    content->set_text(text);
    state->OnFocus();
    state->Copy();
}
} // namespace OrvelEngine::UI
