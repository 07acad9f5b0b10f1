#include "Toolkits/UI/PexaAnimationTrigger.h"

#include "ScriptAPI/Component.h"
#include "Toolkits/UI/PexaAnimationPlayer.h"
#include "Toolkits/UI/PexaButton.h"
#include "Toolkits/UI/UICamera.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaAnimationTrigger, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaAnimationTrigger") {}

namespace
{
bool TriggerLive(Object* object)
{
    return Object::op_Implicit(object);
}

// A direction and its opposite; Toggle stays Toggle.
PlayDirection Opposite(PlayDirection direction)
{
    return static_cast<PlayDirection>(-static_cast<int32_t>(direction));
}
} // namespace

void PexaAnimationTrigger::Ctor()
{
    trigger = Trigger::Click;
    playDirection = PlayDirection::Forward;
    whenDisabled = DisabledTargetAction::Ignore;
    disableWhenDone = FinishAction::KeepActive;
    onFinished = managed::New<EventDelegate::List>();
}

void PexaAnimationTrigger::Awake()
{
    if (Ref<PexaButton> button = GetComponent<PexaButton>(); TriggerLive(button.Get()))
        highlightOnDrag = button->highlightOnDrag;
    Ref<EventDelegate::List> handlers = onFinished;
    if (legacyReceiver != nullptr && EventDelegate::IsValid(handlers.Get()))
    {
        legacyReceiver = nullptr;
        legacyMessage = nullptr;
    }
}

void PexaAnimationTrigger::Start()
{
    started = true;
    if (!TriggerLive(targetAnimation.Get()) && !TriggerLive(targetAnimator.Get()))
        targetAnimator = GetComponentInChildren<Animator>();
    if (Ref<Animator> animator = targetAnimator; TriggerLive(animator.Get()))
    {
        // The player drives the animator itself.
        if (animator->get_enabled())
            animator->set_enabled(false);
        return;
    }
    if (!TriggerLive(targetAnimation.Get()))
        targetAnimation = GetComponentInChildren<Animation>();
    if (Ref<Animation> animation = targetAnimation; TriggerLive(animation.Get()) && animation->get_enabled())
        animation->set_enabled(false);
}

void PexaAnimationTrigger::OnEnable()
{
    Ref<GameObject> self = get_gameObject();
    if (started)
        OnHover(UICamera::IsEmphasised(self.Get()));
    activated = PexaTweenTrigger::ActivatedByPointer(trigger, self.Get(), activated);
}

void PexaAnimationTrigger::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    if (PexaTweenTrigger::Fires(trigger, Trigger::Hover, Trigger::HoverIn, Trigger::HoverOut, isOver))
        Play(isOver, get_DualState());
}

void PexaAnimationTrigger::OnPress(bool isDown)
{
    if (!get_enabled())
        return;
    if (PexaTweenTrigger::Fires(trigger, Trigger::Press, Trigger::PressDown, Trigger::PressUp, isDown))
        Play(isDown, get_DualState());
}

void PexaAnimationTrigger::OnClick()
{
    if (get_enabled() && trigger == Trigger::Click)
        Play(true, false);
}

void PexaAnimationTrigger::OnDoubleClick()
{
    if (get_enabled() && trigger == Trigger::DoubleClick)
        Play(true, false);
}

void PexaAnimationTrigger::OnSelect(bool selected)
{
    if (!get_enabled())
        return;
    if (PexaTweenTrigger::Fires(trigger, Trigger::Select, Trigger::SelectOn, Trigger::SelectOff, selected))
        Play(selected, get_DualState());
}

void PexaAnimationTrigger::OnActivate(bool on)
{
    if (!get_enabled())
        return;
    if (PexaTweenTrigger::Fires(trigger, Trigger::Activate, Trigger::ActivateOn, Trigger::ActivateOff, on))
        Play(on, get_DualState());
}

void PexaAnimationTrigger::OnDragOver()
{
    if (!get_enabled() || !get_DualState())
        return;
    Ref<UICamera::PointerState> pointer = UICamera::pointer;
    Ref<GameObject> self = get_gameObject();
    const bool ownDrag = pointer != nullptr && pointer->dragTarget.Get() == self.Get();
    if (ownDrag || (highlightOnDrag && trigger == Trigger::Press))
        Play(true, true);
}

void PexaAnimationTrigger::OnDragOut()
{
    Ref<GameObject> self = get_gameObject();
    if (get_enabled() && get_DualState() && UICamera::hoverTarget.Get() != self.Get())
        Play(false, true);
}

void PexaAnimationTrigger::OnDrop(GameObject*)
{
    if (!get_enabled() || trigger != Trigger::Press)
        return;
    Ref<UICamera::PointerState> pointer = UICamera::pointer;
    Ref<GameObject> self = get_gameObject();
    if (pointer == nullptr || pointer->dragTarget.Get() != self.Get())
        Play(false, true);
}

void PexaAnimationTrigger::Play(bool forward, bool onlyIfDifferent)
{
    Ref<PexaAnimationTrigger> keep(this);
    Ref<Animation> animation = targetAnimation;
    Ref<Animator> animator = targetAnimator;
    if (!TriggerLive(animation.Get()) && !TriggerLive(animator.Get()))
        return;
    if (onlyIfDifferent)
    {
        if (activated == forward)
            return;
        activated = forward;
    }
    Ref<GameObject> self = get_gameObject();
    if (dropSelection && UICamera::get_selection().Get() == self.Get())
        UICamera::set_selection(nullptr);
    const PlayDirection direction = forward ? playDirection : Opposite(playDirection);
    Ref<System::String> clip = clipName;
    Ref<PexaAnimationPlayer> player =
        TriggerLive(animation.Get())
            ? PexaAnimationPlayer::Play(animation.Get(), clip.Get(), direction, whenDisabled, disableWhenDone)
            : PexaAnimationPlayer::Play(animator.Get(), clip.Get(), direction, whenDisabled, disableWhenDone);
    if (player == nullptr)
        return;
    if (restartOnPlay)
        player->Reset();
    Ref<EventDelegate::List> handlers = onFinished;
    if (handlers != nullptr && handlers->get_Count() > 0)
        EventDelegate::Add(player->onFinished.Get(),
                           EventDelegate::Callback::Create<&PexaAnimationTrigger::OnPlayFinished>(this).Get(), true);
}

void PexaAnimationTrigger::OnPlayFinished()
{
    Ref<PexaAnimationTrigger> keep(this);
    Ref<EventDelegate::List> handlers = onFinished;
    EventDelegate::Execute(handlers.Get());
    Ref<GameObject> receiver = legacyReceiver;
    Ref<System::String> message = legacyMessage;
    if (TriggerLive(receiver.Get()) && !System::String::IsNullOrEmpty(message.Get()))
        receiver->SendMessage(message.Get(), nullptr, SendMessageOptions::DontRequireReceiver);
    legacyReceiver = nullptr;
}
