#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Image/Image.h"
#include "Runtime/Image/ImagePixels.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
const char* const kReadMessage =
    "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT";
const char* const kWriteMessage = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";

::testing::AssertionResult SameColor(const ColorRGBA32& actual, int r, int g, int b, int a)
{
    if (actual.r == r && actual.g == g && actual.b == b && actual.a == a)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ", " << int(actual.a) << ")";
}
} // namespace

TEST(ImagePixels, SinglePixelReadsPerFormat)
{
    const struct
    {
        TextureFormat format;
        std::vector<uint8_t> bytes;
        int r, g, b, a;
    } cases[] = {
        {kTexFormatAlpha8, {128}, 255, 255, 255, 128},
        {kTexFormatRGB565, {0xFF, 0xFF}, 255, 255, 255, 255},
        {kTexFormatRGB565, {0x61, 0x08}, 8, 12, 8, 255}, // R 1, G 3, B 1 widened by their top bits
        {kTexFormatARGB4444, {0xFF, 0xFF}, 255, 240, 255, 240},
        {kTexFormatRGBA4444, {0x34, 0x12}, 16, 34, 48, 68},
        {kTexFormatRGB24, {1, 2, 3}, 1, 2, 3, 255},
        {kTexFormatRGBA32, {1, 2, 3, 4}, 1, 2, 3, 4},
        {kTexFormatARGB32, {4, 1, 2, 3}, 1, 2, 3, 4},
        {kTexFormatBGRA32, {3, 2, 1, 4}, 1, 2, 3, 4},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameColor(GetImagePixel32(c.bytes.data(), 1, 1, c.format, false, 0, 0), c.r, c.g, c.b, c.a))
            << "format " << c.format;
}

TEST(ImagePixels, CoordinatesWrapOrClamp)
{
    const uint8_t row[4] = {10, 20, 30, 40};
    EXPECT_EQ(GetImagePixel32(row, 4, 1, kTexFormatAlpha8, false, -1, 0).a, 40);
    EXPECT_EQ(GetImagePixel32(row, 4, 1, kTexFormatAlpha8, true, -1, 0).a, 10);
    EXPECT_EQ(GetImagePixel32(row, 4, 1, kTexFormatAlpha8, false, 9, 7).a, 20);
    EXPECT_EQ(GetImagePixel32(row, 4, 1, kTexFormatAlpha8, true, INT_MAX, INT_MIN).a, 40);
    EXPECT_EQ(GetImagePixel32(row, 4, 1, kTexFormatAlpha8, false, INT_MIN, 0).a, 10);
}

TEST(ImagePixels, UnreadableFormatsReadOpaqueWhite)
{
    LogCapture capture;
    const std::vector<uint8_t> data(256, 0);
    // DXT has no software decoder: white, with a warning naming the family.
    EXPECT_TRUE(SameColor(GetImagePixel32(data.data(), 8, 8, kTexFormatDXT5, false, 5, 6), 255, 255, 255, 255));
    EXPECT_TRUE(capture.Contains("No software decoder for DXT"));
    EXPECT_EQ(capture.Lines().back().level, 2); // a warning
    for (TextureFormat format : {kTexFormatETC1, kTexFormatARGBFloat, kTexFormatRGBAHalf, kTexFormatLuminanceAlpha16})
    {
        EXPECT_TRUE(SameColor(GetImagePixel32(data.data(), 4, 4, format, false, 1, 1), 255, 255, 255, 255));
        EXPECT_EQ(capture.Lines().back().text.find(kReadMessage) != std::string::npos, true) << format;
    }
    EXPECT_TRUE(SameColor(GetImagePixel32(nullptr, 4, 4, kTexFormatRGBA32, false, 1, 1), 255, 255, 255, 255));

    std::vector<ColorRGBAf> colors(16, ColorRGBAf(0, 0, 0, 0));
    EXPECT_TRUE(GetImagePixels(data.data(), 8, 8, kTexFormatDXT1, 3, 2, 4, 4, colors.data()));
    for (const ColorRGBAf& c : colors)
        EXPECT_EQ(c, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(GetImagePixelBilinear(data.data(), 8, 8, kTexFormatDXT3, false, 0.3F, 0.9F), ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(GetImagePixelBilinear(data.data(), 8, 8, kTexFormatRGB565, false, 0.3F, 0.9F), ColorRGBAf(1, 1, 1, 1));
}

TEST(ImagePixels, BilinearSamplesWithoutAHalfPixelOffset)
{
    const uint8_t pixels[16] = {0, 0, 0, 0, 255, 255, 255, 255, 100, 0, 0, 255, 0, 0, 0, 51};
    EXPECT_EQ(GetImagePixelBilinear(pixels, 2, 2, kTexFormatRGBA32, false, 0.0F, 0.0F), ColorRGBAf(0, 0, 0, 0));
    EXPECT_EQ(GetImagePixelBilinear(pixels, 2, 2, kTexFormatRGBA32, false, 0.5F, 0.0F), ColorRGBAf(1, 1, 1, 1));
    const ColorRGBAf mid = GetImagePixelBilinear(pixels, 2, 2, kTexFormatRGBA32, true, 0.25F, 0.25F);
    EXPECT_NEAR(mid.r, (0.0F + 1.0F + 100.0F / 255 + 0.0F) / 4, 1e-6);
    EXPECT_NEAR(mid.a, (0.0F + 1.0F + 1.0F + 0.2F) / 4, 1e-6);
    // At u = 0.75 the right neighbour wraps to column 0, or clamps to column 1.
    EXPECT_NEAR(GetImagePixelBilinear(pixels, 2, 2, kTexFormatRGBA32, false, 0.75F, 0.0F).r, 0.5F, 1e-6);
    EXPECT_NEAR(GetImagePixelBilinear(pixels, 2, 2, kTexFormatRGBA32, true, 0.75F, 0.0F).r, 1.0F, 1e-6);
    const uint8_t alpha[1] = {51};
    const ColorRGBAf fromAlpha = GetImagePixelBilinear(alpha, 1, 1, kTexFormatAlpha8, false, 0.7F, 0.2F);
    EXPECT_EQ(fromAlpha.r, 1.0F);
    EXPECT_NEAR(fromAlpha.a, 0.2F, 1e-6);
    // Script coordinates that are not numbers or far out of range read something, and nothing breaks.
    for (float u : {std::numeric_limits<float>::quiet_NaN(), 1e30F, -1e30F, std::numeric_limits<float>::infinity()})
        GetImagePixelBilinear(pixels, 2, 2, kTexFormatRGBA32, false, u, u);
}

TEST(ImagePixels, RectangleReadsCheckEverythingAndTheLastFailureSpeaks)
{
    LogCapture capture;
    std::vector<uint8_t> pixels(8 * 8 * 4, 0);
    std::vector<ColorRGBAf> colors(64);
    EXPECT_FALSE(GetImagePixels(pixels.data(), 8, 8, kTexFormatRGBA32, -1, 10, 1, 1, colors.data()));
    EXPECT_EQ(capture.Lines().back().text.find("Texture rectangle is out of bounds (10 + 1 > 8)"), 0U);
    EXPECT_FALSE(GetImagePixels(pixels.data(), 8, 8, kTexFormatRGBA32, -3, 0, 1, 1, colors.data()));
    EXPECT_EQ(capture.Lines().back().text.find("Texture rectangle is out of bounds (-3 < 0)"), 0U);
    EXPECT_FALSE(GetImagePixels(pixels.data(), 8, 8, kTexFormatRGBA32, 0, 0, 0, 1, colors.data()));
    EXPECT_EQ(capture.Lines().back().text.find("Width and height must be positive"), 0U);
    // x + blockWidth beyond 32 bits is out of bounds, not a wrap into range.
    EXPECT_FALSE(GetImagePixels(pixels.data(), 8, 8, kTexFormatRGBA32, INT_MAX, 0, INT_MAX, 1, colors.data()));
    EXPECT_TRUE(GetImagePixels(pixels.data(), 8, 8, kTexFormatRGB565, 0, 0, 1, 1, colors.data()));
    EXPECT_FALSE(GetImagePixels(pixels.data(), 8, 8, kTexFormatARGB4444, 0, 0, 1, 1, colors.data()));
    EXPECT_EQ(capture.Lines().back().text.find(kReadMessage), 0U);

    // BGRA32 reads row by row.
    for (int i = 0; i < 64; ++i)
    {
        pixels[i * 4 + 0] = 0;
        pixels[i * 4 + 1] = 0;
        pixels[i * 4 + 2] = static_cast<uint8_t>(i); // red
        pixels[i * 4 + 3] = 255;
    }
    ASSERT_TRUE(GetImagePixels(pixels.data(), 8, 8, kTexFormatBGRA32, 5, 6, 3, 2, colors.data()));
    EXPECT_EQ(colors[0].r, 53.0F / 255);
    EXPECT_EQ(colors[2].r, 55.0F / 255);
    EXPECT_EQ(colors[3].r, 61.0F / 255);
}

TEST(ImagePixels, Writes)
{
    LogCapture capture;
    Image image(2, 2, kTexFormatRGBA32);
    SetImagePixel(image, 3, -1, false, ColorRGBAf(1.2F, -0.1F, 0.5F, 1.0F)); // wraps to (1, 1)
    EXPECT_TRUE(
        SameColor(GetImagePixel32(image.GetImageData(), 2, 2, kTexFormatRGBA32, false, 1, 1), 255, 0, 128, 255));
    SetImagePixel(image, 3, -1, true, ColorRGBAf(0, 0, 0, 0)); // clamps to (1, 0)
    EXPECT_TRUE(SameColor(GetImagePixel32(image.GetImageData(), 2, 2, kTexFormatRGBA32, false, 1, 0), 0, 0, 0, 0));
    SetImagePixel(image, 0, 0, false, ColorRGBAf(std::numeric_limits<float>::quiet_NaN(), 1e30F, -1e30F, 0.5F));
    EXPECT_TRUE(SameColor(GetImagePixel32(image.GetImageData(), 2, 2, kTexFormatRGBA32, false, 0, 0), 0, 255, 0, 128));

    Image packed(1, 1, kTexFormatRGB565);
    SetImagePixel(packed, 0, 0, false, ColorRGBAf(1.0F, 0.5F, 0.0F, 0.0F));
    EXPECT_EQ(packed.GetImageData()[0] | (packed.GetImageData()[1] << 8), (31 << 11) | (32 << 5));

    Image bgra(1, 1, kTexFormatBGRA32);
    bgra.GetImageData()[0] = 9;
    SetImagePixel(bgra, 0, 0, false, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(bgra.GetImageData()[0], 9);
    EXPECT_EQ(capture.Lines().back().text.find(kWriteMessage), 0U);

    std::vector<uint8_t> pixels(4 * 4 * 4, 0);
    std::vector<ColorRGBAf> colors(4, ColorRGBAf(1, 0, 0, 1));
    const struct
    {
        TextureFormat format;
        int x, y, w, h, arraySize;
        const char* message;
    } refused[] = {
        {kTexFormatBGRA32, 0, 0, 1, 1, 4, kWriteMessage},
        {kTexFormatETC2_RGB8, 0, 0, 1, 1, 4, kWriteMessage},
        {kTexFormatRGBA32, 0, 0, 0, 1, 4, "Width and height must be positive"},
        {kTexFormatRGBA32, 0, 0, 2, 3, 4, "Array size must be at least width*height"},
        {kTexFormatRGBA32, 0, 0, 65536, 65536, INT_MAX, "Array size must be at least width*height"},
        {kTexFormatRGBA32, 3, 0, 2, 2, 4, "Texture rectangle is out of bounds"},
        {kTexFormatRGBA32, INT_MAX, 0, 2, 2, 4, "Texture rectangle is out of bounds"},
    };
    for (const auto& r : refused)
    {
        EXPECT_FALSE(SetImagePixels(pixels.data(), 4, 4, r.format, r.x, r.y, r.w, r.h, r.arraySize, colors.data()));
        EXPECT_EQ(capture.Lines().back().text.find(r.message), 0U) << r.message;
    }
    EXPECT_EQ(pixels, std::vector<uint8_t>(64, 0));
    ASSERT_TRUE(SetImagePixels(pixels.data(), 4, 4, kTexFormatARGB32, 2, 3, 2, 1, 4, colors.data()));
    EXPECT_EQ(pixels[(3 * 4 + 2) * 4 + 0], 255); // alpha first
    EXPECT_EQ(pixels[(3 * 4 + 3) * 4 + 1], 255);
    EXPECT_EQ(pixels[(3 * 4 + 3) * 4 + 2], 0);
}
