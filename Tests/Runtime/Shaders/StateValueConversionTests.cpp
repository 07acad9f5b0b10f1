#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "Runtime/Shaders/StateValueConversion.h"

using namespace Vitrail;

TEST(StateValueConversionTests, TruncatesTowardZeroAndSaturates)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float value;
        int expected;
    } cases[] = {
        {5.7f, 5},      {-1.9f, -1},       {0.0f, 0},           {std::nanf(""), 0},
        {inf, INT_MAX}, {-inf, INT_MIN},   {3e10f, INT_MAX},    {-3e10f, INT_MIN},
        {2147483520.0f, 2147483520},       {-2147483648.0f, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TruncateToIntSaturating(c.value), c.expected) << c.value;
}

TEST(StateValueConversionTests, ClampsAndMasks)
{
    EXPECT_EQ(TruncateAndClamp(5.7f, 0, 10), 5);
    EXPECT_EQ(TruncateAndClamp(12.0f, 0, 10), 10);
    EXPECT_EQ(TruncateAndClamp(-3.0f, 0, 10), 0);
    EXPECT_EQ(TruncateAndClamp(std::nanf(""), 0, 8), 0);
    EXPECT_EQ(TruncateAndClamp(1e30f, 0, 2), 2);
    EXPECT_EQ(TruncateToLowByte(255.9f), 255);
    EXPECT_EQ(TruncateToLowByte(256.0f), 0);
    EXPECT_EQ(TruncateToLowByte(-1.0f), 255);
    EXPECT_EQ(TruncateToLowByte(std::numeric_limits<float>::infinity()), 255);
}
