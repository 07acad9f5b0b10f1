// The particle sort: depth and age orders, the render data moved with the particles, saturated keys.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRenderParams.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"

namespace
{
// Particles with depths (z, the camera looking down -z) and ages (start lifetime 1), their seeds their indices.
ParticleBuffer Particles(const std::vector<float>& depths, const std::vector<float>& ages)
{
    ParticleBuffer buffer;
    buffer.SetParticleCount(depths.size());
    for (size_t i = 0; i < depths.size(); ++i)
    {
        buffer.position[i] = Vector3f(0, 0, depths[i]);
        buffer.startLifetime[i] = 1.0f;
        buffer.lifetime[i] = 1.0f - ages[i];
        buffer.randomSeed[i] = uint32_t(i);
    }
    return buffer;
}

std::vector<uint32_t> Seeds(const ParticleBuffer& buffer)
{
    return std::vector<uint32_t>(buffer.randomSeed.begin(), buffer.randomSeed.end());
}

Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}
} // namespace

TEST(ParticleSortTests, EachModeOrdersTheBufferByItsKey)
{
    struct Case
    {
        int mode;
        std::vector<uint32_t> order;
    };
    // Depths -3, -9, -5 and ages 0.1, 0.5, 0.3.
    const Case cases[] = {
        {kSortByDepth, {1, 2, 0}},        // farthest first
        {kSortYoungestFirst, {0, 2, 1}},  // ages 0.1, 0.3, 0.5
        {kSortOldestFirst, {1, 2, 0}},    // ages 0.5, 0.3, 0.1
    };
    for (const Case& c : cases)
    {
        ParticleBuffer buffer = Particles({-3, -9, -5}, {0.1f, 0.5f, 0.3f});
        SortParticles(Identity(), buffer, c.mode, nullptr, false);
        EXPECT_EQ(Seeds(buffer), c.order) << "mode " << c.mode;
    }
}

TEST(ParticleSortTests, TheRenderDataMovesWithItsParticles)
{
    ParticleBuffer buffer = Particles({-1, -2, -3, -4, -5}, {0, 0, 0, 0, 0});
    uint32_t colors[5] = {10, 20, 30, 40, 50};
    float sizes[5] = {1, 2, 3, 4, 5};
    float sheet[5] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    ParticleRenderData data{colors, sizes, sheet, 5};
    SortParticles(Identity(), buffer, kSortByDepth, &data, true);
    EXPECT_EQ(Seeds(buffer), (std::vector<uint32_t>{4, 3, 2, 1, 0}));
    for (size_t i = 0; i < 5; ++i)
    {
        const uint32_t seed = buffer.randomSeed[i];
        EXPECT_EQ(colors[i], 10 * (seed + 1));
        EXPECT_FLOAT_EQ(sizes[i], float(seed + 1));
        EXPECT_FLOAT_EQ(sheet[i], 0.1f * float(seed + 1));
    }
}

TEST(ParticleSortTests, AManyParticleSortUsesTheHeapAndStillOrders)
{
    std::vector<float> depths, ages;
    for (int i = 0; i < 1000; ++i)
    {
        depths.push_back(-float((i * 37) % 1000));
        ages.push_back(0.0f);
    }
    ParticleBuffer buffer = Particles(depths, ages);
    SortParticles(Identity(), buffer, kSortByDepth, nullptr, false);
    for (size_t i = 1; i < buffer.GetParticleCount(); ++i)
        ASSERT_LE(buffer.position[i - 1].z, buffer.position[i].z) << i;
}

TEST(ParticleSortTests, KeysPastTheIntegerRangeSaturateAndNaNIsZero)
{
    ParticleBuffer buffer = Particles({1e6f, -1e6f, std::nanf(""), -2.0f}, {0, 0, 0, 0});
    std::vector<ParticleSortPair> pairs(4);
    ComputeSortKeys(pairs.data(), Identity(), buffer, kSortByDepth);
    EXPECT_EQ(pairs[0].key, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(pairs[1].key, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(pairs[2].key, 0);
    EXPECT_EQ(pairs[3].key, -80000);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pairs[i].index, i);
}
