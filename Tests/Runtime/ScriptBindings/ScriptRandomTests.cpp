// The script random generator: its numbers are part of the script API, so the tests hold reference values
// worked out apart from the code.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "Runtime/ScriptBindings/ScriptRandom.h"

namespace
{
const uint32_t kScriptRandomTestSeed = 12345;
} // namespace

TEST(ScriptRandom, AFixedSeedGivesTheReferenceNumbers)
{
    ScriptRandom random(kScriptRandomTestSeed);
    EXPECT_EQ(random.GetX(), 12345u);
    EXPECT_EQ(random.GetW(), 1812433253u * (1812433253u * (1812433253u * 12345u + 1u) + 1u) + 1u);
    const uint32_t expected[] = {0x294b1decu, 0xdaf324ccu, 0x2144297fu, 0x52f52ea2u};
    for (uint32_t number : expected)
        EXPECT_EQ(random.Next(), number);
}

TEST(ScriptRandom, UnitAndRangedFloatsReachBothEnds)
{
    EXPECT_EQ(ScriptRandom::UnitFloat(0u), 0.0f);
    EXPECT_EQ(ScriptRandom::UnitFloat(0x7FFFFFu), 1.0f);
    EXPECT_EQ(ScriptRandom::UnitFloat(0xFF800000u), 0.0f);  // only the low 23 bits count
    EXPECT_EQ(ScriptRandom::UnitFloat(0x400000u), 0x400000 * ScriptRandom::kUnitScale);
    // u = 0 gives max, u = 1 gives min.
    EXPECT_EQ(ScriptRandom::RangedFloat(0.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(ScriptRandom::RangedFloat(1.0f, 0.0f, 1.0f), 0.0f);
    ScriptRandom random(kScriptRandomTestSeed);
    EXPECT_EQ(random.Range(1.0f, 1.0f), 1.0f);
    for (int i = 0; i < 1000; i++)
    {
        const float value = random.Range(-2.0f, 3.0f);
        ASSERT_GE(value, -2.0f);
        ASSERT_LE(value, 3.0f);
    }
}

TEST(ScriptRandom, IntegerRanges)
{
    struct Case
    {
        int32_t min, max;
        int32_t low, high;  // the range every result falls in
    };
    const Case cases[] = {
        {0, 10, 0, 9}, {10, 0, 1, 10}, {-3, 3, -3, 2}, {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
        {INT_MAX, INT_MIN, INT_MIN + 1, INT_MAX}, {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
    };
    for (const Case& c : cases)
    {
        ScriptRandom random(kScriptRandomTestSeed);
        for (int i = 0; i < 200; i++)
        {
            const int32_t value = random.RangeInt(c.min, c.max);
            ASSERT_GE(value, c.low) << c.min << ".." << c.max;
            ASSERT_LE(value, c.high) << c.min << ".." << c.max;
        }
    }

    // The widest ranges: min + (n mod d) and min - (n mod d) as the narrow ranges compute them, wrapped.
    ScriptRandom wide(kScriptRandomTestSeed);
    EXPECT_EQ(wide.RangeInt(INT_MIN, INT_MAX), -1454694932);  // INT_MIN + 0x294b1dec
    EXPECT_EQ(wide.RangeInt(INT_MAX, INT_MIN), -1525884109);  // INT_MAX - 0xdaf324cc

    // Equal ends give min without a step: the next number is still the first.
    ScriptRandom same(kScriptRandomTestSeed);
    EXPECT_EQ(same.RangeInt(5, 5), 5);
    EXPECT_EQ(same.Next(), 0x294b1decu);
}

TEST(ScriptRandom, PointsDrawTheirNumbersInOrder)
{
    const float twoPi = 6.2831855f;
    {
        ScriptRandom numbers(kScriptRandomTestSeed);
        const float u1 = ScriptRandom::UnitFloat(numbers.Next());
        const float u2 = ScriptRandom::UnitFloat(numbers.Next());
        const float u3 = ScriptRandom::UnitFloat(numbers.Next());
        const float z = 1.0f - 2.0f * u1;
        const float angle = (1.0f - u2) * twoPi;
        const float r = std::sqrt(1.0f - z * z);

        ScriptRandom onSphere(kScriptRandomTestSeed);
        const Vector3f on = onSphere.OnUnitSphere();
        EXPECT_EQ(on.z, z);
        EXPECT_NEAR(on.x, r * std::cos(angle), 1e-6f);
        EXPECT_NEAR(on.y, r * std::sin(angle), 1e-6f);
        EXPECT_NEAR(on.x * on.x + on.y * on.y + on.z * on.z, 1.0f, 1e-5f);

        ScriptRandom inSphere(kScriptRandomTestSeed);
        const Vector3f in = inSphere.InsideUnitSphere();
        const float radius = std::cbrt(u3);
        EXPECT_NEAR(in.x, on.x * radius, 1e-6f);
        EXPECT_NEAR(in.y, on.y * radius, 1e-6f);
        EXPECT_NEAR(in.z, on.z * radius, 1e-6f);
    }
    {
        ScriptRandom numbers(kScriptRandomTestSeed);
        const float u1 = ScriptRandom::UnitFloat(numbers.Next());
        const float u2 = ScriptRandom::UnitFloat(numbers.Next());
        const float angle = (1.0f - u1) * twoPi;
        const float radius = std::sqrt(1.0f - u2);
        ScriptRandom circle(kScriptRandomTestSeed);
        const Vector2f point = circle.InsideUnitCircle();
        EXPECT_NEAR(point.x, radius * std::cos(angle), 1e-6f);
        EXPECT_NEAR(point.y, radius * std::sin(angle), 1e-6f);
        EXPECT_EQ(circle.Next(), numbers.Next());  // two numbers each
    }
}
