#include "Game/Sample/SampleEventReport.h"

#include <cstdio>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/UI/UiPointerEventData.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleEventReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleEventReport") {}

namespace
{
std::string EventReportPair(const char* label, Vector2 value)
{
    char text[80];
    std::snprintf(text, sizeof text, " %s (%.1f, %.1f)", label, double(value.x), double(value.y));
    return text;
}
} // namespace

void SampleEventReport::Report(const char* kind, UI::UiEventData* eventData, const std::string& more)
{
    Ref<UI::UiPointerEventData> pointer = managed::As<UI::UiPointerEventData>(eventData);
    Ref<GameObject> owner = get_gameObject();
    Ref<System::String> name = owner->get_name();
    std::string line = std::string("SampleEventReport: ") + kind + " " + name->ToUtf8();
    if (pointer != nullptr)
        line += " pointer " + std::to_string(pointer->get_pointerId());
    line += " frame " + std::to_string(Time::get_frameCount()) + more;
    Debug::Log(System::String::New(line).Borrow());
}

void SampleEventReport::ReportEnter(UI::UiEventData* eventData)
{
    Report("enter", eventData);
}

void SampleEventReport::ReportExit(UI::UiEventData* eventData)
{
    Report("exit", eventData);
}

void SampleEventReport::ReportDown(UI::UiEventData* eventData)
{
    Report("down", eventData);
}

void SampleEventReport::ReportUp(UI::UiEventData* eventData)
{
    Report("up", eventData);
}

void SampleEventReport::ReportClick(UI::UiEventData* eventData)
{
    Report("click", eventData);
}

void SampleEventReport::ReportBeginDrag(UI::UiEventData* eventData)
{
    m_Dragged = Vector2(0.0f, 0.0f);
    Report("begin drag", eventData);
}

// The image follows the pointer: one canvas unit a pixel on the unscaled overlay it sits on.
void SampleEventReport::ReportDrag(UI::UiEventData* eventData)
{
    Ref<UI::UiPointerEventData> pointer = managed::As<UI::UiPointerEventData>(eventData);
    const Vector2 delta = pointer != nullptr ? pointer->get_delta() : Vector2(0.0f, 0.0f);
    m_Dragged = m_Dragged + delta;
    Ref<RectTransform> rect = managed::As<RectTransform>(get_transform().Get());
    if (rect != nullptr)
        rect->set_anchoredPosition(rect->get_anchoredPosition() + delta);
    Report("drag", eventData, EventReportPair("delta", delta));
}

void SampleEventReport::ReportEndDrag(UI::UiEventData* eventData)
{
    Ref<UI::UiPointerEventData> pointer = managed::As<UI::UiPointerEventData>(eventData);
    const Vector2 at = pointer != nullptr ? pointer->get_position() : Vector2(0.0f, 0.0f);
    Report("end drag", eventData, EventReportPair("at", at) + EventReportPair("moved", m_Dragged));
}
