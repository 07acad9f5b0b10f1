#pragma once
// A human pose turned into a local pose of the human skeleton: root and goals placed in the avatar's space,
// bone rotations from the muscles, the hips placed so that the body's centre of mass and orientation
// follow the root.
#include "Runtime/Animation/Torsade/AvatarConstant.h"
#include "Runtime/Animation/Torsade/HumanPose.h"

namespace Torsade
{
// second (may be null) supplies the muscles and goal transforms. The global pose is left as computed
// before the hips and root were placed; callers that need it current recompute it.
void HumanPoseToSkeletonPose(const Human& human, const HumanPose& source, const HumanPose* second, const xform& x,
                             HumanPose& destination, SkeletonPose& local, SkeletonPose& global);
} // namespace Torsade
