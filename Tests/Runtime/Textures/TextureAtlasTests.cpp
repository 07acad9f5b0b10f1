#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "Runtime/Image/AtlasPackNode.h"
#include "Runtime/Image/TextureAtlas.h"
#include "Tests/Runtime/Textures/Texture2DTestSupport.h"

namespace
{
class TextureAtlasTest : public Texture2DFixture
{
protected:
    void SetUp() override
    {
        Texture2DFixture::SetUp();
        GetDeviceCapabilities().maxTextureSize = 4096;
    }
    // An uncompressed texture whose pixel (x, y) holds (x, y, seed, 255) in its first bytes.
    Texture2D* Pattern(int width, int height, TextureFormat format, uint8_t seed)
    {
        Texture2D* texture = Make<Texture2D>();
        texture->InitTexture(width, height, format);
        uint8_t* pixels = texture->GetRawImageData();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                uint8_t* p = pixels + (size_t(y) * size_t(width) + size_t(x)) * 4;
                p[0] = 255, p[1] = uint8_t(x), p[2] = uint8_t(y), p[3] = seed;
            }
        return texture;
    }
    // A block texture whose every block of level L holds the byte seed + L.
    Texture2D* Blocks(int width, int height, TextureFormat format, uint8_t seed, bool mips)
    {
        Texture2D* texture = Make<Texture2D>();
        texture->InitTexture(width, height, format, mips ? Texture2D::kMipMapOption : 0);
        for (int level = 0; level < texture->CountDataMipLevels(); ++level)
            std::memset(texture->GetImageDataOf(0, level), seed + level,
                        ImageByteSize(MipLevelEdge(width, level), MipLevelEdge(height, level), format));
        return texture;
    }
    // The block at pixel (x, y) of an atlas level.
    const uint8_t* BlockAt(Texture2D& atlas, int level, int x, int y)
    {
        const int blockBytes = atlas.GetTextureFormat() == kTexFormatDXT1 ? 8 : 16;
        const int across = std::max(MipLevelEdge(atlas.GetDataWidth(), level) / 4, 1);
        return atlas.GetImageDataOf(0, level) + (size_t(y / 4) * size_t(across) + size_t(x / 4)) * size_t(blockBytes);
    }
};
} // namespace

TEST(AtlasPackNodeTest, LeavesSplitAlongTheLongerSpareSideAndFullLeavesRefuse)
{
    AtlasPackNode root(0, 0, 128, 128);
    AtlasPackNode* first = root.Insert(false, 100, 100, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 0.0f);
    EXPECT_EQ(first->width, 100.0f);
    EXPECT_EQ(root.Insert(false, 100, 100, 0), nullptr);
    // The equal spare sides split horizontally first: a 128 x 28 strip on top, a 28 x 100 one beside.
    EXPECT_EQ(root.Insert(false, 28, 128, 0), nullptr);
    AtlasPackNode* side = root.Insert(false, 28, 100, 0);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->x, 100.0f);
    AtlasPackNode* top = root.Insert(false, 128, 28, 0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->y, 100.0f);
    // Aligned splits stay on the block grid.
    AtlasPackNode aligned(0, 0, 64, 64);
    aligned.Insert(true, 10, 64, 0);
    ASSERT_NE(aligned.right, nullptr);
    EXPECT_EQ(aligned.right->x, 12.0f);
    root.Reset();
    EXPECT_TRUE(root.IsLeaf());
    EXPECT_FALSE(root.used);
}

TEST_F(TextureAtlasTest, OneTextureGoesToThePowerOfTwoAboveIt)
{
    Texture2D* input = Pattern(100, 100, kTexFormatARGB32, 9);
    Texture2D* atlas = Make<Texture2D>();
    Texture2D* inputs[] = {input, nullptr, input};
    Rectf rects[3] = {Rectf(9, 9, 9, 9), Rectf(9, 9, 9, 9), Rectf(9, 9, 9, 9)};
    ASSERT_TRUE(PackTextureAtlas(atlas, 2048, 3, inputs, rects, 0, false, false));
    EXPECT_EQ(atlas->GetDataWidth(), 128);
    EXPECT_EQ(atlas->GetDataHeight(), 128);
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatARGB32);
    EXPECT_EQ(rects[0], Rectf(0, 0, 0.78125f, 0.78125f));
    EXPECT_EQ(rects[1], Rectf(0, 0, 0, 0));
    EXPECT_EQ(rects[2], rects[0]);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{99, 0}, std::pair{37, 81}, std::pair{99, 99}})
        EXPECT_EQ(std::memcmp(atlas->GetRawImageData() + (y * 128 + x) * 4, input->GetRawImageData() + (y * 100 + x) * 4, 4),
                  0);
    EXPECT_EQ(atlas->GetRawImageData()[(120 * 128 + 120) * 4 + 3], 0);
    EXPECT_TRUE(PackTextureAtlas(atlas, 2048, 0, nullptr, nullptr, 0, false, false));
}

TEST_F(TextureAtlasTest, DXT1InputsWithMipsAreCopiedBlockByBlockToTheCorners)
{
    Texture2D* atlas = Make<Texture2D>();
    std::vector<Texture2D*> inputs;
    for (uint8_t t = 0; t < 4; ++t)
        inputs.push_back(Blocks(64, 64, kTexFormatDXT1, uint8_t(0x10 * (t + 1)), true));
    std::vector<Rectf> rects(4);
    ASSERT_TRUE(PackTextureAtlas(atlas, 2048, 4, inputs.data(), rects.data(), 0, false, false));
    ASSERT_EQ(atlas->GetTextureFormat(), kTexFormatDXT1);
    ASSERT_EQ(atlas->GetDataWidth(), 128);
    ASSERT_TRUE(atlas->HasMipMap());
    std::set<std::pair<int, int>> corners;
    for (size_t t = 0; t < 4; ++t)
    {
        const int x = int(rects[t].x * 128), y = int(rects[t].y * 128);
        corners.insert({x, y});
        EXPECT_EQ(rects[t].width, 0.5f);
        for (int level = 0; level <= 4; ++level)
            EXPECT_EQ(BlockAt(*atlas, level, x >> level, y >> level)[0], 0x10 * (t + 1) + level) << t << " " << level;
    }
    EXPECT_EQ(corners, (std::set<std::pair<int, int>>{{0, 0}, {64, 0}, {0, 64}, {64, 64}}));
    for (int level = 5; level < atlas->CountDataMipLevels(); ++level)
        EXPECT_EQ(BlockAt(*atlas, level, 0, 0)[0], 0) << level;
}

TEST_F(TextureAtlasTest, DXT1BesideDXT5IsExpandedWithOpaqueAlpha)
{
    Texture2D* atlas = Make<Texture2D>();
    Texture2D* inputs[] = {Blocks(32, 32, kTexFormatDXT1, 0x21, false), Blocks(64, 64, kTexFormatDXT5, 0x42, false)};
    Rectf rects[2];
    ASSERT_TRUE(PackTextureAtlas(atlas, 2048, 2, inputs, rects, 0, false, false));
    ASSERT_EQ(atlas->GetTextureFormat(), kTexFormatDXT5);
    const uint8_t* expanded = BlockAt(*atlas, 0, int(rects[0].x * atlas->GetDataWidth()), int(rects[0].y * atlas->GetDataHeight()));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(expanded[i], 0xFF);
    for (int i = 8; i < 16; ++i)
        EXPECT_EQ(expanded[i], 0x21);
    EXPECT_EQ(BlockAt(*atlas, 0, int(rects[1].x * atlas->GetDataWidth()), int(rects[1].y * atlas->GetDataHeight()))[0], 0x42);
}

TEST_F(TextureAtlasTest, AHalvedBlockTextureTurnsBlockModeOff)
{
    Texture2D* atlas = Make<Texture2D>();
    Texture2D* inputs[] = {Blocks(256, 64, kTexFormatDXT1, 0, false)};
    Rectf rects[1];
    ASSERT_TRUE(PackTextureAtlas(atlas, 128, 1, inputs, rects, 0, false, false));
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatARGB32);
    EXPECT_EQ(atlas->GetDataWidth(), 128);
    EXPECT_EQ(rects[0].width, 1.0f);
}

TEST_F(TextureAtlasTest, InputsShrinkByQuartersUntilTheyFitAndPackingGivesUpAtTheHundredthShrink)
{
    Texture2D* atlas = Make<Texture2D>();
    Texture2D* big[] = {Pattern(64, 64, kTexFormatARGB32, 1), Pattern(64, 64, kTexFormatARGB32, 2)};
    Rectf rects[2];
    ASSERT_TRUE(PackTextureAtlas(atlas, 64, 2, big, rects, 0, false, false));
    EXPECT_EQ(atlas->GetDataWidth(), 64);
    EXPECT_EQ(rects[0].width, 27.0f / 64);  // 64 -> 48 -> 36 -> 27

    // Sides of 4 never shrink: five 4 x 4 inputs never fit 8 x 8.
    Texture2D* untouched = Pattern(16, 16, kTexFormatARGB32, 7);
    std::vector<Texture2D*> small;
    for (uint8_t i = 0; i < 5; ++i)
        small.push_back(Pattern(4, 4, kTexFormatARGB32, i));
    std::vector<Rectf> smallRects(5, Rectf(3, 3, 3, 3));
    EXPECT_FALSE(PackTextureAtlas(untouched, 8, 5, small.data(), smallRects.data(), 0, true, false));
    EXPECT_EQ(untouched->GetDataWidth(), 16);
    EXPECT_EQ(untouched->GetRawImageData()[3], 7);
    EXPECT_EQ(smallRects[0], Rectf(3, 3, 3, 3));
}

TEST_F(TextureAtlasTest, FourBitInputsKeepAFourBitAtlasWhereTheDeviceTakesIt)
{
    struct Case
    {
        bool argb, rgba;
        TextureFormat expected;
    };
    for (const Case& c : {Case{true, true, kTexFormatARGB4444}, Case{false, true, kTexFormatRGBA4444},
                          Case{false, false, kTexFormatARGB32}})
    {
        GetDeviceCapabilities().supportsTextureFormat[kTexFormatARGB4444] = c.argb;
        GetDeviceCapabilities().supportsTextureFormat[kTexFormatRGBA4444] = c.rgba;
        Texture2D* atlas = Make<Texture2D>();
        Texture2D* input = Make<Texture2D>();
        input->InitTexture(8, 8, kTexFormatRGBA4444);
        Texture2D* inputs[] = {input};
        Rectf rects[1];
        ASSERT_TRUE(PackTextureAtlas(atlas, 64, 1, inputs, rects, 0, false, false));
        EXPECT_EQ(atlas->GetTextureFormat(), c.expected);
    }
}

TEST_F(TextureAtlasTest, ApplyRebuildsTheMipsUploadsAndCanDropThePixels)
{
    Texture2D* atlas = Make<Texture2D>();
    Texture2D* input = Pattern(16, 16, kTexFormatARGB32, 3);
    Texture2D* inputs[] = {input};
    Rectf rects[1];
    ASSERT_TRUE(PackTextureAtlas(atlas, 64, 1, inputs, rects, 0, true, true));
    EXPECT_FALSE(atlas->IsReadable());
    EXPECT_TRUE(atlas->IsUploaded());
}
