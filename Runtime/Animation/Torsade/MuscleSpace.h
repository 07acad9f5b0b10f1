#pragma once
// The muscle space of a skeleton node: up to three values per node, ±1 at the joint's limits, defined by
// the node's axes (joint frames, signs, limits and decomposition type). A node without axes uses the plain
// half-angle ratios of its rotation.
#include <cstdint>

#include "Runtime/Animation/Torsade/AvatarConstant.h"

namespace Torsade
{
// The muscle values (x twist, y and z swing; w 0) of the node's rotation in the pose.
float4 RotationToMuscle(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node);
// Writes the node's rotation in the pose from muscle values; translation and scale are kept.
void MuscleToRotation(const Skeleton& skeleton, SkeletonPose& pose, const float4& muscles, int32_t node);
// The muscle-to-rotation conversion through one set of axes (or none).
float4 MuscleToRotation(const Axes* axes, const float4& muscles);
// Turns rotation by the shortest arc that brings its bone axis onto the reference's.
void AlignBoneAxis(const Skeleton& skeleton, const float4& reference, float4& rotation, int32_t node);

// The node's axes, or null when it has none.
const Axes* NodeAxes(const Skeleton& skeleton, int32_t node);
} // namespace Torsade
