#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "Runtime/Particles/ParticleRandom.h"

TEST(ParticleRandom, SeedZeroStartsFromTheKnownState)
{
    const Rand random;
    EXPECT_EQ(random.x, 0u);
    EXPECT_EQ(random.y, 1u);
    EXPECT_EQ(random.z, 1812433254u);
    EXPECT_EQ(random.w, 1900727103u);
}

TEST(ParticleRandom, TheShortFormEqualsTheFullGeneratorsFirstFloatOverRandomSeedsAndSalts)
{
    std::mt19937 source(118);
    const uint32_t salts[] = {0u, 322376503u, 306581307u, 1494990940u, static_cast<uint32_t>(-1767223837),
                              static_cast<uint32_t>(-520366028)};
    for (int i = 0; i < 2000; ++i)
    {
        const uint32_t seed = source();
        const uint32_t salt = i < 6 ? salts[i] : static_cast<uint32_t>(source());
        Rand full(seed + salt);
        ASSERT_EQ(ParticleRandom01(seed, salt), full.GetFloat()) << seed << " " << salt;
    }
}

TEST(ParticleRandom, SaltsAddModulo2To32)
{
    // -1767223837 added to 1767223837 wraps to seed 0.
    EXPECT_EQ(ParticleRandom01(1767223837u, static_cast<uint32_t>(-1767223837)), Rand(0).GetFloat());
    EXPECT_EQ(ParticleRandom01(0xFFFFFFFFu, 2u), Rand(1).GetFloat());
    EXPECT_NE(ParticleRandom01(5u, 1u), ParticleRandom01(5u, 2u));
}

TEST(ParticleRandom, BothDrawsStayInTheirRanges)
{
    EXPECT_EQ(Rand::ToFloat(0x7FFFFFu), 8388607.0f / 8388608.0f);
    EXPECT_LT(Rand::ToFloat(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(Rand::ToFloat(0x800000u), 0.0f);
    Rand closed(9);
    for (int i = 0; i < 1000; ++i)
    {
        const float v = closed.GetFloatClosed();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(ParticleRandom, AutomaticSeedsCountUpOneByOne)
{
    const uint32_t last = GetLastUniqueRandomSeed();
    EXPECT_GE(last, 4919u);
    EXPECT_EQ(GenerateUniqueRandomSeed(), last + 1);
    EXPECT_EQ(GenerateUniqueRandomSeed(), last + 2);
}
