#include "Game/Sample/SampleUILists.h"

#include <string>

#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "ScriptAPI/Debug.h"
#include "Toolkits/UI/PexaScrollingTextLog.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleUILists, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleUILists") {}

namespace
{
// The text list's lines, oldest first.
const char* const kSampleUIListsLines[] = {"Drag the list", "It coasts on", "And springs back", "Twenty items"};
} // namespace

void SampleUILists::Start()
{
    Ref<GameObject> first = m_Item;
    if (Object::op_Implicit(first.Get()))
    {
        Ref<Transform> list = get_transform();
        Ref<Transform> firstTransform = first->get_transform();
        const Vector3 top = firstTransform->get_localPosition();
        for (int32_t i = 1; i < m_Count; ++i)
        {
            Ref<GameObject> copy = managed::Cast<GameObject>(Object::Instantiate(first.Get()));
            Ref<Transform> t = copy->get_transform();
            t->SetParent(list.Get(), false);
            t->set_localPosition(Vector3(top.x, top.y - m_Step * static_cast<float>(i), top.z));
            Ref<System::String> name = System::String::New(("List Item " + std::to_string(i)).c_str());
            copy->set_name(name.Get());
        }
        Ref<PexaScrollArea> area = GetComponent<PexaScrollArea>();
        if (Object::op_Implicit(area.Get()))
            area->ResetPosition();
    }
    if (Ref<PexaScrollingTextLog> log = m_Log; Object::op_Implicit(log.Get()))
    {
        for (const char* line : kSampleUIListsLines)
        {
            Ref<System::String> text = System::String::New(line);
            log->AppendAndScroll(text.Get());
        }
        const std::string report = "SampleUILists: the scrolling text list holds " + std::to_string(log->totalLines) + " lines";
        Ref<System::String> message = System::String::New(report.c_str());
        Debug::Log(message.Get());
    }
}
