#include "Game/Sample/SampleControlsReport.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaCenterOnChild.h"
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

// A map pan has come to rest once the camera kept its place this many frames.
constexpr int32_t kMapRestFrames = 10;

std::string Coordinate(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", static_cast<double>(value));
    return text;
}

Ref<Transform> Descendant(Transform* root, const char* path)
{
    Ref<Transform> found = root->Find(System::String::New(path).Borrow());
    if (!Object::op_Implicit(found.Get()))
        return nullptr;
    return found;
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

    m_Item = Descendant(root.Get(), "Panel/Items/Item 0");
    m_Container = Descendant(root.Get(), "Panel/Container");
    m_List = PanelChild<PexaCenterOnChild>(root.Get(), "List");
    if (Ref<PexaCenterOnChild> list = m_List; Object::op_Implicit(list.Get()))
        list->onCentered = PexaCenterOnChild::FinishedHandler::Create<&SampleControlsReport::ListCentred>(this);
    m_MapCamera = Descendant(root.Get(), "Map Camera");
    if (Ref<Transform> map = m_MapCamera; map != nullptr)
    {
        m_MapX = map->get_localPosition().x;
        m_MapReportedX = m_MapX;
    }
}

void SampleControlsReport::Update()
{
    CheckItem();
    CheckMap();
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

void SampleControlsReport::CheckItem()
{
    Ref<Transform> item = m_Item;
    Ref<Transform> container = m_Container;
    if (m_ItemReported || item == nullptr || container == nullptr || !Object::op_Implicit(item.Get()))
        return;
    Ref<Transform> parent = item->get_parent();
    if (!Object::op_Equality(parent.Get(), container.Get()))
        return;
    m_ItemReported = true;
    const Vector3 at = item->get_position();
    Ref<Transform> panel = container->get_parent();
    const Vector3 local = Object::op_Implicit(panel.Get()) ? panel->InverseTransformPoint(at) : at;
    ReportLine(item->get_name()->ToUtf8() + " in " + container->get_name()->ToUtf8() + " at (" + Coordinate(local.x) +
               ", " + Coordinate(local.y) + ")");
}

void SampleControlsReport::ListCentred()
{
    Ref<PexaCenterOnChild> list = m_List;
    if (!Object::op_Implicit(list.Get()))
        return;
    Ref<GameObject> page = list->get_CenteredChild();
    ReportLine("list centred on " + (Object::op_Implicit(page.Get()) ? page->get_name()->ToUtf8() : std::string("nothing")));
}

void SampleControlsReport::CheckMap()
{
    Ref<Transform> map = m_MapCamera;
    if (map == nullptr || !Object::op_Implicit(map.Get()))
        return;
    const float x = map->get_localPosition().x;
    if (x != m_MapX)
    {
        m_MapX = x;
        m_MapStillFrames = 0;
        return;
    }
    if (++m_MapStillFrames != kMapRestFrames || x == m_MapReportedX)
        return;
    m_MapReportedX = x;
    ReportLine("map camera at x " + Coordinate(x));
}
