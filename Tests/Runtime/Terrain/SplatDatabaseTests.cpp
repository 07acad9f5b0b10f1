// The splat side of a terrain asset: missing alphamaps are made, weights are gathered and checked against the
// alphamap resolution, and the base map is the integer blend of the splats, tiled by wrap-around.
#include <gtest/gtest.h>

#include <climits>

#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/Terrain/TerrainRenderingTestSupport.h"

using namespace terraintest;

namespace
{
typedef TerrainTest SplatDatabaseTest;

// (c * 255) >> 8: a channel under full weight.
int Weighted(int c) { return (c * 255) >> 8; }
} // namespace

TEST_F(SplatDatabaseTest, ATerrainWithoutSplatsHasAnOpaqueWhiteBaseMap)
{
    TerrainData* data = NewTerrain();
    MakeFlat(*data, 1);
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.m_BaseMapResolution = 8;
    splats.EnsureAlphamaps(0);
    EXPECT_TRUE(splats.m_AlphaTextures.empty());
    EXPECT_TRUE(splats.RebuildBaseMapIfDirty());
    EXPECT_FALSE(splats.RebuildBaseMapIfDirty());
    Texture2D* base = splats.GetBaseMap();
    ASSERT_NE(base, nullptr);
    EXPECT_NE(base->GetInstanceID(), 0);
    EXPECT_EQ(base->GetHideFlags(), 13u);
    EXPECT_EQ(base->GetDataWidth(), 8);
    for (int i = 0; i < 8 * 8 * 4; ++i)
        ASSERT_EQ(base->GetImageDataOf(0, 0)[i], 255) << i;
}

TEST_F(SplatDatabaseTest, FiveSplatsGetTwoFreshAlphamapsAndTheBaseMapIsTheFirstSplatUnderFullWeight)
{
    TerrainData* data = NewTerrain();
    MakeFlat(*data, 1);
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.m_AlphamapResolution = 16;
    splats.m_BaseMapResolution = 16;
    const uint8_t colours[5][3] = {{200, 100, 50}, {10, 20, 30}, {90, 90, 90}, {255, 0, 0}, {0, 255, 0}};
    for (const auto& c : colours)
        AddSplat(*data, SolidTexture(4, c[0], c[1], c[2]));
    splats.EnsureAlphamaps(0);
    ASSERT_EQ(splats.m_AlphaTextures.size(), 2u);
    Texture2D* first = splats.GetAlphamapTexture(0);
    Texture2D* second = splats.GetAlphamapTexture(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Named after the length of the list, which holds both entries by then.
    EXPECT_STREQ(first->GetName(), "SplatAlpha 2");
    EXPECT_STREQ(second->GetName(), "SplatAlpha 2");
    EXPECT_EQ(first->GetDataWidth(), 16);
    std::vector<uint8_t> weights;
    splats.CollectAlphamapWeights(weights);
    ASSERT_EQ(weights.size(), 5u * 16 * 16);
    for (size_t p = 0; p < 16 * 16; ++p)
    {
        ASSERT_EQ(weights[p * 5], 255) << p;
        for (size_t k = 1; k < 5; ++k)
            ASSERT_EQ(weights[p * 5 + k], 0) << p << " " << k;
    }
    splats.RebuildBaseMap(false);
    const ColorRGBA32 texel = TexelOf(*splats.GetBaseMap(), 5, 7);
    EXPECT_EQ(texel.r, Weighted(200));
    EXPECT_EQ(texel.g, Weighted(100));
    EXPECT_EQ(texel.b, Weighted(50));
    EXPECT_EQ(texel.a, 0);
    // Not activated on the loading thread's path.
    EXPECT_EQ(splats.GetBaseMap()->GetInstanceID(), 0);
    // The list only grows where entries are missing: the next call keeps both.
    const int32_t kept = splats.m_AlphaTextures[1].GetInstanceID();
    splats.EnsureAlphamaps(0);
    EXPECT_EQ(splats.m_AlphaTextures[1].GetInstanceID(), kept);
    // Prepared on the loading thread: nothing happens.
    splats.m_AlphaTextures.clear();
    splats.EnsureAlphamaps(2);
    EXPECT_TRUE(splats.m_AlphaTextures.empty());
}

TEST_F(SplatDatabaseTest, TwoSplatsSplitByTheAlphamapBlendSideBySideAndAnOffsetOfOneTileChangesNothing)
{
    TerrainData* data = NewTerrain();
    MakeFlat(*data, 1); // 32 units a side
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.m_AlphamapResolution = 8;
    splats.m_BaseMapResolution = 8;
    AddSplat(*data, SolidTexture(4, 240, 10, 10), 8.0f);
    AddSplat(*data, SolidTexture(4, 10, 10, 240), 8.0f);
    const uint8_t left[4] = {255, 0, 0, 0}, right[4] = {0, 255, 0, 0};
    splats.m_AlphaTextures.resize(1);
    splats.m_AlphaTextures[0].SetInstanceID(SplitAlphamap(8, left, right)->GetInstanceID());
    splats.RebuildBaseMap(true);
    Texture2D& base = *splats.GetBaseMap();
    EXPECT_EQ(TexelOf(base, 1, 3).r, Weighted(240));
    EXPECT_EQ(TexelOf(base, 1, 3).b, Weighted(10));
    EXPECT_EQ(TexelOf(base, 6, 3).b, Weighted(240));
    const std::vector<uint8_t> before(base.GetImageDataOf(0, 0), base.GetImageDataOf(0, 0) + 8 * 8 * 4);
    for (SplatPrototype& splat : splats.m_Splats)
        splat.tileOffset = TerrainVector2{8.0f, 8.0f};
    splats.RebuildBaseMap(true);
    const std::vector<uint8_t> after(base.GetImageDataOf(0, 0), base.GetImageDataOf(0, 0) + 8 * 8 * 4);
    EXPECT_EQ(before, after);
}

TEST_F(SplatDatabaseTest, AnAlphamapOfAnotherSizeIsAdoptedFirstAndRefusedAfterwards)
{
    TerrainData* data = NewTerrain();
    MakeFlat(*data, 1);
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.m_AlphamapResolution = 32;
    splats.m_BaseMapResolution = 4;
    for (int i = 0; i < 5; ++i)
        AddSplat(*data, SolidTexture(4, 255, 255, 255));
    const uint8_t full[4] = {255, 0, 0, 0}, second[4] = {255, 0, 0, 0};
    splats.m_AlphaTextures.resize(2);
    splats.m_AlphaTextures[0].SetInstanceID(SplitAlphamap(16, full, full)->GetInstanceID());
    splats.m_AlphaTextures[1].SetInstanceID(SplitAlphamap(32, second, second)->GetInstanceID());
    std::vector<uint8_t> weights;
    splats.CollectAlphamapWeights(weights);
    EXPECT_EQ(splats.m_AlphamapResolution, 16);
    EXPECT_TRUE(Logged("splatdatabase alphamap 0 texture size doesn't match alphamap resolution setting: please "
                       "resave the terrain asset."));
    EXPECT_TRUE(Logged("splatdatabase alphamap 1 texture size doesn't match to other alphamap textures."));
    EXPECT_TRUE(Logged("splatdatabase alphamap 1 is invalid"));
    ASSERT_EQ(weights.size(), 5u * 16 * 16);
    EXPECT_EQ(weights[0], 255);
    EXPECT_EQ(weights[4], 0); // splat 4 reads alphamap 1, which was refused
}

TEST_F(SplatDatabaseTest, ResolutionsOutsideTheRangeGiveNoWeightsAndAWhiteBaseMapWithOneError)
{
    const int64_t cases[][2] = {{0, 8}, {-1, 8}, {4097, 8}, {INT_MAX, 8}, {8, 0}, {8, INT_MIN}, {8, 70000}};
    for (const auto& resolutions : cases)
    {
        messages.clear();
        TerrainData* data = NewTerrain();
        MakeFlat(*data, 1);
        SplatDatabase& splats = data->GetSplatDatabase();
        splats.m_AlphamapResolution = int32_t(resolutions[0]);
        splats.m_BaseMapResolution = int32_t(resolutions[1]);
        AddSplat(*data, SolidTexture(4, 10, 20, 30));
        splats.EnsureAlphamaps(0);
        splats.RebuildBaseMap(true);
        Texture2D* base = splats.GetBaseMap();
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->GetImageDataOf(0, 0)[0], 255) << resolutions[0] << " " << resolutions[1];
        EXPECT_EQ(CountLogged("resolution outside 1 to 4096"), 1) << resolutions[0] << " " << resolutions[1];
        DeleteObjectImmediately(data);
    }
}

TEST_F(SplatDatabaseTest, StoredWeightsAddingUpPastFullSaturateEachChannelInsteadOfCarrying)
{
    TerrainData* data = NewTerrain();
    MakeFlat(*data, 1);
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.m_AlphamapResolution = 4;
    splats.m_BaseMapResolution = 4;
    AddSplat(*data, SolidTexture(4, 255, 255, 255));
    AddSplat(*data, SolidTexture(4, 255, 255, 255));
    const uint8_t both[4] = {255, 255, 0, 0};
    splats.m_AlphaTextures.resize(1);
    splats.m_AlphaTextures[0].SetInstanceID(SplitAlphamap(4, both, both)->GetInstanceID());
    splats.RebuildBaseMap(false);
    const ColorRGBA32 texel = TexelOf(*splats.GetBaseMap(), 2, 2);
    EXPECT_EQ(texel.r, 255);
    EXPECT_EQ(texel.g, 255);
    EXPECT_EQ(texel.b, 255);
    EXPECT_EQ(texel.a, 0);
}

TEST_F(SplatDatabaseTest, AMissingSplatTextureIsWhiteAndAShortAlphamapListGrows)
{
    TerrainData* data = NewTerrain();
    MakeFlat(*data, 1);
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.m_AlphamapResolution = 4;
    splats.m_BaseMapResolution = 4;
    AddSplat(*data, nullptr);
    splats.EnsureAlphamaps(0);
    ASSERT_EQ(splats.m_AlphaTextures.size(), 1u);
    splats.RebuildBaseMap(false);
    EXPECT_TRUE(Logged("Terrain splat 0 is null."));
    EXPECT_EQ(TexelOf(*splats.GetBaseMap(), 0, 0).r, Weighted(255));
}

TEST_F(SplatDatabaseTest, ABaseMapDestroyedElsewhereIsMadeAgainAndNotDestroyedTwice)
{
    TerrainData* data = NewTerrain();
    MakeFlat(*data, 1);
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.m_BaseMapResolution = 4;
    splats.RebuildBaseMap(true);
    ASSERT_NE(splats.GetBaseMap(), nullptr);
    DeleteObjectImmediately(splats.GetBaseMap());
    EXPECT_EQ(splats.GetBaseMap(), nullptr);
    splats.RebuildBaseMap(true);
    ASSERT_NE(splats.GetBaseMap(), nullptr);
    EXPECT_EQ(splats.GetBaseMap()->GetImageDataOf(0, 0)[0], 255);
    DeleteObjectImmediately(splats.GetBaseMap());
    DeleteObjectImmediately(data); // its database finds its base map gone
}
