#include "Toolkits/UI/PexaTweenTrigger.h"

#include "ScriptAPI/Component.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaTweenBase.h"
#include "Toolkits/UI/UICamera.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Object;

ORVEL_DEFINE_CLASS(PexaTweenTrigger, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaTweenTrigger") {}
ORVEL_DEFINE_ENUM(PexaTweenTrigger::Trigger, "Assembly-CSharp.dll", "", "PexaTweenTrigger/Trigger");

void PexaTweenTrigger::Ctor()
{
    trigger = Trigger::Click;
    startDirection = PlayDirection::Forward;
    whenTargetInactive = DisabledTargetAction::Ignore;
    finishAction = FinishAction::KeepActive;
    onFinished = managed::New<EventDelegate::List>();
}

Ref<GameObject> PexaTweenTrigger::get_Target()
{
    if (Object::op_Implicit(targetObject.Get()))
        return targetObject;
    return get_gameObject();
}

void PexaTweenTrigger::Awake()
{
    Ref<EventDelegate::List> handlers = onFinished;
    if (legacyReceiver != nullptr && EventDelegate::IsValid(handlers.Get()))
    {
        legacyReceiver = nullptr;
        legacyMessage = nullptr;
    }
}

void PexaTweenTrigger::Start()
{
    started = true;
    if (targetObject == nullptr)
        targetObject = get_gameObject();
}

void PexaTweenTrigger::OnEnable()
{
    Ref<GameObject> self = get_gameObject();
    if (started)
        OnHover(UICamera::IsEmphasised(self.Get()));
    activated = ActivatedByPointer(trigger, self.Get(), activated);
}

bool PexaTweenTrigger::ActivatedByPointer(Trigger trigger, GameObject* self, bool previous)
{
    Ref<UICamera::PointerState> pointer = UICamera::pointer;
    if (pointer == nullptr)
        return previous;
    if (trigger == Trigger::Press || trigger == Trigger::PressDown)
        return pointer->pressTarget.Get() == self;
    if (trigger == Trigger::Hover || trigger == Trigger::HoverIn)
        return pointer->target.Get() == self;
    return previous;
}

void PexaTweenTrigger::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    if (Fires(trigger, Trigger::Hover, Trigger::HoverIn, Trigger::HoverOut, isOver))
    {
        activated = isOver && trigger == Trigger::Hover;
        Play(isOver);
    }
}

void PexaTweenTrigger::OnDragOut()
{
    if (get_enabled() && activated)
    {
        activated = false;
        Play(false);
    }
}

void PexaTweenTrigger::OnPress(bool isPressed)
{
    if (!get_enabled())
        return;
    if (Fires(trigger, Trigger::Press, Trigger::PressDown, Trigger::PressUp, isPressed))
    {
        activated = isPressed && trigger == Trigger::Press;
        Play(isPressed);
    }
}

void PexaTweenTrigger::OnClick()
{
    if (get_enabled() && trigger == Trigger::Click)
        Play(true);
}

void PexaTweenTrigger::OnDoubleClick()
{
    if (get_enabled() && trigger == Trigger::DoubleClick)
        Play(true);
}

void PexaTweenTrigger::OnSelect(bool isSelected)
{
    if (!get_enabled())
        return;
    if (Fires(trigger, Trigger::Select, Trigger::SelectOn, Trigger::SelectOff, isSelected))
    {
        activated = isSelected && trigger == Trigger::Select;
        Play(isSelected);
    }
}

void PexaTweenTrigger::OnActivate(bool state)
{
    if (!get_enabled())
        return;
    if (Fires(trigger, Trigger::Activate, Trigger::ActivateOn, Trigger::ActivateOff, state))
        Play(state);
}

void PexaTweenTrigger::Play(bool forward)
{
    Ref<PexaTweenTrigger> keep(this);
    activeTweenCount = 0;
    Ref<GameObject> target = get_Target();
    if (!PexaTools::GetActive(target.Get()))
    {
        if (whenTargetInactive != DisabledTargetAction::ActivateAndPlay)
            return;
        PexaTools::SetActive(target.Get(), true);
    }
    Ref<managed::Array<PexaTweenBase>> tweens =
        withChildren ? target->GetComponentsInChildren<PexaTweenBase>() : target->GetComponents<PexaTweenBase>();
    playingTweens = tweens;
    if (tweens->get_Length() == 0)
    {
        if (finishAction != FinishAction::KeepActive)
            PexaTools::SetActive(targetObject.Get(), false);
        return;
    }
    if (startDirection == PlayDirection::Reverse)
        forward = !forward;
    bool activatedHere = false;
    for (Ref<PexaTweenBase> tween : *tweens)
    {
        if (tween->groupId != groupId)
            continue;
        if (!activatedHere && !PexaTools::GetActive(target.Get()))
        {
            activatedHere = true;
            PexaTools::SetActive(target.Get(), true);
        }
        ++activeTweenCount;
        Ref<EventDelegate::Callback> finished = EventDelegate::Callback::Create<&PexaTweenTrigger::OnTweenFinished>(this);
        if (startDirection == PlayDirection::Toggle)
        {
            EventDelegate::Add(tween->finishedHandlers.Get(), finished.Get(), true);
            tween->FlipDirection();
            continue;
        }
        if (rewindOnPlay || (rewindIfInactive && !tween->get_enabled()))
            tween->Rewind();
        EventDelegate::Add(tween->finishedHandlers.Get(), finished.Get(), true);
        tween->Play(forward);
    }
}

void PexaTweenTrigger::OnTweenFinished()
{
    Ref<PexaTweenTrigger> keep(this);
    if (--activeTweenCount != 0)
        return;
    Ref<EventDelegate::List> handlers = onFinished;
    EventDelegate::Execute(handlers.Get());
    Ref<GameObject> receiver = legacyReceiver;
    Ref<System::String> message = legacyMessage;
    if (Object::op_Implicit(receiver.Get()) && !System::String::IsNullOrEmpty(message.Get()))
        receiver->SendMessage(message.Get(), OrvelEngine::SendMessageOptions::DontRequireReceiver);
    legacyReceiver = nullptr;
}

void PexaTweenTrigger::Update()
{
    Ref<managed::Array<PexaTweenBase>> tweens = playingTweens;
    if (finishAction == FinishAction::KeepActive || tweens == nullptr)
        return;
    bool matched = true;
    for (Ref<PexaTweenBase> tween : *tweens)
    {
        if (tween->groupId != groupId)
            continue;
        if (tween->get_enabled())
            return;
        const bool endedForward = tween->get_PlayDirection() >= 0;
        if (endedForward != (finishAction == FinishAction::DeactivateAfterForward))
            matched = false;
    }
    if (matched)
        PexaTools::SetActive(targetObject.Get(), false);
    playingTweens = nullptr;
}
