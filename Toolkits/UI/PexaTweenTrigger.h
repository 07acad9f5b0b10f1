#pragma once
// Plays the tweens of a target object when a pointer event reaches its own object (a click, hover, press,
// selection, double click, or the activation message another script sends), each with on and off variants.
// It counts the tweens it started and runs onFinished when the last of them ends, and can deactivate the
// target after a play ran forward or in reverse. Game code calls Play directly.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaPlayback.h"

class PexaTweenBase;

class PexaTweenTrigger : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaTweenTrigger)
public:
    enum class Trigger : int32_t
    {
        Click = 0,
        Hover = 1,
        Press = 2,
        HoverIn = 3,
        HoverOut = 4,
        PressDown = 5,
        PressUp = 6,
        Activate = 7,
        ActivateOn = 8,
        ActivateOff = 9,
        DoubleClick = 10,
        Select = 11,
        SelectOn = 12,
        SelectOff = 13,
    };
    // Whether a notification of one kind (hover, press, select or activate, named by its both-ways, on and off
    // triggers) in the given state fires the trigger.
    static bool Fires(Trigger trigger, Trigger both, Trigger on, Trigger off, bool state)
    {
        return trigger == both || (trigger == on && state) || (trigger == off && !state);
    }
    // The dual-state memory of a trigger enabled again: whether the active pointer presses or hovers the object
    // (for press and hover triggers), else the memory as it was.
    static bool ActivatedByPointer(Trigger trigger, OrvelEngine::GameObject* self, bool previous);
    // The message, with one bool, that other scripts send to play an Activate trigger.
    static constexpr const char* kActivationMessage = "OnActivate";

    // Null means the trigger's own object (Start fills it in).
    ORVEL_DECLARE_FIELD(targetObject, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(groupId, int32_t);
    ORVEL_DECLARE_FIELD(trigger, Trigger);
    ORVEL_DECLARE_FIELD(startDirection, PlayDirection);
    ORVEL_DECLARE_FIELD(rewindOnPlay, bool);
    ORVEL_DECLARE_FIELD(rewindIfInactive, bool);
    ORVEL_DECLARE_FIELD(whenTargetInactive, DisabledTargetAction);
    ORVEL_DECLARE_FIELD(finishAction, FinishAction);
    ORVEL_DECLARE_FIELD(withChildren, bool);
    ORVEL_DECLARE_FIELD(onFinished, managed::Ref<EventDelegate::List>);
    ORVEL_DECLARE_FIELD(legacyReceiver, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(legacyMessage, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(playingTweens, (.NotSerialized()), managed::Ref<managed::Array<PexaTweenBase>>);
    ORVEL_DECLARE_FIELD_WITH(started, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(activeTweenCount, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(activated, (.NotSerialized()), bool);

    void Ctor();
    ORVEL_DECLARE_METHOD(Play, void(bool forward));
    // The object whose tweens play.
    ORVEL_DECLARE_METHOD(get_Target, managed::Ref<OrvelEngine::GameObject>());
    ORVEL_DECLARE_METHOD(OnTweenFinished, void());

    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnHover, void(bool isOver));
    ORVEL_DECLARE_METHOD(OnDragOut, void());
    ORVEL_DECLARE_METHOD(OnPress, void(bool isPressed));
    ORVEL_DECLARE_METHOD(OnClick, void());
    ORVEL_DECLARE_METHOD(OnDoubleClick, void());
    ORVEL_DECLARE_METHOD(OnSelect, void(bool isSelected));
    ORVEL_DECLARE_METHOD(OnActivate, void(bool state));
    ORVEL_DECLARE_METHOD(Update, void());
};
ORVEL_DECLARE_ENUM(PexaTweenTrigger::Trigger);
