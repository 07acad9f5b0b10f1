#pragma once
// Plays a legacy Animation, or one state of an Animator, forward or backward on the toolkit's clock (so a
// time scale of 0 does not stop it) and reports the end through onFinished. It can activate an inactive
// object before playing and deactivate it when a play ends in a chosen direction. The static Play calls add
// the player to the animated object on demand.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaPlayback.h"

class PexaAnimationPlayer : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaAnimationPlayer)
public:
    ORVEL_DECLARE_FIELD(onFinished, managed::Ref<EventDelegate::List>);
    ORVEL_DECLARE_FIELD(legacyReceiver, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(legacyMessage, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(animationComponent, (.NotSerialized()), managed::Ref<OrvelEngine::Animation>);
    ORVEL_DECLARE_FIELD_WITH(lastDirection, (.NotSerialized()), PlayDirection);
    ORVEL_DECLARE_FIELD_WITH(disableDirection, (.NotSerialized()), FinishAction);
    ORVEL_DECLARE_FIELD_WITH(notifyPending, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(animatorComponent, (.NotSerialized()), managed::Ref<OrvelEngine::Animator>);
    ORVEL_DECLARE_FIELD_WITH(animatorState, (.NotSerialized()), managed::Ref<System::String>);
    // The player whose onFinished runs, null otherwise.
    ORVEL_DECLARE_STATIC_FIELD(current, managed::Ref<PexaAnimationPlayer>);

    void Ctor();
    ORVEL_DECLARE_METHOD(get_playbackTime, float());
    ORVEL_DECLARE_METHOD(get_isPlaying, bool());
    ORVEL_DECLARE_METHOD(Reset, void());
    ORVEL_DECLARE_METHOD(Play, void(System::String* clipName, PlayDirection direction));

    static managed::Ref<PexaAnimationPlayer> Play(OrvelEngine::Animation* anim, System::String* clipName,
                                                  PlayDirection direction, DisabledTargetAction enableAction,
                                                  FinishAction finishAction);
    ORVEL_EXPOSE_AS(Play, managed::Ref<PexaAnimationPlayer> (*)(OrvelEngine::Animation*, System::String*, PlayDirection,
                                                                DisabledTargetAction, FinishAction));
    static managed::Ref<PexaAnimationPlayer> Play(OrvelEngine::Animation* anim, System::String* clipName,
                                                  PlayDirection direction)
    {
        return Play(anim, clipName, direction, DisabledTargetAction::Ignore, FinishAction::KeepActive);
    }
    ORVEL_EXPOSE_AS(Play, managed::Ref<PexaAnimationPlayer> (*)(OrvelEngine::Animation*, System::String*, PlayDirection));
    static managed::Ref<PexaAnimationPlayer> Play(OrvelEngine::Animator* animator, System::String* clipName,
                                                  PlayDirection direction, DisabledTargetAction enableAction,
                                                  FinishAction finishAction);
    ORVEL_EXPOSE_AS(Play, managed::Ref<PexaAnimationPlayer> (*)(OrvelEngine::Animator*, System::String*, PlayDirection,
                                                                DisabledTargetAction, FinishAction));

    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());

private:
    static managed::Ref<PexaAnimationPlayer> PlayerFor(OrvelEngine::Component* driven, DisabledTargetAction enableAction);
    // A static Play's start: the finish action, an empty onFinished, then the play.
    void StartPlay(System::String* clipName, PlayDirection direction, FinishAction finishAction);
    void Finish();
};
