#include "Runtime/Animation/Torsade/AvatarConstant.h"

#include <cmath>
#include <new>

#include "Runtime/Utilities/Format.h"

namespace Torsade
{
const float Human::kBoneMassTable[Human::kBoneCount] = {12.0f, 10.0f, 10.0f, 4.0f, 4.0f, 0.8f, 0.8f, 2.5f,
                                                         24.0f, 1.0f,  4.0f,  0.5f, 0.5f, 2.0f, 2.0f, 1.5f,
                                                         1.5f,  0.5f,  0.5f,  0.2f, 0.2f, 0.0f, 0.0f, 0.0f};

Hand::Hand()
{
    for (int32_t& index : m_HandBoneIndex)
        index = -1;
}

Human::Human()
{
    float sum = 0.0f;
    for (float mass : kBoneMassTable)
        sum += mass;
    for (size_t i = 0; i < kBoneCount; ++i)
    {
        m_HumanBoneIndex[i] = -1;
        m_ColliderIndex[i] = -1;
        m_HumanBoneMass[i] = kBoneMassTable[i] / sum;
    }
}

AvatarConstant* AllocateEmptyAvatarConstant(memory::Allocator& allocator)
{
    void* storage = allocator.Allocate(sizeof(AvatarConstant), 16);
    return storage != nullptr ? new (storage) AvatarConstant() : nullptr;
}

int32_t FindIndex(const Skeleton& skeleton, uint32_t id)
{
    const uint32_t* ids = skeleton.m_ID.Get();
    for (uint32_t i = 0; ids != nullptr && i < skeleton.m_Count; ++i)
        if (ids[i] == id)
            return int32_t(i);
    return -1;
}

void MapSkeletonIDs(const Skeleton& from, const Skeleton& to, int32_t* indices)
{
    const uint32_t* ids = from.m_ID.Get();
    for (uint32_t i = 0; ids != nullptr && i < from.m_Count; ++i)
        indices[i] = FindIndex(to, ids[i]);
}

namespace
{
uint32_t NodeCount(const Skeleton* skeleton)
{
    return skeleton != nullptr ? skeleton->m_Count : 0;
}

// -1, or an index below count.
bool IndexFits(int64_t index, uint64_t count)
{
    return index == -1 || (index >= 0 && uint64_t(index) < count);
}

std::string CheckSkeleton(const Skeleton* skeleton, const char* name)
{
    if (skeleton == nullptr)
        return std::string();
    if (skeleton->m_Count == Skeleton::kUnequalNodeCounts)
        return Format("%s stores different counts for m_Node and m_ID", name);
    const Node* nodes = skeleton->m_Node.Get();
    if (skeleton->m_Count != 0 && (nodes == nullptr || skeleton->m_ID.IsNull()))
        return Format("%s has %u nodes but no node records", name, skeleton->m_Count);
    // A parent below its node lets the pose passes go in index order and ends every ancestor walk.
    for (uint32_t i = 0; i < skeleton->m_Count; ++i)
    {
        const int32_t parent = nodes[i].m_ParentId;
        if (i == 0 ? parent != -1 : (parent < 0 || uint32_t(parent) >= i))
            return Format("%s node %u has m_ParentId %d", name, i, parent);
        if (!IndexFits(nodes[i].m_AxesId, skeleton->m_AxesArray.size))
            return Format("%s node %u has m_AxesId %d of %u axes", name, i, nodes[i].m_AxesId,
                          skeleton->m_AxesArray.size);
    }
    return std::string();
}

bool Finite(const float4& value)
{
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) && std::isfinite(value.w);
}

std::string CheckPose(const SkeletonPose* pose, const Skeleton* skeleton, const char* name)
{
    const uint32_t count = pose != nullptr ? pose->m_X.size : 0;
    if (count != NodeCount(skeleton))
        return Format("%s has %u transforms for %u nodes", name, count, NodeCount(skeleton));
    for (uint32_t i = 0; i < count; ++i)
    {
        const xform& x = pose->m_X[i];
        if (!Finite(x.q))
            return Format("%s transform %u has a rotation that is not finite", name, i);
        if (!Finite(x.s) || x.s.x == 0.0f || x.s.y == 0.0f || x.s.z == 0.0f)
            return Format("%s transform %u has a zero or infinite scale", name, i);
    }
    return std::string();
}

std::string CheckIndexArray(const BlobArray<int32_t>& array, uint64_t targets, const char* name)
{
    for (uint32_t i = 0; i < array.size; ++i)
        if (!IndexFits(array[i], targets))
            return Format("%s entry %u is %d of %llu", name, i, array[i], (unsigned long long)targets);
    return std::string();
}

template <size_t N>
std::string CheckFixedIndices(const int32_t (&indices)[N], uint64_t targets, const char* name)
{
    for (size_t i = 0; i < N; ++i)
        if (!IndexFits(indices[i], targets))
            return Format("%s entry %zu is %d of %llu", name, i, indices[i], (unsigned long long)targets);
    return std::string();
}

std::string CheckHuman(const Human& human)
{
    std::string problem = CheckSkeleton(human.m_Skeleton.Get(), "m_Human.m_Skeleton");
    if (problem.empty())
        problem = CheckPose(human.m_SkeletonPose.Get(), human.m_Skeleton.Get(), "m_Human.m_SkeletonPose");
    const uint32_t bones = NodeCount(human.m_Skeleton.Get());
    if (problem.empty())
        problem = CheckFixedIndices(human.m_HumanBoneIndex, bones, "m_HumanBoneIndex");
    if (problem.empty())
        problem = CheckFixedIndices(human.m_ColliderIndex, human.m_ColliderArray.size, "m_ColliderIndex");
    if (problem.empty() && human.m_LeftHand.Get() != nullptr)
        problem = CheckFixedIndices(human.m_LeftHand->m_HandBoneIndex, bones, "m_LeftHand.m_HandBoneIndex");
    if (problem.empty() && human.m_RightHand.Get() != nullptr)
        problem = CheckFixedIndices(human.m_RightHand->m_HandBoneIndex, bones, "m_RightHand.m_HandBoneIndex");
    for (uint32_t i = 0; problem.empty() && i < human.m_Handles.size; ++i)
        if (!IndexFits(int32_t(human.m_Handles[i].m_ParentHumanIndex), bones))
            problem = Format("m_Handles entry %u has m_ParentHumanIndex %d of %u", i,
                             int32_t(human.m_Handles[i].m_ParentHumanIndex), bones);
    return problem;
}
} // namespace

std::string CheckAvatarConstant(const AvatarConstant& avatar)
{
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    const uint32_t nodes = NodeCount(skeleton);
    std::string problem = CheckSkeleton(skeleton, "m_AvatarSkeleton");
    if (problem.empty())
        problem = CheckPose(avatar.m_AvatarSkeletonPose.Get(), skeleton, "m_AvatarSkeletonPose");
    if (problem.empty())
        problem = CheckPose(avatar.m_DefaultPose.Get(), skeleton, "m_DefaultPose");
    if (problem.empty() && avatar.m_SkeletonNameIDArray.size != nodes)
        problem = Format("m_SkeletonNameIDArray has %u names for %u nodes", avatar.m_SkeletonNameIDArray.size, nodes);
    const Human* human = avatar.m_Human.Get();
    if (problem.empty() && human != nullptr)
        problem = CheckHuman(*human);
    const uint32_t humanNodes = human != nullptr ? NodeCount(human->m_Skeleton.Get()) : 0;
    if (problem.empty())
        problem = CheckIndexArray(avatar.m_HumanSkeletonIndexArray, nodes, "m_HumanSkeletonIndexArray");
    if (problem.empty())
        problem = CheckIndexArray(avatar.m_HumanSkeletonReverseIndexArray, humanNodes, "m_HumanSkeletonReverseIndexArray");
    if (problem.empty() && !IndexFits(avatar.m_RootMotionBoneIndex, nodes))
        problem = Format("m_RootMotionBoneIndex is %d of %u nodes", avatar.m_RootMotionBoneIndex, nodes);
    const Skeleton* motion = avatar.m_RootMotionSkeleton.Get();
    if (problem.empty())
        problem = CheckSkeleton(motion, "m_RootMotionSkeleton");
    if (problem.empty())
        problem = CheckPose(avatar.m_RootMotionSkeletonPose.Get(), motion, "m_RootMotionSkeletonPose");
    if (problem.empty() && avatar.m_RootMotionSkeletonIndexArray.size != NodeCount(motion))
        problem = Format("m_RootMotionSkeletonIndexArray has %u entries for %u nodes",
                         avatar.m_RootMotionSkeletonIndexArray.size, NodeCount(motion));
    if (problem.empty())
        problem = CheckIndexArray(avatar.m_RootMotionSkeletonIndexArray, nodes, "m_RootMotionSkeletonIndexArray");
    return problem;
}
} // namespace Torsade
