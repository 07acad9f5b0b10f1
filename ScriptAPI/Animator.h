#pragma once
// OrvelEngine.Animator in its least form: the state scripts set and read. A played state runs for a fixed length,
// its normalised time advancing with the frame (and with Update, backward for a negative step); bools are kept by name hash. Nothing is sampled
// or blended yet.
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace OrvelEngine
{
struct AnimatorStateInfo
{
    ORVEL_STRUCT(AnimatorStateInfo)
    ORVEL_DECLARE_FIELD(m_Name, int32_t);
    ORVEL_DECLARE_FIELD(m_Path, int32_t);
    ORVEL_DECLARE_FIELD(m_NormalizedTime, float);
    ORVEL_DECLARE_FIELD(m_Length, float);

    int32_t get_nameHash() const { return m_Name; }
    int32_t get_fullPathHash() const { return m_Path; }
    float get_normalizedTime() const { return m_NormalizedTime; }
    float get_length() const { return m_Length; }
    bool IsName(System::String* name) const;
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
