#include "Game/Sample/SampleWidgetReport.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Game/Net/DeploymentSwitch.h"
#include "Game/Sample/SampleScreenRect.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/UIDrawCall.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Object;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(SampleWidgetReport, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleWidgetReport") {}

namespace
{
// The path from the root down (names joined by '/'), without spaces so that a line splits into words.
std::string WidgetPath(Transform* at, Transform* root)
{
    std::string path;
    for (Ref<Transform> t(at); t != nullptr && t.Get() != root; t = t->get_parent())
    {
        std::string name = t->get_gameObject()->get_name()->ToUtf8();
        for (char& c : name)
            if (c == ' ')
                c = '_';
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}
// Narrows the box (in the root's space) to the panel's clip region; false when nothing of it is left.
bool ClipToPanel(PexaPanel* panel, Transform* root, Vector3& low, Vector3& high)
{
    const OrvelEngine::Vector4 clip = panel->get_finalClipRegion();
    Ref<Transform> own = panel->get_transform();
    const Vector3 a = root->InverseTransformPoint(own->TransformPoint(Vector3(clip.x - clip.z * 0.5f, clip.y - clip.w * 0.5f, 0.0f)));
    const Vector3 b = root->InverseTransformPoint(own->TransformPoint(Vector3(clip.x + clip.z * 0.5f, clip.y + clip.w * 0.5f, 0.0f)));
    low.x = std::max(low.x, std::min(a.x, b.x));
    low.y = std::max(low.y, std::min(a.y, b.y));
    high.x = std::min(high.x, std::max(a.x, b.x));
    high.y = std::min(high.y, std::max(a.y, b.y));
    return low.x < high.x && low.y < high.y;
}
} // namespace

void SampleWidgetReport::Start()
{
    m_StartTime = OrvelEngine::Time::get_time();
    // Reported once: a run that is not checking the layout keeps its log for the game.
    m_Reported = !DeploymentSwitch::Read(DeploymentSettings::kReportHud, "the widget report");
}

void SampleWidgetReport::Update()
{
    if (m_Reported || OrvelEngine::Time::get_time() - m_StartTime < afterSeconds)
        return;
    m_Reported = true;
    Report();
}

void SampleWidgetReport::Report()
{
    Ref<PexaRoot> root = Object::FindObjectOfType<PexaRoot>();
    if (!Object::op_Implicit(root.Get()))
    {
        OrvelEngine::Debug::Log(System::String::New("SampleWidgetReport: no UI root").Get());
        return;
    }
    Ref<Transform> rootTransform = root->get_transform();
    Ref<managed::Array<PexaWidget>> widgets = root->GetComponentsInChildren<PexaWidget>(false);
    for (int32_t i = 0; i < widgets->get_Length(); ++i)
    {
        Ref<PexaWidget> widget = (*widgets)[i];
        if (!Object::op_Implicit(widget.Get()) || !widget->get_enabled() || !widget->get_isVisible())
            continue;
        Ref<GameObject> object = widget->get_gameObject();
        const char* kind = nullptr;
        std::string shownText;
        if (Ref<UILabel> label = object->GetComponent<UILabel>())
        {
            Ref<System::String> text = label->get_text();
            if (text != nullptr && text->get_Length() > 0)
            {
                kind = "label";
                shownText = " " + text->ToUtf8();
                for (char& c : shownText)
                    if (c == '\n')
                        c = ' ';
            }
        }
        else if (Ref<OrvelEngine::Collider> collider = object->GetComponent<OrvelEngine::Collider>())
        {
            if (collider->get_enabled())
                kind = "button";
        }
        if (kind == nullptr)
            continue;
        const OrvelEngine::Bounds box = widget->BoundsIn(rootTransform.Get());
        Vector3 low = box.get_min(), high = box.get_max();
        Ref<PexaPanel> panel = widget->panel;
        // A clipping panel shows only what lies in its region: the part a person sees, nothing when none does.
        if (Object::op_Implicit(panel.Get()) && panel->get_clipMode() != UIDrawCall::ClipKind::None &&
            !ClipToPanel(panel.Get(), rootTransform.Get(), low, high))
            continue;
        const int32_t panelDepth = Object::op_Implicit(panel.Get()) ? panel->get_depth() : 0;
        char numbers[128];
        const SampleScreenRect shown = SampleRootBoxOnScreen(root.Get(), low, high);
        snprintf(numbers, sizeof numbers, " %.1f %.1f %.1f %.1f %d.%d", static_cast<double>(shown.left),
                 static_cast<double>(shown.top), static_cast<double>(shown.right), static_cast<double>(shown.bottom),
                 panelDepth, widget->get_depth());
        OrvelEngine::Debug::Log(
            System::String::New(std::string("SampleWidgetReport: ") + kind + " " + WidgetPath(object->get_transform().Get(), rootTransform.Get()) + numbers +
                                shownText).Get());
    }
    OrvelEngine::Debug::Log(
        System::String::New("SampleWidgetReport: done in level " + std::to_string(OrvelEngine::Application::get_loadedLevel())).Get());
}
