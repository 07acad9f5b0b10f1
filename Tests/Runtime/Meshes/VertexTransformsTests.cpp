// Transformed copies of mesh and sprite vertices for batching.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Meshes/VertexTransforms.h"

namespace
{
// Column-major: scale 2 on every axis, translation (1, 0, 0).
const float kTransformScale2[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1};

struct TransformVertex
{
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
    float tangent[4];
};

float TransformOutFloat(const std::vector<uint8_t>& out, size_t byte)
{
    float value;
    std::memcpy(&value, out.data() + byte, 4);
    return value;
}
} // namespace

TEST(VertexTransforms, NormalsAreDividedByTheScaleOnlyOutsideTheInterleavedKernels)
{
    TransformVertex vertex = {{1, 1, 1}, {0, 1, 0}, {1, 2, 3, 4}, {0.5f, 0.25f}, {1, 0, 0, -1}};
    StridedVertexSource sources[kShaderChannelCount];
    const uint8_t* base = reinterpret_cast<const uint8_t*>(&vertex);
    sources[kShaderChannelVertex] = {base, sizeof(vertex)};
    sources[kShaderChannelNormal] = {base + 12, sizeof(vertex)};
    sources[kShaderChannelColor] = {base + 24, sizeof(vertex)};
    sources[kShaderChannelTexCoord0] = {base + 28, sizeof(vertex)};
    sources[kShaderChannelTangent] = {base + 36, sizeof(vertex)};

    struct Case
    {
        const char* what;
        bool multiStream, withNormals;
        float normalY, tangentX;
    } cases[] = {
        {"multi-stream: by M / L", true, true, 1, 1},
        {"interleaved: by M's 3x3", false, true, 2, 2},
        {"tangents without normals: the plain loop", false, false, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StridedVertexSource used[kShaderChannelCount];
        std::copy(sources, sources + kShaderChannelCount, used);
        if (!c.withNormals)
            used[kShaderChannelNormal] = StridedVertexSource();
        std::vector<uint8_t> out(64, 0xCD);
        EXPECT_EQ(TransformVerticesForBatch(used, out.data(), kTransformScale2, 1, c.multiStream), 1u);
        EXPECT_EQ(TransformOutFloat(out, 0), 3.0f); // 2 x 1 + 1
        size_t at = 12;
        if (c.withNormals)
        {
            EXPECT_FLOAT_EQ(TransformOutFloat(out, at + 4), c.normalY);
            at += 12;
        }
        EXPECT_EQ(out[at + 3], 4); // colour copied
        EXPECT_EQ(TransformOutFloat(out, at + 8), 0.25f);
        at += 12;
        EXPECT_FLOAT_EQ(TransformOutFloat(out, at), c.tangentX);
        EXPECT_EQ(TransformOutFloat(out, at + 12), -1.0f);
        EXPECT_EQ(out[at + 16], 0xCD); // nothing written past the packed vertex
    }
}

TEST(VertexTransforms, SpriteVerticesTakeTheMatrixColumnsAsNormalAndTangent)
{
    const float sprite[2][5] = {{1, 2, 0, 0, 1}, {-1, 0, 0, 1, 0}};
    const uint8_t* source = reinterpret_cast<const uint8_t*>(sprite);
    const uint32_t color = 0x11223344;
    struct Case
    {
        bool normal, tangent;
        size_t size;
    } cases[] = {{false, false, 24}, {true, false, 36}, {true, true, 52}, {false, true, 24}};
    for (const Case& c : cases)
    {
        std::vector<uint8_t> out(2 * 52 + 4, 0xCD);
        EXPECT_EQ(TransformSpriteVertices(out.data(), kTransformScale2, sizeof(sprite), source, color, c.normal,
                                          c.tangent),
                  2u);
        EXPECT_EQ(out[2 * c.size], 0xCD);
        const size_t second = c.size;
        EXPECT_EQ(TransformOutFloat(out, second), -1.0f); // 2 x -1 + 1
        size_t at = second + 12;
        if (c.normal)
        {
            EXPECT_EQ(TransformOutFloat(out, at + 8), -2.0f); // negated third column
            at += 12;
        }
        uint32_t packed;
        std::memcpy(&packed, out.data() + at, 4);
        EXPECT_EQ(packed, color);
        EXPECT_EQ(TransformOutFloat(out, at + 4), 1.0f);
        if (c.normal && c.tangent)
        {
            EXPECT_EQ(TransformOutFloat(out, at + 12), 2.0f); // first column
            EXPECT_EQ(TransformOutFloat(out, at + 24), -1.0f);
        }
    }
}
