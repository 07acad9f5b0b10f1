// The pre-pass stencil marks: the base pass's value per object, the layer bits of the first four excluded layers,
// and each light's passes by its lightmapping mode.
#include <gtest/gtest.h>

#include "Runtime/Rendering/LightPrePass.h"

namespace
{
LayerStencilTable TableOf(uint32_t excluded)
{
    LayerStencilTable table;
    BuildLayerStencilBits(table, excluded);
    return table;
}
} // namespace

TEST(PrePassStencil, TheFirstFourExcludedLayersGetBitsThreeToZeroAndAFifthNone)
{
    const LayerStencilTable table = TableOf((1u << 2) | (1u << 5) | (1u << 9) | (1u << 12) | (1u << 20));
    EXPECT_EQ(table.count, 5);
    const int expected[][2] = {{2, 3}, {5, 2}, {9, 1}, {12, 0}, {20, -1}, {0, -1}, {31, -1}};
    for (const auto& c : expected)
        EXPECT_EQ(table.bits[c[0]], c[1]) << "layer " << c[0];
    // A light that lights only layer 9 excludes 2, 5 and 12 of the marked ones: bits 3, 2 and 0.
    EXPECT_EQ(LayerStencilBitsExcludedBy(table, 1u << 9), 0b1101u);
    EXPECT_EQ(LayerStencilBitsExcludedBy(table, ~0u), 0u);
}

TEST(PrePassStencil, AnObjectsValueFollowsItsLightmapProbesShadowDistanceAndLayer)
{
    const LayerStencilTable table = TableOf((1u << 4) | (1u << 7));
    struct Case
    {
        bool lightmapped, probesCount, usesProbes, intermediate, beyond;
        int layer, value;
    } cases[] = {
        {true, false, false, false, false, 0, 128},  // lightmapped
        {false, false, false, false, false, 0, 192}, // real-time light only
        {false, false, false, false, true, 0, 224},  // wholly beyond the shadow distance
        {false, true, true, false, false, 0, 128},   // lit by probes that count
        {false, false, true, false, false, 0, 192},  // probes that do not count (none, or dual lightmaps)
        {false, true, true, true, false, 0, 192},    // one-frame renderers never take probes
        {true, false, false, false, false, 4, 136},  // the first excluded layer: bit 3
        {false, false, false, false, true, 7, 228},  // the second: bit 2
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrePassStencilValue(c.lightmapped, c.probesCount, c.usesProbes, c.intermediate, c.beyond, c.layer,
                                      table),
                  c.value)
            << c.lightmapped << c.probesCount << c.usesProbes << c.intermediate << c.beyond << " layer " << c.layer;
}

TEST(PrePassStencil, ALightsPassesFollowItsLightmappingModeAndTheDualMode)
{
    struct Case
    {
        int mode;
        bool dual;
        int count, first, second;
    } cases[] = {{0, false, 1, 128, 0}, {0, true, 1, 128, 0}, {1, false, 1, 192, 0},
                 {1, true, 2, 192, 128}, {2, false, 2, 192, 128}};
    for (const Case& c : cases)
    {
        const LightStencilPasses passes = PlanLightStencilPasses(c.mode, c.dual, 0b0100);
        EXPECT_EQ(passes.count, c.count) << c.mode << c.dual;
        EXPECT_EQ(passes.reference[0], c.first) << c.mode << c.dual;
        EXPECT_EQ(passes.readMask[0], 0b0100 | (c.mode != 0 ? 192 : 128));
        if (c.count == 2)
        {
            EXPECT_EQ(passes.reference[1], c.second);
            EXPECT_EQ(passes.readMask[1], 0b0100 | 224);
        }
    }
    // A lightmapped object (128) passes the first test of a real-time light, not of a baked-and-real-time one.
    const LightStencilPasses realtime = PlanLightStencilPasses(0, false, 0);
    EXPECT_EQ(128 & realtime.readMask[0], realtime.reference[0]);
    const LightStencilPasses baked = PlanLightStencilPasses(1, false, 0);
    EXPECT_NE(128 & baked.readMask[0], baked.reference[0]);
    // An object on an excluded layer (its bit set) fails the light's test.
    const LightStencilPasses excluded = PlanLightStencilPasses(0, false, 0b0100);
    EXPECT_NE((192 | 0b0100) & excluded.readMask[0], excluded.reference[0]);
}
