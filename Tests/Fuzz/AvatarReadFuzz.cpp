// libFuzzer target over the avatar reader: the first byte picks a file read or an in-memory copy, the rest
// is the avatar's body as stored. What the load check passed is used as the evaluation would use it: every
// node's ancestors walked to the root, axes, poses, names, human bones, hands, colliders and the index
// arrays followed; then it is written back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Torsade/AvatarConstant.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

namespace
{
using namespace Torsade;

float WalkSkeleton(const Skeleton* skeleton, const SkeletonPose* pose)
{
    if (skeleton == nullptr)
        return 0.0f;
    float sum = 0.0f;
    for (uint32_t i = 0; i < skeleton->m_Count; ++i)
    {
        const Node& node = skeleton->m_Node.Get()[i];
        sum += float(skeleton->m_ID.Get()[i] & 1u) + pose->m_X[i].s.x;
        if (node.m_AxesId != -1)
            sum += skeleton->m_AxesArray[size_t(node.m_AxesId)].m_Length;
        for (int32_t at = int32_t(i); at != -1; at = skeleton->m_Node.Get()[at].m_ParentId)
            sum += 1.0f;
    }
    return sum;
}

float Follow(const BlobArray<int32_t>& indices, const SkeletonPose* pose)
{
    float sum = 0.0f;
    for (int32_t index : indices)
        if (index != -1)
            sum += pose->m_X[size_t(index)].t.x;
    return sum;
}

float TouchAvatar(const AvatarConstant& avatar)
{
    float sum = WalkSkeleton(avatar.m_AvatarSkeleton.Get(), avatar.m_AvatarSkeletonPose.Get());
    sum += WalkSkeleton(avatar.m_AvatarSkeleton.Get(), avatar.m_DefaultPose.Get());
    for (uint32_t name : avatar.m_SkeletonNameIDArray)
        sum += float(name & 1u);
    sum += Follow(avatar.m_HumanSkeletonIndexArray, avatar.m_AvatarSkeletonPose.Get());
    if (avatar.m_RootMotionBoneIndex != -1)
        sum += avatar.m_AvatarSkeletonPose->m_X[size_t(avatar.m_RootMotionBoneIndex)].t.y;
    sum += Follow(avatar.m_RootMotionSkeletonIndexArray, avatar.m_AvatarSkeletonPose.Get());
    sum += WalkSkeleton(avatar.m_RootMotionSkeleton.Get(), avatar.m_RootMotionSkeletonPose.Get());
    if (const Human* human = avatar.m_Human.Get())
    {
        const SkeletonPose* pose = human->m_SkeletonPose.Get();
        sum += WalkSkeleton(human->m_Skeleton.Get(), pose);
        sum += Follow(avatar.m_HumanSkeletonReverseIndexArray, pose);
        for (size_t b = 0; b < Human::kBoneCount; ++b)
        {
            if (human->m_HumanBoneIndex[b] != -1)
                sum += pose->m_X[size_t(human->m_HumanBoneIndex[b])].t.z;
            if (human->m_ColliderIndex[b] != -1)
                sum += human->m_ColliderArray[size_t(human->m_ColliderIndex[b])].m_MaxLimitX;
        }
        for (const Hand* hand : {human->m_LeftHand.Get(), human->m_RightHand.Get()})
            for (size_t f = 0; hand != nullptr && f < Hand::kBoneCount; ++f)
                if (const int32_t bone = hand->m_HandBoneIndex[f]; bone != -1)
                    sum += pose->m_X[size_t(bone)].q.w;
        for (const Handle& handle : human->m_Handles)
            if (handle.m_ParentHumanIndex != UINT32_MAX)
                sum += pose->m_X[handle.m_ParentHumanIndex].s.z;
    }
    return sum;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const UInt32 flags = (data[0] & 1) != 0 ? UInt32(kSerializeForCopy) : UInt32(kReadWriteFromSerializedFile);
    const std::vector<UInt8> body(data + 1, data + size);
    Avatar* avatar =
        static_cast<Avatar*>(Object::CreateObjectByClassID(Avatar::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    ReadObjectFromMemory(*avatar, body, flags);
    avatar->FinishLoad(0);
    volatile float sum = avatar->IsHuman() ? 1.0f : 0.0f;
    if (const AvatarConstant* constant = avatar->GetAvatarConstant())
        sum = sum + TouchAvatar(*constant);
    std::vector<UInt8> written;
    WriteObjectToMemory(*avatar, written, kReadWriteFromSerializedFile);
    DeleteObjectImmediately(avatar);
    return 0;
}
