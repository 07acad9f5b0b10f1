#pragma once
// The "GUI Demo" level's immediate-mode controls, drawn in OnGUI through the default skin: a box, the label
// "Count: N", a button "Add" that counts ("Add 1"), a hold button "Hold" ("Hold down", then "Hold up inside" or
// "Hold up outside") and a horizontal slider from 0 to 100 that logs each new value ("Slider 52.11"); two text
// fields typed through the on-screen keyboard ("keyboard opened", "field 1 Hello") or, once focused by a tab,
// through a hardware keyboard ("field 1 typed Hi"), a scroll view of 20 labels
// ("scroll offset 12.00 of 460") and the laid-out window "Settings" whose "Copy" and "Paste" move the first field's text
// into the second ("copied Hello", "field 2 Hello") and whose title bar a drag moves ("window 7 at X Y"); the window logs the rectangle its layout gives it.
#include <cstdint>
#include <string>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace OrvelEngine
{
class GUISkin;
class TextEditState;
class TouchScreenKeyboard;
} // namespace OrvelEngine

class SampleGUIDemo : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleGUIDemo)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Count, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Holding, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_SliderValue, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_FirstField, (.Private()), managed::Ref<OrvelEngine::TextEditState>);
    ORVEL_DECLARE_FIELD_WITH(m_SecondField, (.Private()), managed::Ref<OrvelEngine::TextEditState>);
    ORVEL_DECLARE_FIELD_WITH(m_Keyboard, (.Private()), managed::Ref<OrvelEngine::TouchScreenKeyboard>);
    ORVEL_DECLARE_FIELD_WITH(m_EditingField, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_ScrollOffset, (.Private()), OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_WindowRect, (.Private()), OrvelEngine::Rect);
    ORVEL_DECLARE_FIELD_WITH(m_DragGrab, (.Private()), OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_EventReported, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnGUI, void());

private:
    static void Log(const std::string& text);
    // Once, at the first pass: a copy of the pass's event and how many input events wait in the queue.
    void ReportFirstEvent();
    void HoldButton(OrvelEngine::GUISkin* skin);
    void Slider(OrvelEngine::GUISkin* skin);
    void MakeFields();
    void DrawPanels(OrvelEngine::GUISkin* skin);
    void TextField(OrvelEngine::GUISkin* skin, int32_t which);
    void TakeTypedText(OrvelEngine::TextEditState* field);
    // The keys pressed while the field has the keyboard focus and no on-screen keyboard is up edit it ("field 1
    // typed Hi"); true while it is so focused.
    bool TypeFromKeys(OrvelEngine::TextEditState* field, int32_t which, int32_t id);
    void ScrollList();
    void SettingsWindow(int32_t windowID);
    void DragByTitle(int32_t windowID);
};
