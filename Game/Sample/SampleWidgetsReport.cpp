#include "Game/Sample/SampleWidgetsReport.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Animation.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaAnimationTrigger.h"
#include "Toolkits/UI/PexaEventTrigger.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/Localization.h"
#include "Toolkits/UI/PexaStretch.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaTooltip.h"
#include "Toolkits/UI/UILabel.h"
#include "Toolkits/UI/UIPopupList.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleWidgetsReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleWidgetsReport") {}

namespace
{
void WidgetsLine(const std::string& text)
{
    Ref<System::String> line = System::String::New(("SampleWidgetsReport: " + text).c_str());
    Debug::Log(line.Get());
}

Ref<PexaSprite> PanelSprite(Transform* root, const char* name)
{
    Ref<Transform> child = root->Find(System::String::New((std::string("Panel/") + name).c_str()).Borrow());
    if (!Object::op_Implicit(child.Get()))
    {
        WidgetsLine(std::string("no sprite at Panel/") + name);
        return nullptr;
    }
    return child->GetComponent<PexaSprite>();
}
} // namespace

void SampleWidgetsReport::Start()
{
    Ref<Transform> root = get_transform();
    m_Background = PanelSprite(root.Get(), "Background");
    m_Frames = PanelSprite(root.Get(), "Frames Holder/Frames");
    Ref<Transform> go = root->Find(System::String::New("Panel/Go").Borrow());
    Ref<PexaEventTrigger> trigger = Object::op_Implicit(go.Get()) ? go->GetComponent<PexaEventTrigger>() : nullptr;
    if (Object::op_Implicit(trigger.Get()))
    {
        EventDelegate::Add(trigger->onPressDown.Get(), EventDelegate::Callback::Create<&SampleWidgetsReport::GoDown>(this).Get());
        EventDelegate::Add(trigger->onPressUp.Get(), EventDelegate::Callback::Create<&SampleWidgetsReport::GoUp>(this).Get());
        EventDelegate::Add(trigger->onClicked.Get(), EventDelegate::Callback::Create<&SampleWidgetsReport::GoClicked>(this).Get());
    }
    // The button's nod: the level's Animation on it, which its animation trigger plays.
    Ref<PexaAnimationTrigger> nod = Object::op_Implicit(go.Get()) ? go->GetComponent<PexaAnimationTrigger>() : nullptr;
    if (Object::op_Implicit(nod.Get()))
    {
        nod->targetAnimation = go->GetComponent<Animation>();
        EventDelegate::Add(nod->onFinished.Get(), EventDelegate::Callback::Create<&SampleWidgetsReport::GoNodded>(this).Get());
    }
    else
    {
        WidgetsLine("no event trigger at Panel/Go");
    }
    Ref<Transform> info = root->Find(System::String::New("Panel/Info").Borrow());
    if (Ref<PexaEventTrigger> shows = Object::op_Implicit(info.Get()) ? info->GetComponent<PexaEventTrigger>() : nullptr;
        Object::op_Implicit(shows.Get()))
        EventDelegate::Add(shows->onClicked.Get(), EventDelegate::Callback::Create<&SampleWidgetsReport::InfoClicked>(this).Get());
    if (Ref<Transform> languages = root->Find(System::String::New("Panel/Languages").Borrow()); Object::op_Implicit(languages.Get()))
        m_Languages = languages->GetComponent<UIPopupList>();
    if (Ref<Transform> title = root->Find(System::String::New("Panel/Title").Borrow()); Object::op_Implicit(title.Get()))
        m_Title = title->GetComponent<UILabel>();
    Ref<GameObject> eye = GameObject::Find(System::String::New("Ortho Camera").Borrow());
    if (Object::op_Implicit(eye.Get()))
        m_OrthoCamera = eye->GetComponent<Camera>();
    if (Ref<GameObject> fitted = GameObject::Find(System::String::New("Viewport Camera").Borrow()); Object::op_Implicit(fitted.Get()))
        m_ViewportCamera = fitted->GetComponent<Camera>();
}

void SampleWidgetsReport::GoDown()
{
    WidgetsLine("Go down");
}

void SampleWidgetsReport::GoUp()
{
    WidgetsLine("Go up");
}

void SampleWidgetsReport::GoClicked()
{
    WidgetsLine("Go clicked");
}

void SampleWidgetsReport::GoNodded()
{
    WidgetsLine("Go's nod finished");
}

void SampleWidgetsReport::OnClick()
{
    WidgetsLine("Go's click forwarded to the root");
}

void SampleWidgetsReport::InfoClicked()
{
    WidgetsLine("Info clicked");
    m_TooltipAsked = true;
    PexaTooltip::ShowText(System::String::New("A coin for every fish").Borrow());
}

namespace
{
// A world point as screen pixels from the top-left, through the camera that draws the object's layer.
std::string WidgetsScreenPixels(GameObject* seen, Vector3 world)
{
    Ref<Camera> eye = PexaTools::CameraSeeingLayer(seen->get_layer());
    if (!Object::op_Implicit(eye.Get()))
        return "nowhere";
    const Vector3 p = eye->WorldToScreenPoint(world);
    char text[48];
    std::snprintf(text, sizeof(text), "%.0f %.0f", static_cast<double>(p.x),
                  static_cast<double>(static_cast<float>(Screen::get_height()) - p.y));
    return text;
}
} // namespace

void SampleWidgetsReport::ReportList()
{
    Ref<UIPopupList> list = m_Languages;
    if (m_ListReported || !Object::op_Implicit(list.Get()) || !list->get_isOpen())
        return;
    m_ListReported = true;
    Ref<UIPopupList::Labels> labels = list->itemLabels;
    if (labels == nullptr || labels->get_Count() < 2)
    {
        WidgetsLine("language list open with fewer than two items");
        return;
    }
    // The item's middle: its collider's centre.
    Ref<UILabel> second = labels->get_Item(1);
    Ref<GameObject> item = second->get_gameObject();
    Ref<BoxCollider> box = item->GetComponent<BoxCollider>();
    const Vector3 middle = Object::op_Implicit(box.Get()) ? item->get_transform()->TransformPoint(box->get_center())
                                                         : item->get_transform()->get_position();
    WidgetsLine("language list open, \"" + second->get_text()->ToUtf8() + "\" at " + WidgetsScreenPixels(item.Get(), middle));
}

void SampleWidgetsReport::ReportTooltip()
{
    Ref<PexaTooltip> tip = PexaTooltip::instance;
    if (!m_TooltipAsked || m_TooltipReported || !Object::op_Implicit(tip.Get()) || tip->shown != 1.0f)
        return;
    m_TooltipReported = true;
    Ref<GameObject> shown = tip->get_gameObject();
    WidgetsLine("tooltip shown at " + WidgetsScreenPixels(shown.Get(), tip->get_transform()->get_position()));
}

void SampleWidgetsReport::ReportViewport()
{
    Ref<Camera> eye = m_ViewportCamera;
    // Fitted once its rectangle leaves the stored one (the lower half of the screen).
    if (m_ViewportReported || !Object::op_Implicit(eye.Get()) || eye->get_rect().height == 0.5f)
        return;
    m_ViewportReported = true;
    const Rect r = eye->get_rect();
    char text[96];
    std::snprintf(text, sizeof(text), "viewport camera at %.3f %.3f %.3f %.3f, size %.1f", static_cast<double>(r.x),
                  static_cast<double>(r.y), static_cast<double>(r.width), static_cast<double>(r.height),
                  static_cast<double>(eye->get_orthographicSize()));
    WidgetsLine(text);
}

void SampleWidgetsReport::LateUpdate()
{
    ReportList();
    ReportTooltip();
    ReportViewport();
    Ref<PexaSprite> background = m_Background;
    if (!m_BackgroundReported && Object::op_Implicit(background.Get()))
    {
        // A single-shot stretch disables itself once it has run.
        Ref<PexaStretch> stretch = background->GetComponent<PexaStretch>();
        if (Object::op_Implicit(stretch.Get()) && !stretch->get_enabled())
        {
            m_BackgroundReported = true;
            WidgetsLine("background stretched to " + std::to_string(background->get_width()) + " x " +
                        std::to_string(background->get_height()));
        }
    }
    Ref<Camera> eye = m_OrthoCamera;
    if (!m_OrthoReported && Object::op_Implicit(eye.Get()) && eye->get_orthographic())
    {
        m_OrthoReported = true;
        char size[32];
        std::snprintf(size, sizeof(size), "%.1f", static_cast<double>(eye->get_orthographicSize()));
        WidgetsLine(std::string("ortho camera size ") + size);
    }
    if (Ref<UILabel> title = m_Title; Object::op_Implicit(title.Get()))
    {
        Ref<System::String> text = title->get_text();
        if (!System::String::Equals(text.Get(), m_TitleText.Get()))
        {
            m_TitleText = text;
            WidgetsLine("title reads \"" + (text != nullptr ? text->ToUtf8() : std::string()) + "\"");
        }
    }
    Ref<PexaSprite> frames = m_Frames;
    if (!Object::op_Implicit(frames.Get()))
        return;
    Ref<System::String> shown = frames->get_spriteName();
    if (System::String::Equals(shown.Get(), m_ShownFrame.Get()))
        return;
    m_ShownFrame = shown;
    WidgetsLine("frame " + std::to_string(Time::get_frameCount()) + " shows " +
                (shown != nullptr ? shown->ToUtf8() : std::string("nothing")));
}
