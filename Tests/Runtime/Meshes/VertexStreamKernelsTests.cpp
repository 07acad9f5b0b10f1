// The batching stream and quad kernels against a reference of their formulas, smooth normals from triangles, and
// the channel accessors of vertex data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Meshes/VertexNormals.h"
#include "Runtime/Meshes/VertexStreamKernels.h"

namespace
{
// Source vertex: position, normal, 20 bytes to copy, 4 bytes of padding, tangent.
constexpr uint32_t kStreamStride = 64;

void ReferenceRotate(const float* m, const float* v, double* out, bool translate)
{
    for (int r = 0; r < 3; ++r)
        out[r] = double(m[r]) * v[0] + double(m[4 + r]) * v[1] + double(m[8 + r]) * v[2] + (translate ? m[12 + r] : 0.0);
}
} // namespace

TEST(VertexStreamKernels, EveryTableEntryMatchesTheReferenceAndKeepsTheTangentSign)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<float> value(-4.0f, 4.0f);
    float matrix[16];
    for (float& f : matrix)
        f = value(random);
    const uint32_t count = 9;
    std::vector<uint8_t> source(count * kStreamStride);
    for (uint32_t v = 0; v < count; ++v)
    {
        float* f = reinterpret_cast<float*>(source.data() + v * kStreamStride);
        for (int i = 0; i < 16; ++i)
            f[i] = value(random);
        f[15] = v % 2 == 0 ? -1.0f : 1.0f; // tangent w at byte 60
    }
    for (int group = 0; group < 3; ++group)
        for (int copied = 0; copied <= 20; copied += 4)
        {
            SCOPED_TRACE(testing::Message() << "group " << group << ", copied " << copied);
            const uint32_t outStride = (group == 0 ? 12 : group == 1 ? 24 : 40) + uint32_t(copied);
            std::vector<uint8_t> out(count * outStride + 8, 0xAB);
            TransformVertexStreamKernels[group * kTransformVertexStreamCopySizes + copied / 4](
                source.data(), source.data() + source.size(), source.data() + 24, matrix, out.data(), kStreamStride,
                source.data() + 48);
            for (uint32_t v = 0; v < count; ++v)
            {
                const float* in = reinterpret_cast<const float*>(source.data() + v * kStreamStride);
                const uint8_t* o = out.data() + v * outStride;
                float written[10];
                double expected[3];
                memcpy(written, o, 12);
                ReferenceRotate(matrix, in, expected, true);
                for (int r = 0; r < 3; ++r)
                    ASSERT_NEAR(written[r], expected[r], 1e-5 * (1 + std::fabs(expected[r])));
                size_t at = 12;
                if (group >= 1)
                {
                    memcpy(written, o + at, 12);
                    ReferenceRotate(matrix, in + 3, expected, false);
                    for (int r = 0; r < 3; ++r)
                        ASSERT_NEAR(written[r], expected[r], 1e-5 * (1 + std::fabs(expected[r])));
                    at += 12;
                }
                ASSERT_EQ(memcmp(o + at, source.data() + v * kStreamStride + 24, size_t(copied)), 0);
                at += size_t(copied);
                if (group == 2)
                {
                    memcpy(written, o + at, 16);
                    ReferenceRotate(matrix, in + 12, expected, false);
                    for (int r = 0; r < 3; ++r)
                        ASSERT_NEAR(written[r], expected[r], 1e-5 * (1 + std::fabs(expected[r])));
                    ASSERT_EQ(written[3], in[15]);
                }
            }
            EXPECT_EQ(out[count * outStride], 0xAB) << "nothing past the last vertex";
        }
}

TEST(VertexStreamKernels, QuadKernelsWriteTheBackAxisAndTheMirroredXAxis)
{
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float quad[4][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 1, 0, 1, 1}, {0, 1, 0, 0, 1}};
    const uint8_t* begin = reinterpret_cast<const uint8_t*>(quad);
    const uint8_t* end = begin + sizeof(quad);
    const uint32_t color = 0x11223344;
    std::vector<uint8_t> out(4 * 52);
    TransformQuadVerticesNormalsTangents(begin, end, identity, out.data(), color);
    for (int v = 0; v < 4; ++v)
    {
        float f[13];
        memcpy(f, out.data() + v * 52, 52);
        EXPECT_EQ(f[0], quad[v][0]);
        EXPECT_EQ(f[1], quad[v][1]);
        EXPECT_EQ(f[3], 0.0f);
        EXPECT_EQ(f[4], 0.0f);
        EXPECT_EQ(f[5], -1.0f);
        uint32_t c;
        memcpy(&c, &f[6], 4);
        EXPECT_EQ(c, color);
        EXPECT_EQ(f[7], quad[v][3]);
        EXPECT_EQ(f[8], quad[v][4]);
        EXPECT_EQ(f[9], 1.0f);
        EXPECT_EQ(f[10], 0.0f);
        EXPECT_EQ(f[11], 0.0f);
        EXPECT_EQ(f[12], -1.0f);
    }
    std::vector<uint8_t> plain(4 * 24);
    TransformQuadVertices(begin, end, identity, plain.data(), color);
    EXPECT_EQ(memcmp(plain.data() + 24 + 16, &quad[1][3], 8), 0);
}

TEST(VertexNormals, UnusedVerticesStayZeroAndAFlatQuadGetsUnitPlaneNormals)
{
    const Vector3f positions[5] = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}, {9, 9, 9}};
    const uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
    Vector3f normals[5];
    for (Vector3f& n : normals)
        n = Vector3f(7, 7, 7);
    CalculateVertexNormals({reinterpret_cast<const uint8_t*>(positions), sizeof(Vector3f)}, triangles, 5, 2,
                           {reinterpret_cast<uint8_t*>(normals), sizeof(Vector3f)});
    for (int v = 0; v < 4; ++v)
    {
        EXPECT_FLOAT_EQ(normals[v].z, 1.0f) << v;
        EXPECT_EQ(normals[v].x, 0.0f) << v;
        EXPECT_EQ(normals[v].y, 0.0f) << v;
    }
    EXPECT_EQ(normals[4].x, 0.0f);
    EXPECT_EQ(normals[4].y, 0.0f);
    EXPECT_EQ(normals[4].z, 0.0f);
}

TEST(VertexData, AnAbsentChannelGivesNoPointerButItsStreamStride)
{
    VertexData data;
    data.Resize(3, 1u << kShaderChannelVertex | 1u << kShaderChannelTexCoord0, SingleStreamLayout, FullFloatFormats);
    uint32_t stride = 0;
    EXPECT_EQ(data.GetChannelDataVector3(kShaderChannelNormal, stride), nullptr);
    EXPECT_EQ(stride, 20u);
    EXPECT_EQ(data.GetChannelEndVector3(kShaderChannelNormal), nullptr);
    Vector2f* uv = data.GetChannelDataVector2(kShaderChannelTexCoord0, stride);
    ASSERT_NE(uv, nullptr);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(data.GetChannelEndVector2(kShaderChannelTexCoord0)),
              reinterpret_cast<uint8_t*>(uv) + 3 * 20);
    EXPECT_EQ(data.GetChannelData(kShaderChannelCount, stride), nullptr);
    EXPECT_EQ(stride, 0u);
}
