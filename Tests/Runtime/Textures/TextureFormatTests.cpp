#include <gtest/gtest.h>

#include "Runtime/Textures/TextureFormat.h"

namespace
{
struct SizeCase
{
    int width, height;
    TextureFormat format;
    uint32_t bytes;
};
} // namespace

TEST(TextureFormat, ImageByteSizeFollowsEachFamilyRule)
{
    const SizeCase cases[] = {
        {1, 1, 32, 32}, {1, 1, 30, 32}, {16, 8, 30, 32}, {256, 256, 30, 16384}, {0, 0, 30, 32},   {0, 0, 10, 0},
        {1, 1, 10, 8},  {1, 1, 11, 16}, {7, 7, 10, 32},  {3, 3, 12, 16},        {1, 1, 34, 8},    {6, 6, 34, 32},
        {4, 4, 47, 16}, {2, 2, 47, 16}, {5, 5, 48, 64},  {5, 5, 49, 16},        {13, 13, 53, 64}, {12, 12, 53, 16},
        {5, 5, 54, 64}, {17, 3, 38, 0}, {9, 9, 37, 0},   {2, 2, 3, 12},         {3, 2, 6, 96},    {5, 1, 17, 40},
        {4, 4, 36, 16}, {4, 4, 35, 8},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(ImageByteSize(c.width, c.height, c.format), c.bytes)
            << c.width << "x" << c.height << " format " << c.format;
    EXPECT_EQ(ImageByteSizeMetal(2, 2, kTexFormatRGB24), 16U);
    EXPECT_EQ(ImageByteSizeMetal(2, 2, kTexFormatBGR24), 16U);
    EXPECT_EQ(ImageByteSizeMetal(2, 2, kTexFormatRGBA4444), 8U);
    // Beyond 32 bits the 64-bit form keeps counting.
    EXPECT_EQ(ImageByteSize64(65536, 65536, kTexFormatARGBFloat), uint64_t(65536) * 65536 * 16);
}

TEST(TextureFormat, MipChainsSumTheirLevels)
{
    EXPECT_EQ(FullMipChainByteSize(8, 8, kTexFormatRGBA32), 340U);
    EXPECT_EQ(FullMipChainByteSize(256, 256, kTexFormatPVRTC_RGB4), 43776U);
    EXPECT_EQ(FullMipChainByteSize(4, 4, kTexFormatDXT1), 24U);
    // 64x32 ETC1: 1024, 256, 64, 16, 8, 8, 8.
    EXPECT_EQ(CalculateMipCount(64, 32, 1), 7);
    EXPECT_EQ(MipChainByteSize(64, 32, kTexFormatETC1, 7), 1384U);
    EXPECT_EQ(MipChainByteSize(64, 32, kTexFormatETC1, 6), 1376U);
    EXPECT_EQ(MipChainByteSize(0, 16, kTexFormatRGBA32, 5), 0U);
    EXPECT_EQ(MipChainByteSize(16, 16, kTexFormatRGBA32, 0), 0U);
    // Levels past the chain's end stay 1x1.
    EXPECT_EQ(MipChainByteSize(2, 2, kTexFormatRGBA32, 40), 16U + 4U * 39U);

    const int counts[][4] = {{1, 1, 1, 1},     {256, 128, 1, 9}, {1000, 1, 1, 10},
                             {1025, 1, 1, 11}, {0, 0, 0, 0},     {2, 3, 17, 5}};
    for (const auto& c : counts)
        EXPECT_EQ(CalculateMipCount(c[0], c[1], c[2]), c[3]) << c[0] << "x" << c[1] << "x" << c[2];
}

TEST(TextureFormat, PredicatesAndPerFormatFacts)
{
    EXPECT_FALSE(IsValidTextureFormat(37));
    EXPECT_FALSE(IsCompressedTextureFormat(37));
    EXPECT_FALSE(IsPixelImageFormat(37));
    EXPECT_TRUE(IsValidTextureFormat(38));
    EXPECT_TRUE(IsCompressedTextureFormat(38));
    EXPECT_FALSE(IsValidTextureFormat(0));
    EXPECT_FALSE(IsValidTextureFormat(15));
    EXPECT_TRUE(IsValidTextureFormat(17));
    EXPECT_FALSE(IsValidTextureFormat(60));
    EXPECT_FALSE(IsPixelImageFormat(kTexFormatLuminanceAlpha16));
    EXPECT_TRUE(IsPixelImageFormat(kTexFormatRGBAHalf));

    int pixelFormats = 0, validFormats = 0, compressedFormats = 0;
    for (TextureFormat f = 0; f < 70; ++f)
    {
        pixelFormats += IsPixelImageFormat(f);
        validFormats += IsValidTextureFormat(f);
        compressedFormats += IsCompressedTextureFormat(f);
        // Compressed and unassigned numbers have no bytes per pixel.
        if (IsCompressedTextureFormat(f) || !IsValidTextureFormat(f))
        {
            EXPECT_EQ(BytesPerPixelOfFormat(f), 0) << f;
        }
    }
    EXPECT_EQ(pixelFormats, 11);
    EXPECT_EQ(validFormats, 14 + 1 + 7 + 22);
    EXPECT_EQ(compressedFormats, 3 + 7 + 22);

    EXPECT_EQ(BytesPerPixelOfFormat(kTexFormatARGBFloat), 16);
    EXPECT_EQ(BytesPerPixelOfFormat(kTexFormatRGBAHalf), 8);
    EXPECT_EQ(RowBytesOf(5, kTexFormatRGB24), 15);

    const struct
    {
        TextureFormat format;
        int alignment, minMip;
        const char* family;
    } facts[] = {{kTexFormatDXT1, 4, 4, "DXT"},
                 {kTexFormatPVRTC_RGB2, 1, 16, "PVRTC"},
                 {kTexFormatPVRTC_RGBA4, 1, 8, "PVRTC"},
                 {kTexFormatETC1, 4, 4, "ETC1"},
                 {kTexFormatATC_RGBA, 4, 4, "ATC"},
                 {kTexFormatEAC_RG11_Signed, 4, 4, "EAC"},
                 {kTexFormatETC2_RGBA8, 4, 4, "ETC2"},
                 {kTexFormatASTC_4x4, 1, 1, "UNKNOWN"},
                 {39, 1, 1, "UNKNOWN"},
                 {kTexFormatRGBA32, 1, 1, "UNKNOWN"}};
    for (const auto& f : facts)
    {
        EXPECT_EQ(BlockAlignmentOf(f.format), f.alignment) << f.format;
        EXPECT_EQ(MinMipSizeOf(f.format), f.minMip) << f.format;
        EXPECT_STREQ(GetTextureFormatFamilyName(f.format), f.family) << f.format;
    }

    for (int rt = 0; rt < 20; ++rt)
    {
        EXPECT_EQ(IsDepthTargetFormat(rt), rt == 1 || rt == 3) << rt;
        EXPECT_EQ(IsPointFilteredTargetFormat(rt), rt == 1 || rt == 2 || rt == 3 || rt == 13 || rt == 15) << rt;
    }
}
