#include "Game/Sample/SampleControlsReport.h"

#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaToggle.h"
#include "Toolkits/UI/UIInput.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleControlsReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleControlsReport") {}

namespace
{
constexpr const char* kToggleNames[] = {"A", "B", "C"};

void ReportLine(const std::string& text)
{
    Ref<System::String> line = System::String::New(("SampleControlsReport: " + text).c_str());
    Debug::Log(line.Get());
}

template <class T>
Ref<T> PanelChild(Transform* root, const char* name)
{
    Ref<Transform> child = root->Find(System::String::New((std::string("Panel/") + name).c_str()).Borrow());
    if (!Object::op_Implicit(child.Get()))
        return nullptr;
    return child->GetComponent<T>();
}
} // namespace

void SampleControlsReport::Start()
{
    Ref<Transform> root = get_transform();
    m_Name = PanelChild<UIInput>(root.Get(), "Name");
    if (Ref<UIInput> name = m_Name; Object::op_Implicit(name.Get()))
    {
        EventDelegate::Add(name->onChange.Get(), EventDelegate::Callback::Create<&SampleControlsReport::NameChanged>(this).Get());
        EventDelegate::Add(name->onSubmit.Get(), EventDelegate::Callback::Create<&SampleControlsReport::NameSubmitted>(this).Get());
    }
    else
    {
        ReportLine("no name field at Panel/Name");
    }
    for (const char* toggleName : kToggleNames)
        if (Ref<PexaToggle> toggle = PanelChild<PexaToggle>(root.Get(), toggleName); Object::op_Implicit(toggle.Get()))
            EventDelegate::Add(toggle->onChange.Get(),
                               EventDelegate::Callback::Create<&SampleControlsReport::ToggleChanged>(this).Get());
}

void SampleControlsReport::Update()
{
    if (m_KeyboardSeen || UIInput::keyboard == nullptr)
        return;
    m_KeyboardSeen = true;
    Ref<UIInput> editing = UIInput::selection;
    ReportLine("keyboard opened for " + (editing != nullptr ? editing->get_name()->ToUtf8() : std::string("nothing")));
}

void SampleControlsReport::NameChanged()
{
    ReportLine("name \"" + m_Name->get_value()->ToUtf8() + "\"");
}

void SampleControlsReport::NameSubmitted()
{
    ReportLine("submitted \"" + m_Name->get_value()->ToUtf8() + "\"");
}

void SampleControlsReport::ToggleChanged()
{
    Ref<PexaToggle> changed = PexaToggle::current;
    if (changed == nullptr || !changed->get_value())
        return;  // the one switched off reports inside the switch of the one switched on
    std::string states;
    Ref<Transform> root = get_transform();
    for (const char* toggleName : kToggleNames)
    {
        Ref<PexaToggle> toggle = PanelChild<PexaToggle>(root.Get(), toggleName);
        if (!Object::op_Implicit(toggle.Get()))
            continue;
        states += (states.empty() ? "" : ", ") + std::string(toggleName) + (toggle->get_value() ? " on" : " off");
    }
    ReportLine(changed->get_name()->ToUtf8() + " switched on: " + states);
}
