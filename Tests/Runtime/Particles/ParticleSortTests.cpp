// The particle sort: depth and age orders, the render data moved with the particles, saturated keys.
#include <gtest/gtest.h>

#include <algorithm>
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

TEST(ParticleSortTests, EqualDepthsKeepEveryParticleWholeAndTheGroupsInOrder)
{
    // Depth groups with many ties, on the stack and on the heap, and keys tied by saturation (past ±2^31 / 40000).
    const std::vector<std::vector<float>> groups = {{-1, -2}, {-4, -4, -4, -1, -1}, {-7, -3, -5}, {1e6f, 3e6f, -2e6f, -1e7f}};
    for (const size_t count : {size_t(12), size_t(900)})
        for (const std::vector<float>& group : groups)
        {
            std::vector<float> depths;
            for (size_t i = 0; i < count; ++i)
                depths.push_back(group[(i * 7) % group.size()]);
            ParticleBuffer buffer = Particles(depths, std::vector<float>(count, 0.0f));
            std::vector<uint32_t> colors(count);
            std::vector<float> sizes(count);
            for (size_t i = 0; i < count; ++i)
            {
                colors[i] = uint32_t(i) * 3u + 1u;
                sizes[i] = float(i) + 0.5f;
                buffer.velocity[i] = Vector3f(float(i), 0, 0);
            }
            ParticleRenderData data{colors.data(), sizes.data(), nullptr, count};
            SortParticles(Identity(), buffer, kSortByDepth, &data, true);
            std::vector<bool> seen(count, false);
            for (size_t i = 0; i < count; ++i)
            {
                const uint32_t seed = buffer.randomSeed[i];
                ASSERT_LT(seed, count);
                ASSERT_FALSE(seen[seed]) << "particle " << seed << " twice";
                seen[seed] = true;
                // Each particle's attributes and render data moved together.
                EXPECT_EQ(buffer.position[i].z, depths[seed]);
                EXPECT_EQ(buffer.velocity[i].x, float(seed));
                EXPECT_EQ(colors[i], seed * 3u + 1u);
                EXPECT_EQ(sizes[i], float(seed) + 0.5f);
                if (i > 0)
                {
                    const double before = std::clamp(double(buffer.position[i - 1].z) * 40000.0, -2147483648.0, 2147483647.0);
                    const double here = std::clamp(double(buffer.position[i].z) * 40000.0, -2147483648.0, 2147483647.0);
                    EXPECT_LE(before, here) << "position " << i << " of " << count;
                }
            }
        }
}
