#include "ScriptAPI/Animation.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_ENUM(PlayMode, "OrvelEngine.dll", "OrvelEngine", "PlayMode");
ORVEL_DEFINE_CLASS(AnimationClip, Object, "OrvelEngine.dll", "OrvelEngine", "AnimationClip")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(Animation, Behaviour, "OrvelEngine.dll", "OrvelEngine", "Animation")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(Animation::Enumerator, System::Object, "OrvelEngine.dll", "OrvelEngine", "Animation/Enumerator")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(AnimationState, TrackedReference, "OrvelEngine.dll", "OrvelEngine", "AnimationState")
{
    c.Sealed();
}

float AnimationClip::get_length()
{
    return ORVEL_ICALL(float (*)(AnimationClip*), "OrvelEngine.AnimationClip::get_length()")(this);
}

// ---- AnimationState ----

float AnimationState::get_time()
{
    return ORVEL_ICALL(float (*)(AnimationState*), "OrvelEngine.AnimationState::get_time()")(this);
}

void AnimationState::set_time(float value)
{
    ORVEL_ICALL(void (*)(AnimationState*, float), "OrvelEngine.AnimationState::set_time(System.Single)")(this, value);
}

float AnimationState::get_speed()
{
    return ORVEL_ICALL(float (*)(AnimationState*), "OrvelEngine.AnimationState::get_speed()")(this);
}

void AnimationState::set_speed(float value)
{
    ORVEL_ICALL(void (*)(AnimationState*, float), "OrvelEngine.AnimationState::set_speed(System.Single)")(this, value);
}

float AnimationState::get_length()
{
    return ORVEL_ICALL(float (*)(AnimationState*), "OrvelEngine.AnimationState::get_length()")(this);
}

void AnimationState::set_layer(int32_t value)
{
    ORVEL_ICALL(void (*)(AnimationState*, int32_t), "OrvelEngine.AnimationState::set_layer(System.Int32)")(this, value);
}

Ref<AnimationClip> AnimationState::get_clip()
{
    return ORVEL_ICALL(AnimationClip* (*)(AnimationState*), "OrvelEngine.AnimationState::get_clip()")(this);
}

Ref<System::String> AnimationState::get_name()
{
    return ORVEL_ICALL(Ref<System::String> (*)(AnimationState*), "OrvelEngine.AnimationState::get_name()")(this);
}

// ---- Animation ----

void Animation::Sample()
{
    ORVEL_ICALL(void (*)(Animation*), "OrvelEngine.Animation::INTERNAL_CALL_Sample(OrvelEngine.Animation)")(this);
}

bool Animation::get_isPlaying()
{
    return ORVEL_ICALL(bool (*)(Animation*), "OrvelEngine.Animation::get_isPlaying()")(this);
}

bool Animation::IsPlaying(System::String* name)
{
    return ORVEL_ICALL(bool (*)(Animation*, System::String*), "OrvelEngine.Animation::IsPlaying(System.String)")(this, name);
}

bool Animation::Play(PlayMode mode)
{
    return ORVEL_ICALL(bool (*)(Animation*, int32_t), "OrvelEngine.Animation::PlayDefaultAnimation(OrvelEngine.PlayMode)")(
        this, static_cast<int32_t>(mode));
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

void Animation::AddClip(AnimationClip* clip, System::String* newName)
{
    ORVEL_ICALL(void (*)(Animation*, AnimationClip*, System::String*),
                "OrvelEngine.Animation::AddClip(OrvelEngine.AnimationClip,System.String)")(this, clip, newName);
}

Ref<AnimationState> Animation::GetStateAtIndex(int32_t index)
{
    return ORVEL_ICALL(AnimationState* (*)(Animation*, int32_t), "OrvelEngine.Animation::GetStateAtIndex(System.Int32)")(
        this, index);
}

int32_t Animation::GetStateCount()
{
    return ORVEL_ICALL(int32_t (*)(Animation*), "OrvelEngine.Animation::GetStateCount()")(this);
}

Ref<AnimationState> Animation::get_Item(System::String* name)
{
    Ref<Enumerator> walk = GetEnumerator();
    while (walk->MoveNext())
    {
        Ref<AnimationState> state = walk->get_Current();
        if (System::String::Equals(state->get_name().Get(), name))
            return state;
    }
    return nullptr;
}

bool Animation::Enumerator::MoveNext()
{
    const int32_t count = managed::NullCheck(outer.Get())->GetStateCount();
    ++currentIndex;
    return currentIndex < count;
}

Ref<AnimationState> Animation::Enumerator::get_Current()
{
    return managed::NullCheck(outer.Get())->GetStateAtIndex(currentIndex);
}
} // namespace OrvelEngine
