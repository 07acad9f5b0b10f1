#include "ScriptAPI/IMGUI/TextEditState.h"

#include <algorithm>

#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/RectOffset.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(TextEditState, System::Object, "OrvelEngine.dll", "OrvelEngine", "TextEditState") {}

namespace
{
Ref<String> EditedText(GUIContent* content)
{
    Ref<String> text = managed::NullCheck(content)->get_text();
    return Ref<String>(managed::NullCheck(text.Get()));
}
} // namespace

void TextEditState::Ctor()
{
    pos = 0;
    selectIndex = 0;
    content = managed::New<GUIContent>();
    style = GUIStyle::Blank();
    position = Rect(0, 0, 0, 0);
    multiline = false;
    hasRememberedColumn = false;
    isPasswordField = false;
    hasFocus = false;
    scrollOffset = Vector2(0, 0);
    textChanged = false;
    graphicalCursorPos = Vector2(0, 0);
    auxCursorIndex = -1;
}

void TextEditState::ResetCursorMemory()
{
    hasRememberedColumn = false;
    auxCursorIndex = -1;
}

void TextEditState::OnFocus()
{
    if (multiline)
        pos = selectIndex = 0;
    else
        SelectWholeText();
    hasFocus = true;
}

void TextEditState::SelectWholeText()
{
    Ref<String> text = EditedText(content);
    pos = 0;
    selectIndex = text->get_Length();
    ResetCursorMemory();
}

bool TextEditState::RemoveSelectedText()
{
    Ref<String> text = EditedText(content);
    const int32_t n = text->get_Length();
    pos = std::min(pos, n);
    selectIndex = std::min(selectIndex, n);
    if (pos == selectIndex)
        return false;
    const int32_t from = std::min(pos, selectIndex), to = std::max(pos, selectIndex);
    Ref<String> before = text->Substring(0, from);
    Ref<String> after = text->Substring(to);
    Ref<String> joined = String::Concat(before.Get(), after.Get());
    content->set_text(joined);
    pos = selectIndex = from;
    ResetCursorMemory();
    return true;
}

void TextEditState::InsertOverSelection(String* inserted)
{
    RemoveSelectedText();
    Ref<String> text = EditedText(content);
    Ref<String> piece(managed::NullCheck(inserted));
    Ref<String> before = text->Substring(0, pos);
    Ref<String> after = text->Substring(pos);
    Ref<String> joined = String::Concat(before.Get(), piece.Get(), after.Get());
    content->set_text(joined);
    pos = selectIndex = pos + piece->get_Length();
    ResetCursorMemory();
    KeepCursorVisible();
    textChanged = true;
}

void TextEditState::KeepCursorVisible()
{
    GUIStyle* s = managed::NullCheck(style.Get());
    const Rect p = position;
    graphicalCursorPos = s->GetCursorPixelPosition(Rect(0, 0, p.width, p.height), content, pos);
    Ref<RectOffset> padding = s->Padding();
    const Rect view = padding->Remove(p);
    const Vector2 measured = s->CalcSize(content);
    const Vector2 size(measured.x, s->CalcHeight(content, p.width));
    const Vector2 cursor = graphicalCursorPos;
    if (size.x < p.width)
    {
        scrollOffset.x = 0.0f;
    }
    else
    {
        if (cursor.x + 1.0f > scrollOffset.x + view.width)
            scrollOffset.x = cursor.x - view.width;
        if (cursor.x < scrollOffset.x + float(padding->get_left()))
            scrollOffset.x = cursor.x - float(padding->get_left());
    }
    const float top = float(padding->get_top()), bottom = float(padding->get_bottom());
    if (size.y < view.height)
    {
        scrollOffset.y = 0.0f;
    }
    else
    {
        const float lineHeight = s->LineHeight();
        if (cursor.y + lineHeight > scrollOffset.y + view.height + top)
            scrollOffset.y = cursor.y - view.height - top + lineHeight;
        if (cursor.y < scrollOffset.y + top)
            scrollOffset.y = cursor.y - top;
        if (scrollOffset.y > 0.0f && size.y - scrollOffset.y < view.height)
            scrollOffset.y = size.y - view.height - top - bottom;
    }
    scrollOffset.y = std::max(scrollOffset.y, 0.0f);
}

void TextEditState::Copy()
{
    if (pos == selectIndex || isPasswordField)
        return;
    Ref<String> text = EditedText(content);
    const int32_t from = std::min(pos, selectIndex);
    Ref<String> selected = text->Substring(from, std::max(pos, selectIndex) - from);
    GUIUtility::set_systemCopyBuffer(selected);
}

bool TextEditState::Paste()
{
    Ref<String> pasted = GUIUtility::get_systemCopyBuffer();
    if (pasted == nullptr || pasted->get_Length() == 0)
        return false;
    InsertOverSelection(pasted);
    return true;
}

void TextEditState::MoveCursorTo(int32_t index)
{
    Ref<String> text = EditedText(content);
    pos = selectIndex = std::clamp(index, 0, text->get_Length());
    ResetCursorMemory();
    KeepCursorVisible();
}

bool TextEditState::DeleteBesideCursor(int32_t offset)
{
    if (RemoveSelectedText())
    {
        KeepCursorVisible();
        textChanged = true;
        return true;
    }
    Ref<String> text = EditedText(content);
    const int32_t from = pos + std::min(offset, 0), to = pos + std::max(offset, 0);
    if (from < 0 || to > text->get_Length())
        return false;
    Ref<String> before = text->Substring(0, from);
    Ref<String> after = text->Substring(to);
    Ref<String> joined = String::Concat(before.Get(), after.Get());
    content->set_text(joined);
    MoveCursorTo(from);
    textChanged = true;
    return true;
}

bool TextEditState::HandleKeyEvent(Event* e)
{
    if (managed::NullCheck(e)->get_type() != EventType::KeyDown)
        return false;
    Ref<TextEditState> keep(this);
    const int32_t cursor = std::min(pos, EditedText(content)->get_Length());
    switch (e->get_keyCode())
    {
    case KeyCode::Backspace:
        DeleteBesideCursor(-1);
        return true;
    case KeyCode::Delete:
        DeleteBesideCursor(1);
        return true;
    case KeyCode::LeftArrow:
        MoveCursorTo(pos != selectIndex ? std::min(pos, selectIndex) : cursor - 1);
        return true;
    case KeyCode::RightArrow:
        MoveCursorTo(pos != selectIndex ? std::max(pos, selectIndex) : cursor + 1);
        return true;
    case KeyCode::Home:
        MoveCursorTo(0);
        return true;
    case KeyCode::End:
        MoveCursorTo(EditedText(content)->get_Length());
        return true;
    default:
        break;
    }
    // Control characters (tab, return, escape and the rest) are not text, nor are keys held with a command modifier.
    const int32_t commands =
        int32_t(EventModifiers::Control) | int32_t(EventModifiers::Alt) | int32_t(EventModifiers::Command);
    const char16_t typed = e->get_character();
    if (typed < u' ' || typed == 127 || (int32_t(e->get_modifiers()) & commands) != 0)
        return false;
    Ref<String> inserted = String::NewUtf16(&typed, 1);
    InsertOverSelection(inserted);
    return true;
}
} // namespace OrvelEngine
