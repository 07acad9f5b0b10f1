#include "Runtime/Meshes/VertexTransforms.h"

#include <cmath>
#include <cstring>

#include "Runtime/Meshes/VertexStreamKernels.h"

namespace
{
struct Float3
{
    float x, y, z;
};

Float3 ReadFloat3(const uint8_t* p)
{
    Float3 v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

// The upper 3x3 of a column-major matrix times v, scaled.
Float3 Rotate(const float m[16], float scale, const Float3& v)
{
    return {(m[0] * v.x + m[4] * v.y + m[8] * v.z) * scale, (m[1] * v.x + m[5] * v.y + m[9] * v.z) * scale,
            (m[2] * v.x + m[6] * v.y + m[10] * v.z) * scale};
}

Float3 TransformPoint(const float m[16], const Float3& p)
{
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

uint8_t* Write(uint8_t* out, const void* data, size_t bytes)
{
    std::memcpy(out, data, bytes);
    return out + bytes;
}
// Interleaved vertices whose normal follows the position and whose colour and uvs lie together go through the
// kernel table; false leaves other layouts to the plain loop.
bool TransformInterleaved(const StridedVertexSource sources[kShaderChannelCount], uint8_t* output,
                          const float matrix[16], uint32_t vertexCount)
{
    const StridedVertexSource& position = sources[kShaderChannelVertex];
    const StridedVertexSource& normal = sources[kShaderChannelNormal];
    const StridedVertexSource& tangent = sources[kShaderChannelTangent];
    const uint32_t stride = position.stride;
    if (position.data == nullptr)
        return false;
    if (normal.data != nullptr && (normal.data != position.data + 12 || normal.stride != stride))
        return false;
    if (tangent.data != nullptr && tangent.stride != stride)
        return false;
    // The copied channels, in channel order, must follow one another in the source vertex.
    const uint8_t* copied = nullptr;
    uint32_t copiedBytes = 0;
    const int copiedChannels[3] = {kShaderChannelColor, kShaderChannelTexCoord0, kShaderChannelTexCoord1};
    const uint32_t copiedSizes[3] = {4, 8, 8};
    for (int i = 0; i < 3; ++i)
    {
        const StridedVertexSource& channel = sources[copiedChannels[i]];
        if (channel.data == nullptr)
            continue;
        if (channel.stride != stride || (copied != nullptr && channel.data != copied + copiedBytes))
            return false;
        if (copied == nullptr)
            copied = channel.data;
        copiedBytes += copiedSizes[i];
    }
    const int group = tangent.data != nullptr ? 2 : normal.data != nullptr ? 1 : 0;
    const TransformVertexStreamKernel kernel =
        TransformVertexStreamKernels[group * kTransformVertexStreamCopySizes + int(copiedBytes / 4)];
    kernel(position.data, position.data + size_t(vertexCount) * stride, copied, matrix, output, stride, tangent.data);
    return true;
}
} // namespace

uint32_t TransformVerticesForBatch(const StridedVertexSource sources[kShaderChannelCount], uint8_t* output,
                                   const float matrix[16], uint32_t vertexCount, bool multiStream)
{
    const StridedVertexSource& position = sources[kShaderChannelVertex];
    const StridedVertexSource& normal = sources[kShaderChannelNormal];
    const StridedVertexSource& color = sources[kShaderChannelColor];
    const StridedVertexSource& uv = sources[kShaderChannelTexCoord0];
    const StridedVertexSource& uv2 = sources[kShaderChannelTexCoord1];
    const StridedVertexSource& tangent = sources[kShaderChannelTangent];

    // The interleaved kernels rotate by M's 3x3 itself; the plain loop takes out a uniform scale first.
    const bool tangentsWithoutNormals = tangent.data != nullptr && normal.data == nullptr;
    const bool uv2WithoutUV = color.data != nullptr && uv2.data != nullptr && uv.data == nullptr;
    const bool plainLoop = multiStream || tangentsWithoutNormals || uv2WithoutUV;
    if (!plainLoop && vertexCount > 0)
        if (TransformInterleaved(sources, output, matrix, vertexCount))
            return vertexCount;
    float scale = 1.0f;
    if (plainLoop)
    {
        const float length = std::sqrt(matrix[0] * matrix[0] + matrix[1] * matrix[1] + matrix[2] * matrix[2]);
        scale = length > 1e-6f ? 1.0f / length : 1.0f;
    }

    uint8_t* out = output;
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        const Float3 p = TransformPoint(matrix, ReadFloat3(position.data + size_t(v) * position.stride));
        out = Write(out, &p, sizeof(p));
        if (normal.data != nullptr)
        {
            const Float3 n = Rotate(matrix, scale, ReadFloat3(normal.data + size_t(v) * normal.stride));
            out = Write(out, &n, sizeof(n));
        }
        if (color.data != nullptr)
            out = Write(out, color.data + size_t(v) * color.stride, 4);
        if (uv.data != nullptr)
            out = Write(out, uv.data + size_t(v) * uv.stride, 8);
        if (uv2.data != nullptr)
            out = Write(out, uv2.data + size_t(v) * uv2.stride, 8);
        if (tangent.data != nullptr)
        {
            const uint8_t* t = tangent.data + size_t(v) * tangent.stride;
            const Float3 xyz = Rotate(matrix, scale, ReadFloat3(t));
            out = Write(out, &xyz, sizeof(xyz));
            out = Write(out, t + 12, 4);
        }
    }
    return vertexCount;
}

uint32_t TransformSpriteVertices(uint8_t* output, const float matrix[16], size_t sourceBytes, const uint8_t* source,
                                 uint32_t packedColor, bool withNormal, bool withTangent)
{
    const uint32_t count = uint32_t(sourceBytes / 20);
    if (count == 0)
        return 0;
    const uint8_t* end = source + size_t(count) * 20;
    if (!withNormal)
        TransformQuadVertices(source, end, matrix, output, packedColor);
    else if (!withTangent)
        TransformQuadVerticesNormals(source, end, matrix, output, packedColor);
    else
        TransformQuadVerticesNormalsTangents(source, end, matrix, output, packedColor);
    return count;
}
