#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "Runtime/Image/FloatBlitter.h"
#include "Runtime/Image/HalfFloat.h"
#include "Tests/Runtime/Image/ImageTestHelpers.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
float FloatFromBits(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

float Component(TestImage& image, int x, int y, int component)
{
    float f;
    std::memcpy(&f, image.At(x, y) + component * 4, 4);
    return f;
}

uint16_t HalfComponent(TestImage& image, int x, int y, int component)
{
    uint16_t h;
    std::memcpy(&h, image.At(x, y) + component * 2, 2);
    return h;
}

void SetFloatPixel(TestImage& image, int x, int y, float a, float r, float g, float b)
{
    const float argb[4] = {a, r, g, b};
    std::memcpy(image.At(x, y), argb, 16);
}
} // namespace

TEST(HalfFloat, RoundsHalfUpAndOverflowsToInfinity)
{
    const struct
    {
        float value;
        uint16_t half;
    } cases[] = {{1.0F, 0x3C00},
                 {-2.0F, 0xC000},
                 {65504.0F, 0x7BFF},
                 {65519.0F, 0x7BFF},
                 {65520.0F, 0x7C00},
                 {-65520.0F, 0xFC00},
                 {1e10F, 0x7C00},
                 {std::ldexp(1.0F, -25), 0x0001},
                 {std::ldexp(1.0F, -24), 0x0001},
                 {std::ldexp(1.0F, -14), 0x0400},
                 {-0.0F, 0x0000},
                 {-std::ldexp(1.0F, -30), 0x0000},
                 {1.0F + std::ldexp(1.0F, -11), 0x3C01}, // exactly half a step: up
                 {std::numeric_limits<float>::infinity(), 0x7C00},
                 {-std::numeric_limits<float>::infinity(), 0xFC00},
                 {FloatFromBits(0x7FC00000), 0x7E00},
                 {FloatFromBits(0x7F800001), 0x7C00}}; // a NaN without top mantissa bits comes out as infinity
    for (const auto& c : cases)
        EXPECT_EQ(FloatToHalfRounded(c.value), c.half) << c.value;

    EXPECT_EQ(HalfToFloat(0x0001), std::ldexp(1.0F, -24));
    EXPECT_EQ(HalfToFloat(0x03FF), std::ldexp(1023.0F, -24));
    EXPECT_EQ(HalfToFloat(0x7C00), std::numeric_limits<float>::infinity());
    EXPECT_EQ(HalfToFloat(0xC000), -2.0F);
    EXPECT_TRUE(std::signbit(HalfToFloat(0x8000)));
    EXPECT_TRUE(std::isnan(HalfToFloat(0x7E01)));
    // Every finite half comes back to itself.
    for (uint32_t h = 0; h < 0x10000; ++h)
    {
        if (((h >> 10) & 31) != 31 && h != 0x8000)
        {
            ASSERT_EQ(FloatToHalfRounded(HalfToFloat(static_cast<uint16_t>(h))), h) << h;
        }
    }
}

TEST(HalfFloat, OverflowRaisesTheFloatingPointCondition)
{
    std::feclearexcept(FE_OVERFLOW);
    EXPECT_EQ(FloatToHalfRounded(70000.0F), 0x7C00);
    EXPECT_NE(std::fetestexcept(FE_OVERFLOW), 0);
    std::feclearexcept(FE_OVERFLOW);
    EXPECT_EQ(FloatToHalfRounded(65504.0F), 0x7BFF);
    EXPECT_EQ(std::fetestexcept(FE_OVERFLOW), 0);
}

TEST(FloatBlitter, IntegerToFloatAndBack)
{
    TestImage rgba(3, 1, kTexFormatRGBA32);
    rgba.Set(0, 0, 0xFF0000FF);
    rgba.Set(1, 0, 0x00FF8000);
    rgba.Set(2, 0, 0x12345678);
    TestImage argbFloat(3, 1, kTexFormatARGBFloat);
    BlitImageRef(argbFloat.ref, rgba.ref, kBlitNoScale);
    EXPECT_EQ(Component(argbFloat, 0, 0, 0), 1.0F); // A
    EXPECT_EQ(Component(argbFloat, 0, 0, 1), 1.0F); // R
    EXPECT_EQ(Component(argbFloat, 0, 0, 2), 0.0F); // G
    EXPECT_EQ(Component(argbFloat, 1, 0, 2), 128.0F * FloatFromBits(0x3B808081));

    TestImage back(3, 1, kTexFormatRGBA32, 0, 0);
    BlitImageRef(back.ref, argbFloat.ref, kBlitNoScale);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(back.Get(x, 0), rgba.Get(x, 0)) << x;

    // No alpha in: alpha 1.0; 4-bit channels become 0xF0 first; no alpha out: dropped.
    TestImage rgb(1, 1, kTexFormatRGB565), argb4(1, 1, kTexFormatARGB4444);
    rgb.Set(0, 0, 0xFFFF);
    argb4.Set(0, 0, 0xF0F0);
    TestImage f1(1, 1, kTexFormatARGBFloat), f2(1, 1, kTexFormatARGBFloat);
    BlitImageRef(f1.ref, rgb.ref, kBlitNoScale);
    BlitImageRef(f2.ref, argb4.ref, kBlitNoScale);
    EXPECT_EQ(Component(f1, 0, 0, 0), 1.0F);
    EXPECT_EQ(Component(f2, 0, 0, 0), 1.0F);                      // ARGB4444 alpha 0xF: repeated bits
    EXPECT_EQ(Component(f2, 0, 0, 2), 240.0F * FloatFromBits(0x3B808081)); // green 0xF: 0xF0

    // Float to byte: 0.5 -> 128, -0.25 -> 0, 1.5 -> 255, NaN -> 0; into RGB565 through BGRA32.
    TestImage values(1, 1, kTexFormatARGBFloat);
    SetFloatPixel(values, 0, 0, std::numeric_limits<float>::quiet_NaN(), 0.5F, -0.25F, 1.5F);
    TestImage bytes(1, 1, kTexFormatARGB32);
    BlitImageRef(bytes.ref, values.ref, kBlitNoScale);
    EXPECT_EQ(bytes.Get(0, 0), 0xFF008000U); // bytes A, R, G, B
    TestImage packed(1, 1, kTexFormatRGB565);
    BlitImageRef(packed.ref, values.ref, kBlitNoScale);
    EXPECT_EQ(packed.Get(0, 0), (16U << 11) | 31U);
}

TEST(FloatBlitter, FloatAndHalfImages)
{
    TestImage f(2, 1, kTexFormatARGBFloat);
    SetFloatPixel(f, 0, 0, 1.0F, 0.25F, 65520.0F, -0.0F);
    SetFloatPixel(f, 1, 0, 0.5F, 2.0F, 3.0F, 4.0F);
    TestImage h(2, 1, kTexFormatRGBAHalf);
    BlitImageRef(h.ref, f.ref, kBlitNoScale);
    EXPECT_EQ(HalfComponent(h, 0, 0, 0), 0x3400); // R 0.25
    EXPECT_EQ(HalfComponent(h, 0, 0, 1), 0x7C00); // G overflows
    EXPECT_EQ(HalfComponent(h, 0, 0, 2), 0x0000); // B -0
    EXPECT_EQ(HalfComponent(h, 0, 0, 3), 0x3C00); // A 1
    TestImage f2(2, 1, kTexFormatARGBFloat);
    BlitImageRef(f2.ref, h.ref, kBlitNoScale);
    EXPECT_EQ(Component(f2, 1, 0, 0), 0.5F);
    EXPECT_EQ(Component(f2, 1, 0, 3), 4.0F);

    // Half into bytes goes through the half table.
    TestImage bgra(2, 1, kTexFormatBGRA32);
    BlitImageRef(bgra.ref, h.ref, kBlitNoScale);
    EXPECT_EQ(bgra.Get(0, 0), 0xFF40FF00U); // A 255, R 64, G 255, B 0
}

TEST(FloatBlitter, ScalingFloatImagesAveragesNeighbours)
{
    TestImage src(4, 1, kTexFormatARGBFloat);
    for (int x = 0; x < 4; ++x)
        SetFloatPixel(src, x, 0, 1.0F, static_cast<float>(x), static_cast<float>(x * 2), 0.5F);
    TestImage half(2, 1, kTexFormatARGBFloat);
    BlitImageRef(half.ref, src.ref, kBlitPointScale); // point requests scale bilinearly here too
    EXPECT_EQ(Component(half, 0, 0, 1), 0.5F);
    EXPECT_EQ(Component(half, 1, 0, 1), 2.5F);
    EXPECT_EQ(Component(half, 1, 0, 2), 5.0F);
    EXPECT_EQ(Component(half, 1, 0, 3), 0.5F);

    // An integer source scaled into float: converted at its own size, then filtered.
    TestImage bytes(2, 1, kTexFormatRGBA32);
    bytes.Set(0, 0, 0xFF000000);
    bytes.Set(1, 0, 0xFF0000FF);
    TestImage wide(3, 1, kTexFormatARGBFloat);
    BlitImageRef(wide.ref, bytes.ref, kBlitBilinear);
    EXPECT_EQ(Component(wide, 1, 0, 1), 0.5F);
    EXPECT_EQ(Component(wide, 2, 0, 1), 1.0F);

    // A float source scaled into bytes: filtered at the destination's size, then converted.
    TestImage narrow(2, 1, kTexFormatRGBA32, 0, 0);
    BlitImageRef(narrow.ref, src.ref, kBlitBilinear);
    EXPECT_EQ(narrow.Get(0, 0) & 0xFF, 128U); // R 0.5
    EXPECT_EQ(narrow.Get(1, 0) & 0xFF, 255U); // R 2.5
}

TEST(FloatBlitter, RefusedScalingWritesNothing)
{
    LogCapture capture;
    TestImage h(4, 1, kTexFormatRGBAHalf), hSmall(2, 1, kTexFormatRGBAHalf, 0, 0x77);
    TestImage f(4, 1, kTexFormatARGBFloat), fSmall(2, 1, kTexFormatARGBFloat, 0, 0x77);
    TestImage bytes(2, 1, kTexFormatRGBA32, 0, 0x77), bytes4(4, 1, kTexFormatRGBA32);
    h.Randomize(1);
    f.Randomize(2);
    const std::vector<uint8_t> halfBefore = hSmall.bytes, floatBefore = fSmall.bytes, bytesBefore = bytes.bytes;

    BlitImageRef(hSmall.ref, h.ref, kBlitBilinear);
    EXPECT_EQ(hSmall.bytes, halfBefore);
    EXPECT_EQ(capture.Lines().back().text.find("only supported for RGBA float formats") != std::string::npos, true);

    BlitImageRef(fSmall.ref, h.ref, kBlitBilinear);
    BlitImageRef(hSmall.ref, f.ref, kBlitPointScale);
    EXPECT_EQ(fSmall.bytes, floatBefore);
    EXPECT_EQ(hSmall.bytes, halfBefore);
    EXPECT_TRUE(capture.Contains("not supported for different pixel formats"));

    BlitImageRef(bytes.ref, h.ref, kBlitBilinear); // half into integer: the RGBA-float error
    BlitImageRef(hSmall.ref, bytes4.ref, kBlitBilinear);
    EXPECT_EQ(bytes.bytes, bytesBefore);
    EXPECT_EQ(hSmall.bytes, halfBefore);
    EXPECT_EQ(capture.Lines().size(), 5U);
}
