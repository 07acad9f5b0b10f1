#include "Runtime/Animation/Animator/TorsadeAnimation.h"

#include <string>

#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Torsade/AvatarConstant.h"
#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/SkeletonPoseRecords.h"
#include "Runtime/Animation/Torsade/VectorMath.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/MatrixKernels.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"

using Torsade::AvatarConstant;
using Torsade::Skeleton;
using Torsade::SkeletonPose;
using Torsade::float4;
using Torsade::xform;

namespace
{
Animator* AsAnimator(Object& object)
{
    return object.IsDerivedFromClassID(Animator::kClassID) ? static_cast<Animator*>(&object) : nullptr;
}

void NodeMatrix(const xform& x, Matrix4x4f& out)
{
    const float4 q = normalize(x.q);
    out.SetTRS(Vector3f(x.t.x, x.t.y, x.t.z), Quaternionf(q.x, q.y, q.z, q.w), Vector3f(x.s.x, x.s.y, x.s.z));
}

// An index past the pose (0xFFFF included) would read beyond it: that bone takes the identity.
void PoseMatrices(const SkeletonPose& pose, const uint16_t* indices, size_t count, Matrix4x4f* out)
{
    for (size_t i = 0; i < count; ++i)
    {
        if (indices[i] < pose.m_X.size)
            NodeMatrix(pose.m_X[indices[i]], out[i]);
        else
            out[i].SetIdentity();
    }
}
} // namespace

const void* TorsadeAnimation::GetGlobalSpaceSkeletonPose(Object& object)
{
    Animator* animator = AsAnimator(object);
    return animator != nullptr ? animator->GetSkeletonPoseOutput() : nullptr;
}

bool TorsadeAnimation::GetSkeletonWorldMatrices(Object& object, const uint16_t* skeletonIndices, size_t count,
                                                float* outMatrices)
{
    Animator* animator = AsAnimator(object);
    if (animator == nullptr)
        return false;
    Matrix4x4f* out = reinterpret_cast<Matrix4x4f*>(outMatrices);
    if (const SkeletonPose* pose = animator->GetSkeletonPoseOutput())
    {
        PoseMatrices(*pose, skeletonIndices, count, out);
        return true;
    }
    const AvatarConstant* avatar = animator->GetAvatarConstant();
    if (avatar == nullptr && animator->GetAvatar() != nullptr)
        avatar = animator->GetAvatar()->GetAvatarConstant();
    const Skeleton* skeleton = avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
    if (skeleton == nullptr)
        return false;
    // The default pose placed at the game object: what the skin shows before the first evaluation.
    Torsade::memory::TorsadeAllocator allocator(kMemAnimation);
    SkeletonPose* local = NewSkeletonPose(*skeleton, allocator);
    SkeletonPose* global = NewSkeletonPose(*skeleton, allocator);
    if (local == nullptr || global == nullptr)
    {
        FreeSkeletonPose(local, allocator);
        FreeSkeletonPose(global, allocator);
        return false;
    }
    if (const SkeletonPose* defaults = avatar->m_DefaultPose.Get())
        CopyPose(*defaults, *local);
    if (local->m_X.size != 0)
    {
        Orvel::Transform& transform = *animator->GetGameObjectPtr()->GetTransform();
        const Vector3f p = transform.GetPosition(), s = transform.GetApproxWorldScale();
        const Quaternionf q = transform.GetRotation();
        local->m_X[0] = xform{float4(p.x, p.y, p.z, 0.0f), float4(q.x, q.y, q.z, q.w), float4(s.x, s.y, s.z, 1.0f)};
    }
    PoseToGlobal(*skeleton, *local, *global);
    PoseMatrices(*global, skeletonIndices, count, out);
    FreeSkeletonPose(local, allocator);
    FreeSkeletonPose(global, allocator);
    return true;
}

AnimatorSkinningJobFunction TorsadeAnimation::GetSkinningJobFunction() { return &ComputeSkinningMatricesJob; }

bool TorsadeAnimation::MapBonesToSkeleton(Object& object, const uint32_t* boneNameHashes, size_t count,
                                          uint16_t* outSkeletonIndices)
{
    Animator* animator = AsAnimator(object);
    if (animator == nullptr || animator->HasTransformHierarchy())
        return false;
    const AvatarConstant* avatar = animator->GetAvatarConstant();
    const Skeleton* skeleton = avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
    if (skeleton == nullptr)
        return false;
    if (count == 0)
        return true;
    const uint32_t* ids = skeleton->m_ID.Get();
    for (size_t i = 0; i < count; ++i)
    {
        uint32_t found = 0xFFFF;
        for (uint32_t n = 0; ids != nullptr && n < skeleton->m_Count; ++n)
            if (ids[n] == boneNameHashes[i])
            {
                found = n;
                break;
            }
        outSkeletonIndices[i] = uint16_t(found);
        if (found == 0xFFFF)
        {
            const Avatar* named = animator->GetAvatar();
            const std::string text = std::string("The input bones do not match the skeleton of the Avatar(") +
                                     (named != nullptr ? named->GetName() : "") +
                                     ").\nPlease check if the Avatar is generated in optimized mode, or if the Avatar "
                                     "is valid for the attached SkinnedMeshRenderer.";
            ErrorStringObject(text.c_str(), named != nullptr ? named->GetInstanceID() : 0);
            return false;
        }
    }
    return true;
}

void* ComputeSkinningMatricesJob(void* data)
{
    AnimatorSkinningJob& job = *static_cast<AnimatorSkinningJob*>(data);
    const SkeletonPose* pose = static_cast<const SkeletonPose*>(job.skeletonPose);
    if (pose == nullptr || job.bindPoseCount <= 0)
        return nullptr;
    PoseMatrices(*pose, job.boneIndexMap, size_t(job.bindPoseCount), job.output);
    MatrixMultiplyArrayWithBase4x4(job.rootMatrix.GetPtr(), job.output->GetPtr(), job.bindPoses->GetPtr(),
                                   job.output->GetPtr(), job.bindPoseCount);
    return nullptr;
}
