#include "Toolkits/UI/PexaAnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaTools.h"

using managed::Ref;
using OrvelEngine::Animation;
using OrvelEngine::AnimationState;
using OrvelEngine::Animator;
using OrvelEngine::GameObject;
using OrvelEngine::Object;
using System::String;

ORVEL_DEFINE_CLASS(PexaAnimationPlayer, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaAnimationPlayer") {}

namespace
{
bool PlayerLive(Object* o)
{
    return Object::op_Implicit(o);
}

int32_t LayerZero()
{
    return 0;
}
} // namespace

void PexaAnimationPlayer::Ctor()
{
    onFinished = managed::New<EventDelegate::List>();
    animatorState = String::Empty();
}

void PexaAnimationPlayer::Start()
{
    Ref<EventDelegate::List> handlers = onFinished;
    if (legacyReceiver != nullptr && EventDelegate::IsValid(handlers.Get()))
    {
        legacyReceiver = nullptr;
        legacyMessage = nullptr;
    }
}

float PexaAnimationPlayer::get_playbackTime()
{
    Ref<Animator> animator = animatorComponent;
    if (!PlayerLive(animator.Get()))
        return 0.0f;
    return std::clamp(animator->GetCurrentAnimatorStateInfo(LayerZero()).get_normalizedTime(), 0.0f, 1.0f);
}

bool PexaAnimationPlayer::get_isPlaying()
{
    if (Ref<Animation> anim = animationComponent; PlayerLive(anim.Get()))
    {
        Ref<Animation::Enumerator> states = anim->GetEnumerator();
        while (states->MoveNext())
        {
            Ref<AnimationState> state = states->get_Current();
            if (!anim->IsPlaying(state->get_name().Borrow()))
                continue;
            if (lastDirection == PlayDirection::Forward && state->get_time() < state->get_length())
                return true;
            if (lastDirection == PlayDirection::Reverse && state->get_time() > 0.0f)
                return true;
            if (lastDirection == PlayDirection::Toggle)
                return true;
        }
        return false;
    }
    if (PlayerLive(animatorComponent.Get()))
    {
        const float at = get_playbackTime();
        return lastDirection == PlayDirection::Reverse ? at != 0.0f : at != 1.0f;
    }
    return false;
}

void PexaAnimationPlayer::Reset()
{
    if (Ref<Animation> anim = animationComponent; PlayerLive(anim.Get()))
    {
        Ref<Animation::Enumerator> states = anim->GetEnumerator();
        while (states->MoveNext())
        {
            Ref<AnimationState> state = states->get_Current();
            if (lastDirection == PlayDirection::Reverse)
                state->set_time(state->get_length());
            else if (lastDirection == PlayDirection::Forward)
                state->set_time(0.0f);
        }
        return;
    }
    if (Ref<Animator> animator = animatorComponent; PlayerLive(animator.Get()))
    {
        Ref<String> state = animatorState;
        animator->Play(Animator::StringToHash(state.Get()), LayerZero(), lastDirection == PlayDirection::Reverse ? 1.0f : 0.0f);
    }
}

void PexaAnimationPlayer::Play(String* clipName, PlayDirection direction)
{
    if (direction == PlayDirection::Toggle)
        direction = lastDirection == PlayDirection::Forward ? PlayDirection::Reverse : PlayDirection::Forward;
    const float sign = static_cast<float>(static_cast<int32_t>(direction));
    if (Ref<Animation> anim = animationComponent; PlayerLive(anim.Get()))
    {
        set_enabled(true);
        // This player advances the animation; the component's own playback stays off.
        anim->set_enabled(false);
        const bool named = !String::IsNullOrEmpty(clipName);
        if (!named)
        {
            if (!anim->get_isPlaying())
                anim->Play();
        }
        else if (!anim->IsPlaying(clipName))
            anim->Play(clipName);
        Ref<Animation::Enumerator> states = anim->GetEnumerator();
        while (states->MoveNext())
        {
            Ref<AnimationState> state = states->get_Current();
            if (named && !String::Equals(state->get_name().Borrow(), clipName))
                continue;
            state->set_speed(std::fabs(state->get_speed()) * sign);
            if (direction == PlayDirection::Reverse && state->get_time() == 0.0f)
                state->set_time(state->get_length());
            else if (direction == PlayDirection::Forward && state->get_time() == state->get_length())
                state->set_time(0.0f);
        }
        lastDirection = direction;
        notifyPending = true;
        anim->Sample();
        return;
    }
    Ref<Animator> animator = animatorComponent;
    if (!PlayerLive(animator.Get()))
        return;
    Ref<String> name = clipName == nullptr ? Ref<String>(String::Empty()) : Ref<String>(clipName);
    if (get_enabled() && get_isPlaying() && String::Equals(name.Get(), animatorState.Get()))
    {
        lastDirection = direction;
        return;
    }
    set_enabled(true);
    // The player advances the Animator on its own clock: the animation manager leaves it alone meanwhile.
    animator->set_enabled(false);
    notifyPending = true;
    lastDirection = direction;
    animatorState = name;
    animator->Play(Animator::StringToHash(name.Get()), LayerZero(), direction == PlayDirection::Forward ? 0.0f : 1.0f);
}

Ref<PexaAnimationPlayer> PexaAnimationPlayer::PlayerFor(OrvelEngine::Component* driven, DisabledTargetAction enableAction)
{
    managed::NullCheck(driven);
    Ref<GameObject> go = driven->get_gameObject();
    if (!PexaTools::GetActive(go.Get()))
    {
        if (enableAction != DisabledTargetAction::ActivateAndPlay)
            return nullptr;
        PexaTools::SetActive(go.Get(), true);
        Ref<managed::Array<PexaPanel>> panels = go->GetComponentsInChildren<PexaPanel>();
        for (Ref<PexaPanel> panel : *panels)
            panel->Refresh();
    }
    Ref<PexaAnimationPlayer> player = go->GetComponent<PexaAnimationPlayer>();
    if (!PlayerLive(player.Get()))
        player = go->AddComponent<PexaAnimationPlayer>();
    return player;
}

Ref<PexaAnimationPlayer> PexaAnimationPlayer::Play(Animation* anim, String* clipName, PlayDirection direction,
                                                   DisabledTargetAction enableAction, FinishAction finishAction)
{
    Ref<PexaAnimationPlayer> player = PlayerFor(anim, enableAction);
    if (player != nullptr)
    {
        player->animationComponent = anim;
        player->StartPlay(clipName, direction, finishAction);
    }
    return player;
}

Ref<PexaAnimationPlayer> PexaAnimationPlayer::Play(Animator* animator, String* clipName, PlayDirection direction,
                                                   DisabledTargetAction enableAction, FinishAction finishAction)
{
    Ref<PexaAnimationPlayer> player = PlayerFor(animator, enableAction);
    if (player != nullptr)
    {
        player->animatorComponent = animator;
        player->StartPlay(clipName, direction, finishAction);
    }
    return player;
}

void PexaAnimationPlayer::StartPlay(String* clipName, PlayDirection direction, FinishAction finishAction)
{
    disableDirection = finishAction;
    onFinished->Clear();
    Play(clipName, direction);
}

void PexaAnimationPlayer::Update()
{
    Ref<PexaAnimationPlayer> keep(this);
    const float d = PexaClock::get_deltaTime();
    if (d == 0.0f)
        return;
    if (Ref<Animator> animator = animatorComponent; PlayerLive(animator.Get()))
    {
        animator->Update(lastDirection == PlayDirection::Reverse ? -d : d);
        if (get_isPlaying())
            return;
        animator->set_enabled(false);
        Finish();
        return;
    }
    Ref<Animation> anim = animationComponent;
    if (!PlayerLive(anim.Get()))
    {
        set_enabled(false);
        return;
    }
    bool goesOn = false;
    Ref<Animation::Enumerator> states = anim->GetEnumerator();
    while (states->MoveNext())
    {
        Ref<AnimationState> state = states->get_Current();
        if (!anim->IsPlaying(state->get_name().Borrow()))
            continue;
        const float step = state->get_speed() * d;
        const float moved = std::clamp(state->get_time() + step, 0.0f, state->get_length());
        state->set_time(moved);
        if (moved > 0.0f && moved < state->get_length())
            goesOn = true;
    }
    anim->Sample();
    if (goesOn)
        return;
    Finish();
}

void PexaAnimationPlayer::Finish()
{
    Ref<PexaAnimationPlayer> keep(this);
    set_enabled(false);
    if (!notifyPending)
        return;
    notifyPending = false;
    current = keep;
    try
    {
        Ref<EventDelegate::List> handlers = onFinished;
        EventDelegate::Execute(handlers.Get());
        Ref<GameObject> receiver = legacyReceiver;
        Ref<String> message = legacyMessage;
        if (PlayerLive(receiver.Get()) && !String::IsNullOrEmpty(message.Get()))
            receiver->SendMessage(message.Get(), OrvelEngine::SendMessageOptions::DontRequireReceiver);
    }
    catch (...)
    {
        current = nullptr;
        throw;
    }
    current = nullptr;
    if (disableDirection != FinishAction::KeepActive &&
        static_cast<int32_t>(disableDirection) == static_cast<int32_t>(lastDirection))
    {
        Ref<GameObject> go = get_gameObject();
        PexaTools::SetActive(go.Get(), false);
    }
}
