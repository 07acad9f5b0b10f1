// The native bodies behind the script-side Animation and AnimationClip: playing and cross-fading a clip by
// name on the legacy component, and a clip's length.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

namespace
{
bool Animation_Play(ScriptingObjectPtr self, ScriptingStringPtr clipName, int32_t mode)
{
    return GetNativeOrThrow<Animation>(self)->Play(ScriptingStringToCpp(clipName), mode);
}

void Animation_CrossFade(ScriptingObjectPtr self, ScriptingStringPtr clipName, float fadeLength, int32_t mode)
{
    GetNativeOrThrow<Animation>(self)->CrossFade(ScriptingStringToCpp(clipName), fadeLength, mode);
}

float AnimationClip_Get_Length(ScriptingObjectPtr self)
{
    return GetNativeOrThrow<AnimationClip>(self)->GetLength();
}

void RegisterAnimationBindings()
{
    RegisterInternalCall("OrvelEngine.AnimationClip::get_length", &AnimationClip_Get_Length);
    RegisterInternalCall("OrvelEngine.Animation::Play", &Animation_Play);
    RegisterInternalCall("OrvelEngine.Animation::CrossFade", &Animation_CrossFade);
}

const bool s_AnimationBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterAnimationBindings);
    return true;
}();
} // namespace
