#include "Game/Sample/SampleGUIDemo.h"

#include <cstdio>
#include <string>

#include "Game/Sample/SampleGUIDemoLayout.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"

using managed::Ref;
using namespace OrvelEngine;

namespace
{
Rect RectOf(const sampleguicontrols::Area& area) { return Rect(area.x, area.y, area.width, area.height); }
} // namespace

void SampleGUIDemo::Log(const std::string& text)
{
    Ref<System::String> line = System::String::New(text.c_str());
    Debug::Log(line.Get());
}

ORVEL_DEFINE_CLASS(SampleGUIDemo, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleGUIDemo") {}

void SampleGUIDemo::OnGUI()
{
    Ref<GUISkin> skin = GUI::get_skin();
    if (skin == nullptr)
        return;
    if (!m_EventReported)
        ReportFirstEvent();
    Ref<GUIContent> none = GUIContent::get_none();
    Ref<GUIStyle> box = skin->get_box();
    GUI::DrawBox(RectOf(sampleguicontrols::kBox), none, box);
    Ref<System::String> count = System::String::New(("Count: " + std::to_string(m_Count)).c_str());
    GUI::Label(RectOf(sampleguicontrols::kCountLabel), count);
    if (GUI::Button(RectOf(sampleguicontrols::kAddButton), ORVEL_STR("Add")))
    {
        ++m_Count;
        Log("Add " + std::to_string(m_Count));
    }
    HoldButton(skin);
    Slider(skin);
    DrawPanels(skin);
}

void SampleGUIDemo::ReportFirstEvent()
{
    m_EventReported = true;
    Ref<Event> current = Event::CurrentEvent();
    Ref<Event> copy = managed::New<Event>(current.Get());
    Log("SampleGUIDemo: the first pass's event is of type " + std::to_string(static_cast<int32_t>(copy->get_type())) +
        " (its copy's), " + std::to_string(Event::GetEventCount()) + " input events queued");
}

// The hold button answers true while held over it and on a release over it; the event's type before the call
// tells the release from the repaints.
void SampleGUIDemo::HoldButton(GUISkin* skin)
{
    Ref<Event> current = Event::CurrentEvent();
    const EventType before = current->get_type();
    Ref<GUIContent> hold = managed::New<GUIContent>(ORVEL_STR("Hold"));
    Ref<GUIStyle> button = skin->get_button();
    const bool held = GUI::HoldButton(RectOf(sampleguicontrols::kHoldButton), hold, button, FocusType::Native);
    if (before == EventType::MouseUp && m_Holding)
    {
        m_Holding = false;
        Log(held ? "Hold up inside" : "Hold up outside");
    }
    else if (held && !m_Holding && before == EventType::Repaint)
    {
        m_Holding = true;
        Log("Hold down");
    }
}

void SampleGUIDemo::Slider(GUISkin* skin)
{
    const Rect area = RectOf(sampleguicontrols::kSlider);
    const int32_t id = GUIUtility::GetControlID(GUI::HintOf(u"SampleSlider"), FocusType::Native, area);
    Ref<System::String> trackName = ORVEL_STR("horizontalslider");
    Ref<System::String> thumbName = ORVEL_STR("horizontalsliderthumb");
    Ref<GUIStyle> track = skin->StyleByName(trackName);
    Ref<GUIStyle> thumb = skin->StyleByName(thumbName);
    const float value = GUI::SliderBar(area, m_SliderValue, 0.0f, sampleguicontrols::kSliderStart,
                                       sampleguicontrols::kSliderEnd, track, thumb, true, id);
    if (value == m_SliderValue)
        return;
    m_SliderValue = value;
    char text[48];
    std::snprintf(text, sizeof text, "Slider %.2f", double(value));
    Log(text);
}
