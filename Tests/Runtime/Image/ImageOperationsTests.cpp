#include <gtest/gtest.h>

#include <climits>

#include "Runtime/Image/Blitter.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/ImageOperations.h"
#include "Tests/Runtime/Image/ImageTestHelpers.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

TEST(ImageOperations, ClearWritesTheSelectedChannels)
{
    const struct
    {
        TextureFormat format;
        ColorRGBA32 color;
        uint32_t flags;
        uint32_t before, after;
    } cases[] = {
        {kTexFormatRGBA32, ColorRGBA32(10, 20, 30, 40), 3, 0x11223344, 0x281E140A},
        {kTexFormatRGBA32, ColorRGBA32(10, 20, 30, 40), 1, 0x11223344, 0x111E140A},
        {kTexFormatRGBA32, ColorRGBA32(10, 20, 30, 40), 2, 0x11223344, 0x28223344},
        {kTexFormatRGB565, ColorRGBA32(255, 255, 255, 255), 3, 0, 0xFFFF},
        {kTexFormatRGB565, ColorRGBA32(0x0F, 0x0F, 0x0F, 0), 3, 0, 0x0861},
        {kTexFormatAlpha8, ColorRGBA32(200, 100, 50, 7), 1, 0x99, 0x99},
        {kTexFormatAlpha8, ColorRGBA32(200, 100, 50, 7), 2, 0x99, 0x07},
        {kTexFormatARGB4444, ColorRGBA32(0xAB, 0xCD, 0xEF, 0x12), 3, 0, 0x1ACE},
        {kTexFormatRGB24, ColorRGBA32(1, 2, 3, 4), 2, 0x00BBCCDD, 0x00BBCCDD},
    };
    for (const auto& c : cases)
    {
        TestImage image(3, 2, c.format, 0, 0);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                image.Set(x, y, c.before);
        PixelImage(3, 2, image.ref.rowBytes, c.format, image.ref.pixels).ClearImage(c.color, c.flags);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(image.Get(x, y), c.after) << "format " << c.format << " flags " << c.flags;
    }

    // The luminance layout receives the weighted sum of the colour.
    TestImage luminance(2, 1, GetKnownBlitLayouts()[0], 0, 0);
    ClearImageRef(luminance.ref, 0xFFFFFFFF, kClearImageColor);
    EXPECT_EQ(luminance.Get(1, 0), 254U);

    LogCapture capture;
    TestImage floats(2, 2, kTexFormatARGBFloat, 0, 0x42);
    const std::vector<uint8_t> before = floats.bytes;
    ClearImageRef(floats.ref, 0xFFFFFFFF, kClearImageAll);
    EXPECT_EQ(floats.bytes, before);
    EXPECT_TRUE(capture.Contains("Clearing float images not supported in player"));
}

TEST(ImageOperations, FlipExchangesRowsAndLeavesPadding)
{
    TestImage one(3, 1, kTexFormatRGB24);
    one.Randomize(1);
    std::vector<uint8_t> before = one.bytes;
    FlipImageRefY(one.ref);
    EXPECT_EQ(one.bytes, before);

    for (TextureFormat format : {kTexFormatRGB24, kTexFormatARGBFloat, kTexFormatRGBAHalf, kTexFormatAlpha8})
    {
        const int pixelSize = BytesPerPixelOfFormat(format);
        const int rowBytes = 2 * pixelSize + 5; // padding after each row
        TestImage image(2, 3, format, rowBytes);
        image.Randomize(format);
        before = image.bytes;
        FlipImageRefY(image.ref);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < rowBytes; ++x)
            {
                const int sourceRow = x < 2 * pixelSize ? 2 - y : y;
                ASSERT_EQ(image.bytes[y * rowBytes + x], before[sourceRow * rowBytes + x])
                    << "format " << format << " row " << y << " byte " << x;
            }
    }

    // An integer layout that is not 1 to 4 bytes per pixel is left as it is.
    TestImage odd(2, 2, MakePixelFormatDescriptor(40, 0xFF, 0xFF00, 0xFF0000, 0));
    odd.Randomize(5);
    before = odd.bytes;
    FlipImageRefY(odd.ref);
    EXPECT_EQ(odd.bytes, before);
}

TEST(ImageOperations, PlacementClipsToTheDestination)
{
    TestImage src(4, 4, kTexFormatAlpha8);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            src.Set(x, y, static_cast<uint32_t>(16 * y + x + 1));
    TestImage dst(8, 8, kTexFormatAlpha8, 0, 0);
    BlitImageRefAt(dst.ref, -2, -2, src.ref);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(dst.Get(x, y), x < 2 && y < 2 ? src.Get(x + 2, y + 2) : 0U) << x << "," << y;

    const std::vector<uint8_t> before = dst.bytes;
    const int outside[][2] = {{8, 0}, {0, 8}, {-4, 0}, {INT_MAX, INT_MAX}, {INT_MIN, 3}};
    for (const auto& at : outside)
        BlitImageRefAt(dst.ref, at[0], at[1], src.ref);
    EXPECT_EQ(dst.bytes, before);

    // Placement converts between layouts: Alpha8 into RGBA32 at (6, 5).
    TestImage rgba(8, 8, kTexFormatRGBA32, 0, 0);
    PixelImage(8, 8, 32, kTexFormatRGBA32, rgba.ref.pixels)
        .BlitImageAt(6, 5, PixelImage(4, 4, 4, kTexFormatAlpha8, src.ref.pixels));
    EXPECT_EQ(rgba.Get(6, 5), src.Get(0, 0) << 24);
    EXPECT_EQ(rgba.Get(7, 7), src.Get(1, 2) << 24);
    EXPECT_EQ(rgba.Get(5, 5), 0U);

    RectInt r;
    EXPECT_TRUE(IntersectRectInt(r, RectInt{0, 0, 8, 8}, RectInt{6, -3, 10, 4}));
    EXPECT_EQ(r.x, 6);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, 2);
    EXPECT_EQ(r.height, 1);
    EXPECT_FALSE(IntersectRectInt(r, RectInt{0, 0, 8, 8}, RectInt{INT_MAX - 1, 0, INT_MAX, 8}));
}
