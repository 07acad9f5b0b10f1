#include "Runtime/Animation/Torsade/PoseChains.h"

#include <algorithm>
#include <vector>

#include "Runtime/Animation/Torsade/VectorMath.h"

namespace Torsade
{
namespace
{
constexpr float kLargestFloat = 3.4028235e38f;

float ClampToFinite(float x) { return std::clamp(x, -kLargestFloat, kLargestFloat); }

int32_t ParentOf(const Skeleton& skeleton, int32_t node) { return skeleton.m_Node.Get()[node].m_ParentId; }

// The nodes of a chain from its top down to the node asked for, without recursion: a chain can be as deep
// as the skeleton. Humanoid chains fit the inline buffer; deeper ones take the heap once per call.
class ChainPath
{
public:
    ChainPath(const Skeleton& skeleton, int32_t node, int32_t stop)
    {
        for (int32_t current = node;;)
        {
            Push(current);
            if (current == stop)
                break;
            const int32_t parent = ParentOf(skeleton, current);
            if (parent < 0)
                break;
            current = parent;
        }
    }
    // Top first.
    int32_t operator[](size_t fromTop) const
    {
        const size_t index = m_Count - 1 - fromTop;
        return index < kInline ? m_Inline[index] : m_Deep[index - kInline];
    }
    size_t size() const { return m_Count; }

private:
    static constexpr size_t kInline = 64;
    void Push(int32_t node)
    {
        if (m_Count < kInline)
            m_Inline[m_Count] = node;
        else
            m_Deep.push_back(node);
        ++m_Count;
    }
    int32_t m_Inline[kInline];
    std::vector<int32_t> m_Deep;
    size_t m_Count = 0;
};
} // namespace

float rcpClamped(float x)
{
    const __m128 v = _mm_set_ss(x);
    const __m128 two = _mm_set_ss(2.0f);
    float y = ClampToFinite(_mm_cvtss_f32(_mm_rcp_ss(v)));
    for (int step = 0; step < 2; ++step)
    {
        const __m128 current = _mm_set_ss(y);
        y = ClampToFinite(_mm_cvtss_f32(_mm_mul_ss(current, _mm_sub_ss(two, _mm_mul_ss(v, current)))));
    }
    return y;
}

float4 rcpClamped(const float4& v) { return {rcpClamped(v.x), rcpClamped(v.y), rcpClamped(v.z), rcpClamped(v.w)}; }

namespace
{
// q v conj(q) written as v + 2w (u × v) + 2 u × (u × v) (u the vector part): the same rotation in about half
// the products of two quaternion multiplications, for the pass that composes every node.
float4 RotateByUnit(const float4& q, const float4& v)
{
    const float cx = q.y * v.z - q.z * v.y, cy = q.z * v.x - q.x * v.z, cz = q.x * v.y - q.y * v.x;
    const float dx = q.y * cz - q.z * cy, dy = q.z * cx - q.x * cz, dz = q.x * cy - q.y * cx;
    return {v.x + 2.0f * (q.w * cx + dx), v.y + 2.0f * (q.w * cy + dy), v.z + 2.0f * (q.w * cz + dz), v.w};
}
} // namespace

xform xformMul(const xform& parent, const xform& child)
{
    xform result;
    result.t = parent.t + RotateByUnit(parent.q, parent.s * child.t);
    result.q = normalize(quatMul(parent.q, child.q));
    result.s = parent.s * child.s;
    return result;
}

xform xformLocalFrom(const xform& parentGlobal, const xform& global)
{
    const float4 inverseScale = rcpClamped(parentGlobal.s);
    const float4 parentConj = conj(parentGlobal.q);
    xform result;
    result.t = inverseScale * quatRotate(parentConj, global.t - parentGlobal.t);
    result.q = normalize(quatMul(parentConj, global.q));
    result.s = inverseScale * global.s;
    return result;
}

void CopyPose(const SkeletonPose& source, SkeletonPose& destination)
{
    const uint32_t count = std::min(source.m_X.size, destination.m_X.size);
    std::copy(source.m_X.begin(), source.m_X.begin() + count, destination.m_X.begin());
}

void CopyPoseToIndices(const SkeletonPose& source, SkeletonPose& destination, int32_t count, const int32_t* indices)
{
    for (int32_t k = 0; k < count; ++k)
        destination.m_X[size_t(indices[k])] = source.m_X[size_t(k)];
}

void PoseToGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global)
{
    const uint32_t count = skeleton.m_Count;
    if (count == 0)
        return;
    const Node* nodes = skeleton.m_Node.Get();
    xform* out = global.m_X.begin();
    const xform* in = local.m_X.begin();
    out[0] = in[0];
    for (uint32_t i = 1; i < count; ++i)
        out[i] = xformMul(out[nodes[i].m_ParentId], in[i]);
}

void ChainToGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node,
                   int32_t stop)
{
    const ChainPath path(skeleton, node, stop);
    for (size_t k = 0; k < path.size(); ++k)
    {
        const int32_t current = path[k];
        const int32_t parent = ParentOf(skeleton, current);
        global.m_X[size_t(current)] =
            parent < 0 ? local.m_X[size_t(current)] : xformMul(global.m_X[size_t(parent)], local.m_X[size_t(current)]);
    }
}

void ChainToGlobalRotation(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                           int32_t node, int32_t stop)
{
    const ChainPath path(skeleton, node, stop);
    for (size_t k = 0; k < path.size(); ++k)
    {
        const int32_t current = path[k];
        const int32_t parent = ParentOf(skeleton, current);
        const float4& q = local.m_X[size_t(current)].q;
        global.m_X[size_t(current)].q = parent < 0 ? q : normalize(quatMul(global.m_X[size_t(parent)].q, q));
    }
}

void ChainToLocal(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t node,
                  int32_t stop)
{
    for (int32_t current = node;;)
    {
        const int32_t parent = ParentOf(skeleton, current);
        if (parent < 0)
        {
            local.m_X[size_t(current)] = global.m_X[size_t(current)];
            return;
        }
        local.m_X[size_t(current)] = xformLocalFrom(global.m_X[size_t(parent)], global.m_X[size_t(current)]);
        if (current == stop)
            return;
        current = parent;
    }
}

void ChainToLocalRotation(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                          int32_t node, int32_t stop)
{
    for (int32_t current = node;;)
    {
        const int32_t parent = ParentOf(skeleton, current);
        if (parent < 0)
        {
            local.m_X[size_t(current)].q = global.m_X[size_t(current)].q;
            return;
        }
        local.m_X[size_t(current)].q =
            normalize(quatMul(conj(global.m_X[size_t(parent)].q), global.m_X[size_t(current)].q));
        if (current == stop)
            return;
        current = parent;
    }
}
} // namespace Torsade
