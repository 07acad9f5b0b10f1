#include "Toolkits/UI/PexaToggledComponents.h"

#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaToggle.h"
#include "Toolkits/UI/PexaTools.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaToggledComponents, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaToggledComponents") {}
ORVEL_DEFINE_CLASS(PexaToggledObjects, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaToggledObjects") {}

namespace
{
// An older single target joins the list it stands for, unless the lists are already in use.
template <class Lists, class Target>
void MigrateLegacyTarget(Lists* self, Target& target)
{
    if (!OrvelEngine::Object::op_Implicit(target.Get()))
        return;
    if (self->enableOnCheck->get_Count() > 0 || self->disableOnCheck->get_Count() > 0)
    {
        target = nullptr;
        return;
    }
    (self->legacyInverse ? self->disableOnCheck : self->enableOnCheck)->Add(target);
    target = nullptr;
}

// The first list is on while the toggle being reported is on, the second while it is off.
template <class Self, class Switch>
void FollowToggle(Self* self, Switch turn)
{
    Ref<PexaToggle> toggle = PexaToggle::current;
    if (!self->get_enabled() || !OrvelEngine::Object::op_Implicit(toggle.Get()))
        return;
    const bool on = toggle->get_value();
    auto onList = self->enableOnCheck, offList = self->disableOnCheck;
    for (auto item : *onList)
        if (OrvelEngine::Object::op_Implicit(item.Get()))
            turn(item.Get(), on);
    for (auto item : *offList)
        if (OrvelEngine::Object::op_Implicit(item.Get()))
            turn(item.Get(), !on);
}

template <class Self>
void HookIntoToggle(Self* self)
{
    Ref<PexaToggle> toggle = self->template GetComponent<PexaToggle>();
    if (!OrvelEngine::Object::op_Implicit(toggle.Get()))
        return;
    Ref<EventDelegate::Callback> handler = EventDelegate::Callback::Create<&Self::Apply>(self);
    EventDelegate::Add(toggle->onChange.Get(), handler.Get());
}
} // namespace

void PexaToggledComponents::Ctor()
{
    enableOnCheck = managed::New<Behaviours>();
    disableOnCheck = managed::New<Behaviours>();
}

void PexaToggledComponents::Awake()
{
    MigrateLegacyTarget(this, legacyTarget);
    HookIntoToggle(this);
}

void PexaToggledComponents::Apply()
{
    FollowToggle(this, [](MonoBehaviour* behaviour, bool on) { behaviour->set_enabled(on); });
}

void PexaToggledObjects::Ctor()
{
    enableOnCheck = managed::New<Objects>();
    disableOnCheck = managed::New<Objects>();
}

void PexaToggledObjects::Awake()
{
    MigrateLegacyTarget(this, legacyTarget);
    HookIntoToggle(this);
}

void PexaToggledObjects::Apply()
{
    FollowToggle(this, [](GameObject* go, bool on) { PexaTools::SetActive(go, on); });
}
