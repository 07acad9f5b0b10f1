#pragma once
// OrvelEngine.Animator in its least form: the state scripts set and read. A played state runs for a fixed length,
// its normalised time advancing with the frame (and with Update, backward for a negative step); bools are kept by name hash. Nothing is sampled
// or blended yet.
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Animation.h"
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

class Animator : public MonoBehaviour
{
    ORVEL_CLASS(Animator)
public:
    // Every state runs this long; normalised time 1 is its end.
    static constexpr float kStateSeconds = 0.5f;

    ORVEL_DECLARE_FIELD_WITH(m_StateHash, (.Private().NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_StateSeconds, (.Private().NotSerialized()), float);
    // Scales the frame's own advance (not Update(deltaTime)).
    ORVEL_DECLARE_FIELD_WITH(m_Speed, (.Private().NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(m_Bools, (.Private().NotSerialized()),
                             managed::Ref<System::Collections::Generic::Dictionary<int32_t, bool>>);

    void Ctor();
    // The frame's update runs the state on; registered before Update(float) so that the engine, which takes the
    // first method of the name as its per-frame message, finds this one.
    void Update();
    ORVEL_EXPOSE_AS(Update, void (Animator::*)());
    void Update(float deltaTime);
    ORVEL_EXPOSE_AS(Update, void (Animator::*)(float));

    float get_speed() const { return m_Speed; }
    ORVEL_EXPOSE(get_speed);
    void set_speed(float value) { m_Speed = value; }
    ORVEL_EXPOSE(set_speed);
    // Layers other than 0 are not kept: playing on them is ignored.
    ORVEL_DECLARE_METHOD(Play, void(int32_t stateNameHash, int32_t layer, float normalizedTime));
    ORVEL_DECLARE_METHOD(GetCurrentAnimatorStateInfo, AnimatorStateInfo(int32_t layerIndex));
    ORVEL_DECLARE_METHOD(SetBool, void(System::String* name, bool value));
    ORVEL_DECLARE_METHOD(GetBool, bool(System::String* name));
    ORVEL_DECLARE_STATIC_METHOD(StringToHash, int32_t(System::String* name));
};
} // namespace OrvelEngine
