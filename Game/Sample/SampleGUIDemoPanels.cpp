// The "GUI Demo" level's laid-out panels: two text fields edited through the on-screen keyboard or, once they have
// the keyboard focus, by the keys of a hardware keyboard, a scroll view
// of labels inside an area, and the window "Settings" whose buttons copy the first field into the second and
// whose title bar a drag moves.
#include <cstdio>
#include <string>

#include "Game/Sample/SampleGUIDemo.h"
#include "Game/Sample/SampleGUIDemoLayout.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/ScrollGroupCell.h"
#include "ScriptAPI/IMGUI/TextEditState.h"
#include "ScriptAPI/TouchScreenKeyboard.h"

using managed::Ref;
using namespace OrvelEngine;

namespace
{
Rect PanelRect(const sampleguicontrols::Area& area) { return Rect(area.x, area.y, area.width, area.height); }

std::string FieldText(TextEditState* field)
{
    Ref<System::String> text = field->content->get_text();
    return text != nullptr ? text->ToUtf8() : std::string();
}
} // namespace

void SampleGUIDemo::MakeFields()
{
    if (m_FirstField != nullptr)
        return;
    m_FirstField = managed::New<TextEditState>();
    m_SecondField = managed::New<TextEditState>();
    m_WindowRect = PanelRect(sampleguicontrols::kSettingsWindow);
    m_EditingField = 0;
}

void SampleGUIDemo::DrawPanels(GUISkin* skin)
{
    MakeFields();
    TextField(skin, 1);
    TextField(skin, 2);
    ScrollList();
    Ref<GUI::WindowFunction> content = GUI::WindowFunction::Create<&SampleGUIDemo::SettingsWindow>(this);
    Ref<System::String> title = ORVEL_STR("Settings");
    const Rect declared = m_WindowRect;
    m_WindowRect = GUILayout::ShowWindow(sampleguicontrols::kSettingsWindowID, m_WindowRect, content, title, nullptr);
    if (m_WindowRect.width == declared.width && m_WindowRect.height == declared.height)
        return;
    char line[80];
    std::snprintf(line, sizeof line, "window %d laid out at %.0f %.0f %.0f %.0f", sampleguicontrols::kSettingsWindowID,
                  double(m_WindowRect.x), double(m_WindowRect.y), double(m_WindowRect.width),
                  double(m_WindowRect.height));
    Log(line);
}

// A tap opens the on-screen keyboard with the field's text; what it holds replaces the field's text until done.
// A field given the keyboard focus (by a tab) takes the key presses while no on-screen keyboard is up.
void SampleGUIDemo::TextField(GUISkin* skin, int32_t which)
{
    Ref<TextEditState> field = which == 1 ? m_FirstField : m_SecondField;
    const Rect area = PanelRect(which == 1 ? sampleguicontrols::kFirstField : sampleguicontrols::kSecondField);
    Ref<System::String> styleName = ORVEL_STR("textfield");
    Ref<GUIStyle> style = skin->StyleByName(styleName);
    field->style = style;
    field->position = area;
    const int32_t id = GUIUtility::GetControlID(GUI::HintOf(u"SampleTextField"), FocusType::Keyboard, area);
    Ref<Event> current = Event::CurrentEvent();
    const EventType type = current->get_type();
    if (type == EventType::MouseDown && area.Contains(current->get_mousePosition()))
    {
        current->Use();
        if (m_Keyboard == nullptr)
        {
            Ref<System::String> text = field->content->get_text();
            m_Keyboard = TouchScreenKeyboard::Open(text, TouchScreenKeyboardType::Default, false, false);
            m_EditingField = which;
            field->OnFocus();
            Log("keyboard opened");
        }
    }
    if (type == EventType::Layout && m_EditingField == which && m_Keyboard != nullptr)
        TakeTypedText(field);
    const bool typing = TypeFromKeys(field, which, id);
    if (type != EventType::Repaint)
        return;
    style->Draw(area, field->content, id);
    if ((m_EditingField == which && m_Keyboard != nullptr) || typing)
    {
        Ref<GUIStyle> caret = skin->get_box();
        const Vector2 at = field->graphicalCursorPos;
        caret->Draw(Rect(area.x + at.x - field->scrollOffset.x, area.y + at.y, 2.0f, style->LineHeight()), false,
                    false, false, false);
    }
}

bool SampleGUIDemo::TypeFromKeys(TextEditState* field, int32_t which, int32_t id)
{
    if (GUIUtility::get_keyboardControl() != id || m_Keyboard != nullptr)
    {
        if (m_EditingField != which)
            field->hasFocus = false;
        return false;
    }
    if (!field->hasFocus)
        field->OnFocus();
    Ref<Event> current = Event::CurrentEvent();
    if (current->GetTypeForControl(id) != EventType::KeyDown || !field->HandleKeyEvent(current))
        return true;
    current->Use();
    Log("field " + std::to_string(which) + " typed " + FieldText(field));
    return true;
}

void SampleGUIDemo::TakeTypedText(TextEditState* field)
{
    Ref<TouchScreenKeyboard> keyboard = m_Keyboard;
    Ref<System::String> typed = keyboard->get_text();
    const std::string now = typed != nullptr ? typed->ToUtf8() : std::string();
    if (now != FieldText(field))
    {
        field->SelectWholeText();
        field->InsertOverSelection(typed != nullptr ? typed.Get() : System::String::New("").Get());
    }
    field->KeepCursorVisible();
    if (!keyboard->get_done() && !keyboard->get_wasCanceled() && keyboard->get_active())
        return;
    Log("field " + std::to_string(m_EditingField) + " " + FieldText(field));
    m_Keyboard = nullptr;
    m_EditingField = 0;
}

// Twenty labels in a laid-out scroll view inside an area; each new offset is logged.
void SampleGUIDemo::ScrollList()
{
    GUILayout::OpenArea(PanelRect(sampleguicontrols::kScrollArea));
    const Vector2 offset = GUILayout::OpenScrollView(m_ScrollOffset, nullptr);
    Ref<LayoutGroupCell> view = GUILayoutUtility::activeCache->openGroup;
    Ref<ScrollGroupCell> scrolled(managed::As<ScrollGroupCell>(view.Get()));
    const float contentHeight = scrolled != nullptr ? scrolled->innerHeight : 0.0f;
    for (int32_t i = 1; i <= sampleguicontrols::kScrollLabels; ++i)
    {
        Ref<System::String> text = System::String::New(("Item " + std::to_string(i)).c_str());
        GUILayout::Label(text, nullptr);
    }
    GUILayout::CloseScrollView();
    GUILayout::CloseArea();
    if (offset.y == m_ScrollOffset.y && offset.x == m_ScrollOffset.x)
        return;
    m_ScrollOffset = offset;
    char line[64];
    std::snprintf(line, sizeof line, "scroll offset %.2f of %.0f", double(offset.y), double(contentHeight));
    Log(line);
}

// The window's content: a row of "Copy" and "Paste" around a stretching gap over a column of two labels. A press
// on the title bar grabs the window; dragging moves it by the pointer's travel.
void SampleGUIDemo::SettingsWindow(int32_t windowID)
{
    Ref<SampleGUIDemo> keep(this);
    DragByTitle(windowID);
    GUILayout::BeginHorizontal(nullptr);
    const bool copy = GUILayout::Button(ORVEL_STR("Copy"), nullptr);
    GUILayout::StretchGap();
    const bool paste = GUILayout::Button(ORVEL_STR("Paste"), nullptr);
    GUILayout::EndHorizontal();
    GUILayout::BeginVertical(nullptr);
    GUILayout::Label(ORVEL_STR("Copy field 1"), nullptr);
    GUILayout::Label(ORVEL_STR("into field 2"), nullptr);
    GUILayout::EndVertical();
    if (copy)
    {
        m_FirstField->SelectWholeText();
        m_FirstField->Copy();
        Ref<System::String> buffer = GUIUtility::get_systemCopyBuffer();
        Log("copied " + (buffer != nullptr ? buffer->ToUtf8() : std::string()));
    }
    if (paste)
    {
        m_SecondField->SelectWholeText();
        if (m_SecondField->Paste())
            Log("field 2 " + FieldText(m_SecondField));
    }
}

void SampleGUIDemo::DragByTitle(int32_t windowID)
{
    const int32_t id = GUIUtility::GetControlID(GUI::HintOf(u"SampleWindowDrag"), FocusType::Passive);
    Ref<Event> current = Event::CurrentEvent();
    const Vector2 pointer = current->get_mousePosition();
    switch (current->GetTypeForControl(id))
    {
    case EventType::MouseDown:
        if (pointer.y < sampleguicontrols::kWindowTitleHeight && pointer.y >= 0.0f)
        {
            GUIUtility::set_hotControl(id);
            m_DragGrab = pointer;
            current->Use();
        }
        break;
    case EventType::MouseDrag:
        if (GUIUtility::get_hotControl() == id)
        {
            m_WindowRect.x += pointer.x - m_DragGrab.x;
            m_WindowRect.y += pointer.y - m_DragGrab.y;
            current->Use();
        }
        break;
    case EventType::MouseUp:
        if (GUIUtility::get_hotControl() == id)
        {
            GUIUtility::set_hotControl(0);
            current->Use();
            char line[64];
            std::snprintf(line, sizeof line, "window %d at %.0f %.0f", windowID, double(m_WindowRect.x),
                          double(m_WindowRect.y));
            Log(line);
        }
        break;
    default:
        break;
    }
}
