#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "Runtime/Shaders/StateValueConversion.h"

using namespace Vitrail;

TEST(StateValueConversionTests, ClampsAndMasks)
{
    EXPECT_EQ(TruncateAndClamp(5.7f, 0, 10), 5);
    EXPECT_EQ(TruncateAndClamp(12.0f, 0, 10), 10);
    EXPECT_EQ(TruncateAndClamp(-3.0f, 0, 10), 0);
    EXPECT_EQ(TruncateAndClamp(std::nanf(""), 0, 8), 0);
    EXPECT_EQ(TruncateAndClamp(1e30f, 0, 2), 2);
    EXPECT_EQ(TruncateAndClamp(-std::numeric_limits<float>::infinity(), -5, 5), -5);
    EXPECT_EQ(TruncateAndClamp(3e10f, INT_MIN, INT_MAX), INT_MAX);
    EXPECT_EQ(TruncateAndClamp(-1.9f, -10, 10), -1);
    EXPECT_EQ(TruncateToLowByte(255.9f), 255);
    EXPECT_EQ(TruncateToLowByte(256.0f), 0);
    EXPECT_EQ(TruncateToLowByte(-1.0f), 255);
    EXPECT_EQ(TruncateToLowByte(std::numeric_limits<float>::infinity()), 255);
}
