#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <glm/gtc/packing.hpp>
#include <limits>
#include <vector>

#include "Runtime/Math/HalfConversion.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/TransformPoints.h"
#include "Tests/Runtime/Math/MathTestHelpers.h"

namespace
{
Matrix4x4f SomeMatrix()
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(5, -3, 2), Normalize(Quaternionf(0.2F, 0.4F, -0.1F, 0.9F)), Vector3f(2, 0.5F, -1));
    return m;
}

const Vector3f kPoints[] = {Vector3f(0, 0, 0), Vector3f(1, 2, 3), Vector3f(-4, 0.5F, 8), Vector3f(1e3F, -1e3F, 7)};
constexpr size_t kCount = sizeof(kPoints) / sizeof(kPoints[0]);
} // namespace

TEST(TransformPoints, PackedAndInPlaceMatchSinglePointMath)
{
    const Matrix4x4f m = SomeMatrix();
    Vector3f points[kCount], directions[kCount];
    TransformPoints(m, kPoints, points, kCount);
    TransformDirections(m, kPoints, directions, kCount);
    for (size_t i = 0; i < kCount; ++i)
    {
        const glm::vec4 expected = ToGlm(m) * glm::vec4(ToGlm(kPoints[i]), 1.0F);
        EXPECT_TRUE(VectorsNear(points[i], Vector3f(expected.x, expected.y, expected.z), 1e-3F));
        EXPECT_TRUE(VectorsNear(directions[i], m.MultiplyVector3(kPoints[i]), 0.0F + 1e-6F));
    }

    Vector3f inPlace[kCount];
    std::memcpy(inPlace, kPoints, sizeof(inPlace));
    TransformPoints(m, inPlace, inPlace, kCount);
    EXPECT_EQ(std::memcmp(inPlace, points, sizeof(points)), 0);
    TransformPoints(m, kPoints, inPlace, 0); // nothing to do
    EXPECT_EQ(std::memcmp(inPlace, points, sizeof(points)), 0);
}

TEST(TransformPoints, StridedReadsAndWritesOnlyTheirFloats)
{
    // Vertices of 20 bytes (position then two more floats), written into 16-byte slots at an odd offset.
    const Matrix4x4f m = SomeMatrix();
    std::vector<unsigned char> vertices(kCount * 20, 0xAB);
    for (size_t i = 0; i < kCount; ++i)
        std::memcpy(&vertices[i * 20], &kPoints[i], sizeof(Vector3f));
    std::vector<unsigned char> out(kCount * 16 + 1, 0xCD);

    TransformPointsStrided(m, vertices.data(), 20, out.data() + 1, 16, kCount);
    Vector3f expected[kCount];
    TransformPoints(m, kPoints, expected, kCount);
    for (size_t i = 0; i < kCount; ++i)
    {
        Vector3f written;
        std::memcpy(&written, &out[1 + i * 16], sizeof(written));
        EXPECT_EQ(written, expected[i]);
        EXPECT_EQ(out[1 + i * 16 + 12], 0xCD); // the slot's fourth float is untouched
    }
    EXPECT_EQ(out[0], 0xCD);

    TransformDirectionsStrided(m, vertices.data(), 20, vertices.data(), 20, kCount); // in place
    for (size_t i = 0; i < kCount; ++i)
    {
        Vector3f written;
        std::memcpy(&written, &vertices[i * 20], sizeof(written));
        EXPECT_EQ(written, m.MultiplyVector3(kPoints[i]));
        EXPECT_EQ(vertices[i * 20 + 12], 0xAB);
    }
}

TEST(HalfConversion, TablesConvertLikeTheReferenceAndTruncate)
{
    HalfConversionTables tables = {};
    BuildHalfConversionTable(tables);
    EXPECT_EQ(tables.m_Built, 1);

    const float infinity = std::numeric_limits<float>::infinity();
    // Values a half holds exactly, so rounding and truncation agree.
    for (float value : {0.0F, -0.0F, 1.0F, -2.0F, 0.5F, 65504.0F, 6.1035156e-05F /* 2^-14 */, 5.9604645e-08F /* 2^-24 */,
                        1.7881393e-07F /* 3 * 2^-24 */, -3.0517578e-05F /* subnormal 2^-15 */, 1234.0F, infinity, -infinity})
        EXPECT_EQ(FloatToHalf(tables, value), glm::packHalf1x16(value)) << value;

    struct Case
    {
        float value;
        uint16_t half;
    };
    const Case cases[] = {
        {1.0F + 1.0F / 1024 + 1.0F / 2048 + 1.0F / 4096, 0x3C01}, // rounding would give 0x3C02
        {-65519.0F, 0xFBFF},                                        // truncated to the largest half
        {65536.0F, 0x7C00},                                         // beyond the range: infinity
        {1e30F, 0x7C00},
        {-1e30F, 0xFC00},
        {2.9e-8F, 0x0000}, // below 2^-24
        {-1e-30F, 0x8000},
        {std::numeric_limits<float>::quiet_NaN(), 0x7E00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToHalf(tables, c.value), c.half) << c.value;
}
