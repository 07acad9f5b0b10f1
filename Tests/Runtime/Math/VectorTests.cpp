#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Math/Vector3.h"
#include "Tests/Runtime/Math/MathTestHelpers.h"

TEST(Vector3, NormalizeRobust)
{
    struct Case
    {
        Vector3f input;
        Vector3f expected;
        float inverseLength;
    };
    const Case cases[] = {
        {Vector3f(3, 4, 0), Vector3f(0.6F, 0.8F, 0), 0.2F},
        {Vector3f(-3, 4, 0), Vector3f(-0.6F, 0.8F, 0), 0.2F},
        {Vector3f(3, -4, 0), Vector3f(0.6F, -0.8F, 0), 0.2F},
        {Vector3f(0, 0, -5), Vector3f(0, 0, -1), 0.2F},
        {Vector3f(2, 2, 1), Vector3f(2.0F / 3, 2.0F / 3, 1.0F / 3), 1.0F / 3}, // tie between x and y
        {Vector3f(9e-6F, 2, -9e-6F), Vector3f(0, 1, 0), 0.5F},                 // tiny components count as zero
        {Vector3f(3e30F, 4e30F, 0), Vector3f(0.6F, 0.8F, 0), 2e-31F},           // squares would overflow
        {Vector3f(3e-4F, -4e-4F, 0), Vector3f(0.6F, -0.8F, 0), 2000.0F},
        {Vector3f(0, 0, 0), Vector3f(0, 1, 0), 0.0F},
        {Vector3f(5e-6F, -5e-6F, 5e-6F), Vector3f(0, 1, 0), 0.0F},
    };
    for (const Case& c : cases)
    {
        float inverseLength = -1;
        EXPECT_TRUE(VectorsNear(NormalizeRobust(c.input, inverseLength), c.expected, 1e-6F))
            << c.input.x << " " << c.input.y << " " << c.input.z;
        EXPECT_NEAR(inverseLength, c.inverseLength, std::fabs(c.inverseLength) * 1e-6F);
    }
}

TEST(Vector3, OrthoNormalizeAndOrthogonalVector)
{
    struct Case
    {
        Vector3f a, b;
    };
    const Case cases[] = {
        {Vector3f(2, 0, 0), Vector3f(1, 3, 0)},
        {Vector3f(1, 2, 3), Vector3f(-4, 0.5F, 2)},
        {Vector3f(0, 0, 0), Vector3f(0, 0, 0)},  // both vanish: x, then a perpendicular of x
        {Vector3f(0, 0, 5), Vector3f(0, 0, -2)}, // b parallel to a
        {Vector3f(1, 1, 1e-7F), Vector3f(2, 2, 0)},
    };
    for (const Case& c : cases)
    {
        Vector3f a = c.a, b = c.b;
        OrthoNormalize(a, b);
        EXPECT_NEAR(Magnitude(a), 1.0F, 1e-6F);
        EXPECT_NEAR(Magnitude(b), 1.0F, 1e-6F);
        EXPECT_NEAR(Dot(a, b), 0.0F, 1e-6F);
        if (Magnitude(c.a) > 1e-5F)
            EXPECT_TRUE(VectorsNear(a, Normalize(c.a)));
        else
            EXPECT_EQ(a, Vector3f::xAxis);
    }
    Vector3f a(1, 0, 0), b(1, 1, 0);
    OrthoNormalize(a, b);
    EXPECT_TRUE(VectorsNear(b, Vector3f::yAxis)); // b keeps its side of a

    for (const Vector3f& n : {Vector3f(0, 0, 1), Vector3f(0, 0.6F, -0.8F), Vector3f(1, 0, 0), Vector3f(0.6F, 0.8F, 0)})
    {
        const Vector3f o = OrthogonalVector(n);
        EXPECT_NEAR(Dot(o, n), 0.0F, 1e-6F);
        EXPECT_NEAR(Magnitude(o), 1.0F, 1e-6F);
    }
}

// Bounds grow through Min and Max: a NaN component gives way to the other value, as the library's fmin and
// fmax let it, so one bad vertex never poisons a box.
TEST(Vector3, MinAndMaxLetANumberWinOverNaN)
{
    const float nan = std::nanf("");
    struct Case
    {
        float a, b, min, max;
    };
    const Case cases[] = {{1, 2, 1, 2}, {2, 1, 1, 2}, {-3, -3, -3, -3}, {nan, 5, 5, 5}, {5, nan, 5, 5}};
    for (const Case& c : cases)
    {
        const Vector3f a(c.a, 0, -c.a), b(c.b, 0, -c.b);
        EXPECT_EQ(Min(a, b).x, c.min) << c.a << " " << c.b;
        EXPECT_EQ(Max(a, b).x, c.max) << c.a << " " << c.b;
        EXPECT_EQ(Min(a, b).z, -c.max) << c.a << " " << c.b;
        EXPECT_EQ(Max(a, b).z, -c.min) << c.a << " " << c.b;
    }
    EXPECT_TRUE(std::isnan(Min(Vector3f(nan, 0, 0), Vector3f(nan, 0, 0)).x));
}
