#include "Runtime/Animation/Torsade/AvatarEvaluation.h"

#include "Runtime/Animation/Torsade/BlockAllocation.h"
#include "Runtime/Animation/Torsade/SkeletonPoseRecords.h"
#include "Runtime/Animation/Torsade/ValueArray.h"

namespace Torsade
{
namespace
{
int32_t* NewMappedIndices(const Skeleton& from, const Skeleton* to, memory::Allocator& allocator)
{
    int32_t* indices = NewElements<int32_t>(allocator, from.m_Count, 4);
    for (uint32_t i = 0; indices != nullptr && i < from.m_Count; ++i)
        indices[i] = to != nullptr ? FindIndex(*to, from.m_ID.Get()[i]) : -1;
    return indices;
}

void SetIndexArray(BlobArray<int32_t>& array, int32_t* indices, uint32_t count)
{
    array.size = indices != nullptr ? count : 0;
    array.data.Set(indices);
}

bool HasNodes(const Skeleton* skeleton)
{
    return skeleton != nullptr && skeleton->m_Count != Skeleton::kUnequalNodeCounts && skeleton->m_Count > 0;
}
} // namespace

void ResetMotionTransforms(MotionTransforms& motion)
{
    motion = MotionTransforms();
}

bool IsHumanAvatar(const AvatarConstant& avatar)
{
    const Human* human = avatar.m_Human.Get();
    return human != nullptr && HasNodes(human->m_Skeleton.Get());
}

bool HasGenericRootMotion(const AvatarConstant& avatar)
{
    return avatar.m_RootMotionBoneIndex != -1;
}

AvatarConstant* CreateAvatarConstant(Skeleton* skeleton, SkeletonPose* skeletonPose, SkeletonPose* defaultPose,
                                     Human* human, Skeleton* rootMotionSkeleton, int32_t rootMotionBoneIndex,
                                     const xform& rootMotionBoneX, memory::Allocator& allocator)
{
    AvatarConstant* avatar = NewBlock<AvatarConstant>(allocator, 16);
    if (avatar == nullptr)
        return nullptr;
    avatar->m_AvatarSkeleton.Set(skeleton);
    avatar->m_AvatarSkeletonPose.Set(skeletonPose);
    avatar->m_DefaultPose.Set(defaultPose);
    avatar->m_Human.Set(human);
    avatar->m_RootMotionSkeleton.Set(rootMotionSkeleton);
    avatar->m_RootMotionBoneIndex = rootMotionBoneIndex;
    avatar->m_RootMotionBoneX = rootMotionBoneX;
    const Skeleton* humanSkeleton = human != nullptr ? human->m_Skeleton.Get() : nullptr;
    if (HasNodes(humanSkeleton))
    {
        int32_t* indices = NewMappedIndices(*humanSkeleton, skeleton, allocator);
        SetIndexArray(avatar->m_HumanSkeletonIndexArray, indices, humanSkeleton->m_Count);
        if (indices != nullptr && HasNodes(skeleton))
        {
            int32_t* reverse = NewElements<int32_t>(allocator, skeleton->m_Count, 4);
            if (reverse != nullptr)
                InvertIndexMap(reverse, indices, *humanSkeleton, *skeleton);
            SetIndexArray(avatar->m_HumanSkeletonReverseIndexArray, reverse, skeleton->m_Count);
        }
    }
    else if (rootMotionBoneIndex != -1 && HasNodes(rootMotionSkeleton))
    {
        SetIndexArray(avatar->m_RootMotionSkeletonIndexArray,
                      NewMappedIndices(*rootMotionSkeleton, skeleton, allocator), rootMotionSkeleton->m_Count);
    }
    return avatar;
}

void DestroyAvatarConstant(AvatarConstant* avatar, memory::Allocator& allocator)
{
    if (avatar == nullptr)
        return;
    FreeBlock(avatar->m_HumanSkeletonIndexArray.data.Get(), allocator);
    FreeBlock(avatar->m_HumanSkeletonReverseIndexArray.data.Get(), allocator);
    FreeBlock(avatar->m_RootMotionSkeletonIndexArray.data.Get(), allocator);
    FreeBlock(avatar, allocator);
}

AvatarEvalInput* CreateAvatarEvalInput(const AvatarConstant&, memory::Allocator& allocator)
{
    return NewBlock<AvatarEvalInput>(allocator, 8);
}

void DestroyAvatarEvalInput(AvatarEvalInput* input, memory::Allocator& allocator)
{
    if (input == nullptr)
        return;
    FreeBlock(input->gotoRequests, allocator);
    FreeBlock(input, allocator);
}

AvatarEvalMemory* CreateAvatarEvalMemory(const AvatarConstant&, memory::Allocator& allocator)
{
    return NewBlock<AvatarEvalMemory>(allocator, 16);
}

void DestroyAvatarEvalMemory(AvatarEvalMemory* memory, memory::Allocator& allocator)
{
    FreeBlock(memory, allocator);
}

AvatarEvalScratch* CreateAvatarEvalScratch(const AvatarConstant& avatar, memory::Allocator& allocator)
{
    AvatarEvalScratch* scratch = NewBlock<AvatarEvalScratch>(allocator, 16);
    if (scratch == nullptr)
        return nullptr;
    const Skeleton* avatarSkeleton = avatar.m_AvatarSkeleton.Get();
    if (IsHumanAvatar(avatar))
    {
        // A human without an avatar skeleton has nothing to pose.
        if (avatarSkeleton == nullptr)
            return scratch;
        const Skeleton& humanSkeleton = *avatar.m_Human->m_Skeleton;
        scratch->humanPoseA = NewSkeletonPose(humanSkeleton, allocator);
        scratch->humanPoseB = NewSkeletonPose(humanSkeleton, allocator);
        scratch->humanPoseC = NewSkeletonPose(humanSkeleton, allocator);
        scratch->humanPose = NewBlock<HumanPose>(allocator, 16);
    }
    else if (HasGenericRootMotion(avatar) && !avatar.m_RootMotionSkeleton.IsNull())
    {
        scratch->rootMotionLocalPose = NewSkeletonPose(*avatar.m_RootMotionSkeleton, allocator);
        scratch->rootMotionGlobalPose = NewSkeletonPose(*avatar.m_RootMotionSkeleton, allocator);
    }
    return scratch;
}

void DestroyAvatarEvalScratch(AvatarEvalScratch* scratch, memory::Allocator& allocator)
{
    if (scratch == nullptr)
        return;
    for (SkeletonPose* pose : {scratch->humanPoseA, scratch->humanPoseB, scratch->humanPoseC,
                               scratch->rootMotionLocalPose, scratch->rootMotionGlobalPose})
        FreeSkeletonPose(pose, allocator);
    FreeBlock(scratch->humanPose, allocator);
    FreeBlock(scratch, allocator);
}

AvatarEvalOutput* CreateAvatarEvalOutput(const AvatarConstant& avatar, bool hasTransformHierarchy,
                                         memory::Allocator& allocator)
{
    AvatarEvalOutput* output = NewBlock<AvatarEvalOutput>(allocator, 16);
    if (output == nullptr)
        return nullptr;
    const bool human = !avatar.m_Human.IsNull();
    if (HasNodes(avatar.m_AvatarSkeleton.Get()) && (!hasTransformHierarchy || human))
        output->skeletonPose = NewSkeletonPose(*avatar.m_AvatarSkeleton, allocator);
    if (HasGenericRootMotion(avatar) || human)
        output->motion = NewBlock<MotionTransforms>(allocator, 16);
    if (human)
    {
        output->bodyPose = NewBlock<HumanPose>(allocator, 16);
        output->finalPose = NewBlock<HumanPose>(allocator, 16);
    }
    return output;
}

void DestroyAvatarEvalOutput(AvatarEvalOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroyValueArray(output->values, allocator);
    FreeSkeletonPose(output->skeletonPose, allocator);
    FreeBlock(output->motion, allocator);
    FreeBlock(output->bodyPose, allocator);
    FreeBlock(output->finalPose, allocator);
    FreeBlock(output, allocator);
}
} // namespace Torsade
