// The skinned renderer's bone and skinning matrices, its bounds from the bones' boxes, and its transform info.
#include <cmath>
#include <limits>

#include "Runtime/Math/MatrixKernels.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Scene/Transform.h"

namespace
{
// Bone matrices on the stack up to this many bytes (31 bones), from the heap beyond.
constexpr size_t kSkinnedStackMatrixBytes = 2000;
constexpr float kSkinnedScaleTolerance = 0.00001f;

class BoneMatrixScratch
{
public:
    explicit BoneMatrixScratch(uint32_t count)
    {
        const size_t bytes = size_t(count) * sizeof(Matrix4x4f) + 16;
        if (count == 0)
            m_Matrices = nullptr;
        else if (bytes <= kSkinnedStackMatrixBytes)
            m_Matrices = m_Stack;
        else
        {
            m_Heap = static_cast<Matrix4x4f*>(ORVEL_MALLOC_ALIGNED(kMemTempAlloc, size_t(count) * sizeof(Matrix4x4f), 16));
            m_Matrices = m_Heap;
        }
    }
    ~BoneMatrixScratch()
    {
        if (m_Heap != nullptr)
            ORVEL_FREE(kMemTempAlloc, m_Heap);
    }
    BoneMatrixScratch(const BoneMatrixScratch&) = delete;
    BoneMatrixScratch& operator=(const BoneMatrixScratch&) = delete;
    Matrix4x4f* Get() const { return m_Matrices; }

private:
    alignas(16) Matrix4x4f m_Stack[(kSkinnedStackMatrixBytes - 16) / sizeof(Matrix4x4f)];
    Matrix4x4f* m_Heap = nullptr;
    Matrix4x4f* m_Matrices = nullptr;
};

bool EmptyBoneBox(const MinMaxBox& box)
{
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3f& min = box.GetMin();
    const Vector3f& max = box.GetMax();
    return (min.x == inf && min.y == inf && min.z == inf) || (max.x == -inf && max.y == -inf && max.z == -inf);
}

float ColumnLength(const Matrix4x4f& m, int column)
{
    const float x = m[column * 4], y = m[column * 4 + 1], z = m[column * 4 + 2];
    return std::sqrt(x * x + y * y + z * z);
}

// 0 unscaled, 1 uniform (scale = the smallest column length), 2 non-uniform.
int MatrixScaleKind(const Matrix4x4f& m, float& uniformScale)
{
    const float l0 = ColumnLength(m, 0), l1 = ColumnLength(m, 1), l2 = ColumnLength(m, 2);
    uniformScale = 1.0f;
    const auto unit = [](float l) {
        return l >= 1.0f - kSkinnedScaleTolerance && l <= 1.0f + kSkinnedScaleTolerance;
    };
    if (unit(l0) && unit(l1) && unit(l2))
        return 0;
    const float smallest = std::fmin(l0, std::fmin(l1, l2)), largest = std::fmax(l0, std::fmax(l1, l2));
    if (smallest > 0.0f && largest / smallest < 1.0f + kSkinnedScaleTolerance)
    {
        uniformScale = smallest;
        return 1;
    }
    return 2;
}
} // namespace

bool SkinnedMeshRenderer::GetBoneWorldMatrices(Matrix4x4f* out, uint32_t count)
{
    if (m_Bones.Empty() && m_CachedMesh != nullptr && !m_CachedMesh->GetBindPoses().empty())
    {
        if (m_BoneIndexMap.Empty())
        {
            BindToAnimator();
            if (m_BoneIndexMap.Empty())
                return false;
        }
        if (m_Animator == nullptr)
            BindToAnimator();
        IAnimation* animation = GetIAnimation();
        if (animation == nullptr || m_Animator == nullptr || count > m_BoneIndexMap.Size())
            return false;
        return animation->GetSkeletonWorldMatrices(*m_Animator, m_BoneIndexMap.Data(), count, out->GetPtr());
    }
    if (count == 0 || count > m_Bones.Size())
        return false;
    bool any = false;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (Orvel::Transform* bone = m_Bones[i].Get())
        {
            out[i] = bone->GetLocalToWorldMatrix();
            any = true;
        }
        else
            out[i].SetIdentity();
    }
    return any;
}

bool SkinnedMeshRenderer::CalculateSkinningMatrices(const Matrix4x4f& root, Matrix4x4f* out, uint32_t count)
{
    if (m_CachedMesh == nullptr || m_CachedMesh->GetBindPoses().size() < count || !GetBoneWorldMatrices(out, count))
        return false;
    MatrixMultiplyArrayWithBase4x4(root.GetPtr(), out->GetPtr(), m_CachedMesh->GetBindPoses().data()->GetPtr(),
                                   out->GetPtr(), int(count));
    return true;
}

bool SkinnedMeshRenderer::CalculateBoneBounds(const Matrix4x4f* matrices, uint32_t count, MinMaxBox& out)
{
    // Every bone index the skin names (negative ones count as too large) must have a matrix.
    if (m_CachedMesh == nullptr || m_CachedMesh->GetMaxBoneIndex() >= int64_t(count))
        return false;
    const std::vector<MinMaxBox>& boxes = m_CachedMesh->GetCachedBoneBounds();
    if (boxes.size() < count)
        return false;
    MinMaxBox result;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (EmptyBoneBox(boxes[i]))
            continue;
        const AABB moved = TransformAABB(boxes[i].ToAABB(), matrices[i]);
        result.Encapsulate(moved.GetMin());
        result.Encapsulate(moved.GetMax());
    }
    out = result;
    return true;
}

bool SkinnedMeshRenderer::CalculateRootLocalBounds(MinMaxBox& out)
{
    const uint32_t count = m_CachedMesh != nullptr ? uint32_t(m_CachedMesh->GetBindPoses().size()) : 0;
    BoneMatrixScratch scratch(count);
    Orvel::Transform* root = GetEffectiveRootBone();
    Matrix4x4f worldToRoot;
    if (root != nullptr)
        worldToRoot = root->GetWorldToLocalMatrix();
    else
        worldToRoot.SetIdentity();
    Matrix4x4f* matrices = scratch.Get();
    if (!GetBoneWorldMatrices(matrices, count))
        return false;
    for (uint32_t i = 0; i < count; ++i)
        MatrixMultiply4x4(worldToRoot.GetPtr(), matrices[i].GetPtr(), matrices[i].GetPtr());
    return CalculateBoneBounds(matrices, count, out);
}

void SkinnedMeshRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    Orvel::Transform* root = GetEffectiveRootBone();
    Vector3f position(0, 0, 0);
    Quaternionf rotation;
    const uint8_t kind = root != nullptr ? root->GetPositionRotationAndKind(position, rotation) : 0;
    const bool skinned = m_CachedMesh == nullptr || !m_CachedMesh->GetSkin().empty();
    Matrix4x4f rootToWorld;
    if (root != nullptr && kind != 0)
        root->CalculateLocalToWorld(rootToWorld);
    if (skinned || kind == 0)
    {
        info.worldMatrix.SetTR(position, rotation);
        info.transformType = kind & 4;
        info.invScale = 1.0f;
    }
    else
    {
        // Blend shapes without skin under a scaled root draw with the root's full matrix.
        info.worldMatrix = rootToWorld;
        float scale = 1.0f;
        info.transformType = MatrixScaleKind(rootToWorld, scale);
        info.invScale = info.transformType == 1 ? 1.0f / scale : 1.0f;
    }
    if (GetBonesPerVertex() != 1)
        info.transformType |= 2; // the device renormalises blended normals

    if (m_UpdateWhenOffscreen && skinned)
    {
        const uint32_t count = m_CachedMesh != nullptr ? uint32_t(m_CachedMesh->GetBindPoses().size()) : 0;
        BoneMatrixScratch scratch(count);
        MinMaxBox box;
        // A box no bone grew stays inverted and gives no bounds.
        if (GetBoneWorldMatrices(scratch.Get(), count) && CalculateBoneBounds(scratch.Get(), count, box) &&
            box.IsValid())
        {
            info.worldAABB = box.ToAABB();
            Matrix4x4f worldToFrame;
            worldToFrame.SetTRInverse(position, rotation);
            info.localAABB = TransformAABB(info.worldAABB, worldToFrame);
            return;
        }
    }
    if (m_DirtyAABB)
    {
        if (skinned)
        {
            MinMaxBox box;
            if (CalculateRootLocalBounds(box) && box.IsValid())
            {
                m_AABB = box.ToAABB();
                m_DirtyAABB = false;
            }
            else
                m_AABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
        }
        else
        {
            m_AABB = m_CachedMesh->GetBounds();
            m_DirtyAABB = false;
        }
    }
    if (kind != 0)
    {
        info.worldAABB = TransformAABB(m_AABB, rootToWorld);
        Matrix4x4f frameInverse;
        frameInverse.SetTRInverse(position, rotation);
        info.localAABB = TransformAABB(m_AABB, frameInverse * rootToWorld);
    }
    else
    {
        info.localAABB = m_AABB;
        Matrix4x4f frame;
        frame.SetTR(position, rotation);
        info.worldAABB = TransformAABB(m_AABB, frame);
    }
}
