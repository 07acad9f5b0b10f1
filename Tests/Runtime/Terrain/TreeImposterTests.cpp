// The imposter strip's width and areas, when its images are drawn again, the billboard shader's view-angle
// values, and the billboards' colours and sectors.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Terrain/TerrainRecords.h"
#include "Runtime/Terrain/TreeImposterTexture.h"
#include "Runtime/Terrain/TreeRenderer.h"

namespace
{
TEST(TreeImposterLayoutTest, WidthFollowsTheAspectsRoundedToThePowerOfTwoNearestAndCapped)
{
    std::vector<Rectf> areas;
    EXPECT_EQ(TreeImposterLayout::StripWidth({0.5f, 1.0f, 2.0f}, 256, 2048, &areas), 512);
    ASSERT_EQ(areas.size(), 3u);
    const float texel = 1.0f / 512.0f;
    EXPECT_NEAR(areas[0].x, texel, 1e-6f);
    EXPECT_NEAR(areas[0].width, 128.0f / 643.0f - 2 * texel, 1e-6f);
    EXPECT_NEAR(areas[1].x, 128.0f / 643.0f + texel, 1e-6f);
    EXPECT_NEAR(areas[2].width, 256.0f / 643.0f - 2 * texel, 1e-6f);
    EXPECT_EQ(areas[2].height, 1.0f);
    // Sums giving d = 768 (between 512 and 1024) take the larger.
    EXPECT_EQ(TreeImposterLayout::StripWidth({1.0f, 1.0f, 253.0f / 256.0f}, 256, 2048, nullptr), 1024);
    EXPECT_EQ(TreeImposterLayout::StripWidth(std::vector<float>(40, 1.0f), 256, 2048, nullptr), 2048);
    // No prototypes: no strip at all.
    EXPECT_EQ(TreeImposterLayout::StripWidth({}, 256, 2048, &areas), 0);
    EXPECT_TRUE(areas.empty());
}

TEST(TreeImposterScheduleTest, StillViewsRenderOnceMoreIntoTheMipmappedTargetAndTurnsRenderAgain)
{
    TreeImposterSchedule schedule;
    bool swapped = true;
    // The target not on the device yet: render, keeping the mipmapped target.
    EXPECT_TRUE(schedule.Decide(0.3f, 1.0f, false, swapped));
    EXPECT_FALSE(swapped);
    // A turn: render into the plain target.
    EXPECT_TRUE(schedule.Decide(0.4f, 1.0f, true, swapped));
    EXPECT_TRUE(swapped);
    EXPECT_FALSE(schedule.usingMipmapped);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_FALSE(schedule.Decide(0.4f + 0.0001f * float(i % 2), 1.0f, true, swapped)) << i;
    }
    // The 17th steady update renders into the mipmapped target once.
    EXPECT_TRUE(schedule.Decide(0.4f, 1.0f, true, swapped));
    EXPECT_TRUE(swapped);
    EXPECT_TRUE(schedule.usingMipmapped);
    EXPECT_FALSE(schedule.Decide(0.4f, 1.0f, true, swapped));
    // Small steps adding up to 0.1 degree since the last rendering render again.
    const float step = 0.0006f;
    EXPECT_FALSE(schedule.Decide(0.4f + step, 1.0f, true, swapped));
    EXPECT_FALSE(schedule.Decide(0.4f + 2 * step, 1.0f, true, swapped));
    EXPECT_TRUE(schedule.Decide(0.4f + 3 * step, 1.0f, true, swapped));
    EXPECT_TRUE(swapped);
    // Angles wrap: a full turn is no turn.
    EXPECT_FALSE(schedule.Decide(0.4f + 3 * step, 1.0f + 6.2831853f, true, swapped));
}

TEST(TreeImposterLayoutTest, ViewAngleFactorsFromThePitch)
{
    struct Case
    {
        float degrees, factor, fade;
    };
    const float rad = 0.017453292f;
    for (const Case& c : {Case{60, 0.5f, 0.352f}, Case{10, 1 - std::cos(10 * rad), 0.1f}, Case{95, 1 - std::cos(-265 * rad), 1.0f}})
    {
        float factor = 0, fade = 0;
        TreeImposterLayout::ViewAngleFactors(c.degrees * rad, factor, fade);
        EXPECT_NEAR(factor, c.factor, 1e-4f) << c.degrees;
        EXPECT_NEAR(fade, c.fade, 1e-4f) << c.degrees;
    }
}

TEST(TreeBillboardTest, ColoursMultiplyTheLightmapColourAndTurnLinearOnlyInLinearSpace)
{
    TreeInstance tree;
    tree.color.rgba = 0xFF0080FFu;        // (255, 128, 0, 255)
    tree.lightmapColor.rgba = 0x80FFFFFFu; // (255, 255, 255, 128)
    const ColorRGBA32 gamma = TreeRenderer::BillboardColor(tree, false);
    EXPECT_EQ(gamma, ColorRGBA32(255, 128, 0, 128));
    const ColorRGBA32 linear = TreeRenderer::BillboardColor(tree, true);
    EXPECT_EQ(linear, ColorRGBA32(255, 55, 0, 128));
}

TEST(TreeBillboardTest, SectorsAroundACell)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(10, 5, 10));
    struct Case
    {
        float x, z;
        int sector;
    };
    for (const Case& c : {Case{-20, 20, 0}, Case{0, 20, 1}, Case{20, 20, 2}, Case{-20, 0, 3}, Case{0, 0, 4},
                          Case{20, 0, 5}, Case{-20, -20, 6}, Case{0, -20, 7}, Case{20, -20, 8}})
        EXPECT_EQ(TreeRenderer::CellSector(Vector3f(c.x, 100, c.z), box), c.sector) << c.x << " " << c.z;
}
} // namespace
