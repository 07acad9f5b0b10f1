#include <gtest/gtest.h>

#include "Runtime/Image/Blitter.h"
#include "Runtime/Image/ImageRef.h"
#include "Tests/Runtime/Image/ImageTestHelpers.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
struct Axis
{
    uint32_t start, step;
};

Axis BilinearAxis(int s, int d)
{
    if (d < s)
    {
        const uint32_t step = static_cast<uint32_t>((s << 16) / d);
        return {(step >> 1) - 0x8000, step};
    }
    return {0, static_cast<uint32_t>(((s << 16) - 0x10000) / (d > 1 ? d - 1 : 1))};
}

// A dedicated kernel written out from its table row: weights of weightBits bits, every channel of
// masks filtered on its own, keepMask copied from the upper-left pixel.
uint32_t DedicatedSample(TestImage& src, uint32_t x, uint32_t y, int weightBits, const std::vector<uint32_t>& masks,
                         uint32_t keepMask)
{
    const int k0 = static_cast<int>(x >> 16), r0 = static_cast<int>(y >> 16);
    const int k1 = std::min(k0 + 1, src.ref.width - 1), r1 = std::min(r0 + 1, src.ref.height - 1);
    const uint32_t w = 1U << weightBits;
    const uint32_t wx = (x >> (16 - weightBits)) & (w - 1), wy = (y & 0xFFFF) >> (16 - weightBits);
    uint32_t out = src.Get(k0, r0) & keepMask;
    for (uint32_t m : masks)
    {
        const int low = LowestSetBit(m);
        auto c = [&](int px, int py) { return (src.Get(px, py) & m) >> low; };
        const uint32_t t = (c(k0, r0) * (w - wx) + c(k1, r0) * wx) >> weightBits;
        const uint32_t b = (c(k0, r1) * (w - wx) + c(k1, r1) * wx) >> weightBits;
        out |= (((t * (w - wy) + b * wy) >> weightBits) << low) & m;
    }
    return out;
}

// The general kernel: each channel through an 8-bit window with its top bit at bit 7.
uint32_t GeneralSample(TestImage& src, uint32_t x, uint32_t y, const std::vector<uint32_t>& masks)
{
    const int k0 = static_cast<int>(x >> 16), r0 = static_cast<int>(y >> 16);
    const int k1 = std::min(k0 + 1, src.ref.width - 1), r1 = std::min(r0 + 1, src.ref.height - 1);
    const uint32_t fx = x & 0xFFFF, fy = y & 0xFFFF;
    uint32_t out = 0;
    for (uint32_t m : masks)
    {
        const int top = 31 - __builtin_clz(m);
        auto window = [&](int px, int py) {
            const uint32_t p = src.Get(px, py);
            return top >= 7 ? (p >> (top - 7)) & 0xFF : (p << (7 - top)) & 0xFF;
        };
        const uint32_t t = (window(k0, r0) * (0x10000 - fx) + window(k1, r0) * fx) >> 16;
        const uint32_t b = (window(k0, r1) * (0x10000 - fx) + window(k1, r1) * fx) >> 16;
        const uint32_t v = (t * (0x10000 - fy) + b * fy) >> 16;
        out |= (top >= 7 ? v << (top - 7) : v >> (7 - top)) & m;
    }
    return out;
}

std::vector<uint32_t> NonZero(std::initializer_list<uint32_t> masks)
{
    std::vector<uint32_t> out;
    for (uint32_t m : masks)
        if (m != 0)
            out.push_back(m);
    return out;
}
} // namespace

TEST(BlitterScale, PointSamplingTakesThePixelUnderEachCentre)
{
    TestImage src(4, 1, kTexFormatRGBA32);
    for (int x = 0; x < 4; ++x)
        src.Set(x, 0, 0x01010101U * (x + 1));
    TestImage narrow(2, 1, kTexFormatRGBA32);
    BlitImageRef(narrow.ref, src.ref, kBlitPointScale);
    EXPECT_EQ(narrow.Get(0, 0), src.Get(1, 0));
    EXPECT_EQ(narrow.Get(1, 0), src.Get(3, 0));

    TestImage two(2, 1, kTexFormatRGBA32), four(4, 1, kTexFormatRGBA32);
    two.Set(0, 0, 0xAAAAAAAA);
    two.Set(1, 0, 0xBBBBBBBB);
    BlitImageRef(four.ref, two.ref, kBlitPointScale);
    EXPECT_EQ(four.Get(0, 0), 0xAAAAAAAAU);
    EXPECT_EQ(four.Get(1, 0), 0xAAAAAAAAU);
    EXPECT_EQ(four.Get(2, 0), 0xBBBBBBBBU);
    EXPECT_EQ(four.Get(3, 0), 0xBBBBBBBBU);

    // A bilinear request between different layouts is served with the nearest pixel, converted.
    TestImage bgra(2, 1, kTexFormatBGRA32);
    BlitImageRef(bgra.ref, src.ref, kBlitBilinear);
    EXPECT_EQ(bgra.Get(0, 0), 0x02020202U);
    EXPECT_EQ(bgra.Get(1, 0), 0x04040404U);
}

TEST(BlitterScale, BilinearPositionsCentreWhenShrinkingAndHitBothEndsWhenEnlarging)
{
    EXPECT_EQ(BilinearScaleAxis(4, 2).step, 0x20000U);
    EXPECT_EQ(BilinearScaleAxis(4, 2).start, 0x8000U);
    EXPECT_EQ(BilinearScaleAxis(2, 3).step, 0x8000U);
    EXPECT_EQ(BilinearScaleAxis(2, 3).start, 0U);
    EXPECT_EQ(BilinearScaleAxis(5, 1).step, 5U << 16);
    EXPECT_EQ(BilinearScaleAxis(5, 1).start, (5U << 15) - 0x8000);
    EXPECT_EQ(PointScaleAxis(4, 2).start, 0x10000U);
    EXPECT_EQ(PointScaleAxis(2, 4).step, 0x8000U);

    for (TextureFormat format : {kTexFormatRGBA32, kTexFormatBGRA32})
    {
        TestImage src(4, 1, format);
        const uint8_t values[4] = {0, 100, 200, 50};
        for (int x = 0; x < 4; ++x)
            src.Set(x, 0, 0x01010101U * values[x]);
        TestImage half(2, 1, format);
        BlitImageRef(half.ref, src.ref, kBlitBilinear);
        EXPECT_EQ(half.Get(0, 0), 0x01010101U * 50) << format;
        EXPECT_EQ(half.Get(1, 0), 0x01010101U * 125) << format;

        TestImage two(2, 1, format), three(3, 1, format);
        two.Set(0, 0, 0x10203040);
        two.Set(1, 0, 0x90A0B0C0);
        BlitImageRef(three.ref, two.ref, kBlitBilinear);
        EXPECT_EQ(three.Get(0, 0), 0x10203040U) << format;
        EXPECT_EQ(three.Get(1, 0), 0x50607080U) << format;
        EXPECT_EQ(three.Get(2, 0), 0x90A0B0C0U) << format;
    }
}

TEST(BlitterScale, KernelsMatchTheirFormulasOnRandomImages)
{
    const PixelFormatDescriptor* known = GetKnownBlitLayouts();
    struct Case
    {
        PixelFormatDescriptor format;
        int weightBits; // 0: the general kernel
        uint32_t keep;
    };
    const Case cases[] = {
        {known[3], 5, 0},
        {known[4], 8, 0},
        {known[5], 5, 0x8000},
        {known[6], 4, 0},
        {known[7], 8, 0},
        {known[2], 0, 0},
        {known[0], 0, 0},
        {GetPixelFormatDescriptor(kTexFormatRGBA32), 0, 0},
        {GetPixelFormatDescriptor(kTexFormatRGB24), 0, 0},
        {GetPixelFormatDescriptor(kTexFormatRGBA4444), 0, 0},
        {GetPixelFormatDescriptor(kTexFormatAlpha8), 0, 0},
    };
    const int sizes[][4] = {{7, 5, 3, 2}, {3, 2, 8, 7}, {6, 6, 1, 1}, {5, 3, 5, 9}};
    for (const Case& c : cases)
        for (const auto& size : sizes)
        {
            TestImage src(size[0], size[1], c.format);
            src.Randomize(static_cast<uint32_t>(size[0] * 31 + c.weightBits));
            TestImage dst(size[2], size[3], c.format);
            BlitImageRef(dst.ref, src.ref, kBlitBilinear);
            const Axis xs = BilinearAxis(size[0], size[2]), ys = BilinearAxis(size[1], size[3]);
            const PixelFormatDescriptor& f = c.format;
            const std::vector<uint32_t> masks = c.keep != 0
                                                    ? NonZero({f.redMask, f.greenMask, f.blueMask})
                                                    : NonZero({f.redMask, f.greenMask, f.blueMask, f.alphaMask});
            for (int j = 0; j < size[3]; ++j)
                for (int i = 0; i < size[2]; ++i)
                {
                    const uint32_t x = xs.start + i * xs.step, y = ys.start + j * ys.step;
                    const uint32_t expected = c.weightBits != 0
                                                  ? DedicatedSample(src, x, y, c.weightBits, masks, c.keep)
                                                  : GeneralSample(src, x, y, masks);
                    ASSERT_EQ(dst.Get(i, j), expected)
                        << "flags " << std::hex << f.flags << " red " << f.redMask << std::dec << " size " << size[0]
                        << "x" << size[1] << " -> " << size[2] << "x" << size[3] << " at " << i << "," << j;
                }
        }
}

TEST(BlitterScale, EdgeRowsAndSmallFractions)
{
    // A destination row mapped exactly onto the last source row reads it twice: it equals that row.
    TestImage src(2, 2, kTexFormatRGBA32);
    src.Randomize(9);
    TestImage tall(2, 3, kTexFormatRGBA32);
    BlitImageRef(tall.ref, src.ref, kBlitBilinear);
    EXPECT_EQ(tall.Get(0, 2), src.Get(0, 1));
    EXPECT_EQ(tall.Get(1, 2), src.Get(1, 1));

    // 4-4-4-4 with fractions below 1/16 has weight 0: the left pixel unchanged. 17 -> 16 starts 1/32
    // past source pixel 0.
    const PixelFormatDescriptor nibbles = GetKnownBlitLayouts()[6];
    TestImage wide(17, 1, nibbles);
    wide.Randomize(10);
    TestImage narrow(16, 1, nibbles);
    BlitImageRef(narrow.ref, wide.ref, kBlitBilinear);
    ASSERT_EQ(BilinearScaleAxis(17, 16).start, 0x800U);
    EXPECT_EQ(narrow.Get(0, 0), wide.Get(0, 0));

    // 1-5-5-5 keeps the alpha of the upper-left pixel, never a blend.
    const PixelFormatDescriptor argb1555 = GetKnownBlitLayouts()[5];
    TestImage two(2, 2, argb1555);
    two.Set(0, 0, 0x8000);
    two.Set(1, 0, 0x7FFF);
    two.Set(0, 1, 0x7FFF);
    two.Set(1, 1, 0xFFFF);
    TestImage three(3, 3, argb1555);
    BlitImageRef(three.ref, two.ref, kBlitBilinear);
    EXPECT_EQ(three.Get(1, 1) & 0x8000, 0x8000U);
    EXPECT_EQ(three.Get(2, 0) & 0x8000, 0U);
}

TEST(BlitterScale, ScaledBlitsRefuseEdgesOf32768AndMore)
{
    LogCapture capture;
    TestImage big(32768, 1, kTexFormatAlpha8);
    TestImage small(2, 1, kTexFormatAlpha8, 0, 0x44);
    BlitImageRef(small.ref, big.ref, kBlitBilinear);
    BlitImageRef(small.ref, big.ref, kBlitPointScale);
    EXPECT_EQ(small.Get(0, 0), 0x44U);
    EXPECT_EQ(small.Get(1, 0), 0x44U);
    std::vector<uint8_t> before = big.bytes;
    BlitImageRef(big.ref, small.ref, kBlitPointScale);
    EXPECT_EQ(big.bytes, before);
    EXPECT_TRUE(capture.Contains("smaller than 32768"));

    // 32767 is accepted and reaches the far end.
    TestImage edge(32767, 1, kTexFormatAlpha8, 0, 0);
    edge.Set(32766, 0, 0xEE);
    TestImage one(1, 1, kTexFormatAlpha8, 0, 0);
    TestImage pair(2, 1, kTexFormatAlpha8, 0, 0);
    BlitImageRef(pair.ref, edge.ref, kBlitPointScale);
    EXPECT_EQ(pair.Get(1, 0), 0U); // column 24575
    TestImage back(32767, 1, kTexFormatAlpha8, 0, 0);
    one.Set(0, 0, 0x21);
    BlitImageRef(back.ref, one.ref, kBlitBilinear);
    EXPECT_EQ(back.Get(32766, 0), 0x21U);
}
