#include "Game/Sample/SampleWidgetsReport.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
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
#include "Toolkits/UI/UILabel.h"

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

constexpr float kNodSeconds = 0.25f;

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
    // The button's nod: a clip under the name its animation trigger plays, a quarter of a second long.
    Ref<PexaAnimationTrigger> nod = Object::op_Implicit(go.Get()) ? go->GetComponent<PexaAnimationTrigger>() : nullptr;
    if (Object::op_Implicit(nod.Get()))
    {
        Ref<Animation> animation = go->get_gameObject()->AddComponent<Animation>();
        Ref<System::String> clip = nod->clipName;
        animation->AddClip(clip.Get(), kNodSeconds);
        animation->set_enabled(false);  // the animation player drives it
        nod->targetAnimation = animation;
        EventDelegate::Add(nod->onFinished.Get(), EventDelegate::Callback::Create<&SampleWidgetsReport::GoNodded>(this).Get());
    }
    else
    {
        WidgetsLine("no event trigger at Panel/Go");
    }
    if (Ref<Transform> title = root->Find(System::String::New("Panel/Title").Borrow()); Object::op_Implicit(title.Get()))
        m_Title = title->GetComponent<UILabel>();
    Ref<GameObject> eye = GameObject::Find(System::String::New("Ortho Camera").Borrow());
    if (Object::op_Implicit(eye.Get()))
        m_OrthoCamera = eye->GetComponent<Camera>();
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
    Localization::set_language(System::String::New("Deutsch").Borrow());
}

void SampleWidgetsReport::LateUpdate()
{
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
