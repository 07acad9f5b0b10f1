#include "ScriptAPI/Animator.h"

#include <string>

#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/Time.h"

namespace OrvelEngine
{
using managed::Ref;
using BoolMap = System::Collections::Generic::Dictionary<int32_t, bool>;

ORVEL_DEFINE_STRUCT(AnimatorStateInfo, "OrvelEngine.dll", "OrvelEngine", "AnimatorStateInfo") {}
ORVEL_DEFINE_STRUCT(AnimatorTransitionInfo, "OrvelEngine.dll", "OrvelEngine", "AnimatorTransitionInfo") {}
ORVEL_DEFINE_STRUCT(AnimationInfo, "OrvelEngine.dll", "OrvelEngine", "AnimationInfo") {}
ORVEL_DEFINE_STRUCT(HumanLimit, "OrvelEngine.dll", "OrvelEngine", "HumanLimit") {}
ORVEL_DEFINE_STRUCT(HumanBone, "OrvelEngine.dll", "OrvelEngine", "HumanBone") {}
ORVEL_DEFINE_CLASS(RuntimeAnimatorController, Object, "OrvelEngine.dll", "OrvelEngine", "RuntimeAnimatorController") {}
ORVEL_DEFINE_CLASS(Animator, MonoBehaviour, "OrvelEngine.dll", "OrvelEngine", "Animator") {}

bool AnimatorStateInfo::IsName(System::String* name) const
{
    const int32_t hash = Animator::StringToHash(name);
    return hash == m_Name || hash == m_Path;
}

bool AnimatorStateInfo::IsTag(System::String* tag) const
{
    return Animator::StringToHash(tag) == m_Tag;
}

bool AnimatorTransitionInfo::IsName(System::String* name) const
{
    return Animator::StringToHash(name) == m_Name;
}

bool AnimatorTransitionInfo::IsUserName(System::String* name) const
{
    return Animator::StringToHash(name) == m_UserName;
}

Ref<AnimationClip> AnimationInfo::get_clip() const
{
    return m_ClipInstanceID != 0 ? ClipInstanceToScriptingObject(m_ClipInstanceID) : nullptr;
}

Ref<AnimationClip> AnimationInfo::ClipInstanceToScriptingObject(int32_t instanceID)
{
    return ORVEL_ICALL(AnimationClip* (*)(int32_t),
                       "OrvelEngine.AnimationInfo::ClipInstanceToScriptingObject(System.Int32)")(instanceID);
}

void Animator::Ctor()
{
    m_StateHash = 0;
    m_StateSeconds = 0.0f;
    m_Speed = 1.0f;
    m_Bools = managed::New<BoolMap>();
}

void Animator::Update()
{
    Update(Time::get_deltaTime() * m_Speed);
}

void Animator::Play(int32_t stateNameHash, int32_t layer, float normalizedTime)
{
    if (layer != 0)
        return;
    m_StateHash = stateNameHash;
    m_StateSeconds = normalizedTime * kStateSeconds;
}

void Animator::Update(float deltaTime)
{
    // A negative step runs the state backward, down to its start.
    if (deltaTime > 0.0f)
        m_StateSeconds += deltaTime;
    else if (deltaTime < 0.0f)
        m_StateSeconds = m_StateSeconds + deltaTime > 0.0f ? m_StateSeconds + deltaTime : 0.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t /*layerIndex*/)
{
    AnimatorStateInfo info;
    info.m_Name = m_StateHash;
    info.m_Path = m_StateHash;
    info.m_NormalizedTime = m_StateSeconds / kStateSeconds;
    info.m_Length = kStateSeconds;
    info.m_Tag = 0;
    info.m_Loop = 0;
    return info;
}

void Animator::SetBool(System::String* name, bool value)
{
    managed::NullCheck(m_Bools.Get())->set_Item(StringToHash(name), value);
}

bool Animator::GetBool(System::String* name)
{
    bool value = false;
    managed::NullCheck(m_Bools.Get())->TryGetValue(StringToHash(name), value);
    return value;
}

int32_t Animator::StringToHash(System::String* name)
{
    return ORVEL_ICALL(int32_t (*)(System::String*), "OrvelEngine.Animator::StringToHash(System.String)")(name);
}
} // namespace OrvelEngine
