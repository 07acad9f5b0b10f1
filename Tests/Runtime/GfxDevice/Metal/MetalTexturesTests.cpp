// The Metal device's textures: the level walk of an upload, records re-made when their shape changes, shared
// samplers, and fragment textures sent to the encoder only when they change.
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/MetalTextureLevels.h"
#include "Runtime/GfxDevice/Metal/MetalTextures.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace metaltexturestest
{
TEST(MetalTextureLevels, SkippedLevelsAndLevelsPastTheData)
{
    struct Case
    {
        const char* name;
        int width, height, format, mips, skip;
        uint64_t dataSize;
        bool whole;
        size_t levels;
        int firstWidth;
    };
    const uint64_t full2048 = FullMipChainByteSize(2048, 2048, kTexFormatRGBA32);
    const Case cases[] = {
        {"all twelve, two skipped", 2048, 2048, kTexFormatRGBA32, 12, 2, full2048, true, 10, 512},
        {"one level short", 2048, 2048, kTexFormatRGBA32, 12, 0, full2048 - 1, false, 11, 2048},
        {"a skip past the chain keeps the last", 4, 4, kTexFormatAlpha8, 3, 9, 21, true, 1, 1},
        {"levels past 1 x 1 do not exist", 4, 4, kTexFormatAlpha8, 1 << 26, 0, 1u << 31, true, 3, 4},
        {"nothing given", 4, 4, kTexFormatRGBA32, 1, 0, 0, false, 0, 0},
        {"no such format", 4, 4, 99, 1, 0, 1000, false, 0, 0},
        {"wider than a Metal texture", 32768, 4, kTexFormatRGBA32, 1, 0, 1u << 31, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<MetalTextureLevel> levels;
        std::string reason;
        EXPECT_EQ(WalkMetalTextureLevels(c.width, c.height, c.format, c.mips, c.skip, c.dataSize, levels, reason), c.whole)
            << c.name;
        ASSERT_EQ(levels.size(), c.levels) << c.name;
        EXPECT_EQ(reason.empty(), c.whole) << c.name;
        if (!levels.empty())
        {
            EXPECT_EQ(levels[0].width, c.firstWidth) << c.name;
            EXPECT_LE(uint64_t(levels.back().offset) + levels.back().bytes, c.dataSize) << c.name;
        }
    }
}

TEST(MetalTexturesTest, RecordsAreRemadeForANewShapeAndSamplersAreShared)
{
    metal::Device device;
    MetalTextures textures(device);
    std::vector<uint8_t> pixels(8 * 8 * 4, 0x40);
    textures.Upload2D(7, pixels.data(), int(pixels.size()), 4, 4, kTexFormatRGBA32, 1, 0);
    const MetalTextures::Record* record = textures.Find(7);
    ASSERT_NE(record, nullptr);
    const metal::Texture* first = record->texture.get();
    EXPECT_EQ(first->GetPixelFormat(), metal::kPixelFormatRGBA8Unorm);
    textures.Upload2D(7, pixels.data(), int(pixels.size()), 4, 4, kTexFormatRGBA32, 1, 0);
    EXPECT_EQ(textures.Find(7)->texture.get(), first); // the same shape: written in place
    textures.Upload2D(7, pixels.data(), int(pixels.size()), 8, 8, kTexFormatRGBA32, 1, 0);
    EXPECT_NE(textures.Find(7)->texture.get(), first);
    EXPECT_EQ(textures.Find(7)->texture->GetWidth(), 8u);
    textures.Upload2D(8, pixels.data(), 16, 4, 4, kTexFormatAlpha8, 1, 0);
    EXPECT_EQ(textures.Find(8)->texture->GetPixelFormat(), metal::kPixelFormatA8Unorm);
    textures.Upload2D(9, pixels.data(), 48, 4, 4, kTexFormatRGB24, 1, 0);
    EXPECT_EQ(textures.Find(9)->texture->GetPixelFormat(), metal::kPixelFormatRGBA8Unorm);

    LogCapture log;
    textures.Upload2D(10, pixels.data(), 10, 4, 4, kTexFormatRGBA32, 1, 0);
    EXPECT_EQ(textures.Find(10), nullptr);
    EXPECT_NE(log.Text().find("Metal: texture 10: level 0"), std::string::npos) << log.Text();

    textures.SetSampler(7, 1, 0, false);
    textures.SetSampler(8, 1, 0, false);
    EXPECT_EQ(textures.Find(7)->sampler, textures.Find(8)->sampler);
    EXPECT_EQ(textures.Find(7)->sampler->GetLabel(), "Sampler_flt1_wrap0");
    textures.SetSampler(9, 0, 1, false);
    EXPECT_EQ(textures.Find(9)->sampler->GetLabel(), "Sampler_flt0_wrap1");
    EXPECT_EQ(textures.GetSamplerCount(), 2u);
    textures.Delete(7);
    EXPECT_EQ(textures.Find(7), nullptr);
}
} // namespace metaltexturestest
