#pragma once
// A legacy clip of the toolkit tests' own, built from text, added under its name to a script Animation (its one
// curve moves nothing the tests look at); and the native component behind a script Animation.
#include <string>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Animation.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"

namespace legacycliptest
{
inline void AddTestClip(OrvelEngine::Animation* animation, const char* name, float length)
{
    auto* clip = static_cast<AnimationClip*>(
        Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    std::string error;
    BuildAnimationClipFromText(std::string("name ") + name + "\nposition Unused\nkey 0 0 0 0\nkey " + std::to_string(length) +
                                   " 0 0 0\n",
                               *clip, error);
    clip->FinishLoad(0);
    managed::Ref<OrvelEngine::AnimationClip> script(
        reinterpret_cast<OrvelEngine::AnimationClip*>(ScriptingWrapperFor(clip)));
    animation->AddClip(script.Get(), System::String::New(name).Borrow());
}

inline ::Animation* NativeOf(OrvelEngine::Animation* animation)
{
    return ScriptingObjectToNative<::Animation>(reinterpret_cast<ScriptingObjectPtr>(animation));
}
} // namespace legacycliptest
