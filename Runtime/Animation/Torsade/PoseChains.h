#pragma once
// Local and global transforms of a skeleton's nodes: transform composition and its inverse step, pose
// copies, the whole-pose local-to-global pass and the chain conversions of one node and its ancestors.
// Every conversion may take one pose as both source and destination.
#include <cstdint>

#include "Runtime/Animation/Torsade/AvatarConstant.h"

namespace Torsade
{
// 1 / v per lane; every step of the refinement is clamped to the largest finite float, so a zero scale
// gives a huge but finite reciprocal.
float4 rcpClamped(const float4& v);
float rcpClamped(float x);

// The child's transform in the parent's space (parent ∘ child).
xform xformMul(const xform& parent, const xform& child);
// The local transform of a node from its global transform and its parent's.
xform xformLocalFrom(const xform& parentGlobal, const xform& global);

// The first min(source count, destination count) transforms.
void CopyPose(const SkeletonPose& source, SkeletonPose& destination);
// destination[indices[k]] = source[k] for k < count.
void CopyPoseToIndices(const SkeletonPose& source, SkeletonPose& destination, int32_t count, const int32_t* indices);

void PoseToGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global);
// The global transforms of the node and its ancestors up to and including stop (up to the root when stop
// is not an ancestor); stop's parent must hold its global transform already.
void ChainToGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node,
                   int32_t stop);
void ChainToGlobalRotation(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                           int32_t node, int32_t stop);
// The local transforms of the node and its ancestors up to and including stop, children first.
void ChainToLocal(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t node,
                  int32_t stop);
void ChainToLocalRotation(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                          int32_t node, int32_t stop);
} // namespace Torsade
