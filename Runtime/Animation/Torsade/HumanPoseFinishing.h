#pragma once
// After the layer pass: a human avatar's final pose turned into human skeleton poses with its feet held
// where they stand, the look-at and goal IK on them, the result carried onto the avatar skeleton; and, for
// any avatar, node transforms moved between a skeleton pose and the evaluated values.
#include <cstdint>

#include "Runtime/Animation/Torsade/ControllerBindingContext.h"
#include "Runtime/Animation/Torsade/ControllerEvaluation.h"

namespace Torsade
{
// Each does nothing without a controller constant or a human with skeleton nodes.
void FinishHumanPose(const AvatarConstant& avatar, const AvatarEvalInput& input, AvatarEvalOutput& output,
                     AvatarEvalMemory& memory, AvatarEvalScratch& scratch, const ControllerConstant* controller);
// foot 1 the left (goal 0), 0 the right (goal 1).
void StabilizeFootGoal(int32_t foot, const AvatarConstant& avatar, const AvatarEvalInput& input,
                       AvatarEvalMemory& memory, const AvatarEvalScratch& scratch, AvatarEvalOutput& output);
void ApplyHumanIK(const AvatarConstant& avatar, const AvatarEvalInput& input, AvatarEvalOutput& output,
                  AvatarEvalMemory& memory, AvatarEvalScratch& scratch, const ControllerConstant* controller);
void RetargetHumanToSkeleton(const AvatarConstant& avatar, const AvatarEvalInput& input, AvatarEvalOutput& output,
                             AvatarEvalMemory& memory, AvatarEvalScratch& scratch,
                             const ControllerConstant* controller);

// Nodes from firstNode on that no human bone drives (reverse index -1, or no array): each of t, q, s from
// the values at the node's index, or from the default pose where it has none.
void SkeletonPoseFromValues(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                            const SkeletonNodeValueIndex* indices, SkeletonPose& pose, const int32_t* reverseIndices,
                            uint32_t firstNode);
void CopySkeletonPoseToValues(const Skeleton& skeleton, const SkeletonPose& pose,
                              const SkeletonNodeValueIndex* indices, ValueArray& values);
} // namespace Torsade
