#pragma once
// OrvelEngine.Animation, the legacy animation component, and OrvelEngine.AnimationClip, the clips it plays
// by name. Play and CrossFade stop the other clips of the layer in mode StopSameLayer, of every layer in StopAll.
#include <cstdint>

#include "Platform/Managed/String.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
enum class PlayMode : int32_t
{
    StopSameLayer = 0,
    StopAll = 4,
};
ORVEL_DECLARE_ENUM(PlayMode);

class AnimationClip : public Object
{
    ORVEL_CLASS(AnimationClip)
public:
    // Seconds: a muscle clip's stop minus start, a legacy clip's last key or event.
    float get_length();
    ORVEL_EXPOSE(get_length);
};

class Animation : public Behaviour
{
    ORVEL_CLASS(Animation)
public:
    static constexpr float kDefaultFadeLength = 0.3f;

    bool Play(System::String* animation, PlayMode mode);
    ORVEL_EXPOSE_AS(Play, bool (Animation::*)(System::String*, PlayMode));
    bool Play(System::String* animation) { return Play(animation, PlayMode::StopSameLayer); }
    ORVEL_EXPOSE_AS(Play, bool (Animation::*)(System::String*));
    void CrossFade(System::String* animation, float fadeLength, PlayMode mode);
    ORVEL_EXPOSE_AS(CrossFade, void (Animation::*)(System::String*, float, PlayMode));
    void CrossFade(System::String* animation, float fadeLength)
    {
        CrossFade(animation, fadeLength, PlayMode::StopSameLayer);
    }
    ORVEL_EXPOSE_AS(CrossFade, void (Animation::*)(System::String*, float));
    void CrossFade(System::String* animation) { CrossFade(animation, kDefaultFadeLength, PlayMode::StopSameLayer); }
    ORVEL_EXPOSE_AS(CrossFade, void (Animation::*)(System::String*));
};
} // namespace OrvelEngine
