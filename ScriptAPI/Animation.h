#pragma once
// OrvelEngine.Animation, the legacy animation component, and OrvelEngine.AnimationClip, the clips it plays
// by name. Play and CrossFade stop the other clips of the layer in mode StopSameLayer, of every layer in StopAll.
#include <cstdint>

#include "Platform/Managed/String.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/TrackedReference.h"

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

// One clip's playback state on an Animation: it stands for the component's native state through its address
// (0 once the state is gone, when every member raises a NullReferenceException "GetRef").
class AnimationState : public TrackedReference
{
    ORVEL_CLASS(AnimationState)
public:
    ORVEL_DECLARE_METHOD(get_time, float());
    ORVEL_DECLARE_METHOD(set_time, void(float value));
    ORVEL_DECLARE_METHOD(get_speed, float());
    ORVEL_DECLARE_METHOD(set_speed, void(float value));
    ORVEL_DECLARE_METHOD(get_length, float());
    // The component re-sorts its states by layer.
    ORVEL_DECLARE_METHOD(set_layer, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_clip, managed::Ref<AnimationClip>());
    ORVEL_DECLARE_METHOD(get_name, managed::Ref<System::String>());
};

class Animation : public Behaviour
{
    ORVEL_CLASS(Animation)
public:
    static constexpr float kDefaultFadeLength = 0.3f;

    // Walks the component's states by index; the count is read again at each step, so states added meanwhile
    // extend the walk.
    class Enumerator : public System::Object
    {
        ORVEL_CLASS(Enumerator)
    public:
        ORVEL_DECLARE_FIELD_WITH(outer, (.Private()), managed::Ref<Animation>);
        ORVEL_DECLARE_FIELD_WITH(currentIndex, (.Private()), int32_t);

        void Ctor(Animation* animation)
        {
            currentIndex = -1;
            outer = animation;
        }
        ORVEL_EXPOSE_CONSTRUCTOR(Animation*);
        ORVEL_DECLARE_METHOD(MoveNext, bool());
        ORVEL_DECLARE_METHOD(get_Current, managed::Ref<AnimationState>());
        void Reset() { currentIndex = -1; }
        ORVEL_EXPOSE(Reset);
    };

    // Poses the bound objects at the states' current times without advancing them.
    ORVEL_DECLARE_METHOD(Sample, void());
    // Some state plays.
    ORVEL_DECLARE_METHOD(get_isPlaying, bool());
    // The named state, or a queued copy of it, plays.
    ORVEL_DECLARE_METHOD(IsPlaying, bool(System::String* name));
    // The default clip; false (with the engine's message) when it is not in the clip list.
    bool Play() { return Play(PlayMode::StopSameLayer); }
    ORVEL_EXPOSE_AS(Play, bool (Animation::*)());
    bool Play(PlayMode mode);
    ORVEL_EXPOSE_AS(Play, bool (Animation::*)(PlayMode));
    // False (with the engine's message) when no state has the name.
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
    // Adds the clip under the name (the state of that name plays it).
    ORVEL_DECLARE_METHOD(AddClip, void(AnimationClip* clip, System::String* newName));
    ORVEL_DECLARE_METHOD(GetStateAtIndex, managed::Ref<AnimationState>(int32_t index));
    ORVEL_DECLARE_METHOD(GetStateCount, int32_t());
    managed::Ref<Enumerator> GetEnumerator() { return managed::New<Enumerator>(this); }
    ORVEL_EXPOSE(GetEnumerator);
    // The state of that name, or null.
    managed::Ref<AnimationState> get_Item(System::String* name);
    ORVEL_EXPOSE(get_Item);
};
} // namespace OrvelEngine
