#pragma once
// Plays a clip when a pointer event reaches its object: a click, the pointer entering or leaving, a press or a
// release. The volume is the game's (through PexaGameVolume): buttons use the effect volume and are silent
// while effects are off; a music-volume trigger is silent while the game's music is off.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Audio/AudioClip.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaSoundTrigger : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaSoundTrigger)
public:
    enum class Trigger : int32_t
    {
        Clicked = 0,
        PointerOver = 1,
        PointerOut = 2,
        Pressed = 3,
        Released = 4,
    };

    ORVEL_DECLARE_FIELD(clip, managed::Ref<OrvelEngine::AudioClip>);
    ORVEL_DECLARE_FIELD(trigger, Trigger);
    ORVEL_DECLARE_FIELD(lastState, bool);
    ORVEL_DECLARE_FIELD(useEffectVolume, bool);
    ORVEL_DECLARE_FIELD(volume, float);
    ORVEL_DECLARE_FIELD(pitch, float);

    void Ctor();
    ORVEL_DECLARE_METHOD(OnHover, void(bool isOver));
    ORVEL_DECLARE_METHOD(OnPress, void(bool isPressed));
    ORVEL_DECLARE_METHOD(OnClick, void());
    ORVEL_DECLARE_METHOD(OnSelect, void(bool isSelected));
    // Plays whatever the trigger.
    ORVEL_DECLARE_METHOD(Play, void());
    // Plays at that pitch whatever the trigger (a popup list's selection click plays at pitch 1).
    ORVEL_DECLARE_METHOD(PlayAtPitch, void(float at));
};
ORVEL_DECLARE_ENUM(PexaSoundTrigger::Trigger);
