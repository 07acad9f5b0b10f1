#pragma once
// A limb of three nodes (top, middle, end) reaching for a target: a slight stretch near the end of its
// reach, then the analytic two-bone solve that bends the middle joint and turns the top one. Both expect
// the global pose current for the top node and its parent.
#include <cstdint>

#include "Runtime/Animation/Torsade/AvatarConstant.h"

namespace Torsade
{
// Lengthens both segments smoothly from a reach of 1 − h up to the factor 1 + h (h = stretch.x).
void StretchLimb(int32_t top, int32_t middle, int32_t end, const float4& target, const float4& stretch,
                 SkeletonPose& local, SkeletonPose& global);
// Bends and turns the chain toward the target by weight.x. A chain too short or too straight to give a
// bending plane keeps its bend; its top still turns toward the target.
void SolveTwoBoneIK(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& target,
                    SkeletonPose& local, SkeletonPose& global, const float4& weight);
} // namespace Torsade
