#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Image/Image.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

TEST(Image, AllocatesOnlyForAddressableFormatsAndPositiveSizes)
{
    Image none(0, 4, kTexFormatRGBA32);
    EXPECT_TRUE(none.IsEmpty());
    Image luminance(3, 3, kTexFormatLuminanceAlpha16);
    EXPECT_TRUE(luminance.IsEmpty());
    Image compressed(4, 4, kTexFormatDXT1);
    EXPECT_TRUE(compressed.IsEmpty());

    Image image(3, 5, kTexFormatRGB24);
    ASSERT_FALSE(image.IsEmpty());
    EXPECT_EQ(image.GetRowBytes(), 9);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(image.GetImageData()) % 16, 0U);
    std::memset(image.GetImageData(), 0x5A, 9 * 5 + 16); // the buffer holds 16 spare bytes

    LogCapture capture;
    Image huge(INT32_MAX, 2, kTexFormatARGBFloat);
    EXPECT_TRUE(huge.IsEmpty());
    EXPECT_TRUE(capture.Contains("too large"));
}

TEST(Image, SetImageSizeKeepsABufferThatIsLargeEnough)
{
    Image image(4, 4, kTexFormatRGBA32);
    uint8_t* buffer = image.GetImageData();
    image.SetImageSize(2, 8, kTexFormatRGBA32, true); // same capacity
    EXPECT_EQ(image.GetImageData(), buffer);
    EXPECT_EQ(image.GetRowBytes(), 8);
    image.SetImageSize(2, 2, kTexFormatRGB24, false); // smaller, kept
    EXPECT_EQ(image.GetImageData(), buffer);
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetFormat(), kTexFormatRGB24);
    image.SetImageSize(2, 2, kTexFormatRGBA32, true); // smaller but exact asked: a new buffer
    EXPECT_FALSE(image.IsEmpty());
    image.SetImageSize(16, 16, kTexFormatRGBA32, false);
    EXPECT_FALSE(image.IsEmpty());
    std::memset(image.GetImageData(), 0, 16 * 16 * 4);
    image.SetImageSize(16, 16, kTexFormatDXT5, false); // not addressable: no buffer
    EXPECT_TRUE(image.IsEmpty());
}

TEST(Image, ReformatConvertsTheContents)
{
    Image image(2, 1, kTexFormatRGBA32);
    const uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::memcpy(image.GetImageData(), pixels, 8);
    image.ReformatImage(2, 1, kTexFormatARGB32);
    ASSERT_EQ(image.GetFormat(), kTexFormatARGB32);
    const uint8_t expected[8] = {4, 1, 2, 3, 8, 5, 6, 7};
    EXPECT_EQ(std::memcmp(image.GetImageData(), expected, 8), 0);
    image.ReformatImage(4, 1, kTexFormatARGB32, kBlitPointScale);
    EXPECT_EQ(std::memcmp(image.GetImageData() + 4, expected, 4), 0);
    EXPECT_EQ(std::memcmp(image.GetImageData() + 8, expected + 4, 4), 0);
}

TEST(Image, SubImagesAreClippedViews)
{
    Image image(8, 4, kTexFormatAlpha8);
    for (int i = 0; i < 32; ++i)
        image.GetImageData()[i] = static_cast<uint8_t>(i);
    PixelImage sub = image.GetSubImage(6, 1, 5, 2);
    EXPECT_EQ(sub.GetWidth(), 2);
    EXPECT_EQ(sub.GetHeight(), 2);
    EXPECT_EQ(sub.GetRowBytes(), 8);
    EXPECT_EQ(sub.GetImageData()[0], 14);
    EXPECT_EQ(sub.GetRowPtr(1)[1], 23);
    PixelImage clamped = image.GetSubImage(-3, -3, 5, 5);
    EXPECT_EQ(clamped.GetWidth(), 2);
    EXPECT_EQ(clamped.GetImageData()[0], 0);
    EXPECT_TRUE(image.GetSubImage(9, 0, 4, 4).IsEmpty());
    EXPECT_TRUE(image.GetSubImage(2, 2, INT32_MIN, 3).IsEmpty());
    EXPECT_TRUE(PixelImage().GetSubImage(0, 0, 1, 1).IsEmpty());
}

TEST(Image, MipLevelsFollowTheChain)
{
    // 4x4 RGBA32 with a sentinel after the chain: levels 2x2 and 1x1, each the bilinear half.
    std::vector<uint8_t> data(64 + 16 + 4 + 4, 0xEE);
    for (int i = 0; i < 64; ++i)
        data[i] = static_cast<uint8_t>((i / 4) % 4 * 40 + (i / 16) * 8);
    GenerateMipLevels(data.data(), 4, 4, 1, kTexFormatRGBA32);
    EXPECT_EQ(data[64], (0 + 40 + 8 + 48) / 4);
    EXPECT_EQ(data[64 + 16], (24 + 104 + 40 + 120) / 4); // the mean of the 2x2 level
    EXPECT_EQ(data[64 + 20], 0xEE);

    // A 4x4x4 volume with constant slices 0, 10, 20, 30: 2x2x2 of 5 and 25, then 1x1x1 of 15.
    std::vector<uint8_t> volume(4 * 4 * 4 * 4 + 2 * 2 * 2 * 4 + 4 + 4, 0xEE);
    for (int slice = 0; slice < 4; ++slice)
        std::memset(volume.data() + slice * 64, slice * 10, 64);
    GenerateMipLevels(volume.data(), 4, 4, 4, kTexFormatRGBA32);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(volume[256 + i], 5) << i;
    for (int i = 16; i < 32; ++i)
        EXPECT_EQ(volume[256 + i], 25) << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(volume[288 + i], 15) << i;
    EXPECT_EQ(volume[292], 0xEE);

    // Compressed formats are left alone.
    std::vector<uint8_t> blocks(32, 0x77);
    GenerateMipLevels(blocks.data(), 4, 4, 1, kTexFormatDXT5);
    EXPECT_EQ(blocks, std::vector<uint8_t>(32, 0x77));
}

TEST(Image, PadEdgesReplicatesTheLastUsedColumnAndRow)
{
    Image image(4, 3, kTexFormatAlpha8);
    std::memset(image.GetImageData(), 0, 12);
    const uint8_t used[2][2] = {{1, 2}, {3, 4}};
    for (int y = 0; y < 2; ++y)
        std::memcpy(image.GetRowPtr(y), used[y], 2);
    PadImageEdges(image, 2, 2);
    const uint8_t expected[12] = {1, 2, 2, 2, 3, 4, 4, 4, 3, 4, 4, 4};
    EXPECT_EQ(std::memcmp(image.GetImageData(), expected, 12), 0);
    PadImageEdges(image, 0, 2); // nothing used: nothing to replicate
    PadImageEdges(image, 5, 2);
    EXPECT_EQ(std::memcmp(image.GetImageData(), expected, 12), 0);
}
