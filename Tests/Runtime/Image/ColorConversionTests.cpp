#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Image/ColorConversion.h"

TEST(ColorConversion, ClampsScalesAndRounds)
{
    struct Case
    {
        float value;
        uint8_t expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {{0.0F, 0},   {1.0F, 255}, {0.5F, 128},  {0.499F, 127}, {-0.2F, 0},
                          {1.7F, 255}, {inf, 255},  {-inf, 0},    {std::nanf(""), 0}, {1.0F / 255.0F, 1}};
    for (const Case& c : cases)
    {
        ColorRGBA32 out = ColorRGBAfToColorRGBA32(ColorRGBAf(c.value, 0, 1, c.value));
        EXPECT_EQ(c.expected, out.r) << c.value;
        EXPECT_EQ(0, out.g);
        EXPECT_EQ(255, out.b);
        EXPECT_EQ(c.expected, out.a) << c.value;
    }
}
