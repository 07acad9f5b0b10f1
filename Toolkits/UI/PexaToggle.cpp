#include "Toolkits/UI/PexaToggle.h"

#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaAnimationPlayer.h"
#include "Toolkits/UI/PexaRunningMark.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTweenNumbers.h"
#include "Toolkits/UI/PexaWidget.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(PexaToggle, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaToggle") {}

void PexaToggle::Ctor()
{
    muteFirstChange = true;
    isOn = true;
    onChange = managed::New<EventDelegate::List>();
    notifyMessage = String::New(kDefaultNotifyMessage);
}

PexaList<PexaToggle>* PexaToggle::get_allToggles()
{
    if (allToggles == nullptr)
        allToggles = managed::New<PexaList<PexaToggle>>();
    return allToggles.Get();
}

bool PexaToggle::get_value()
{
    return isOn;
}

void PexaToggle::set_value(bool state)
{
    if (groupId != 0 && !state && !allowAllOff && started)
    {
        // A radio button is switched off by another of its group, or, when clicks only switch on, here.
        if (clickOnlySwitchesOn && isOn)
            ApplyState(false);
        return;
    }
    ApplyState(state);
}

bool PexaToggle::get_isChecked()
{
    return get_value();
}

void PexaToggle::set_isChecked(bool state)
{
    set_value(state);
}

Ref<PexaToggle> PexaToggle::FindActiveInGroup(int32_t group)
{
    PexaList<PexaToggle>* toggles = get_allToggles();
    for (int32_t i = 0; i < toggles->size; ++i)
    {
        Ref<PexaToggle> toggle = toggles->buffer->Data()[i];
        if (toggle != nullptr && toggle->groupId == group && toggle->isOn)
            return toggle;
    }
    return nullptr;
}

void PexaToggle::ShowMark(bool state, bool fade)
{
    Ref<PexaWidget> mark = checkMark;
    if (!Object::op_Implicit(mark.Get()))
        return;
    if (fade)
    {
        Ref<GameObject> go = mark->get_gameObject();
        PexaTweenAlpha::Begin(go, kMarkFadeSeconds, state ? 1.0f : 0.0f);
    }
    else
    {
        mark->set_alpha(state ? 1.0f : 0.0f);
    }
    Ref<PexaSprite> marker = offMarker;
    if (showOffMarker && Object::op_Implicit(marker.Get()))
        marker->get_gameObject()->SetActive(!state);
}

void PexaToggle::Report()
{
    Ref<EventDelegate::List> handlers = onChange;
    if (handlers != nullptr && EventDelegate::IsValid(handlers.Get()))
    {
        if (muteFirstChange)
            muteFirstChange = false;
        else
            EventDelegate::Execute(handlers.Get());
        return;
    }
    Ref<GameObject> target = notifyTarget;
    Ref<String> message = notifyMessage;
    if (Object::op_Implicit(target.Get()) && !String::IsNullOrEmpty(message.Get()))
    {
        Ref<System::Object> state = managed::Box(isOn);
        target->SendMessage(message, state, SendMessageOptions::DontRequireReceiver);
    }
}

void PexaToggle::ApplyState(bool state)
{
    Ref<PexaToggle> keep(this);
    if (!started)
    {
        isOn = state;
        initiallyOn = state;
        ShowMark(state, false);
        return;
    }
    if (state == isOn)
        return;
    if (groupId != 0 && state)
    {
        // Switching another off may enable or disable toggles: then walk the changed list from its start.
        PexaList<PexaToggle>* toggles = get_allToggles();
        int32_t size = toggles->size;
        for (int32_t i = 0; i < size;)
        {
            Ref<PexaToggle> other = toggles->buffer->Data()[i];
            if (other != nullptr && other.Get() != this && other->groupId == groupId)
                other->ApplyState(false);
            if (toggles->size != size)
            {
                size = toggles->size;
                i = 0;
            }
            else
            {
                ++i;
            }
        }
    }
    isOn = state;
    ShowMark(state, !snapMark);
    {
        PexaRunningMark<PexaToggle> running(current, this);
        Report();
    }
    Ref<Animation> animation = checkAnimation;
    if (Object::op_Implicit(animation.Get()))
        PexaAnimationPlayer::Play(animation, nullptr, state ? PlayDirection::Forward : PlayDirection::Reverse);
}

void PexaToggle::OnClick()
{
    if (!get_enabled())
        return;
    if (clickOnlySwitchesOn && isOn)
        return;
    set_value(clickOnlySwitchesOn ? true : !isOn);
}

void PexaToggle::OnEnable()
{
    get_allToggles()->Add(Ref<PexaToggle>(this));
}

void PexaToggle::OnDisable()
{
    get_allToggles()->Remove(Ref<PexaToggle>(this));
}

void PexaToggle::Start()
{
    Ref<PexaToggle> keep(this);
    if (showOffMarker && !Object::op_Implicit(offMarker.Get()))
    {
        Ref<Transform> child = get_transform()->Find(String::New(kOffMarkerChild).Borrow());
        if (Object::op_Implicit(child.Get()))
            offMarker = child->GetComponent<PexaSprite>();
    }
    if (legacyStartsOn)
    {
        legacyStartsOn = false;
        initiallyOn = true;
    }
    isOn = !initiallyOn;
    started = true;
    ApplyState(initiallyOn);
}
