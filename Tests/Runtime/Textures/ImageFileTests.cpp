// JPEG and PNG pictures into 2D textures, the placeholder, and PNG encoding.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <png.h>

#include "Runtime/Image/Image.h"
#include "Runtime/Image/PNGEncoding.h"
#include "Runtime/Textures/ImageFileDecoding.h"
#include "Runtime/Utilities/DynamicArray.h"
#include "Tests/Runtime/Textures/PictureTestSupport.h"
#include "Tests/Runtime/Textures/Texture2DTestSupport.h"

namespace
{
class ImageFileTest : public Texture2DFixture
{
protected:
    // Stored pixel (x, y) of level 0, y = 0 being the bottom row.
    const uint8_t* PixelOf(Texture2D& texture, int x, int y)
    {
        const int bytes = BytesPerPixelOfFormat(texture.GetTextureFormat());
        return texture.GetRawImageData() + (static_cast<size_t>(y) * texture.GetDataWidth() + x) * bytes;
    }
    Texture2D* Load(const std::vector<uint8_t>& bytes)
    {
        Texture2D* texture = Make();
        EXPECT_TRUE(LoadMemoryImageIntoTexture(*texture, bytes.data(), bytes.size(), false));
        return texture;
    }
};

std::vector<uint8_t> SolidRows(int width, int height, std::vector<uint8_t> pixel)
{
    std::vector<uint8_t> rows;
    for (int i = 0; i < width * height; ++i)
        rows.insert(rows.end(), pixel.begin(), pixel.end());
    return rows;
}

TEST_F(ImageFileTest, UndecodableBytesGiveThePlaceholder)
{
    const std::vector<uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // A PNG wider than a texture can be is refused by both decoders as well.
    PNGDescription wide;
    wide.width = 20000;
    wide.colorType = PNG_COLOR_TYPE_GRAY;
    wide.rows.assign(20000, 7);
    const std::vector<uint8_t> wideJPEG = MakeJPEG(10001, 8, 1, std::vector<uint8_t>(10001 * 8, 90));
    for (const std::vector<uint8_t>& bytes : {garbage, std::vector<uint8_t>{0x89, 'P'}, MakePNG(wide), wideJPEG})
    {
        Texture2D* texture = Load(bytes);
        ASSERT_EQ(texture->GetTextureFormat(), kTexFormatRGB24);
        ASSERT_EQ(texture->GetDataWidth(), 8);
        ASSERT_EQ(texture->GetDataHeight(), 8);
        // Row 0 holds the dot of the question mark; the corner is white.
        EXPECT_EQ(PixelOf(*texture, 3, 0)[1], 0);
        EXPECT_EQ(PixelOf(*texture, 3, 0)[0], 255);
        EXPECT_EQ(PixelOf(*texture, 0, 0)[1], 255);
        EXPECT_EQ(PixelOf(*texture, 2, 7)[1], 0);
        EXPECT_TRUE(texture->IsUploaded());
    }
    Texture2D* empty = Make();
    EXPECT_TRUE(LoadMemoryImageIntoTexture(*empty, nullptr, 0, false));
    EXPECT_EQ(empty->GetDataWidth(), 8);
}

TEST_F(ImageFileTest, JPEGKeepsColoursAndOrientation)
{
    // Top half red, bottom half blue, in file order.
    std::vector<uint8_t> pixels = SolidRows(16, 8, {255, 0, 0});
    const std::vector<uint8_t> blue = SolidRows(16, 8, {0, 0, 255});
    pixels.insert(pixels.end(), blue.begin(), blue.end());
    Texture2D* texture = Load(MakeJPEG(16, 16, 3, pixels));
    ASSERT_EQ(texture->GetTextureFormat(), kTexFormatRGB24);
    ASSERT_EQ(texture->GetDataWidth(), 16);
    const uint8_t* top = PixelOf(*texture, 4, 14);
    const uint8_t* bottom = PixelOf(*texture, 4, 1);
    EXPECT_GT(top[0], 240);
    EXPECT_LT(top[1], 20);
    EXPECT_LT(top[2], 20);
    EXPECT_LT(bottom[0], 20);
    EXPECT_GT(bottom[2], 240);
}

TEST_F(ImageFileTest, GrayscaleAndTruncatedJPEGs)
{
    std::vector<uint8_t> gray(64 * 64);
    for (size_t i = 0; i < gray.size(); ++i)
        gray[i] = static_cast<uint8_t>(i * 37 % 251);
    const std::vector<uint8_t> file = MakeJPEG(64, 64, 1, gray);
    Texture2D* texture = Load(file);
    ASSERT_EQ(texture->GetTextureFormat(), kTexFormatRGB24);
    for (int x = 0; x < 64; ++x)
    {
        const uint8_t* pixel = PixelOf(*texture, x, 5);
        EXPECT_EQ(pixel[0], pixel[1]);
        EXPECT_EQ(pixel[1], pixel[2]);
    }

    // Half the file: the supplied end-of-image marker ends the data and the picture keeps its size.
    ASSERT_GT(file.size(), 2000u);
    const std::vector<uint8_t> truncated(file.begin(), file.begin() + static_cast<long>(file.size() / 2));
    Texture2D* partial = Load(truncated);
    EXPECT_EQ(partial->GetTextureFormat(), kTexFormatRGB24);
    EXPECT_EQ(partial->GetDataWidth(), 64);
    EXPECT_EQ(partial->GetDataHeight(), 64);
}

TEST_F(ImageFileTest, SameShapeKeepsTheStore)
{
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(16, 16, kTexFormatRGB24));
    const uint8_t* store = texture->GetRawImageData();
    const std::vector<uint8_t> file = MakeJPEG(16, 16, 3, SolidRows(16, 16, {0, 255, 0}));
    EXPECT_TRUE(DecodeJPEGIntoTexture(*texture, file.data(), file.size()));
    EXPECT_EQ(texture->GetRawImageData(), store);
    EXPECT_GT(PixelOf(*texture, 0, 0)[1], 240);
}

TEST_F(ImageFileTest, PNGTransformationsGiveARGB32)
{
    struct Case
    {
        const char* name;
        PNGDescription description;
        std::vector<uint8_t> firstPixel; // A, R, G, B of the file's first pixel
    };
    PNGDescription palette;
    palette.width = 2;
    palette.colorType = PNG_COLOR_TYPE_PALETTE;
    palette.palette = {10, 20, 30, 200, 100, 50};
    palette.transparency = {0};
    palette.rows = {0, 1};
    PNGDescription rgb;
    rgb.rows = {1, 2, 3};
    PNGDescription sixteen;
    sixteen.colorType = PNG_COLOR_TYPE_GRAY;
    sixteen.bitDepth = 16;
    sixteen.rows = {0xAB, 0xCD};
    PNGDescription grayAlpha;
    grayAlpha.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    grayAlpha.rows = {60, 70};
    PNGDescription oneBit;
    oneBit.width = 8;
    oneBit.colorType = PNG_COLOR_TYPE_GRAY;
    oneBit.bitDepth = 1;
    oneBit.rows = {0x80};
    PNGDescription gamma;
    gamma.colorType = PNG_COLOR_TYPE_GRAY;
    gamma.rows = {128};
    gamma.gamma = 0.45455;
    PNGDescription noGamma = gamma;
    noGamma.gamma = 0;
    const Case cases[] = {
        {"palette with transparency", palette, {0, 10, 20, 30}},
        {"RGB without alpha", rgb, {255, 1, 2, 3}},
        {"16-bit gray", sixteen, {255, 0xAB, 0xAB, 0xAB}},
        {"gray and alpha", grayAlpha, {70, 60, 60, 60}},
        {"1-bit gray", oneBit, {255, 255, 255, 255}},
        {"no gamma chunk", noGamma, {255, 128, 128, 128}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The JPEG decoder, tried first, leaves a PNG alone without a word.
        testing::internal::CaptureStderr();
        Texture2D* texture = Load(MakePNG(c.description));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_EQ(texture->GetTextureFormat(), kTexFormatARGB32);
        ASSERT_EQ(texture->GetDataWidth(), c.description.width);
        const uint8_t* pixel = PixelOf(*texture, 0, 0);
        EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + 4), c.firstPixel);
    }
    // The palette's second entry has no tRNS alpha: opaque.
    Texture2D* texture = Load(MakePNG(palette));
    EXPECT_EQ(PixelOf(*texture, 1, 0)[0], 255);
    // 2.0 x 0.45455 is far from 1: the gray value is corrected.
    Texture2D* corrected = Load(MakePNG(gamma));
    EXPECT_NE(PixelOf(*corrected, 0, 0)[1], 128);
    EXPECT_EQ(PixelOf(*corrected, 0, 0)[0], 255);
}

TEST_F(ImageFileTest, TruncatedPNGGivesThePlaceholder)
{
    PNGDescription description;
    description.width = 16;
    description.height = 16;
    description.rows = SolidRows(16, 16, {9, 8, 7});
    const std::vector<uint8_t> file = MakePNG(description);
    const std::vector<uint8_t> truncated(file.begin(), file.end() - 20);
    Texture2D* texture = Load(truncated);
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatRGB24);
    EXPECT_EQ(texture->GetDataWidth(), 8);
}

TEST_F(ImageFileTest, MarkNonReadableDropsThePixels)
{
    Texture2D* texture = Make();
    const std::vector<uint8_t> file = MakeJPEG(8, 8, 3, SolidRows(8, 8, {1, 2, 3}));
    EXPECT_TRUE(LoadMemoryImageIntoTexture(*texture, file.data(), file.size(), true, true));
    EXPECT_TRUE(texture->IsUploaded());
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    EXPECT_TRUE(texture->IsUnreadableByScript());
}

TEST_F(ImageFileTest, EncodingWritesTheTopRowFirst)
{
    Image image(2, 2, kTexFormatRGBA32);
    uint8_t* pixels = image.GetImageData();
    const uint8_t stored[16] = {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 128, 10, 11, 12, 0};
    memcpy(pixels, stored, sizeof(stored));
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(EncodeImageToPNG(image, bytes));
    int width = 0, height = 0, channels = 0;
    const std::vector<uint8_t> rows = ReadPNGRows(std::vector<uint8_t>(bytes.begin(), bytes.end()), width, height, channels);
    ASSERT_EQ(channels, 4);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(rows.begin(), rows.begin() + 8), std::vector<uint8_t>(stored + 8, stored + 16));

    // RGB sources are written as RGB; the file decodes back into the same pixels.
    Image rgb(3, 1, kTexFormatRGB24);
    memcpy(rgb.GetImageData(), "\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9);
    DynamicArray<uint8_t> rgbBytes;
    ASSERT_TRUE(EncodeImageToPNG(rgb, rgbBytes));
    ReadPNGRows(std::vector<uint8_t>(rgbBytes.begin(), rgbBytes.end()), width, height, channels);
    EXPECT_EQ(channels, 3);
    Texture2D* texture = Make();
    ASSERT_TRUE(LoadMemoryImageIntoTexture(*texture, rgbBytes.Data(), rgbBytes.Size(), false));
    EXPECT_EQ(std::vector<uint8_t>(PixelOf(*texture, 2, 0), PixelOf(*texture, 2, 0) + 4),
              (std::vector<uint8_t>{255, 7, 8, 9}));
}

TEST_F(ImageFileTest, EncodingToAFile)
{
    Image image(4, 4, kTexFormatRGB24);
    const std::string path = testing::TempDir() + "tex26_encoded.png";
    ASSERT_TRUE(EncodeImageToPNGFile(image, path));
    FILE* file = fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    uint8_t signature[8] = {};
    EXPECT_EQ(fread(signature, 1, 8, file), 8u);
    fclose(file);
    remove(path.c_str());
    EXPECT_EQ(png_sig_cmp(signature, 0, 8), 0);
    EXPECT_FALSE(EncodeImageToPNGFile(image, testing::TempDir() + "missing-folder/x/y.png"));
    EXPECT_FALSE(EncodeImageToPNG(Image(), *std::make_unique<DynamicArray<uint8_t>>()));
}
} // namespace
