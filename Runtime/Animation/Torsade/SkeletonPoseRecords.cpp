#include "Runtime/Animation/Torsade/SkeletonPoseRecords.h"

#include "Runtime/Animation/Torsade/BlockAllocation.h"

namespace Torsade
{
SkeletonPose* NewSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator)
{
    SkeletonPose* pose = NewBlock<SkeletonPose>(allocator, 16);
    if (pose == nullptr)
        return nullptr;
    const uint32_t count = skeleton.m_Count == Skeleton::kUnequalNodeCounts ? 0 : skeleton.m_Count;
    xform* nodes = NewElements<xform>(allocator, count, 16);
    pose->m_X.size = nodes != nullptr ? count : 0;
    pose->m_X.data.Set(nodes);
    return pose;
}

void FreeSkeletonPose(SkeletonPose* pose, memory::Allocator& allocator)
{
    if (pose == nullptr)
        return;
    FreeBlock(pose->m_X.data.Get(), allocator);
    FreeBlock(pose, allocator);
}

void InvertIndexMap(int32_t* output, const int32_t* map, const Skeleton& a, const Skeleton& b)
{
    for (uint32_t i = 0; i < b.m_Count; ++i)
        output[i] = -1;
    for (uint32_t i = 0; i < a.m_Count; ++i)
        if (map[i] >= 0 && uint32_t(map[i]) < b.m_Count)
            output[map[i]] = int32_t(i);
}
} // namespace Torsade
