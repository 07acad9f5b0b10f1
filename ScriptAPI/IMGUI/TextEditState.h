#pragma once
// OrvelEngine.TextEditState: the editing state of one piece of text: its content and style, the rectangle it
// occupies, a cursor and a selection anchor (UTF-16 indices; the selection runs between them either way round),
// focus, and a scroll offset that keeps the cursor in view. Copy and Paste go through the GUI's copy buffer, and
// key presses edit the text.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvelEngine
{
class Event;
class GUIContent;
class GUIStyle;

class TextEditState : public System::Object
{
    ORVEL_CLASS(TextEditState)
public:
    ORVEL_DECLARE_FIELD(pos, int32_t);
    ORVEL_DECLARE_FIELD(selectIndex, int32_t);
    ORVEL_DECLARE_FIELD(content, managed::Ref<GUIContent>);
    ORVEL_DECLARE_FIELD(style, managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD(position, Rect);
    ORVEL_DECLARE_FIELD(multiline, bool);
    ORVEL_DECLARE_FIELD(hasRememberedColumn, bool);
    ORVEL_DECLARE_FIELD(isPasswordField, bool);
    ORVEL_DECLARE_FIELD(hasFocus, bool);
    ORVEL_DECLARE_FIELD(scrollOffset, Vector2);
    ORVEL_DECLARE_FIELD(textChanged, bool);
    ORVEL_DECLARE_FIELD(graphicalCursorPos, Vector2);
    ORVEL_DECLARE_FIELD(auxCursorIndex, int32_t);

    void Ctor();
    // Multiline text keeps the cursor at the start; single-line text is selected whole.
    ORVEL_DECLARE_METHOD(OnFocus, void());
    ORVEL_DECLARE_METHOD(SelectWholeText, void());
    // False when nothing was selected.
    ORVEL_DECLARE_METHOD(RemoveSelectedText, bool());
    ORVEL_DECLARE_METHOD(InsertOverSelection, void(System::String* text));
    // Scrolls so that the cursor stays inside the padded rectangle.
    ORVEL_DECLARE_METHOD(KeepCursorVisible, void());
    // Nothing without a selection or in a password field.
    ORVEL_DECLARE_METHOD(Copy, void());
    // Replaces the selection with the copy buffer's text; false (and nothing changed) when the buffer is empty.
    ORVEL_DECLARE_METHOD(Paste, bool());
    ORVEL_DECLARE_METHOD(ResetCursorMemory, void());
    // A key press from a hardware keyboard on the focused text: a typed character replaces the selection,
    // backspace and delete remove the selection or the character before or after the cursor, the arrows, home
    // and end move the cursor (dropping the selection). True when the key edited or moved, so the caller uses
    // the event; other keys (tab, return, escape) and other events are left alone.
    ORVEL_DECLARE_METHOD(HandleKeyEvent, bool(Event* e));

private:
    void MoveCursorTo(int32_t index);
    bool DeleteBesideCursor(int32_t offset);
};
} // namespace OrvelEngine
