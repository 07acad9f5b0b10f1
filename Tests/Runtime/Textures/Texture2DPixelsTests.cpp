// Pixel reads and writes of 2D textures, with their refusals.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Tests/Runtime/Textures/Texture2DTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
class Texture2DPixelsTest : public Texture2DFixture
{
};

const ColorRGBAf kRed(1, 0, 0, 1);

TEST_F(Texture2DPixelsTest, SetAndSamplePixels)
{
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatRGBA32));
    texture->SetPixel(0, 1, 0, kRed);
    const uint8_t* pixels = texture->GetRawImageData();
    EXPECT_EQ(ColorRGBA32::FromUInt32(*reinterpret_cast<const uint32_t*>(pixels + 4)), ColorRGBA32(255, 0, 0, 255));
    const ColorRGBAf colors[4] = {kRed, kRed, kRed, kRed};
    texture->SetPixels(0, 0, 2, 2, 4, colors, 0, 0);
    const ColorRGBAf sample = texture->GetPixelBilinear(0, 0.25f, 0.75f);
    EXPECT_FLOAT_EQ(sample.r, 1.0f);
    EXPECT_FLOAT_EQ(sample.g, 0.0f);
}

TEST_F(Texture2DPixelsTest, RefusalsNameTheirLimits)
{
    SetNonPowerOfTwoLevel(1);
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(100, 60, kTexFormatRGBA32, Texture2D::kMipMapOption));
    ASSERT_EQ(texture->CountMipLevels(), 8);
    ASSERT_EQ(texture->CountDataMipLevels(), 7);
    const std::vector<uint8_t> before(texture->GetRawImageData(),
                                      texture->GetRawImageData() + texture->GetCompleteImageSize() + 4);
    const ColorRGBAf colors[1] = {kRed};
    struct Case
    {
        const char* name;
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {"pixel on image 1", [&] { texture->SetPixel(1, 0, 0, kRed); },
         "SetPixel called on an undefined image (valid values are 0 - 0"},
        {"block on image 1", [&] { texture->SetPixels(0, 0, 1, 1, 1, colors, 0, 1); },
         "SetPixels called on an undefined image (valid values are 0 - 0"},
        {"sample on image -1", [&] { EXPECT_EQ(texture->GetPixelBilinear(-1, 0, 0), ColorRGBAf(1, 1, 1, 1)); },
         "GetPixelBilinear called on an undefined image (valid values are 0 - 0"},
        // The device chain has 8 levels, the stored one 7: level 7 would write past the image.
        {"device-only level", [&] { texture->SetPixels(0, 0, 1, 1, 1, colors, 7, 0); }, "Invalid mip level"},
        {"negative level", [&] { texture->SetPixels(0, 0, 1, 1, 1, colors, -1, 0); }, "Invalid mip level"},
        {"resize to a compressed format", [&] { EXPECT_FALSE(texture->Resize(64, 64, kTexFormatDXT5, false)); },
         "Can't resize to a compressed texture format"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.call();
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
    }
    EXPECT_EQ(texture->GetDataWidth(), 100);
    EXPECT_EQ(std::vector<uint8_t>(texture->GetRawImageData(),
                                   texture->GetRawImageData() + texture->GetCompleteImageSize() + 4),
              before);
}

TEST_F(Texture2DPixelsTest, ApplyMakingUnreadableDropsThePixels)
{
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatRGBA32, Texture2D::kMipMapOption));
    const ColorRGBAf colors[4] = {ColorRGBAf(1, 0, 0, 1), ColorRGBAf(0, 0, 0, 1), ColorRGBAf(0, 0, 0, 1),
                                  ColorRGBAf(0, 0, 0, 1)};
    texture->SetPixels(0, 0, 2, 2, 4, colors, 0, 0);
    texture->Apply(true, true);

    ASSERT_EQ(m_Device.uploads.size(), 1u);
    // Level 1 was rebuilt from level 0 before the upload: a quarter of the red.
    EXPECT_NEAR(m_Device.uploads[0].bytes[16], 64, 1);
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    EXPECT_FALSE(texture->IsReadable());

    struct Case
    {
        const char* name;
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {"pixel", [&] { texture->SetPixel(0, 0, 0, kRed); }, "is not readable, the texture memory can not be"},
        {"sample", [&] { EXPECT_EQ(texture->GetPixelBilinear(0, 0, 0), ColorRGBAf(1, 1, 1, 1)); },
         "is not readable"},
        {"resize", [&] { EXPECT_FALSE(texture->Resize(4, 4, kTexFormatRGBA32, false)); }, "Texture is not readable."},
        // A zero-sized block returns before anything is checked.
        {"empty block", [&] { texture->SetPixels(0, 0, 0, 5, 0, nullptr, 0, 0); }, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.call();
        if (c.message != nullptr)
            EXPECT_TRUE(log.Contains(c.message)) << log.Text();
        else
            EXPECT_TRUE(log.Lines().empty()) << log.Text();
    }
}

TEST_F(Texture2DPixelsTest, MissingDataIsNamed)
{
    Texture2D* texture = Make();
    texture->SetName("empty");
    LogCapture log;
    texture->SetPixel(0, 0, 0, kRed);
    EXPECT_TRUE(log.Contains("Texture 'empty' has no data"));
}

TEST_F(Texture2DPixelsTest, GetPixels32OfCompressedLevelsTakesTheMinimumEdge)
{
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatPVRTC_RGB4));
    int width = 0, height = 0;
    texture->GetPixels32Size(0, width, height);
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 8);
    // Too small an output is refused, not overrun.
    std::vector<ColorRGBA32> small(4, ColorRGBA32(1, 2, 3, 4));
    EXPECT_FALSE(texture->GetPixels32(0, small.data(), small.size()));
    EXPECT_EQ(small[0], ColorRGBA32(1, 2, 3, 4));
    std::vector<ColorRGBA32> output(64, ColorRGBA32(1, 2, 3, 4));
    EXPECT_TRUE(texture->GetPixels32(0, output.data(), output.size()));
    EXPECT_NE(output[63], ColorRGBA32(1, 2, 3, 4));

    // A format without a software decoder answers false with the fill colour.
    Texture2D* dxt = Make();
    ASSERT_TRUE(dxt->InitTexture(8, 8, kTexFormatDXT1));
    std::vector<ColorRGBA32> decoded(64);
    EXPECT_FALSE(dxt->GetPixels32(0, decoded.data(), decoded.size()));
    EXPECT_EQ(decoded[0], ColorRGBA32(255, 255, 255, 255));

    // Uncompressed levels are converted to RGBA32.
    Texture2D* rgb = Make();
    ASSERT_TRUE(rgb->InitTexture(2, 1, kTexFormatRGB24));
    rgb->SetPixel(0, 1, 0, ColorRGBAf(0, 1, 0, 1));
    std::vector<ColorRGBA32> converted(2);
    EXPECT_TRUE(rgb->GetPixels32(0, converted.data(), converted.size()));
    EXPECT_EQ(converted[1], ColorRGBA32(0, 255, 0, 255));
}
} // namespace
