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
    Ref<PexaToggle> toggle = PexaToggle::current;
    if (!get_enabled() || !Object::op_Implicit(toggle.Get()))
        return;
    const bool on = toggle->get_value();
    Ref<Behaviours> onList = enableOnCheck, offList = disableOnCheck;
    for (Ref<MonoBehaviour> behaviour : *onList)
        if (Object::op_Implicit(behaviour.Get()))
            behaviour->set_enabled(on);
    for (Ref<MonoBehaviour> behaviour : *offList)
        if (Object::op_Implicit(behaviour.Get()))
            behaviour->set_enabled(!on);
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
    Ref<PexaToggle> toggle = PexaToggle::current;
    if (!get_enabled() || !Object::op_Implicit(toggle.Get()))
        return;
    const bool on = toggle->get_value();
    Ref<Objects> onList = enableOnCheck, offList = disableOnCheck;
    for (Ref<GameObject> go : *onList)
        if (Object::op_Implicit(go.Get()))
            PexaTools::SetActive(go, on);
    for (Ref<GameObject> go : *offList)
        if (Object::op_Implicit(go.Get()))
            PexaTools::SetActive(go, !on);
}
