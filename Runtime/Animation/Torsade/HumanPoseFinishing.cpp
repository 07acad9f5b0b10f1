#include "Runtime/Animation/Torsade/HumanPoseFinishing.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Animation/Torsade/HumanGoals.h"
#include "Runtime/Animation/Torsade/HumanPoseOps.h"
#include "Runtime/Animation/Torsade/HumanRetarget.h"
#include "Runtime/Animation/Torsade/LimbTwist.h"
#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/VectorMath.h"

namespace Torsade
{
namespace
{
bool HasFinishableHuman(const AvatarConstant& avatar)
{
    const Human* human = avatar.m_Human.Get();
    return human != nullptr && human->m_Skeleton.Get() != nullptr && human->m_Skeleton->m_Count != 0;
}

// The rotation vector of a unit quaternion: 2 atan(v / w) per component, w kept off zero.
float4 FootRotationVector(const float4& q)
{
    const float w = q.w == 0.0f ? 1e-6f : q.w;
    return float4(2.0f * std::atan(q.x / w), 2.0f * std::atan(q.y / w), 2.0f * std::atan(q.z / w), 0.0f);
}

// tan by the rational form the foot lock uses, on a half angle limited to just inside +-pi/2.
float FootHalfAngleTangent(float u)
{
    u = std::clamp(u, -1.5707954f, 1.5707973f);
    const float u2 = u * u;
    return (u - 0.0957823f * u2 * u) / (1.0f + u2 * (0.009709937f * u2 - 0.4291162f));
}

float4 FootRotationFromVector(const float4& v)
{
    return normalize(float4(FootHalfAngleTangent(0.5f * v.x), FootHalfAngleTangent(0.5f * v.y),
                            FootHalfAngleTangent(0.5f * v.z), 1.0f));
}

// How fast the foot may move: nothing below the threshold, twice as much past ten times it.
float FootAllowedSpeed(float speed, float threshold)
{
    if (!(speed > threshold))
        return 0.0f;
    return speed > 10.0f * threshold ? 2.0f * speed : speed;
}
} // namespace

void FinishHumanPose(const AvatarConstant& avatar, const AvatarEvalInput& input, AvatarEvalOutput& output,
                     AvatarEvalMemory& memory, AvatarEvalScratch& scratch, const ControllerConstant* controller)
{
    if (controller == nullptr || !HasFinishableHuman(avatar) || output.finalPose == nullptr ||
        output.bodyPose == nullptr || scratch.humanPoseA == nullptr || scratch.humanPoseB == nullptr)
        return;
    const xform x = memory.m_AvatarX;
    HumanPose saved;
    HumanPoseReset(saved);
    const HumanPose* second = nullptr;
    if (input.poseCopy)
        CopyHumanPose(*output.bodyPose, *output.finalPose, false);
    else if (controller->m_LayerArray.size >= 2)
    {
        saved = *output.finalPose;
        second = &saved;
    }
    HumanPoseToSkeletonPose(*avatar.m_Human, *output.bodyPose, second, x, *output.finalPose, *scratch.humanPoseA,
                            *scratch.humanPoseB);
    if (scratch.ikOnFeet)
    {
        StabilizeFootGoal(1, avatar, input, memory, scratch, output);
        StabilizeFootGoal(0, avatar, input, memory, scratch, output);
    }
}

void StabilizeFootGoal(int32_t foot, const AvatarConstant& avatar, const AvatarEvalInput& input,
                       AvatarEvalMemory& memory, const AvatarEvalScratch& scratch, AvatarEvalOutput& output)
{
    const bool left = foot == 1;
    HumanGoal& goal = output.finalPose->m_GoalArray[left ? 0 : 1];
    const xform& previous = memory.m_AvatarX;
    const xform& predicted = scratch.predictedAvatarX;
    const float a = length3(quatRotate(conj(normalize(previous.q)), predicted.t - previous.t));
    const float r = length3(FootRotationVector(normalize(quatMul(conj(previous.q), predicted.q))));
    goal.m_WeightT = 1.0f;
    goal.m_WeightR = 1.0f;
    const float dt = input.deltaTime;
    if (input.stabilizeFeet && !memory.m_FirstEval && dt > 0.0f)
    {
        xform& held = left ? memory.m_LeftFootX : memory.m_RightFootX;
        const float linearSpeed = scratch.footSpeeds[left ? 0 : 2];
        const float angularSpeed = scratch.footSpeeds[left ? 1 : 3];
        float4 h = quatRotate(conj(normalize(held.q)), goal.m_X.t - held.t);
        const float j = length3(h);
        if (j > 0.0f)
        {
            const float allowed = FootAllowedSpeed(a / dt + linearSpeed, 0.1f);
            h = h * (std::min(j / dt, allowed) / (j / dt));
        }
        float4 e = normalize(quatMul(conj(held.q), goal.m_X.q));
        float4 v = FootRotationVector(e);
        const float q = length3(v);
        if (q > 0.0f)
        {
            const float allowed = FootAllowedSpeed(r / dt + angularSpeed, 0.17453292f);
            v = v * (std::min(q / dt, allowed) / (q / dt));
            e = FootRotationFromVector(v);
        }
        held.t = held.t + quatRotate(held.q, held.s * h);
        held.q = normalize(quatMul(held.q, e));
        goal.m_X.t = held.t;
        goal.m_X.q = held.q;
        goal.m_X.s = held.s;
    }
    const Human& human = *avatar.m_Human;
    const float side = (left ? -1.0f : 1.0f) * human.m_Scale * human.m_FeetSpacing;
    float4 offset = quatRotate(goal.m_X.q, float4(0.0f, 0.0f, side, 0.0f));
    offset.y = 0.0f;
    goal.m_X.t = goal.m_X.t + offset * memory.m_AvatarX.s;
}

void ApplyHumanIK(const AvatarConstant& avatar, const AvatarEvalInput&, AvatarEvalOutput& output,
                  AvatarEvalMemory& memory, AvatarEvalScratch& scratch, const ControllerConstant* controller)
{
    if (controller == nullptr || !HasFinishableHuman(avatar) || output.finalPose == nullptr ||
        scratch.humanPoseA == nullptr || scratch.humanPoseB == nullptr || scratch.humanPoseC == nullptr)
        return;
    HumanPose& pose = *output.finalPose;
    bool active = pose.m_LookAtWeight.x > 0.0f || pose.m_LookAtWeight.y > 0.0f || pose.m_LookAtWeight.z > 0.0f ||
                  pose.m_LookAtWeight.w > 0.0f;
    for (const HumanGoal& goal : pose.m_GoalArray)
        active = active || goal.m_WeightT > 0.0f || goal.m_WeightR > 0.0f;
    if (scratch.humanPoseA->m_X.size != 0)
        scratch.humanPoseA->m_X[0] = pose.m_RootX;
    if (active)
    {
        const Skeleton& skeleton = *avatar.m_Human->m_Skeleton;
        PoseToGlobal(skeleton, *scratch.humanPoseA, *scratch.humanPoseB);
        SolveHumanGoals(*avatar.m_Human, pose, *scratch.humanPoseA, *scratch.humanPoseB, *scratch.humanPoseC);
    }
    memory.m_LeftFootX = pose.m_GoalArray[0].m_X;
    memory.m_RightFootX = pose.m_GoalArray[1].m_X;
    pose.m_LookAtWeight = float4(0.0f, 0.0f, 0.0f, 0.0f);
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_WeightT = goal.m_WeightR = 0.0f;
}

void RetargetHumanToSkeleton(const AvatarConstant& avatar, const AvatarEvalInput&, AvatarEvalOutput& output,
                             AvatarEvalMemory& memory, AvatarEvalScratch& scratch, const ControllerConstant*)
{
    const Skeleton* avatarSkeleton = avatar.m_AvatarSkeleton.Get();
    const SkeletonPose* rest = avatar.m_AvatarSkeletonPose.Get();
    if (!HasFinishableHuman(avatar) || avatarSkeleton == nullptr || rest == nullptr || output.skeletonPose == nullptr ||
        avatar.m_HumanSkeletonIndexArray.empty() || scratch.humanPoseA == nullptr || scratch.humanPoseB == nullptr ||
        scratch.humanPoseC == nullptr)
        return;
    const Human& human = *avatar.m_Human;
    const Skeleton& humanSkeleton = *human.m_Skeleton;
    SkeletonPose& a = *scratch.humanPoseA;
    SkeletonPose& b = *scratch.humanPoseB;
    SkeletonPose& out = *output.skeletonPose;
    CopyPose(a, b);
    ApplyLimbTwists(human, b, *scratch.humanPoseC);
    CopyPose(*rest, out);
    if (out.m_X.size == 0 || b.m_X.size < 2)
        return;
    out.m_X[0] = memory.m_AvatarX;
    const int32_t node = avatar.m_HumanSkeletonIndexArray[0];
    if (node < 0 || uint32_t(node) >= out.m_X.size)
        return;
    // The human root sits where the avatar skeleton's chain above it puts it: the hips (node 1) are made
    // relative to that node.
    ChainToGlobal(*avatarSkeleton, out, out, node, 0);
    const xform hips = xformMul(b.m_X[0], b.m_X[1]);
    b.m_X[0] = out.m_X[uint32_t(node)];
    ChainToLocal(*avatarSkeleton, out, out, node, 0);
    b.m_X[1] = xformLocalFrom(b.m_X[0], hips);
    b.m_X[0] = out.m_X[uint32_t(node)];
    const uint32_t count = std::min(humanSkeleton.m_Count, avatar.m_HumanSkeletonIndexArray.size);
    for (uint32_t i = 0; i < count && i < b.m_X.size; ++i)
    {
        const int32_t target = avatar.m_HumanSkeletonIndexArray[i];
        if (target >= 0 && uint32_t(target) < out.m_X.size)
            out.m_X[uint32_t(target)] = b.m_X[i];
    }
}

void SkeletonPoseFromValues(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                            const SkeletonNodeValueIndex* indices, SkeletonPose& pose, const int32_t* reverseIndices,
                            uint32_t firstNode)
{
    const uint32_t count = std::min({skeleton.m_Count, pose.m_X.size, defaultPose.m_X.size});
    for (uint32_t node = firstNode; node < count; ++node)
    {
        if (reverseIndices != nullptr && reverseIndices[node] != -1)
            continue;
        xform x = defaultPose.m_X[node];
        if (indices != nullptr)
        {
            const SkeletonNodeValueIndex& index = indices[node];
            if (index.position >= 0 && uint32_t(index.position) < values.m_PositionValues.size)
                x.t = values.m_PositionValues[uint32_t(index.position)];
            if (index.quaternion >= 0 && uint32_t(index.quaternion) < values.m_QuaternionValues.size)
                x.q = values.m_QuaternionValues[uint32_t(index.quaternion)];
            if (index.scale >= 0 && uint32_t(index.scale) < values.m_ScaleValues.size)
                x.s = values.m_ScaleValues[uint32_t(index.scale)];
        }
        pose.m_X[node] = x;
    }
}

void CopySkeletonPoseToValues(const Skeleton& skeleton, const SkeletonPose& pose,
                              const SkeletonNodeValueIndex* indices, ValueArray& values)
{
    if (indices == nullptr)
        return;
    const uint32_t count = std::min(skeleton.m_Count, pose.m_X.size);
    for (uint32_t node = 0; node < count; ++node)
    {
        const SkeletonNodeValueIndex& index = indices[node];
        if (index.position >= 0 && uint32_t(index.position) < values.m_PositionValues.size)
            values.m_PositionValues[uint32_t(index.position)] = pose.m_X[node].t;
        if (index.quaternion >= 0 && uint32_t(index.quaternion) < values.m_QuaternionValues.size)
            values.m_QuaternionValues[uint32_t(index.quaternion)] = pose.m_X[node].q;
        if (index.scale >= 0 && uint32_t(index.scale) < values.m_ScaleValues.size)
            values.m_ScaleValues[uint32_t(index.scale)] = pose.m_X[node].s;
    }
}
} // namespace Torsade
