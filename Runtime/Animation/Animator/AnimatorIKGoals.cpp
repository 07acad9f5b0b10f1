// Goals and the look-at set by scripts from OnAnimatorIK. The final human pose holds them in world space
// (its root and goals are placed by the avatar's transform when the pose is finished), so the values go in
// as given; the IK stage after the message solves them and clears the weights again.
#include <algorithm>
#include <cmath>
#include <string>

#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Torsade/AvatarEvaluation.h"
#include "Runtime/Animation/Torsade/HumanPose.h"
#include "Runtime/Animation/Torsade/VectorMath.h"
#include "Runtime/Utilities/Log.h"

using Torsade::HumanGoal;
using Torsade::HumanPose;
using Torsade::float4;

namespace animatorikgoals
{
bool Finite(float value) { return std::isfinite(value); }
bool Finite(const Vector3f& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool Finite(const Quaternionf& q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }

// NaN counts as no weight.
float UnitWeight(float weight) { return weight > 0.0f ? std::min(weight, 1.0f) : 0.0f; }

// The pose scripts may change now, or null with the reason logged.
HumanPose* PoseForScripts(Animator& animator, bool inIKPass, const char* call)
{
    AnimatorEvaluationSet& set = animator.GetEvaluationSet();
    if (!inIKPass || set.output == nullptr || set.output->finalPose == nullptr)
    {
        const std::string text =
            std::string("Animator.") + call + ": goals and the look-at are taken only in OnAnimatorIK of a human Animator";
        WarningString(text.c_str());
        return nullptr;
    }
    return set.output->finalPose;
}

HumanGoal* GoalForScripts(Animator& animator, bool inIKPass, int32_t goal, const char* call)
{
    if (goal < 0 || goal >= int32_t(HumanPose::kGoalCount))
    {
        const std::string text = std::string("Animator.") + call + ": there is no IK goal " + std::to_string(goal);
        ErrorString(text.c_str());
        return nullptr;
    }
    HumanPose* pose = PoseForScripts(animator, inIKPass, call);
    return pose != nullptr ? &pose->m_GoalArray[goal] : nullptr;
}

bool RefuseNotFinite(const char* call)
{
    const std::string text = std::string("Animator.") + call + ": the value is not finite; it is ignored";
    ErrorString(text.c_str());
    return false;
}
} // namespace animatorikgoals

using namespace animatorikgoals;

bool Animator::SetIKGoalPosition(int32_t goal, const Vector3f& position)
{
    if (!Finite(position))
        return RefuseNotFinite("SetIKPosition");
    HumanGoal* target = GoalForScripts(*this, m_InIKPass != 0, goal, "SetIKPosition");
    if (target == nullptr)
        return false;
    target->m_X.t = float4(position.x, position.y, position.z, 0.0f);
    return true;
}

bool Animator::SetIKGoalRotation(int32_t goal, const Quaternionf& rotation)
{
    if (!Finite(rotation))
        return RefuseNotFinite("SetIKRotation");
    HumanGoal* target = GoalForScripts(*this, m_InIKPass != 0, goal, "SetIKRotation");
    if (target == nullptr)
        return false;
    target->m_X.q = normalize(float4(rotation.x, rotation.y, rotation.z, rotation.w));
    return true;
}

bool Animator::SetIKGoalPositionWeight(int32_t goal, float weight)
{
    HumanGoal* target = GoalForScripts(*this, m_InIKPass != 0, goal, "SetIKPositionWeight");
    if (target == nullptr)
        return false;
    target->m_WeightT = UnitWeight(weight);
    return true;
}

bool Animator::SetIKGoalRotationWeight(int32_t goal, float weight)
{
    HumanGoal* target = GoalForScripts(*this, m_InIKPass != 0, goal, "SetIKRotationWeight");
    if (target == nullptr)
        return false;
    target->m_WeightR = UnitWeight(weight);
    return true;
}

bool Animator::SetLookAtPosition(const Vector3f& position)
{
    if (!Finite(position))
        return RefuseNotFinite("SetLookAtPosition");
    HumanPose* pose = PoseForScripts(*this, m_InIKPass != 0, "SetLookAtPosition");
    if (pose == nullptr)
        return false;
    pose->m_LookAtPosition = float4(position.x, position.y, position.z, 0.0f);
    return true;
}

bool Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight)
{
    HumanPose* pose = PoseForScripts(*this, m_InIKPass != 0, "SetLookAtWeight");
    if (pose == nullptr)
        return false;
    // Lanes: the cone, then body, head and eyes.
    const float w = UnitWeight(weight);
    pose->m_LookAtWeight = float4(UnitWeight(clampWeight), w * UnitWeight(bodyWeight), w * UnitWeight(headWeight),
                                  w * UnitWeight(eyesWeight));
    return true;
}
