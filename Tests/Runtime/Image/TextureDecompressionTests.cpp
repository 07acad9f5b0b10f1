#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Utilities/DynamicArray.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
// A PVRTC block: the modulation word, then colour A (low 16 bits, bit 0 the mode flag) and colour B.
void PutPVRTCBlock(std::vector<uint8_t>& data, size_t index, uint32_t modulation, uint16_t colorA, uint16_t colorB)
{
    const uint32_t words[2] = {modulation, static_cast<uint32_t>(colorA) | (static_cast<uint32_t>(colorB) << 16)};
    std::memcpy(data.data() + index * 8, words, 8);
}

uint16_t Opaque(int r5, int g5, int b5)
{
    return static_cast<uint16_t>(0x8000 | (r5 << 10) | (g5 << 5) | b5);
}

std::vector<uint8_t> Rgba(const std::vector<uint8_t>& out, int x, int y, int pitch)
{
    const size_t at = (static_cast<size_t>(y) * pitch + x) * 4;
    return std::vector<uint8_t>(out.begin() + at, out.begin() + at + 4);
}

// An ETC2 colour half as the big-endian bytes of a 64-bit value.
void PutBigEndian(std::vector<uint8_t>& data, size_t offset, uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        data[offset + i] = static_cast<uint8_t>(value >> (56 - 8 * i));
}
} // namespace

TEST(PVRTCDecoding, OneByOneLevelBlendsItsTwoColours)
{
    // 2x2 identical blocks: colour A opaque (16, 8, blue 4 widened to 8), colour B (31, 0, 31);
    // pixel 0 has sample 2, weight 5 in standard mode.
    std::vector<uint8_t> data(32);
    const uint16_t colorA = static_cast<uint16_t>(0x8000 | (16 << 10) | (8 << 5) | (4 << 1));
    for (size_t i = 0; i < 4; ++i)
        PutPVRTCBlock(data, i, 2, colorA, Opaque(31, 0, 31));
    std::vector<uint8_t> out(2 * 2 * 4, 0xEE);
    ASSERT_TRUE(DecompressTextureBlocks(kTexFormatPVRTC_RGBA4, 1, 1, data.data(), data.size(), 2, 2, out.data()));
    // A = (132, 66, 66, 255), B = (255, 0, 255, 255): (A * 8 + (B - A) * 5) >> 3.
    EXPECT_EQ(Rgba(out, 0, 0, 2), (std::vector<uint8_t>{208, 24, 184, 255}));
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 4, out.end()), std::vector<uint8_t>(12, 0xEE));

    // Punch-through (colour A's bit 0): sample 2 weighs 4 and is transparent.
    for (size_t i = 0; i < 4; ++i)
        PutPVRTCBlock(data, i, 2, static_cast<uint16_t>(colorA | 1), Opaque(31, 0, 31));
    ASSERT_TRUE(DecompressTextureBlocks(kTexFormatPVRTC_RGBA4, 1, 1, data.data(), data.size(), 2, 2, out.data()));
    EXPECT_EQ(Rgba(out, 0, 0, 2), (std::vector<uint8_t>{193, 33, 160, 0}));

    // Translucent colours: A with alpha 5, R 0xC, G 0x3, B 0b101; B with blue 0x9. Weight 0 gives A.
    const uint16_t translucentA = static_cast<uint16_t>((5 << 12) | (0xC << 8) | (0x3 << 4) | (0x5 << 1));
    const uint16_t translucentB = static_cast<uint16_t>((7 << 12) | 0x9);
    for (size_t i = 0; i < 4; ++i)
        PutPVRTCBlock(data, i, 0, translucentA, translucentB);
    ASSERT_TRUE(DecompressTextureBlocks(kTexFormatPVRTC_RGB4, 1, 1, data.data(), data.size(), 1, 1, out.data()));
    EXPECT_EQ(Rgba(out, 0, 0, 1), (std::vector<uint8_t>{206, 49, 189, 170}));
    for (size_t i = 0; i < 4; ++i)
        PutPVRTCBlock(data, i, 3, translucentA, translucentB); // weight 8 gives B
    ASSERT_TRUE(DecompressTextureBlocks(kTexFormatPVRTC_RGB4, 1, 1, data.data(), data.size(), 1, 1, out.data()));
    EXPECT_EQ(Rgba(out, 0, 0, 1), (std::vector<uint8_t>{0, 0, 156, 238}));
}

TEST(PVRTCDecoding, ColoursInterpolateBetweenTwiddledBlocks)
{
    // 8x8 at 4 bpp: 2x2 blocks; block (column 1, row 0) is index 2 in twiddled order and the only red one.
    std::vector<uint8_t> data(32);
    for (size_t i = 0; i < 4; ++i)
        PutPVRTCBlock(data, i, 0, Opaque(i == 2 ? 31 : 0, 0, 0), Opaque(0, 0, 0));
    std::vector<uint8_t> out(10 * 8 * 4, 0xEE);
    ASSERT_TRUE(DecompressTextureBlocks(kTexFormatPVRTC_RGB4, 8, 8, data.data(), data.size(), 10, 8, out.data()));
    EXPECT_EQ(Rgba(out, 2, 2, 10)[0], 0);   // the centre of block (0, 0)
    EXPECT_EQ(Rgba(out, 6, 2, 10)[0], 255); // the centre of block (1, 0)
    EXPECT_EQ(Rgba(out, 4, 2, 10)[0], 127); // half way along the row
    EXPECT_EQ(Rgba(out, 4, 4, 10)[0], 63);  // half way down as well
    EXPECT_EQ(Rgba(out, 0, 0, 10)[0], 63);  // wrapping around both edges
    // 64 pixels with a pitch of 10: columns 8 and 9 untouched.
    for (int y = 0; y < 8; ++y)
    {
        EXPECT_EQ(Rgba(out, 8, y, 10), std::vector<uint8_t>(4, 0xEE));
        EXPECT_EQ(Rgba(out, 9, y, 10), std::vector<uint8_t>(4, 0xEE));
        EXPECT_EQ(Rgba(out, 7, y, 10)[3], 255);
    }

    // 16x8: a 4x2 grid, where the column's high bit lands above the interleaved bits: block (2, 0) is
    // index 4.
    std::vector<uint8_t> wide(64);
    for (size_t i = 0; i < 8; ++i)
        PutPVRTCBlock(wide, i, 0, Opaque(i == 4 ? 31 : 0, 0, 0), Opaque(0, 0, 0));
    std::vector<uint8_t> wideOut(16 * 8 * 4);
    ASSERT_TRUE(DecompressTextureBlocks(kTexFormatPVRTC_RGB4, 16, 8, wide.data(), wide.size(), 16, 8, wideOut.data()));
    EXPECT_EQ(Rgba(wideOut, 10, 2, 16)[0], 255);
    EXPECT_EQ(Rgba(wideOut, 10, 6, 16)[0], 0);
}

TEST(PVRTCDecoding, TwoBitsPerPixelModulation)
{
    // 16x8 at 2 bpp: 2x2 blocks of 8x4, all alike, colour A black and colour B white.
    std::vector<uint8_t> data(32);
    std::vector<uint8_t> out(16 * 8 * 4);
    // One bit per pixel: odd columns set (sample 3, all of B).
    for (size_t i = 0; i < 4; ++i)
        PutPVRTCBlock(data, i, 0xAAAAAAAA, Opaque(0, 0, 0), Opaque(31, 31, 31));
    ASSERT_TRUE(DecompressTextureBlocks(kTexFormatPVRTC_RGBA2, 16, 8, data.data(), data.size(), 16, 8, out.data()));
    EXPECT_EQ(Rgba(out, 0, 0, 16), (std::vector<uint8_t>{0, 0, 0, 255}));
    EXPECT_EQ(Rgba(out, 1, 0, 16), (std::vector<uint8_t>{255, 255, 255, 255}));
    EXPECT_EQ(Rgba(out, 14, 5, 16)[0], 0);

    // Interpolated mode: two-bit samples where x and y parity agree (3, 0, 3, 0 on even rows and 0, 3,
    // 0, 3 on odd rows); the other pixels average their four neighbours' weights.
    for (size_t i = 0; i < 4; ++i)
        PutPVRTCBlock(data, i, 0xCC33CC33, static_cast<uint16_t>(Opaque(0, 0, 0) | 1), Opaque(31, 31, 31));
    ASSERT_TRUE(DecompressTextureBlocks(kTexFormatPVRTC_RGB2, 16, 8, data.data(), data.size(), 16, 8, out.data()));
    EXPECT_EQ(Rgba(out, 0, 0, 16)[0], 255); // sample 3
    EXPECT_EQ(Rgba(out, 2, 0, 16)[0], 0);   // sample 0
    EXPECT_EQ(Rgba(out, 1, 0, 16)[0], 63);  // neighbours 8, 0, 0, 0: weight 2
    EXPECT_EQ(Rgba(out, 2, 1, 16)[0], 63);
    EXPECT_EQ(Rgba(out, 7, 0, 16)[0], 191); // neighbours across the block edges: 0, 8, 8, 8: weight 6
}

TEST(PVRTCDecoding, RefusesEdgesThatAreNotPowersOfTwoAndShortSources)
{
    LogCapture capture;
    std::vector<uint8_t> data(512, 0x55);
    std::vector<uint8_t> out(24 * 24 * 4, 0xEE);
    const std::vector<uint8_t> untouched = out;
    EXPECT_FALSE(DecompressTextureBlocks(kTexFormatPVRTC_RGB4, 24, 8, data.data(), data.size(), 24, 8, out.data()));
    EXPECT_FALSE(DecompressTextureBlocks(kTexFormatPVRTC_RGBA2, 16, 12, data.data(), 24, 16, out.data()));
    EXPECT_TRUE(capture.Contains("powers of two"));
    // 16x16 at 4 bpp reads 4x4 blocks, 128 bytes.
    EXPECT_FALSE(DecompressTextureBlocks(kTexFormatPVRTC_RGB4, 16, 16, data.data(), 127, 16, 16, out.data()));
    EXPECT_TRUE(capture.Contains("too short"));
    EXPECT_EQ(out, untouched);
    EXPECT_TRUE(DecompressTextureBlocks(kTexFormatPVRTC_RGB4, 16, 16, data.data(), 128, 16, 16, out.data()));
    EXPECT_EQ(DecompressedSourceByteSize(kTexFormatPVRTC_RGBA2, 1, 1), 32U);
    EXPECT_EQ(DecompressedSourceByteSize(kTexFormatPVRTC_RGBA2, 64, 8), 8U * 2 * 8);
}

TEST(BlockDecompression, FormatsWithoutADecoderLeaveTheBufferUntouched)
{
    std::vector<uint8_t> data(64, 0x12);
    std::vector<uint8_t> out(64, 0xEE);
    for (TextureFormat format :
         std::initializer_list<TextureFormat>{kTexFormatDXT1, kTexFormatETC1, kTexFormatEAC_R11, kTexFormatATC_RGBA,
                                              kTexFormatASTC_4x4, 38, kTexFormatRGBA32})
    {
        EXPECT_FALSE(DecompressTextureBlocks(format, 4, 4, data.data(), 4, 4, out.data())) << format;
        EXPECT_EQ(out, std::vector<uint8_t>(64, 0xEE)) << format;
    }
    // Decodable formats with an empty level succeed and write nothing.
    EXPECT_TRUE(DecompressTextureBlocks(kTexFormatETC2_RGB8, 0, 4, data.data(), 4, 4, out.data()));
    EXPECT_TRUE(DecompressTextureBlocks(kTexFormatPVRTC_RGB2, 8, -1, data.data(), 4, 4, out.data()));
    EXPECT_EQ(out, std::vector<uint8_t>(64, 0xEE));
}

TEST(ETC2Decoding, WritesOnlyInsideTheDestinationAndChecksTheSourceSize)
{
    LogCapture capture;
    // A 6x6 level is four blocks, 32 bytes (its stored size too); one byte less is refused.
    std::vector<uint8_t> data(32);
    for (size_t i = 0; i < 4; ++i)
        PutBigEndian(data, i * 8, (uint64_t(i) << 60) | (uint64_t(i) << 56)); // individual mode, red i * 17
    std::vector<uint8_t> out(8 * 8 * 4, 0xEE);
    EXPECT_FALSE(DecompressTextureBlocks(kTexFormatETC2_RGB8, 6, 6, data.data(),
                                         ImageByteSize(6, 6, kTexFormatETC2_RGB8) - 1, 6, 6, out.data()));
    EXPECT_EQ(out, std::vector<uint8_t>(256, 0xEE));

    ASSERT_TRUE(DecompressTextureBlocks(kTexFormatETC2_RGB8, 6, 6, data.data(), data.size(), 6, 6, out.data()));
    int written = 0;
    for (int p = 0; p < 64; ++p)
        written += out[p * 4 + 3] != 0xEE;
    EXPECT_EQ(written, 36);
    EXPECT_EQ(out[36 * 4], 0xEE);
    ASSERT_TRUE(DecompressTextureBlocks(kTexFormatETC2_RGB8, 6, 6, data.data(), data.size(), 8, 8, out.data()));
    for (int p = 0; p < 64; ++p)
        ASSERT_EQ(out[p * 4 + 3], 255) << p;
    // Block 1 (red base 1 * 17 + 2) covers columns 4-7 of rows 0-3.
    EXPECT_EQ(out[(2 * 8 + 5) * 4], 19);

    DynamicArray<uint8_t> array;
    array.Assign(data.data(), data.data() + 24);
    EXPECT_FALSE(DecompressTextureBlocksFromBuffer(kTexFormatETC2_RGB8, 6, 6, 0, array, 6, 6, out.data()));
    array.Assign(data.data(), data.data() + 32);
    EXPECT_TRUE(DecompressTextureBlocksFromBuffer(kTexFormatETC2_RGB8, 6, 6, 3, array, 6, 6, out.data()));
}

TEST(ETC2Decoding, PunchThroughIndexTwoIsTransparentBlack)
{
    // Differential mode with the opaque flag (bit 33) clear: base (16, 16, 16), no delta, tables 0.
    const uint64_t base = (uint64_t(16) << 59) | (uint64_t(16) << 51) | (uint64_t(16) << 43);
    // Pixel 0 index 2 (msb set), pixel 1 index 1, pixel 2 index 0, pixel 3 index 3.
    const uint64_t indices = (uint64_t(0b1001) << 16) | 0b1010;
    std::vector<uint8_t> data(8);
    PutBigEndian(data, 0, base | indices);
    std::vector<uint8_t> out(16 * 4);
    ASSERT_TRUE(DecompressTextureBlocks(kTexFormatETC2_RGB8A1, 4, 4, data.data(), data.size(), 4, 4, out.data()));
    EXPECT_EQ(Rgba(out, 0, 0, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(Rgba(out, 0, 1, 4), (std::vector<uint8_t>{140, 140, 140, 255})); // 132 + 8
    EXPECT_EQ(Rgba(out, 0, 2, 4), (std::vector<uint8_t>{132, 132, 132, 255})); // modifier 0
    EXPECT_EQ(Rgba(out, 0, 3, 4), (std::vector<uint8_t>{124, 124, 124, 255})); // 132 - 8

    // The same block opaque (bit 33 set) and as format 45: every alpha 255.
    PutBigEndian(data, 0, base | indices | (uint64_t(1) << 33));
    ASSERT_TRUE(DecompressTextureBlocks(kTexFormatETC2_RGB8A1, 4, 4, data.data(), data.size(), 4, 4, out.data()));
    EXPECT_EQ(Rgba(out, 0, 0, 4), (std::vector<uint8_t>{130, 130, 130, 255})); // 132 - 2
    PutBigEndian(data, 0, base | indices);
    ASSERT_TRUE(DecompressTextureBlocks(kTexFormatETC2_RGB8, 4, 4, data.data(), data.size(), 4, 4, out.data()));
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(out[p * 4 + 3], 255);
}

TEST(CompressedBlocks, ACopyUsesEachFormatsBlockSizeAndStaysInsideBothImages)
{
    // Source and destination hold exactly their stored size (so ASan sees any byte past them); the copy puts
    // these source ranges at these destination offsets and zeroes the rest.
    struct Segment
    {
        size_t to, from, length;
    };
    struct Case
    {
        TextureFormat format;
        int srcWidth, srcHeight, dstWidth, dstHeight;
        std::vector<Segment> segments;
    };
    const Case cases[] = {
        // ASTC 6x6, 3x6: one 16-byte block (the 4x4 rule read two); the padded 8x8 copy is 2x2 blocks.
        {kTexFormatASTC_4x4 + 2, 3, 6, 8, 8, {{0, 0, 16}}},
        // ASTC 12x12, 17x17: 2x2 blocks into 3x3 (the 4x4 rule wrote 8x8 blocks).
        {kTexFormatASTC_12x12, 17, 17, 32, 32, {{0, 0, 32}, {48, 32, 32}}},
        {kTexFormatASTC2_12x12 - 1, 12, 9, 30, 30, {{0, 0, 32}}}, // the second range, 10x10
        // PVRTC 4 bits: 8-byte 4x4 blocks on at least a 2x2 grid; 17 wide stores less than whole block rows.
        {kTexFormatPVRTC_RGB4, 8, 8, 16, 16, {{0, 0, 16}, {32, 16, 16}}},
        {kTexFormatPVRTC_RGBA4, 17, 8, 32, 8, {{0, 0, 40}, {64, 40, 28}}},
        // PVRTC 2 bits: 8x4 blocks.
        {kTexFormatPVRTC_RGBA2, 12, 8, 32, 8, {{0, 0, 16}, {32, 16, 16}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " " << c.srcWidth << "x" << c.srcHeight);
        std::vector<uint8_t> source(ImageByteSize(c.srcWidth, c.srcHeight, c.format));
        for (size_t i = 0; i < source.size(); ++i)
            source[i] = static_cast<uint8_t>(i + 1);
        std::vector<uint8_t> destination(ImageByteSize(c.dstWidth, c.dstHeight, c.format), 0xEE);
        CopyCompressedBlocks(c.format, source.data(), c.srcWidth, c.srcHeight, destination.data(), c.dstWidth,
                             c.dstHeight, true);
        std::vector<uint8_t> expected(destination.size(), 0);
        for (const Segment& segment : c.segments)
            std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(segment.from), segment.length,
                        expected.begin() + static_cast<std::ptrdiff_t>(segment.to));
        EXPECT_EQ(destination, expected);
    }
}

TEST(CompressedBlocks, CopyIntoALargerImageAndExpandDXT1)
{
    std::vector<uint8_t> source(8, 0x11);
    std::vector<uint8_t> destination(3 * 2 * 8, 0xEE);
    CopyCompressedBlocks(kTexFormatDXT1, source.data(), 4, 4, destination.data(), 12, 8, true);
    EXPECT_EQ(std::vector<uint8_t>(destination.begin(), destination.begin() + 8), source);
    EXPECT_EQ(std::vector<uint8_t>(destination.begin() + 8, destination.end()), std::vector<uint8_t>(40, 0));

    std::vector<uint8_t> kept(3 * 2 * 16, 0xEE);
    std::vector<uint8_t> two(32, 0x22);
    CopyCompressedBlocks(kTexFormatETC2_RGBA8, two.data(), 8, 4, kept.data(), 12, 8, false);
    EXPECT_EQ(std::vector<uint8_t>(kept.begin(), kept.begin() + 32), two);
    EXPECT_EQ(std::vector<uint8_t>(kept.begin() + 32, kept.end()), std::vector<uint8_t>(64, 0xEE));

    LogCapture capture;
    CopyCompressedBlocks(kTexFormatDXT5, two.data(), 16, 4, kept.data(), 12, 8, true); // does not fit
    EXPECT_EQ(std::vector<uint8_t>(kept.begin() + 32, kept.end()), std::vector<uint8_t>(64, 0xEE));
    EXPECT_TRUE(capture.Contains("Cannot copy"));

    std::vector<uint8_t> dxt1(16);
    for (size_t i = 0; i < 16; ++i)
        dxt1[i] = static_cast<uint8_t>(i);
    std::vector<uint8_t> dxt5(32, 0);
    const uint8_t* end = ExpandDXT1ToDXT5Blocks(dxt1.data(), 8, 4, dxt5.data(), 8);
    EXPECT_EQ(end, dxt1.data() + 16);
    EXPECT_EQ(std::vector<uint8_t>(dxt5.begin(), dxt5.begin() + 8), std::vector<uint8_t>(8, 0xFF));
    EXPECT_EQ(std::vector<uint8_t>(dxt5.begin() + 8, dxt5.begin() + 16),
              std::vector<uint8_t>(dxt1.begin(), dxt1.begin() + 8));
    EXPECT_EQ(std::vector<uint8_t>(dxt5.begin() + 24, dxt5.end()), std::vector<uint8_t>(dxt1.begin() + 8, dxt1.end()));
}
