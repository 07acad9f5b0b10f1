// The skin in the forms skinning reads (four, two or one bone per vertex), its largest bone index and one
// bind-space box per bone, each derived on first request and kept until the mesh data changes.
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Meshes/Mesh.h"

void Mesh::ClearSkinCaches()
{
    std::vector<MinMaxBox>().swap(m_CachedBonesAABB);
    std::vector<TwoBoneInfluence>().swap(m_TwoBoneSkin);
    std::vector<int32_t>().swap(m_OneBoneSkin);
    m_MaxBoneIndex = -1;
}

void Mesh::SetBindPoses(const Matrix4x4f* poses, uint32_t count)
{
    m_BindPose.assign(poses, poses + count);
    m_CachedBonesAABB.clear();
}

int32_t Mesh::GetMaxBoneIndex()
{
    if (m_MaxBoneIndex != -1)
        return m_MaxBoneIndex;
    int32_t largest = 0;
    for (const BoneInfluence& influence : m_Skin)
        for (int32_t bone : influence.boneIndex)
        {
            // A negative index would read before the bone matrices: it passes no bind-pose count.
            if (bone < 0)
                return m_MaxBoneIndex = std::numeric_limits<int32_t>::max();
            largest = std::max(largest, bone);
        }
    return m_MaxBoneIndex = largest;
}

const void* Mesh::GetSkinInfluence(int bonesPerVertex)
{
    if (m_Skin.empty())
        return nullptr;
    if (bonesPerVertex == 4)
        return m_Skin.data();
    if (bonesPerVertex == 2)
    {
        if (m_TwoBoneSkin.empty())
        {
            m_TwoBoneSkin.resize(m_Skin.size());
            for (size_t v = 0; v < m_Skin.size(); ++v)
            {
                const BoneInfluence& influence = m_Skin[v];
                const float sum = influence.weight[0] + influence.weight[1];
                TwoBoneInfluence& out = m_TwoBoneSkin[v];
                // No weight on the first two bones: all of it goes to the first.
                out.weight0 = sum != 0.0f ? influence.weight[0] / sum : 1.0f;
                out.weight1 = sum != 0.0f ? influence.weight[1] / sum : 0.0f;
                out.boneIndex0 = influence.boneIndex[0];
                out.boneIndex1 = influence.boneIndex[1];
            }
        }
        return m_TwoBoneSkin.data();
    }
    if (bonesPerVertex == 1)
    {
        if (m_OneBoneSkin.empty())
        {
            m_OneBoneSkin.resize(m_Skin.size());
            for (size_t v = 0; v < m_Skin.size(); ++v)
                m_OneBoneSkin[v] = m_Skin[v].boneIndex[0];
        }
        return m_OneBoneSkin.data();
    }
    return nullptr;
}

const std::vector<MinMaxBox>& Mesh::GetCachedBoneBounds()
{
    if (m_CachedBonesAABB.size() == m_BindPose.size())
        return m_CachedBonesAABB;
    m_CachedBonesAABB.assign(m_BindPose.size(), MinMaxBox());
    const uint32_t vertexCount = std::min<uint32_t>(GetVertexCount(), uint32_t(m_Skin.size()));
    if (vertexCount == 0 || m_BindPose.empty() || uint64_t(GetMaxBoneIndex()) >= m_BindPose.size() ||
        !m_VertexData.HasChannel(kShaderChannelVertex))
        return m_CachedBonesAABB;
    // Positions held in a narrower format are widened first.
    VertexData widened;
    const VertexData* source = &m_VertexData;
    if (m_VertexData.GetChannel(kShaderChannelVertex).format != kChannelFormatFloat && m_VertexData.GetDataPtr() != nullptr)
    {
        const uint32_t positionBit = 1u << kShaderChannelVertex;
        widened.Resize(GetVertexCount(), positionBit, SingleStreamLayout, FullFloatFormats);
        ConvertChannels(GetVertexCount(), positionBit, m_VertexData.GetStreams(), m_VertexData.GetChannels(),
                        m_VertexData.GetDataPtr(), widened.GetStreams(), widened.GetChannels(), widened.GetDataPtr());
        source = &widened;
    }
    uint32_t stride = 0;
    const uint8_t* positions = source->GetChannelData(kShaderChannelVertex, stride);
    if (positions != nullptr)
        ComputeBoneBoxes(m_BindPose.data(), uint32_t(m_BindPose.size()), positions, stride, m_Skin.data(), vertexCount,
                         m_Shapes->tables, m_CachedBonesAABB.data());
    return m_CachedBonesAABB;
}

namespace
{
// Small meshes keep the widened positions on the stack.
const size_t kBoneBoxStackBytes = 1999;

Vector3f PositionAt(const uint8_t* positions, uint32_t stride, uint32_t v)
{
    Vector3f p;
    std::memcpy(&p, positions + size_t(v) * stride, sizeof(p));
    return p;
}

void GrowBoneBoxes(const Matrix4x4f* bindPoses, uint32_t bindPoseCount, const BoneInfluence& influence,
                   const Vector3f& lo, const Vector3f& hi, bool both, MinMaxBox* boxes)
{
    for (int j = 0; j < 4; ++j)
    {
        const int32_t bone = influence.boneIndex[j];
        if (!(influence.weight[j] > 0.0f) || bone < 0 || uint32_t(bone) >= bindPoseCount)
            continue;
        boxes[bone].Encapsulate(bindPoses[bone].MultiplyPoint3(lo));
        if (both)
            boxes[bone].Encapsulate(bindPoses[bone].MultiplyPoint3(hi));
    }
}
} // namespace

void ComputeBoneBoxes(const Matrix4x4f* bindPoses, uint32_t bindPoseCount, const uint8_t* positions, uint32_t stride,
                      const BoneInfluence* influences, uint32_t vertexCount, const BlendShapeData& shapes,
                      MinMaxBox* outBoxes)
{
    if (shapes.vertices.empty())
    {
        for (uint32_t v = 0; v < vertexCount; ++v)
        {
            const Vector3f p = PositionAt(positions, stride, v);
            GrowBoneBoxes(bindPoses, bindPoseCount, influences[v], p, p, false, outBoxes);
        }
        return;
    }
    const size_t bytes = size_t(vertexCount) * sizeof(Vector3f);
    alignas(16) uint8_t loStack[kBoneBoxStackBytes], hiStack[kBoneBoxStackBytes];
    std::vector<Vector3f> loHeap, hiHeap;
    Vector3f* lo = reinterpret_cast<Vector3f*>(loStack);
    Vector3f* hi = reinterpret_cast<Vector3f*>(hiStack);
    if (bytes + 15 > kBoneBoxStackBytes)
    {
        loHeap.resize(vertexCount);
        hiHeap.resize(vertexCount);
        lo = loHeap.data();
        hi = hiHeap.data();
    }
    for (uint32_t v = 0; v < vertexCount; ++v)
        lo[v] = hi[v] = PositionAt(positions, stride, v);
    for (const BlendShapeVertex& delta : shapes.vertices)
    {
        if (delta.index >= vertexCount)
            continue; // read meshes never hold one; a mesh edited since may
        const Vector3f p = PositionAt(positions, stride, delta.index) + delta.vertex;
        lo[delta.index] = Min(lo[delta.index], p);
        hi[delta.index] = Max(hi[delta.index], p);
    }
    for (uint32_t v = 0; v < vertexCount; ++v)
        GrowBoneBoxes(bindPoses, bindPoseCount, influences[v], lo[v], hi[v], true, outBoxes);
}
