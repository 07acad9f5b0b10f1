#pragma once
// OrvelEngine.Animation, the legacy animation component, and OrvelEngine.AnimationClip, the clips it plays
// by name. Play and CrossFade stop the other clips of the layer in mode StopSameLayer, of every layer in StopAll.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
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

// One clip's playback state on an Animation. One the engine hands out (an event's firing state) stands for the
// native state through its address and reads it there; one an Animation of the script side adds keeps its own
// values, and nothing is evaluated from it yet.
class AnimationState : public TrackedReference
{
    ORVEL_CLASS(AnimationState)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Name, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(m_Time, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_Speed, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_Length, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_Enabled, (.Private()), bool);
    // Set by the constructor: the engine makes its states without one.
    ORVEL_DECLARE_FIELD_WITH(m_Scripted, (.Private()), bool);

    void Ctor()
    {
        m_Speed = 1.0f;
        m_Scripted = true;
    }
    managed::Ref<System::String> get_name();
    ORVEL_EXPOSE(get_name);
    float get_time();
    ORVEL_EXPOSE(get_time);
    void set_time(float value);
    ORVEL_EXPOSE(set_time);
    float get_speed();
    ORVEL_EXPOSE(get_speed);
    void set_speed(float value);
    ORVEL_EXPOSE(set_speed);
    float get_length();
    ORVEL_EXPOSE(get_length);
    // Moves a native state to another layer; the component re-sorts its states.
    void set_layer(int32_t value);
    ORVEL_EXPOSE(set_layer);
    managed::Ref<AnimationClip> get_clip();
    ORVEL_EXPOSE(get_clip);
    // A state plays while it is enabled.
    bool get_enabled() const { return m_Enabled; }
    ORVEL_EXPOSE(get_enabled);
    void set_enabled(bool value) { m_Enabled = value; }
    ORVEL_EXPOSE(set_enabled);

private:
    bool IsNative() const { return !m_Scripted; }
};

class Animation : public Behaviour
{
    ORVEL_CLASS(Animation)
public:
    static constexpr float kDefaultFadeLength = 0.3f;
    using States = System::Collections::Generic::List<AnimationState>;

    // The clips' states in the order they were added; the first is the default clip.
    ORVEL_DECLARE_FIELD_WITH(m_States, (.Private().NotSerialized()), managed::Ref<States>);
    // How many times the states were sampled (the least form evaluates nothing).
    ORVEL_DECLARE_FIELD_WITH(m_Samples, (.Private().NotSerialized()), int32_t);

    // Adds (or replaces) the state of a clip of that name and length in seconds.
    ORVEL_DECLARE_METHOD(AddClip, void(System::String* name, float length));
    // The state of that name, or null.
    ORVEL_DECLARE_METHOD(get_Item, managed::Ref<AnimationState>(System::String* name));
    ORVEL_DECLARE_METHOD(get_states, managed::Ref<States>());
    // Some state plays.
    ORVEL_DECLARE_METHOD(get_isPlaying, bool());
    ORVEL_DECLARE_METHOD(IsPlaying, bool(System::String* name));
    ORVEL_DECLARE_METHOD(Sample, void());
    int32_t get_sampleCount() const { return m_Samples; }
    // Plays the default clip.
    bool Play() { return Play(nullptr, PlayMode::StopSameLayer); }
    ORVEL_EXPOSE_AS(Play, bool (Animation::*)());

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
