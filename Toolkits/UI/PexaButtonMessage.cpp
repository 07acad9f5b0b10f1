#include "Toolkits/UI/PexaButtonMessage.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/UICamera.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaButtonMessage, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaButtonMessage") {}
ORVEL_DEFINE_ENUM(PexaButtonMessage::Trigger, "Assembly-CSharp.dll", "", "PexaButtonMessage/Trigger");

void PexaButtonMessage::Start()
{
    started = true;
}

void PexaButtonMessage::OnEnable()
{
    if (!started)
        return;
    Ref<GameObject> own = get_gameObject();
    OnHover(UICamera::IsEmphasised(own));
}

void PexaButtonMessage::OnHover(bool isOver)
{
    if (get_enabled() && ((isOver && trigger == Trigger::HoverIn) || (!isOver && trigger == Trigger::HoverOut)))
        Send();
}

void PexaButtonMessage::OnPress(bool isDown)
{
    if (get_enabled() && ((isDown && trigger == Trigger::Press) || (!isDown && trigger == Trigger::Release)))
        Send();
}

void PexaButtonMessage::OnSelect(bool selected)
{
    if (get_enabled() && (!selected || UICamera::inputKind == UICamera::InputKind::Controller))
        OnHover(selected);
}

void PexaButtonMessage::OnClick()
{
    if (get_enabled() && trigger == Trigger::Click)
        Send();
}

void PexaButtonMessage::OnDoubleClick()
{
    if (get_enabled() && trigger == Trigger::DoubleClick)
        Send();
}

void PexaButtonMessage::Send()
{
    Ref<PexaButtonMessage> keep(this);
    Ref<System::String> name = messageName;
    if (System::String::IsNullOrEmpty(name.Get()))
        return;
    if (!Object::op_Implicit(messageTarget.Get()))
        messageTarget = get_gameObject();
    Ref<GameObject> target = messageTarget;
    Ref<GameObject> own = get_gameObject();
    if (!toChildren)
    {
        target->SendMessage(name, own, SendMessageOptions::DontRequireReceiver);
        return;
    }
    Ref<managed::Array<Transform>> all = target->GetComponentsInChildren<Transform>(true);
    for (int32_t i = 0; i < all->get_Length(); ++i)
    {
        Ref<Transform> t = (*all)[i];
        if (Object::op_Implicit(t.Get()))
            t->get_gameObject()->SendMessage(name, own, SendMessageOptions::DontRequireReceiver);
    }
}
