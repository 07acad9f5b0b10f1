#include "Game/Sample/SampleControlsCanvasReport.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleControlsCanvasReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleControlsCanvasReport") {}

namespace
{
void ControlsLog(const std::string& text)
{
    Ref<System::String> line = System::String::New(("SampleControlsCanvasReport: " + text).c_str());
    Debug::Log(line.Get());
}

const char* StateName(int32_t state)
{
    switch (UI::UiSelectionState(state))
    {
    case UI::UiSelectionState::Normal: return "Normal";
    case UI::UiSelectionState::Highlighted: return "Highlighted";
    case UI::UiSelectionState::Pressed: return "Pressed";
    case UI::UiSelectionState::Disabled: return "Disabled";
    }
    return "unknown";
}

std::string ControlsNameOf(Component* component)
{
    Ref<GameObject> owner = component->get_gameObject();
    return owner->get_name()->ToUtf8();
}
} // namespace

void SampleControlsCanvasReport::Update()
{
    Ref<SampleControlsCanvasReport> keep(this);
    if (!m_Reported && Time::get_frameCount() >= m_ReportFrame)
    {
        m_Reported = true;
        ReportLabels();
    }
    ReportStateChanges();
}

void SampleControlsCanvasReport::ReportLabels()
{
    Ref<managed::Array<UI::UiText>> labels = m_Labels;
    if (labels == nullptr)
        return;
    for (int32_t i = 0; i < labels->get_Length(); ++i)
    {
        Ref<UI::UiText> label = (*labels)[i];
        if (!OrvelEngine::Object::op_Implicit(label.Get()))
            continue;
        char width[32];
        std::snprintf(width, sizeof width, "%.1f", double(label->get_preferredWidth()));
        ControlsLog(ControlsNameOf(label.Get()) + " preferred width " + width);
    }
}

void SampleControlsCanvasReport::ReportStateChanges()
{
    Ref<managed::Array<UI::UiButton>> buttons = m_Buttons;
    if (buttons == nullptr)
        return;
    if (m_ShownStates == nullptr || m_ShownStates->get_Length() != buttons->get_Length())
    {
        m_ShownStates = managed::Array<int32_t>::New(buttons->get_Length());
        for (int32_t i = 0; i < m_ShownStates->get_Length(); ++i)
            (*m_ShownStates)[i] = -1;
    }
    for (int32_t i = 0; i < buttons->get_Length(); ++i)
    {
        Ref<UI::UiButton> button = (*buttons)[i];
        if (!OrvelEngine::Object::op_Implicit(button.Get()))
            continue;
        const UI::UiSelectionState state =
            button->IsActive() && !button->CanInteract() ? UI::UiSelectionState::Disabled : button->get_CurrentState();
        if ((*m_ShownStates)[i] == int32_t(state))
            continue;
        (*m_ShownStates)[i] = int32_t(state);
        ControlsLog(ControlsNameOf(button.Get()) + " is " + StateName(int32_t(state)) + " frame " +
                    std::to_string(Time::get_frameCount()));
    }
}

void SampleControlsCanvasReport::ReportClick(int32_t button)
{
    Ref<managed::Array<UI::UiButton>> buttons = m_Buttons;
    Ref<UI::UiButton> clicked =
        buttons != nullptr && button >= 0 && button < buttons->get_Length() ? (*buttons)[button] : nullptr;
    const std::string name = OrvelEngine::Object::op_Implicit(clicked.Get()) ? ControlsNameOf(clicked.Get()) : "a button";
    ControlsLog("click " + name + " frame " + std::to_string(Time::get_frameCount()));
}

void SampleControlsCanvasReport::ToggleGroup()
{
    Ref<SampleControlsCanvasReport> keep(this);
    ReportClick(2);
    Ref<CanvasGroup> group = m_Group;
    if (!OrvelEngine::Object::op_Implicit(group.Get()))
    {
        ControlsLog("no button group to toggle");
        return;
    }
    const bool interactable = !group->get_interactable();
    group->set_interactable(interactable);
    ControlsLog(ControlsNameOf(group.Get()) + std::string(" interactable ") + (interactable ? "true" : "false"));
}
