#pragma once
// OrvelEngine.Animator and the values that carry animator information to scripts.
#include <cstdint>
#include <limits>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace OrvelEngine
{
// The current state of an Animator layer as the engine fills it.
struct AnimatorStateInfo
{
    ORVEL_STRUCT(AnimatorStateInfo)
    ORVEL_DECLARE_FIELD(m_Name, int32_t);
    ORVEL_DECLARE_FIELD(m_Path, int32_t);
    ORVEL_DECLARE_FIELD(m_NormalizedTime, float);
    ORVEL_DECLARE_FIELD(m_Length, float);
    ORVEL_DECLARE_FIELD(m_Tag, int32_t);
    ORVEL_DECLARE_FIELD(m_Loop, int32_t);

    // The hash of the state's full path.
    int32_t get_nameHash() const { return m_Path; }
    float get_normalizedTime() const { return m_NormalizedTime; }
    float get_length() const { return m_Length; }
    int32_t get_tagHash() const { return m_Tag; }
    bool get_loop() const { return m_Loop != 0; }
    // The state's short name or its full path.
    bool IsName(System::String* name) const;
    bool IsTag(System::String* tag) const;
};

// A transition in progress on an Animator layer.
struct AnimatorTransitionInfo
{
    ORVEL_STRUCT(AnimatorTransitionInfo)
    ORVEL_DECLARE_FIELD(m_Name, int32_t);
    ORVEL_DECLARE_FIELD(m_UserName, int32_t);
    ORVEL_DECLARE_FIELD(m_NormalizedTime, float);

    int32_t get_nameHash() const { return m_Name; }
    int32_t get_userNameHash() const { return m_UserName; }
    float get_normalizedTime() const { return m_NormalizedTime; }
    bool IsName(System::String* name) const;
    bool IsUserName(System::String* name) const;
};

// A clip playing on an Animator layer and its weight.
struct AnimationInfo
{
    ORVEL_STRUCT(AnimationInfo)
    ORVEL_DECLARE_FIELD(m_ClipInstanceID, int32_t);
    ORVEL_DECLARE_FIELD(m_Weight, float);

    // Null for no clip, without asking the engine.
    managed::Ref<AnimationClip> get_clip() const;
    float get_weight() const { return m_Weight; }
    ORVEL_DECLARE_STATIC_METHOD(ClipInstanceToScriptingObject, managed::Ref<AnimationClip>(int32_t instanceID));
};

// The four limb ends a human Animator can be pulled toward from OnAnimatorIK.
enum class AvatarIKGoal : int32_t
{
    LeftFoot = 0,
    RightFoot = 1,
    LeftHand = 2,
    RightHand = 3,
};
ORVEL_DECLARE_ENUM(AvatarIKGoal);

// The joint limits of a human bone mapping.
struct HumanLimit
{
    ORVEL_STRUCT(HumanLimit)
    ORVEL_DECLARE_FIELD(m_Min, Vector3);
    ORVEL_DECLARE_FIELD(m_Max, Vector3);
    ORVEL_DECLARE_FIELD(m_Center, Vector3);
    ORVEL_DECLARE_FIELD(m_AxisLength, float);
    ORVEL_DECLARE_FIELD(m_UseDefaultValues, int32_t);
};

// One bone of a rig mapped to a human bone name.
struct HumanBone
{
    ORVEL_STRUCT(HumanBone)
    ORVEL_DECLARE_FIELD(m_BoneName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(m_HumanName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(limit, HumanLimit);

    managed::Ref<System::String> get_boneName() const { return m_BoneName; }
    void set_boneName(System::String* value) { m_BoneName = value; }
    managed::Ref<System::String> get_humanName() const { return m_HumanName; }
    void set_humanName(System::String* value) { m_HumanName = value; }
};

// The controller an Animator runs (its engine object; scripts only pass it on).
class RuntimeAnimatorController : public Object
{
    ORVEL_CLASS(RuntimeAnimatorController)
};

// The engine's Animator component: its controller's state machines run on the animation manager each frame;
// scripts start states, set bool and trigger parameters by name, read a layer's current state and may step it.
class Animator : public Behaviour
{
    ORVEL_CLASS(Animator)
public:
    // The name hash of states, paths, tags and parameters: null gives 0, and a name counts up to its first NUL.
    ORVEL_DECLARE_STATIC_METHOD(StringToHash, int32_t(System::String* name));
    // A parameter that is missing or of another type is left alone without a message.
    ORVEL_DECLARE_METHOD(GetBool, bool(System::String* name));
    ORVEL_DECLARE_METHOD(SetBool, void(System::String* name, bool value));
    ORVEL_DECLARE_METHOD(SetTrigger, void(System::String* name));
    ORVEL_DECLARE_METHOD(ResetTrigger, void(System::String* name));
    // All zero for a layer the controller does not have.
    ORVEL_DECLARE_METHOD(GetCurrentAnimatorStateInfo, AnimatorStateInfo(int32_t layerIndex));
    // Layer -1 finds the state's layer; time -infinity leaves a layer already in the state as it is.
    void Play(System::String* stateName, int32_t layer, float normalizedTime);
    ORVEL_EXPOSE_AS(Play, void (Animator::*)(System::String*, int32_t, float));
    void Play(int32_t stateNameHash, int32_t layer, float normalizedTime);
    ORVEL_EXPOSE_AS(Play, void (Animator::*)(int32_t, int32_t, float));
    void Play(int32_t stateNameHash) { Play(stateNameHash, -1, -std::numeric_limits<float>::infinity()); }
    ORVEL_EXPOSE_AS(Play, void (Animator::*)(int32_t));
    ORVEL_DECLARE_METHOD(get_runtimeAnimatorController, managed::Ref<RuntimeAnimatorController>());
    // One full evaluation with that time step, whether or not the Animator is enabled.
    ORVEL_DECLARE_METHOD(Update, void(float deltaTime));
    // Goals and the look-at, in world space, taken only from OnAnimatorIK of a human Animator (elsewhere a
    // warning): the pass after the message pulls the limb ends and turns the head, then forgets the weights.
    ORVEL_DECLARE_METHOD(SetIKPosition, void(AvatarIKGoal goal, Vector3 goalPosition));
    ORVEL_DECLARE_METHOD(SetIKRotation, void(AvatarIKGoal goal, Quaternion goalRotation));
    ORVEL_DECLARE_METHOD(SetIKPositionWeight, void(AvatarIKGoal goal, float value));
    ORVEL_DECLARE_METHOD(SetIKRotationWeight, void(AvatarIKGoal goal, float value));
    ORVEL_DECLARE_METHOD(SetLookAtPosition, void(Vector3 lookAtPosition));
    // Body, head and eyes are each scaled by weight; clampWeight 1 keeps the look where the head points, 0
    // lets it turn freely.
    void SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight);
    ORVEL_EXPOSE_AS(SetLookAtWeight, void (Animator::*)(float, float, float, float, float));
    void SetLookAtWeight(float weight) { SetLookAtWeight(weight, 0.0f, 1.0f, 0.0f, 0.5f); }
    ORVEL_EXPOSE_AS(SetLookAtWeight, void (Animator::*)(float));
};
} // namespace OrvelEngine
