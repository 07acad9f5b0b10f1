#include "Runtime/Animation/Torsade/LimbTwist.h"

#include "Runtime/Animation/Torsade/HumanDescription.h"
#include "Runtime/Animation/Torsade/MuscleSpace.h"
#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/VectorMath.h"

namespace Torsade
{
namespace
{
const LimbBones kLimbTable[4] = {{kLeftFoot, kLeftUpperLeg, kLeftLowerLeg, kLeftFoot},
                                 {kRightFoot, kRightUpperLeg, kRightLowerLeg, kRightFoot},
                                 {kLeftHand, kLeftUpperArm, kLeftLowerArm, kLeftHand},
                                 {kRightHand, kRightUpperArm, kRightLowerArm, kRightHand}};

// The nodes of a segment whose twist can move: both mapped, the first with axes and a parent (and the
// second with axes when its neutral rotation is needed).
bool SegmentNodes(const Human& human, int32_t boneA, int32_t boneB, bool endNeedsAxes, int32_t& a, int32_t& b)
{
    a = human.m_HumanBoneIndex[boneA];
    b = human.m_HumanBoneIndex[boneB];
    if (a < 0 || b < 0)
        return false;
    const Skeleton& skeleton = *human.m_Skeleton;
    return NodeAxes(skeleton, a) != nullptr && skeleton.m_Node.Get()[a].m_ParentId >= 0 &&
           (!endNeedsAxes || NodeAxes(skeleton, b) != nullptr);
}

// Turns bone a (by turn, given a's and b's nodes and b's rotation relative to a's parent), then brings a's
// bone axis back where it pointed and gives b back its rotation relative to a's parent.
template <class Turn>
void TurnKeepingEnd(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int32_t boneA, int32_t boneB,
                    bool endNeedsAxes, Turn turn)
{
    int32_t a = -1, b = -1;
    if (!SegmentNodes(human, boneA, boneB, endNeedsAxes, a, b))
        return;
    const Skeleton& skeleton = *human.m_Skeleton;
    scratch.m_X[size_t(skeleton.m_Node.Get()[a].m_ParentId)].q = kIdentityQuaternion;
    ChainToGlobalRotation(skeleton, local, scratch, b, a);
    const float4 endRelative = scratch.m_X[size_t(b)].q;
    const float4 before = local.m_X[size_t(a)].q;
    turn(skeleton, a, b, endRelative);
    AlignBoneAxis(skeleton, before, local.m_X[size_t(a)].q, a);
    ChainToGlobalRotation(skeleton, local, scratch, b, a);
    scratch.m_X[size_t(b)].q = endRelative;
    ChainToLocalRotation(skeleton, scratch, local, b, b);
}
} // namespace

const LimbBones& GoalLimb(int32_t goal) { return kLimbTable[goal]; }

void ScaleBoneTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int32_t boneA, int32_t boneB,
                    const float4& factor)
{
    TurnKeepingEnd(human, local, scratch, boneA, boneB, false, [&](const Skeleton& skeleton, int32_t a, int32_t, const float4&) {
        float4 muscles = RotationToMuscle(skeleton, local, a);
        muscles.x *= factor.x;
        MuscleToRotation(skeleton, local, muscles, a);
    });
}

void ApplyLimbTwists(const Human& human, SkeletonPose& local, SkeletonPose& scratch)
{
    struct Segment
    {
        int32_t a, b;
        float factor;
    };
    const Segment segments[8] = {{kLeftLowerArm, kLeftHand, human.m_ForeArmTwist},
                                 {kLeftUpperArm, kLeftLowerArm, human.m_ArmTwist},
                                 {kRightLowerArm, kRightHand, human.m_ForeArmTwist},
                                 {kRightUpperArm, kRightLowerArm, human.m_ArmTwist},
                                 {kLeftLowerLeg, kLeftFoot, human.m_LegTwist},
                                 {kLeftUpperLeg, kLeftLowerLeg, human.m_UpperLegTwist},
                                 {kRightLowerLeg, kRightFoot, human.m_LegTwist},
                                 {kRightUpperLeg, kRightLowerLeg, human.m_UpperLegTwist}};
    for (const Segment& segment : segments)
        ScaleBoneTwist(human, local, scratch, segment.a, segment.b,
                       float4(segment.factor, segment.factor, segment.factor, segment.factor));
}

void MoveEndTwistToMid(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int32_t middleBone,
                       int32_t endBone)
{
    TurnKeepingEnd(human, local, scratch, middleBone, endBone, true,
                   [&](const Skeleton& skeleton, int32_t a, int32_t b, const float4& endRelative) {
                       // Both at their neutral rotations; a then turned so that b, neutral, ends where it was.
                       const float4 neutral{0.0f, 0.0f, 0.0f, 0.0f};
                       MuscleToRotation(skeleton, local, neutral, a);
                       MuscleToRotation(skeleton, local, neutral, b);
                       local.m_X[size_t(a)].q = quatMul(endRelative, conj(local.m_X[size_t(b)].q));
                   });
}

void SetGoalBoneRotation(const Human& human, const float4& rotation, int32_t goal, SkeletonPose& local,
                         const SkeletonPose& global, SkeletonPose& scratch)
{
    const LimbBones& limb = kLimbTable[goal];
    const int32_t end = human.m_HumanBoneIndex[limb.goal];
    if (end < 0)
        return;
    const int32_t parent = human.m_Skeleton->m_Node.Get()[end].m_ParentId;
    if (parent < 0)
        return;
    local.m_X[size_t(end)].q = normalize(quatMul(conj(global.m_X[size_t(parent)].q), rotation));
    MoveEndTwistToMid(human, local, scratch, limb.middle, limb.end);
}
} // namespace Torsade
