#include "Toolkits/UI/PexaEventTrigger.h"

#include "Toolkits/UI/PexaRunningMark.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaEventTrigger, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaEventTrigger") {}

void PexaEventTrigger::Ctor()
{
    onHoverIn = managed::New<EventDelegate::List>();
    onHoverOut = managed::New<EventDelegate::List>();
    onPressDown = managed::New<EventDelegate::List>();
    onPressUp = managed::New<EventDelegate::List>();
    onSelected = managed::New<EventDelegate::List>();
    onDeselected = managed::New<EventDelegate::List>();
    onClicked = managed::New<EventDelegate::List>();
    onDoubleClicked = managed::New<EventDelegate::List>();
}

void PexaEventTrigger::Run(EventDelegate::List* list)
{
    Ref<PexaEventTrigger> keep(this);
    Ref<EventDelegate::List> handlers(list);
    PexaRunningMark<PexaEventTrigger> running(current, this);
    EventDelegate::Execute(handlers.Get());
}

void PexaEventTrigger::OnHover(bool isOver)
{
    Ref<EventDelegate::List> list = isOver ? onHoverIn : onHoverOut;
    Run(list.Get());
}

void PexaEventTrigger::OnPress(bool isDown)
{
    Ref<EventDelegate::List> list = isDown ? onPressDown : onPressUp;
    Run(list.Get());
}

void PexaEventTrigger::OnSelect(bool selected)
{
    Ref<EventDelegate::List> list = selected ? onSelected : onDeselected;
    Run(list.Get());
}

void PexaEventTrigger::OnClick()
{
    Ref<EventDelegate::List> list = onClicked;
    Run(list.Get());
}

void PexaEventTrigger::OnDoubleClick()
{
    Ref<EventDelegate::List> list = onDoubleClicked;
    Run(list.Get());
}
