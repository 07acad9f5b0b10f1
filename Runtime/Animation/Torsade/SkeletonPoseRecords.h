#pragma once
// Poses of a skeleton as the evaluation makes them (every node the identity), and the inverse of a node
// map between two skeletons.
#include <cstdint>

#include "Runtime/Animation/Torsade/AvatarConstant.h"

namespace Torsade
{
// A pose of the skeleton's node count; a skeleton of no nodes gives a pose without an array.
SkeletonPose* NewSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator);
void FreeSkeletonPose(SkeletonPose* pose, memory::Allocator& allocator);
// output[0 .. B's count - 1] = -1, then output[map[i]] = i for every node i of A that maps (the higher
// index wins); map entries outside B are left out.
void InvertIndexMap(int32_t* output, const int32_t* map, const Skeleton& a, const Skeleton& b);
} // namespace Torsade
