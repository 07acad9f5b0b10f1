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

ORVEL_DEFINE_CLASS(AnimationState, TrackedReference, "OrvelEngine.dll", "OrvelEngine", "AnimationState")
{
    c.Sealed();
}

managed::Ref<System::String> AnimationState::get_name()
{
    if (!IsNative())
        return m_Name;
    return ORVEL_ICALL(managed::Ref<System::String> (*)(AnimationState*), "OrvelEngine.AnimationState::get_name()")(this);
}

float AnimationState::get_time()
{
    if (!IsNative())
        return m_Time;
    return ORVEL_ICALL(float (*)(AnimationState*), "OrvelEngine.AnimationState::get_time()")(this);
}

void AnimationState::set_time(float value)
{
    if (!IsNative())
        m_Time = value;
    else
        ORVEL_ICALL(void (*)(AnimationState*, float), "OrvelEngine.AnimationState::set_time(System.Single)")(this, value);
}

float AnimationState::get_speed()
{
    if (!IsNative())
        return m_Speed;
    return ORVEL_ICALL(float (*)(AnimationState*), "OrvelEngine.AnimationState::get_speed()")(this);
}

void AnimationState::set_speed(float value)
{
    if (!IsNative())
        m_Speed = value;
    else
        ORVEL_ICALL(void (*)(AnimationState*, float), "OrvelEngine.AnimationState::set_speed(System.Single)")(this, value);
}

float AnimationState::get_length()
{
    if (!IsNative())
        return m_Length;
    return ORVEL_ICALL(float (*)(AnimationState*), "OrvelEngine.AnimationState::get_length()")(this);
}

void AnimationState::set_layer(int32_t value)
{
    if (IsNative())
        ORVEL_ICALL(void (*)(AnimationState*, int32_t), "OrvelEngine.AnimationState::set_layer(System.Int32)")(this, value);
}

managed::Ref<AnimationClip> AnimationState::get_clip()
{
    if (!IsNative())
        return nullptr;
    return ORVEL_ICALL(AnimationClip* (*)(AnimationState*), "OrvelEngine.AnimationState::get_clip()")(this);
}

namespace
{
using managed::Ref;

Ref<Animation::States> StatesOf(Ref<Animation::States>& field)
{
    if (field == nullptr)
        field = managed::New<Animation::States>();
    return field;
}
} // namespace

bool Animation::Play(System::String* animation, PlayMode mode)
{
    Ref<States> states = StatesOf(m_States);
    Ref<AnimationState> chosen = animation == nullptr ? (states->get_Count() > 0 ? states->get_Item(0) : nullptr)
                                                      : get_Item(animation);
    Ref<System::String> name = chosen != nullptr ? chosen->get_name() : Ref<System::String>(animation);
    if (name == nullptr)
        return false;
    // Every state is on the one layer: playing one stops the others.
    for (Ref<AnimationState> state : *states)
        state->set_enabled(state == chosen);
    return ORVEL_ICALL(bool (*)(Animation*, System::String*, int32_t),
                       "OrvelEngine.Animation::Play(System.String,OrvelEngine.PlayMode)")(this, name.Get(),
                                                                                          static_cast<int32_t>(mode));
}

void Animation::AddClip(System::String* name, float length)
{
    managed::NullCheck(name);
    Ref<AnimationState> state = get_Item(name);
    if (state == nullptr)
    {
        state = managed::New<AnimationState>();
        state->m_Name = name;
        StatesOf(m_States)->Add(state);
    }
    state->m_Length = length;
}

Ref<AnimationState> Animation::get_Item(System::String* name)
{
    Ref<States> states = StatesOf(m_States);
    for (Ref<AnimationState> state : *states)
    {
        if (System::String::Equals(state->m_Name.Get(), name))
            return state;
    }
    return nullptr;
}

Ref<Animation::States> Animation::get_states()
{
    return StatesOf(m_States);
}

bool Animation::get_isPlaying()
{
    Ref<States> states = StatesOf(m_States);
    for (Ref<AnimationState> state : *states)
    {
        if (state->get_enabled())
            return true;
    }
    return false;
}

bool Animation::IsPlaying(System::String* name)
{
    Ref<AnimationState> state = get_Item(name);
    return state != nullptr && state->get_enabled();
}

void Animation::Sample()
{
    ++m_Samples;
}

void Animation::CrossFade(System::String* animation, float fadeLength, PlayMode mode)
{
    ORVEL_ICALL(void (*)(Animation*, System::String*, float, int32_t),
                "OrvelEngine.Animation::CrossFade(System.String,System.Single,OrvelEngine.PlayMode)")(
        this, animation, fadeLength, static_cast<int32_t>(mode));
}
} // namespace OrvelEngine
