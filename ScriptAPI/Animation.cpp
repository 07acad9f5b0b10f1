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

ORVEL_DEFINE_CLASS(AnimationState, System::Object, "OrvelEngine.dll", "OrvelEngine", "AnimationState")
{
    c.Sealed();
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
