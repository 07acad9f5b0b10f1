#include "ScriptAPI/Animator.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_STRUCT(AnimatorStateInfo, "OrvelEngine.dll", "OrvelEngine", "AnimatorStateInfo") {}
ORVEL_DEFINE_STRUCT(AnimatorTransitionInfo, "OrvelEngine.dll", "OrvelEngine", "AnimatorTransitionInfo") {}
ORVEL_DEFINE_STRUCT(AnimationInfo, "OrvelEngine.dll", "OrvelEngine", "AnimationInfo") {}
ORVEL_DEFINE_ENUM(AvatarIKGoal, "OrvelEngine.dll", "OrvelEngine", "AvatarIKGoal");
ORVEL_DEFINE_STRUCT(HumanLimit, "OrvelEngine.dll", "OrvelEngine", "HumanLimit") {}
ORVEL_DEFINE_STRUCT(HumanBone, "OrvelEngine.dll", "OrvelEngine", "HumanBone") {}
ORVEL_DEFINE_CLASS(RuntimeAnimatorController, Object, "OrvelEngine.dll", "OrvelEngine", "RuntimeAnimatorController") {}
ORVEL_DEFINE_CLASS(Animator, Behaviour, "OrvelEngine.dll", "OrvelEngine", "Animator")
{
    c.Sealed();
}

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

void Animator::Play(System::String* stateName, int32_t layer, float normalizedTime)
{
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int32_t stateNameHash, int32_t layer, float normalizedTime)
{
    ORVEL_ICALL(void (*)(Animator*, int32_t, int32_t, float),
                "OrvelEngine.Animator::Play(System.Int32,System.Int32,System.Single)")(this, stateNameHash, layer, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layerIndex)
{
    return ORVEL_ICALL(AnimatorStateInfo (*)(Animator*, int32_t),
                       "OrvelEngine.Animator::GetCurrentAnimatorStateInfo(System.Int32)")(this, layerIndex);
}

bool Animator::GetBool(System::String* name)
{
    return ORVEL_ICALL(bool (*)(Animator*, System::String*), "OrvelEngine.Animator::GetBoolString(System.String)")(this, name);
}

void Animator::SetBool(System::String* name, bool value)
{
    ORVEL_ICALL(void (*)(Animator*, System::String*, bool),
                "OrvelEngine.Animator::SetBoolString(System.String,System.Boolean)")(this, name, value);
}

void Animator::SetTrigger(System::String* name)
{
    ORVEL_ICALL(void (*)(Animator*, System::String*), "OrvelEngine.Animator::SetTriggerString(System.String)")(this, name);
}

void Animator::ResetTrigger(System::String* name)
{
    ORVEL_ICALL(void (*)(Animator*, System::String*), "OrvelEngine.Animator::ResetTriggerString(System.String)")(this, name);
}

Ref<RuntimeAnimatorController> Animator::get_runtimeAnimatorController()
{
    return ORVEL_ICALL(RuntimeAnimatorController* (*)(Animator*), "OrvelEngine.Animator::get_runtimeAnimatorController()")(this);
}

void Animator::Update(float deltaTime)
{
    ORVEL_ICALL(void (*)(Animator*, float), "OrvelEngine.Animator::Update(System.Single)")(this, deltaTime);
}

void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 goalPosition)
{
    ORVEL_ICALL(void (*)(Animator*, int32_t, Vector3*),
                "OrvelEngine.Animator::INTERNAL_CALL_SetIKPosition(OrvelEngine.Animator,OrvelEngine.AvatarIKGoal,"
                "OrvelEngine.Vector3&)")(this, int32_t(goal), &goalPosition);
}

void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion goalRotation)
{
    ORVEL_ICALL(void (*)(Animator*, int32_t, Quaternion*),
                "OrvelEngine.Animator::INTERNAL_CALL_SetIKRotation(OrvelEngine.Animator,OrvelEngine.AvatarIKGoal,"
                "OrvelEngine.Quaternion&)")(this, int32_t(goal), &goalRotation);
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float value)
{
    ORVEL_ICALL(void (*)(Animator*, int32_t, float),
                "OrvelEngine.Animator::SetIKPositionWeight(OrvelEngine.AvatarIKGoal,System.Single)")(this, int32_t(goal),
                                                                                                       value);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float value)
{
    ORVEL_ICALL(void (*)(Animator*, int32_t, float),
                "OrvelEngine.Animator::SetIKRotationWeight(OrvelEngine.AvatarIKGoal,System.Single)")(this, int32_t(goal),
                                                                                                       value);
}

void Animator::SetLookAtPosition(Vector3 lookAtPosition)
{
    ORVEL_ICALL(void (*)(Animator*, Vector3*),
                "OrvelEngine.Animator::INTERNAL_CALL_SetLookAtPosition(OrvelEngine.Animator,OrvelEngine.Vector3&)")(
        this, &lookAtPosition);
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight)
{
    ORVEL_ICALL(void (*)(Animator*, float, float, float, float, float),
                "OrvelEngine.Animator::SetLookAtWeight(System.Single,System.Single,System.Single,System.Single,"
                "System.Single)")(this, weight, bodyWeight, headWeight, eyesWeight, clampWeight);
}

int32_t Animator::StringToHash(System::String* name)
{
    return ORVEL_ICALL(int32_t (*)(System::String*), "OrvelEngine.Animator::StringToHash(System.String)")(name);
}
} // namespace OrvelEngine
