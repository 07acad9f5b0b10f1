#pragma once
// The look-at and goal pass over a human skeleton's local pose: spine, chest, neck, head and eyes turned
// toward the look-at point, then each limb solved toward its goal position and rotation. Steps whose bones
// the human lacks are skipped.
#include "Runtime/Animation/Torsade/AvatarConstant.h"
#include "Runtime/Animation/Torsade/HumanPose.h"

namespace Torsade
{
// The partial rotation (by weight.z) about pivot that turns the point ahead of origin along -axis of the
// frame onto the target.
float4 LookAtRotation(const float4& pivot, const float4& origin, const float4& frame, const float4& axis,
                      const float4& target, const float4& weight);
// Expects node 0 of local to carry the pose's root and global to be its local-to-global pass.
void SolveHumanGoals(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global,
                     SkeletonPose& scratch);
} // namespace Torsade
