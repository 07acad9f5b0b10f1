#pragma once
// Twist moved between the bones of a limb while every end bone keeps its orientation, and a goal rotation
// set on a hand or foot. Limbs whose bones are unmapped, lack axes or a parent are left as they are.
#include <cstdint>

#include "Runtime/Animation/Torsade/AvatarConstant.h"

namespace Torsade
{
// The bones of each goal's limb, in goal order (left foot, right foot, left hand, right hand).
struct LimbBones
{
    int32_t goal, top, middle, end;
};
const LimbBones& GoalLimb(int32_t goal);

// Keeps factor.x of bone a's twist and passes the rest on to its child bone b.
void ScaleBoneTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int32_t boneA, int32_t boneB,
                    const float4& factor);
// ScaleBoneTwist on the eight limb segments with the human's twist factors.
void ApplyLimbTwists(const Human& human, SkeletonPose& local, SkeletonPose& scratch);
// Gives the middle bone the twist the end bone has beyond its neutral rotation.
void MoveEndTwistToMid(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int32_t middleBone,
                       int32_t endBone);
// The goal's end bone set to a rotation in skeleton space (global holds its parent's current rotation).
void SetGoalBoneRotation(const Human& human, const float4& rotation, int32_t goal, SkeletonPose& local,
                         const SkeletonPose& global, SkeletonPose& scratch);
} // namespace Torsade
