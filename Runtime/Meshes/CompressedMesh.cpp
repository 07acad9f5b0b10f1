#include "Runtime/Meshes/CompressedMesh.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
struct CompressionBits
{
    int positions, uvs, normals;
};

CompressionBits BitsOfLevel(int level)
{
    switch (level)
    {
    case 1: return {20, 16, 8};
    case 2: return {16, 10, 8};
    case 3: return {10, 8, 6};
    default: return {0, 0, 0};
    }
}

const uint32_t kMaxCompressedVertices = 65535;
const uint32_t kMaxCompressedBones = 65535;

// The mesh's channels as full floats in one stream, whatever layout they are held in.
void CopyAsFullFloats(const VertexData& source, VertexData& floats)
{
    const uint32_t count = source.GetVertexCount(), mask = source.GetChannelMask();
    floats.Resize(count, mask, SingleStreamLayout, FullFloatFormats);
    if (source.GetDataPtr() != nullptr && floats.GetDataPtr() != nullptr)
        ConvertChannels(count, mask, source.GetStreams(), source.GetChannels(), source.GetDataPtr(), floats.GetStreams(),
                        floats.GetChannels(), floats.GetDataPtr());
}

// The (x, y) pairs of a channel and the signs of its components from z on.
void SplitDirections(const VertexData& floats, int channel, std::vector<float>& pairs, std::vector<uint32_t>& signs,
                     int signCount)
{
    uint32_t stride = 0;
    const uint8_t* data = floats.GetChannelData(channel, stride);
    const uint32_t n = floats.GetVertexCount();
    pairs.resize(size_t(n) * 2);
    signs.resize(size_t(n) * uint32_t(signCount));
    for (uint32_t v = 0; v < n; ++v)
    {
        float components[4] = {};
        std::memcpy(components, data + size_t(v) * stride, sizeof(float) * size_t(2 + signCount));
        pairs[size_t(v) * 2] = components[0];
        pairs[size_t(v) * 2 + 1] = components[1];
        for (int s = 0; s < signCount; ++s)
            signs[size_t(v) * uint32_t(signCount) + uint32_t(s)] = components[2 + s] > 0.0f ? 1u : 0u;
    }
}

uint32_t WeightIn31ths(float weight)
{
    const float scaled = weight * 31.0f;
    if (!(scaled > 0.0f))
        return 0;
    return scaled >= 31.0f ? 31u : uint32_t(scaled);
}

// (x, y) and the sign of z back to a unit direction; a pair outside the unit circle is normalised, z 0.
Vector3f RebuildDirection(float x, float y, bool positive)
{
    float z = 0.0f;
    const float z2 = 1.0f - x * x - y * y;
    if (z2 >= 0.0f)
        z = std::sqrt(z2);
    else
    {
        const float length = std::sqrt(x * x + y * y);
        x /= length;
        y /= length;
    }
    return Vector3f(x, y, positive ? z : -z);
}
} // namespace

void CompressedMesh::Clear()
{
    for (PackedBitVector* vector : {&m_Vertices, &m_UV, &m_BindPoses, &m_Normals, &m_Tangents, &m_Weights,
                                    &m_NormalSigns, &m_TangentSigns, &m_BoneIndices, &m_Triangles, &m_Colors})
        vector->Clear();
}

void CompressedMesh::Compress(Mesh& mesh, int level)
{
    Clear();
    const CompressionBits bits = BitsOfLevel(level);
    VertexData floats;
    CopyAsFullFloats(mesh.m_VertexData, floats);
    const uint32_t n = floats.GetVertexCount();
    uint32_t stride = 0;

    if (const uint8_t* positions = floats.GetChannelData(kShaderChannelVertex, stride))
        m_Vertices.PackFloats(reinterpret_cast<const float*>(positions), 3, stride, n, bits.positions, false);

    const Mesh::IndexBuffer& indexBuffer = mesh.m_IndexBuffer;
    std::vector<uint16_t> indices(indexBuffer.size() / 2);
    if (!indices.empty())
        std::memcpy(indices.data(), indexBuffer.data(), indices.size() * 2);
    m_Triangles.PackInts(indices.data(), uint32_t(indices.size()));

    const bool hasUV0 = floats.HasChannel(kShaderChannelTexCoord0), hasUV1 = floats.HasChannel(kShaderChannelTexCoord1);
    if (hasUV0 && hasUV1)
    {
        std::vector<float> pairs(size_t(n) * 4);
        std::vector<Vector2f> uv(n);
        for (int set = 0; set < 2; ++set)
        {
            const uint8_t* data = floats.GetChannelData(set == 0 ? kShaderChannelTexCoord0 : kShaderChannelTexCoord1, stride);
            for (uint32_t v = 0; v < n; ++v)
                std::memcpy(&pairs[(size_t(set) * n + v) * 2], data + size_t(v) * stride, sizeof(float) * 2);
        }
        m_UV.PackFloats(pairs.data(), 2, 8, 2 * n, bits.uvs, true);
    }
    else if (hasUV0)
    {
        const uint8_t* data = floats.GetChannelData(kShaderChannelTexCoord0, stride);
        m_UV.PackFloats(reinterpret_cast<const float*>(data), 2, stride, n, bits.uvs, true);
    }
    else if (hasUV1)
        ErrorStringObject("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. "
                          "UVs will be dropped.",
                          mesh.GetInstanceID());

    std::vector<float> pairs;
    std::vector<uint32_t> signs;
    if (floats.HasChannel(kShaderChannelNormal))
    {
        SplitDirections(floats, kShaderChannelNormal, pairs, signs, 1);
        m_Normals.PackFloats(pairs.data(), 2, 8, n, bits.normals, false);
        m_NormalSigns.PackInts(signs.data(), uint32_t(signs.size()));
    }
    if (floats.HasChannel(kShaderChannelTangent))
    {
        SplitDirections(floats, kShaderChannelTangent, pairs, signs, 2);
        m_Tangents.PackFloats(pairs.data(), 2, 8, n, bits.normals, false);
        m_TangentSigns.PackInts(signs.data(), uint32_t(signs.size()));
    }
    if (const uint8_t* colors = floats.GetChannelData(kShaderChannelColor, stride))
    {
        std::vector<uint32_t> words(n);
        for (uint32_t v = 0; v < n; ++v)
            std::memcpy(&words[v], colors + size_t(v) * stride, 4);
        m_Colors.PackInts(words.data(), n);
    }

    const std::vector<BoneInfluence>& skin = mesh.m_Skin;
    if (!skin.empty())
    {
        std::vector<uint32_t> weights, bones;
        weights.reserve(skin.size() * 3);
        bones.reserve(skin.size() * 4);
        for (const BoneInfluence& influence : skin)
        {
            int last = 0;
            for (int j = 1; j < 4; ++j)
                if (influence.weight[j] != 0.0f)
                    last = j;
            uint32_t sum = 0;
            for (int j = 0; j < 3 && j <= last && sum <= 30; ++j)
            {
                const uint32_t w = WeightIn31ths(influence.weight[j]);
                weights.push_back(w);
                bones.push_back(uint32_t(influence.boneIndex[j]));
                sum += w;
            }
            if (last == 3 && sum <= 30)
                bones.push_back(uint32_t(influence.boneIndex[3]));
            else if (sum <= 30)
                weights.back() += 31 - sum; // the stored weights then sum to 31
        }
        m_Weights.PackInts(weights.data(), uint32_t(weights.size()));
        m_BoneIndices.PackInts(bones.data(), uint32_t(bones.size()));
    }
}

bool CompressedMesh::Fits(std::string& problem) const
{
    typedef PackedBitVector V;
    const struct
    {
        const PackedBitVector& vector;
        V::Form form;
        const char* name;
    } vectors[] = {{m_Vertices, V::kFloatForm, "m_Vertices"},       {m_UV, V::kFloatForm, "m_UV"},
                   {m_BindPoses, V::kFloatForm, "m_BindPoses"},     {m_Normals, V::kFloatForm, "m_Normals"},
                   {m_Tangents, V::kFloatForm, "m_Tangents"},       {m_Weights, V::kIntForm, "m_Weights"},
                   {m_NormalSigns, V::kIntForm, "m_NormalSigns"},   {m_TangentSigns, V::kIntForm, "m_TangentSigns"},
                   {m_BoneIndices, V::kIntForm, "m_BoneIndices"},   {m_Triangles, V::kIntForm, "m_Triangles"},
                   {m_Colors, V::kIntForm, "m_Colors"}};
    for (const auto& entry : vectors)
        if (!entry.vector.IsConsistent(entry.form))
        {
            problem = Format("%s holds %u items of %u bits in %zu bytes", entry.name, entry.vector.m_NumItems,
                             uint32_t(entry.vector.m_BitSize), entry.vector.m_Data.size());
            return false;
        }
    const uint64_t n = m_Vertices.m_NumItems / 3;
    if (m_Vertices.m_NumItems % 3 != 0 || n > kMaxCompressedVertices)
        problem = Format("%u position values are not three per vertex for at most %u vertices",
                         m_Vertices.m_NumItems, kMaxCompressedVertices);
    else if (m_UV.m_NumItems != 0 && m_UV.m_NumItems != 2 * n && m_UV.m_NumItems != 4 * n)
        problem = Format("%u UV values for %llu vertices", m_UV.m_NumItems, static_cast<unsigned long long>(n));
    else if (!m_Normals.IsEmpty() && (m_Normals.m_NumItems != 2 * n || m_NormalSigns.m_NumItems != n))
        problem = Format("%u normal values and %u signs for %llu vertices", m_Normals.m_NumItems,
                         m_NormalSigns.m_NumItems, static_cast<unsigned long long>(n));
    else if (!m_Tangents.IsEmpty() && (m_Tangents.m_NumItems != 2 * n || m_TangentSigns.m_NumItems != 2 * n))
        problem = Format("%u tangent values and %u signs for %llu vertices", m_Tangents.m_NumItems,
                         m_TangentSigns.m_NumItems, static_cast<unsigned long long>(n));
    else if (m_Colors.m_NumItems > n)
        problem = Format("%u colours for %llu vertices", m_Colors.m_NumItems, static_cast<unsigned long long>(n));
    else if (m_Weights.m_NumItems > 3 * n || m_BoneIndices.m_NumItems > 4 * n)
        problem = Format("%u weights and %u bone indices for %llu vertices", m_Weights.m_NumItems,
                         m_BoneIndices.m_NumItems, static_cast<unsigned long long>(n));
    else if (m_BindPoses.m_NumItems / 16 > kMaxCompressedBones)
        problem = Format("%u bind-pose values", m_BindPoses.m_NumItems);
    // Indices of no bits are all 0: beyond a triangle per vertex they carry nothing and cost only memory.
    else if (m_Triangles.m_BitSize == 0 && m_Triangles.m_NumItems > 3 * n)
        problem = Format("%u indices of no bits for %llu vertices", m_Triangles.m_NumItems,
                         static_cast<unsigned long long>(n));
    else
        return true;
    return false;
}

bool CompressedMesh::Decompress(Mesh& mesh, std::string& problem) const
{
    if (!Fits(problem))
        return false;
    const uint32_t n = m_Vertices.m_NumItems / 3;

    // The skin first, into a list of its own: a weight walk that leaves the vertices refuses the record.
    std::vector<BoneInfluence> skin;
    if (!m_Weights.IsEmpty())
    {
        std::vector<uint32_t> weights(m_Weights.m_NumItems), bones(m_BoneIndices.m_NumItems);
        m_Weights.UnpackInts(weights.data());
        m_BoneIndices.UnpackInts(bones.data());
        skin.resize(n);
        uint32_t v = 0, k = 0;
        size_t bone = 0;
        uint64_t sum = 0;
        for (uint32_t w : weights)
        {
            if (v >= n || bone >= bones.size())
            {
                problem = Format("the skin weights run past %u vertices or their %zu bone indices", n, bones.size());
                return false;
            }
            BoneInfluence& influence = skin[v];
            influence.weight[k] = float(w) / 31.0f;
            influence.boneIndex[k] = int32_t(bones[bone++]);
            sum += w;
            if (sum < 31 && k == 2)
            {
                if (bone >= bones.size())
                {
                    problem = Format("the skin needs more than its %zu bone indices", bones.size());
                    return false;
                }
                influence.weight[3] = float(31 - sum) / 31.0f;
                influence.boneIndex[3] = int32_t(bones[bone++]);
                ++v, k = 0, sum = 0;
            }
            else if (sum < 31)
                ++k;
            else
            {
                for (uint32_t rest = k + 1; rest < 4; ++rest)
                    influence.weight[rest] = 0.0f, influence.boneIndex[rest] = 0;
                ++v, k = 0, sum = 0;
            }
        }
    }

    mesh.WaitForGPU();
    Mesh::IndexBuffer& indexBuffer = mesh.m_IndexBuffer;
    indexBuffer.assign(size_t(m_Triangles.m_NumItems) * 2, 0);
    std::vector<uint16_t> indices(m_Triangles.m_NumItems);
    m_Triangles.UnpackInts(indices.data());
    if (!indices.empty())
        std::memcpy(indexBuffer.data(), indices.data(), indices.size() * 2);

    uint32_t mask = 0;
    if (!m_Vertices.IsEmpty())
        mask |= 1u << kShaderChannelVertex;
    if (!m_Normals.IsEmpty())
        mask |= 1u << kShaderChannelNormal;
    if (!m_UV.IsEmpty())
        mask |= 1u << kShaderChannelTexCoord0;
    if (m_UV.m_NumItems == 4 * n && n != 0)
        mask |= 1u << kShaderChannelTexCoord1;
    if (!m_Tangents.IsEmpty())
        mask |= 1u << kShaderChannelTangent;
    if (!m_Colors.IsEmpty())
        mask |= 1u << kShaderChannelColor;
    // Unpacked as floats; the load step then lays the data out for the device.
    std::vector<BoneInfluence>().swap(mesh.m_Skin);
    mesh.ResizeVertices(n, mask, mesh.GetStreamsLayout(), FullFloatFormats);
    VertexData& vertexData = mesh.m_VertexData;

    uint32_t stride = 0;
    if (uint8_t* positions = vertexData.GetChannelData(kShaderChannelVertex, stride))
        m_Vertices.UnpackFloats(reinterpret_cast<float*>(positions), 3, stride, 0, -1);
    if (uint8_t* uv0 = vertexData.GetChannelData(kShaderChannelTexCoord0, stride))
        m_UV.UnpackFloats(reinterpret_cast<float*>(uv0), 2, stride, 0, int(n));
    if (uint8_t* uv1 = vertexData.GetChannelData(kShaderChannelTexCoord1, stride))
        m_UV.UnpackFloats(reinterpret_cast<float*>(uv1), 2, stride, 2 * n, int(n));

    if (!m_BindPoses.IsEmpty())
    {
        mesh.m_BindPose.resize(m_BindPoses.m_NumItems / 16);
        m_BindPoses.UnpackFloats(mesh.m_BindPose.empty() ? nullptr : mesh.m_BindPose[0].GetPtr(), 16, 64, 0,
                                 int(mesh.m_BindPose.size()));
    }

    std::vector<float> pairs(size_t(n) * 2);
    std::vector<uint32_t> signs;
    if (uint8_t* normals = vertexData.GetChannelData(kShaderChannelNormal, stride))
    {
        m_Normals.UnpackFloats(pairs.data(), 2, 8, 0, int(n));
        signs.resize(n);
        m_NormalSigns.UnpackInts(signs.data());
        for (uint32_t v = 0; v < n; ++v)
        {
            const Vector3f normal = RebuildDirection(pairs[size_t(v) * 2], pairs[size_t(v) * 2 + 1], signs[v] != 0);
            std::memcpy(normals + size_t(v) * stride, &normal, sizeof(normal));
        }
    }
    if (uint8_t* tangents = vertexData.GetChannelData(kShaderChannelTangent, stride))
    {
        m_Tangents.UnpackFloats(pairs.data(), 2, 8, 0, int(n));
        signs.resize(size_t(n) * 2);
        m_TangentSigns.UnpackInts(signs.data());
        for (uint32_t v = 0; v < n; ++v)
        {
            const Vector3f direction =
                RebuildDirection(pairs[size_t(v) * 2], pairs[size_t(v) * 2 + 1], signs[size_t(v) * 2] != 0);
            const Vector4f tangent(direction.x, direction.y, direction.z, signs[size_t(v) * 2 + 1] != 0 ? 1.0f : -1.0f);
            std::memcpy(tangents + size_t(v) * stride, &tangent, sizeof(tangent));
        }
    }
    if (uint8_t* colors = vertexData.GetChannelData(kShaderChannelColor, stride))
    {
        std::vector<uint32_t> words(m_Colors.m_NumItems);
        m_Colors.UnpackInts(words.data());
        for (uint32_t v = 0; v < words.size(); ++v)
            std::memcpy(colors + size_t(v) * stride, &words[v], 4);
    }
    mesh.m_Skin.swap(skin);
    return true;
}
