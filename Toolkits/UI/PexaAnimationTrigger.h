#pragma once
// Plays a legacy animation clip, or an animator state, forward or backward when the pointer acts on its object
// (the same triggers as the tween trigger), through the toolkit's animation player, and reports each play's end
// through a callback list (and the older receiver message).
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaPlayback.h"
#include "Toolkits/UI/PexaTweenTrigger.h"

class PexaAnimationTrigger : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaAnimationTrigger)
public:
    using Trigger = PexaTweenTrigger::Trigger;

    ORVEL_DECLARE_FIELD(targetAnimation, managed::Ref<OrvelEngine::Animation>);
    ORVEL_DECLARE_FIELD(targetAnimator, managed::Ref<OrvelEngine::Animator>);
    // Empty plays the default clip or state.
    ORVEL_DECLARE_FIELD(clipName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(trigger, Trigger);
    // The direction of a play made with forward true; the other plays take its opposite.
    ORVEL_DECLARE_FIELD(playDirection, PlayDirection);
    ORVEL_DECLARE_FIELD(restartOnPlay, bool);
    ORVEL_DECLARE_FIELD(dropSelection, bool);
    ORVEL_DECLARE_FIELD(whenDisabled, DisabledTargetAction);
    ORVEL_DECLARE_FIELD(disableWhenDone, FinishAction);
    ORVEL_DECLARE_FIELD(onFinished, managed::Ref<EventDelegate::List>);
    ORVEL_DECLARE_FIELD(legacyReceiver, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(legacyMessage, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(started, (.NotSerialized()), bool);
    // The direction of the last dual-state play.
    ORVEL_DECLARE_FIELD_WITH(activated, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(highlightOnDrag, (.NotSerialized()), bool);

    void Ctor();
    // Hover and Press play forward on enter or press and backward on leave or release.
    bool get_DualState() { return trigger == Trigger::Hover || trigger == Trigger::Press; }
    ORVEL_EXPOSE(get_DualState);
    void Play(bool forward) { Play(forward, true); }
    ORVEL_EXPOSE_AS(Play, void (PexaAnimationTrigger::*)(bool));
    void Play(bool forward, bool onlyIfDifferent);
    ORVEL_EXPOSE_AS(Play, void (PexaAnimationTrigger::*)(bool, bool));
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnHover, void(bool isOver));
    ORVEL_DECLARE_METHOD(OnPress, void(bool isDown));
    ORVEL_DECLARE_METHOD(OnClick, void());
    ORVEL_DECLARE_METHOD(OnDoubleClick, void());
    ORVEL_DECLARE_METHOD(OnSelect, void(bool selected));
    ORVEL_DECLARE_METHOD(OnActivate, void(bool on));
    ORVEL_DECLARE_METHOD(OnDragOver, void());
    ORVEL_DECLARE_METHOD(OnDragOut, void());
    ORVEL_DECLARE_METHOD(OnDrop, void(OrvelEngine::GameObject* dropped));
    ORVEL_DECLARE_METHOD(OnPlayFinished, void());
};
