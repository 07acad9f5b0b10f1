// The animation runtime's vector arithmetic against double-precision references: the refined reciprocal
// and normalisation to a few ulp, the identity for lengths that cannot be divided by, Hamilton products and
// rotation by a quaternion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Animation/Torsade/VectorMath.h"

using namespace Torsade;

namespace
{
// Distance in units of the last place between a float and the double it approximates.
double Ulps(float value, double reference)
{
    const double spacing = std::nextafter(float(reference), INFINITY) - float(reference);
    return std::fabs(double(value) - reference) / spacing;
}

void ExpectNear4(const float4& actual, const float4& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}
} // namespace

TEST(TorsadeVectorMath, RefinedReciprocalsAreWithinAFewUlpOfDouble)
{
    for (float x : {1e-30f, 1e-6f, 0.001f, 0.3f, 1.0f, 2.0f, 3.0f, 7.25f, 1000.0f, 123456.0f, 3e30f})
    {
        EXPECT_LE(Ulps(rcp(x), 1.0 / double(x)), 4.0) << x;
        EXPECT_LE(Ulps(rsqrt(x), 1.0 / std::sqrt(double(x))), 4.0) << x;
    }
}

TEST(TorsadeVectorMath, NormalizeGivesUnitLengthOrTheIdentityForLengthsThatCannotBeDivided)
{
    const float4 q = normalize(float4(1.0f, 2.0f, -3.0f, 4.0f));
    const double length = std::sqrt(30.0);
    EXPECT_LE(Ulps(q.x, 1.0 / length), 4.0);
    EXPECT_LE(Ulps(q.w, 4.0 / length), 4.0);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const float4& bad : {float4(0, 0, 0, 0), float4(nan, 0, 0, 1), float4(inf, 0, 0, 1), float4(3e38f, 3e38f, 0, 0)})
        EXPECT_EQ(normalize(bad), kIdentityQuaternion);
}

TEST(TorsadeVectorMath, HamiltonProductsComposeRotationsAndRotateVectors)
{
    const float h = std::sqrt(0.5f);
    const float4 aboutZ(0.0f, 0.0f, h, h);  // 90 degrees about z
    const float4 aboutX(h, 0.0f, 0.0f, h);  // 90 degrees about x
    ExpectNear4(quatRotate(aboutZ, float4(1, 0, 0, 0)), float4(0, 1, 0, 0));
    ExpectNear4(quatRotate(aboutX, float4(0, 1, 0, 1)), float4(0, 0, 1, 1));
    // Hamilton order: (z x) turns by x first, then by z.
    ExpectNear4(quatRotate(quatMul(aboutZ, aboutX), float4(0, 1, 0, 0)), float4(0, 0, 1, 0));
    ExpectNear4(quatRotate(quatMul(aboutX, aboutZ), float4(1, 0, 0, 0)), float4(0, 0, 1, 0));
    ExpectNear4(quatMul(aboutZ, conj(aboutZ)), kIdentityQuaternion);
    ExpectNear4(qweight(aboutZ, 0.0f), kIdentityQuaternion);
    ExpectNear4(qweight(aboutZ, 1.0f), aboutZ);
}
