#include <gtest/gtest.h>

#include "Runtime/Image/Blitter.h"
#include "Runtime/Image/ImageRef.h"
#include "Tests/Runtime/Image/ImageTestHelpers.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
// The conversion rule written out channel by channel: a missing colour channel is 0, a missing
// alpha all ones.
uint32_t ExpectedConversion(uint32_t p, const PixelFormatDescriptor& src, const PixelFormatDescriptor& dst)
{
    uint32_t out = MoveChannel(p, src.redMask, dst.redMask) | MoveChannel(p, src.greenMask, dst.greenMask) |
                   MoveChannel(p, src.blueMask, dst.blueMask);
    return out | (src.alphaMask == 0 ? dst.alphaMask : MoveChannel(p, src.alphaMask, dst.alphaMask));
}

int Bits(uint32_t mask)
{
    return __builtin_popcount(mask);
}
} // namespace

TEST(Blitter, KnownLayoutsAndLuminanceTable)
{
    const PixelFormatDescriptor* layouts = GetKnownBlitLayouts();
    EXPECT_EQ(layouts[0].flags, 0x88000008U);
    EXPECT_EQ(layouts[7].flags, 0x90000020U);
    EXPECT_EQ(FindKnownBlitLayout(layouts[1]), 0); // equal to entry 0, so never found as 1
    EXPECT_EQ(FindKnownBlitLayout(GetPixelFormatDescriptor(kTexFormatARGB4444)), 6);
    EXPECT_EQ(FindKnownBlitLayout(GetPixelFormatDescriptor(kTexFormatRGB565)), 3);
    EXPECT_EQ(FindKnownBlitLayout(GetPixelFormatDescriptor(kTexFormatBGR24)), 4);
    EXPECT_EQ(FindKnownBlitLayout(GetPixelFormatDescriptor(kTexFormatBGRA32)), 7);
    for (TextureFormat f : {kTexFormatAlpha8, kTexFormatRGB24, kTexFormatRGBA32, kTexFormatARGB32, kTexFormatRGBA4444,
                            kTexFormatRGBAHalf})
        EXPECT_EQ(FindKnownBlitLayout(GetPixelFormatDescriptor(f)), -1) << f;

    const LuminanceTableEntry* table = GetLuminanceTable();
    EXPECT_EQ(table[255][0], 29);
    EXPECT_EQ(table[255][1], 149);
    EXPECT_EQ(table[255][2], 76);
    EXPECT_EQ(table[255][3], 0);
    EXPECT_EQ(table[100][2], 29); // 29.9 truncated
}

TEST(Blitter, RowCopyOfEqualLayoutsKeepsRowPaddingAndTheRestOfTheDestination)
{
    TestImage src(3, 2, kTexFormatRGB24, 12);
    src.Randomize(1);
    TestImage dst(3, 2, kTexFormatRGB24, 16, 0xAB);
    BlitImageRef(dst.ref, src.ref, kBlitBilinear); // same size and layout: a plain copy
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const uint8_t expected = x < 9 ? src.bytes[y * 12 + x] : 0xAB;
            EXPECT_EQ(dst.bytes[y * 16 + x], expected) << x << "," << y;
        }
}

TEST(Blitter, DedicatedAndGeneralConversionsFollowTheChannelRule)
{
    // Every ordered pair of the known layouts 2-7 (dedicated routines), unscaled and point-sampled,
    // plus pairs served by the general routines.
    const PixelFormatDescriptor* layouts = GetKnownBlitLayouts();
    std::vector<std::pair<PixelFormatDescriptor, PixelFormatDescriptor>> pairs;
    for (int s = 2; s < 8; ++s)
        for (int d = 2; d < 8; ++d)
            if (s != d)
                pairs.emplace_back(layouts[s], layouts[d]);
    const TextureFormat general[] = {kTexFormatRGBA32,   kTexFormatARGB32, kTexFormatRGB24,
                                     kTexFormatRGBA4444, kTexFormatBGRA32, kTexFormatRGB565};
    for (TextureFormat s : general)
        for (TextureFormat d : general)
            if (s != d)
                pairs.emplace_back(GetPixelFormatDescriptor(s), GetPixelFormatDescriptor(d));

    for (const auto& [sf, df] : pairs)
        for (BlitMode mode : {kBlitNoScale, kBlitPointScale})
        {
            // 13 pixels: odd lengths and both alignments of the two-pixel paths.
            TestImage src(13, 2, sf);
            src.Randomize(sf.redMask ^ df.greenMask);
            TestImage dst(mode == kBlitNoScale ? 13 : 7, 2, df, 0, 0x5A);
            BlitImageRef(dst.ref, src.ref, mode);
            for (int x = 0; x < dst.ref.width; ++x)
            {
                const uint32_t step = (13U << 16) / 7;
                const int sx = mode == kBlitNoScale ? x : static_cast<int>((step / 2 + x * step) >> 16);
                uint32_t expected = ExpectedConversion(src.Get(sx, 1), sf, df);
                // Three pairs widen alpha by repeating its bits.
                if (Bits(sf.alphaMask) == 1 && Bits(df.alphaMask) > 1 && FindKnownBlitLayout(sf) == 5 &&
                    FindKnownBlitLayout(df) >= 6)
                    expected = (expected & ~df.alphaMask) | ((src.Get(sx, 1) & 0x8000) ? df.alphaMask : 0);
                if (FindKnownBlitLayout(sf) == 6 && FindKnownBlitLayout(df) == 7)
                    expected = (expected & 0xFFFFFF) | (((src.Get(sx, 1) >> 12) * 0x11U) << 24);
                ASSERT_EQ(dst.Get(x, 1), expected)
                    << "pixel " << x << " flags " << std::hex << sf.flags << " " << sf.redMask << " -> " << df.flags
                    << " " << df.redMask << " mode " << mode;
            }
        }
}

TEST(Blitter, NibbleAndAlphaOnlyLayouts)
{
    // ARGB4444 has a dedicated route to BGRA32 that repeats alpha bits; RGBA4444 into RGBA32 goes through
    // the general rule, which fills zeros.
    TestImage argb(1, 1, kTexFormatARGB4444), bgra(1, 1, kTexFormatBGRA32);
    argb.Set(0, 0, 0xFFFF);
    BlitImageRef(bgra.ref, argb.ref, kBlitNoScale);
    EXPECT_EQ(bgra.Get(0, 0), 0xFFF0F0F0U);

    TestImage rgba4(1, 1, kTexFormatRGBA4444), rgba(1, 1, kTexFormatRGBA32);
    rgba4.Set(0, 0, 0xFFFF);
    BlitImageRef(rgba.ref, rgba4.ref, kBlitNoScale);
    EXPECT_EQ(rgba.Get(0, 0), 0xF0F0F0F0U);

    // Alpha8 in: colour 0 with its alpha; Alpha8 out: the source's alpha, or all ones without.
    TestImage alpha(2, 1, kTexFormatAlpha8);
    alpha.Set(0, 0, 0x80);
    alpha.Set(1, 0, 0x00);
    TestImage wide(2, 1, kTexFormatRGBA32);
    BlitImageRef(wide.ref, alpha.ref, kBlitNoScale);
    EXPECT_EQ(wide.Get(0, 0), 0x80000000U);
    EXPECT_EQ(wide.Get(1, 0), 0x00000000U);
    TestImage back(2, 1, kTexFormatAlpha8);
    wide.Set(0, 0, 0x7F123456);
    BlitImageRef(back.ref, wide.ref, kBlitNoScale);
    EXPECT_EQ(back.Get(0, 0), 0x7FU);
    TestImage rgb(1, 1, kTexFormatRGB565);
    rgb.Set(0, 0, 0x1234);
    BlitImageRef(back.ref, rgb.ref, kBlitNoScale);
    EXPECT_EQ(back.Get(0, 0), 0xFFU);

    // 1-5-5-5 into 4-4-4-4 with alternating alpha bits, from both alignments.
    const PixelFormatDescriptor* layouts = GetKnownBlitLayouts();
    for (int offset = 0; offset < 2; ++offset)
    {
        TestImage src(9, 1, layouts[5]), dst(9, 1, layouts[6], 0, 0);
        for (int x = 0; x < 9; ++x)
            src.Set(x, 0, (x % 2 ? 0x8000 : 0) | 0x7FFF);
        src.ref.pixels = src.bytes.data() + offset * 2;
        BlitImageRef(dst.ref, src.ref, kBlitNoScale);
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(dst.Get(x, 0) >> 12, (x + offset) % 2 ? 0xFU : 0U) << x << " offset " << offset;
    }
}

TEST(Blitter, LuminanceDestinationWeighsTheColourChannels)
{
    const PixelFormatDescriptor luminance = GetKnownBlitLayouts()[0];
    const LuminanceTableEntry* table = GetLuminanceTable();
    TestImage src(3, 1, kTexFormatRGB24), dst(3, 1, luminance);
    const uint8_t colours[3][3] = {{255, 255, 255}, {200, 10, 0}, {0, 0, 90}};
    for (int x = 0; x < 3; ++x)
        std::memcpy(src.At(x, 0), colours[x], 3);
    BlitImageRef(dst.ref, src.ref, kBlitNoScale);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(dst.Get(x, 0),
                  static_cast<uint32_t>(table[colours[x][0]][2] + table[colours[x][1]][1] + table[colours[x][2]][0]))
            << x;
    EXPECT_EQ(dst.Get(0, 0), 254U);
}

TEST(Blitter, WithoutScalingOnlyTheOverlapChanges)
{
    TestImage src(4, 4, kTexFormatRGBA32);
    src.Randomize(3);
    TestImage dst(2, 6, kTexFormatBGRA32, 0, 0x11);
    BlitImageRef(dst.ref, src.ref, kBlitNoScale);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 2; ++x)
        {
            if (y < 4)
                EXPECT_EQ(dst.Get(x, y), ExpectedConversion(src.Get(x, y), src.ref.format, dst.ref.format));
            else
                EXPECT_EQ(dst.Get(x, y), 0x11111111U);
        }
}

TEST(Blitter, EmptyImagesAreLeftAlone)
{
    TestImage src(2, 2, kTexFormatRGBA32), dst(2, 2, kTexFormatRGBA32, 0, 0x33);
    src.Randomize(4);
    const std::vector<uint8_t> before = dst.bytes;
    for (ImageRef broken :
         {ImageRef(0, 2, 8, src.ref.format, src.ref.pixels), ImageRef(2, -3, 8, src.ref.format, src.ref.pixels),
          ImageRef(2, 2, 8, src.ref.format, nullptr)})
        for (BlitMode mode : {kBlitNoScale, kBlitPointScale, kBlitBilinear})
        {
            BlitImageRef(dst.ref, broken, mode);
            BlitImageRef(broken, dst.ref, mode);
        }
    EXPECT_EQ(dst.bytes, before);
}
