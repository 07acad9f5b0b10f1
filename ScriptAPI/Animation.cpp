#include "ScriptAPI/Animation.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_ENUM(PlayMode, "OrvelEngine.dll", "OrvelEngine", "PlayMode");
ORVEL_DEFINE_CLASS(AnimationClip, Object, "OrvelEngine.dll", "OrvelEngine", "AnimationClip")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(Animation, Behaviour, "OrvelEngine.dll", "OrvelEngine", "Animation")
{
    c.Sealed();
}

float AnimationClip::get_length()
{
    return ORVEL_ICALL(float (*)(AnimationClip*), "OrvelEngine.AnimationClip::get_length()")(this);
}

bool Animation::Play(System::String* animation, PlayMode mode)
{
    return ORVEL_ICALL(bool (*)(Animation*, System::String*, int32_t),
                       "OrvelEngine.Animation::Play(System.String,OrvelEngine.PlayMode)")(this, animation,
                                                                                          static_cast<int32_t>(mode));
}

void Animation::CrossFade(System::String* animation, float fadeLength, PlayMode mode)
{
    ORVEL_ICALL(void (*)(Animation*, System::String*, float, int32_t),
                "OrvelEngine.Animation::CrossFade(System.String,System.Single,OrvelEngine.PlayMode)")(
        this, animation, fadeLength, static_cast<int32_t>(mode));
}
} // namespace OrvelEngine
