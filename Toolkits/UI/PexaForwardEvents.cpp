#include "Toolkits/UI/PexaForwardEvents.h"

#include "Platform/Managed/Boxing.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaForwardEvents, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaForwardEvents") {}

void PexaForwardEvents::Forward(bool flag, const char* name, System::Object* argument)
{
    Ref<GameObject> target = forwardTarget;
    if (!flag || !Object::op_Implicit(target.Get()))
        return;
    Ref<System::Object> value(argument);
    target->SendMessage(System::String::New(name).Get(), value.Get(), SendMessageOptions::DontRequireReceiver);
}

void PexaForwardEvents::OnHover(bool isOver)
{
    Forward(forwardHover, "OnHover", managed::Box(isOver).Get());
}

void PexaForwardEvents::OnPress(bool isDown)
{
    Forward(forwardPress, "OnPress", managed::Box(isDown).Get());
}

void PexaForwardEvents::OnClick()
{
    Forward(forwardClick, "OnClick", nullptr);
}

void PexaForwardEvents::OnDoubleClick()
{
    Forward(forwardDoubleClick, "OnDoubleClick", nullptr);
}

void PexaForwardEvents::OnSelect(bool selected)
{
    Forward(forwardSelect, "OnSelect", managed::Box(selected).Get());
}

void PexaForwardEvents::OnDrag(Vector2 delta)
{
    Forward(forwardDrag, "OnDrag", managed::Box(delta).Get());
}

void PexaForwardEvents::OnDrop(GameObject* dropped)
{
    Forward(forwardDrop, "OnDrop", dropped);
}

void PexaForwardEvents::OnSubmit()
{
    Forward(forwardSubmit, "OnSubmit", nullptr);
}

void PexaForwardEvents::OnScroll(float delta)
{
    Forward(forwardScroll, "OnScroll", managed::Box(delta).Get());
}
