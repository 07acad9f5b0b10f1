#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Host/HostImage.h"
#include "Platform/Host/HostSettings.h"
#include "Tests/Platform/Host/TemporaryFolder.h"

namespace
{
std::vector<uint8_t> HostImageCheckerPixels(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> rgba(size_t{width} * height * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<uint8_t>(i * 7 + 3);
    return rgba;
}

// A PNG signature and header chunk claiming the size, with nothing after it.
std::vector<uint8_t> HostImageHeaderOnly(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<uint8_t>(value >> shift));
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0}); // depth, RGBA, methods, (wrong) CRC
    return bytes;
}
} // namespace

TEST(HostImageTest, PNGRoundTripKeepsSizeAndPixels)
{
    std::shared_ptr<host::HostImage> image = host::HostImage::WithPixels(5, 3, HostImageCheckerPixels(5, 3));
    ASSERT_NE(image, nullptr);
    const std::vector<uint8_t> png = image->PNGRepresentation();
    ASSERT_FALSE(png.empty());
    std::shared_ptr<host::HostImage> decoded = host::HostImage::WithPNGData(png.data(), png.size());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 5u);
    EXPECT_EQ(decoded->height(), 3u);
    EXPECT_EQ(decoded->pixels(), image->pixels());
}

TEST(HostImageTest, BadInputGivesNone)
{
    const std::vector<uint8_t> png = host::HostImage::WithPixels(2, 2, HostImageCheckerPixels(2, 2))->PNGRepresentation();
    const std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    const std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
    const std::vector<uint8_t> huge = HostImageHeaderOnly(100000, 100000);
    for (const std::vector<uint8_t>* bytes : {&truncated, &notPng, &huge})
        EXPECT_EQ(host::HostImage::WithPNGData(bytes->data(), bytes->size()), nullptr);
    EXPECT_EQ(host::HostImage::WithPNGData(nullptr, 0), nullptr);
    // Pixels that disagree with the size, or a size beyond the limits, give no picture either.
    EXPECT_EQ(host::HostImage::WithPixels(2, 2, std::vector<uint8_t>(15)), nullptr);
    EXPECT_EQ(host::HostImage::WithPixels(host::HostImage::kMaxSide + 1, 1, {}), nullptr);
    EXPECT_EQ(host::HostImage::WithContentsOfFile("/nonexistent/picture.png"), nullptr);

    // The header reader: the sides of a real PNG and of a bare header, nothing from a short or foreign start.
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(host::ReadPNGHeaderSize(png.data(), png.size(), width, height));
    EXPECT_EQ(width, 2u);
    EXPECT_EQ(height, 2u);
    ASSERT_TRUE(host::ReadPNGHeaderSize(huge.data(), huge.size(), width, height));
    EXPECT_EQ(width, 100000u);
    EXPECT_FALSE(host::HostImageSizeAllowed(width, height));
    EXPECT_FALSE(host::ReadPNGHeaderSize(huge.data(), 23, width, height));
    EXPECT_FALSE(host::ReadPNGHeaderSize(notPng.data(), notPng.size(), width, height));
}

TEST(HostImageTest, ResourcesStayInsideTheBundle)
{
    TemporaryFolder bundle;
    bundle.WriteFile("LaunchImage.png", "x");
    host::SetBundlePath(bundle.Path());
    EXPECT_EQ(host::PathForResource("LaunchImage", "png"), bundle / "LaunchImage.png");
    EXPECT_EQ(host::PathForResource("Missing", "png"), std::string());
    EXPECT_EQ(host::PathForResource("../LaunchImage", "png"), std::string());
    EXPECT_EQ(host::PathForResource("..", ""), std::string());
    host::SetBundlePath("");
}
