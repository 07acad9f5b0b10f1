#pragma once
// A float RGBA colour, the form scripts read and write pixels in.
struct ColorRGBAf
{
    float r, g, b, a;

    constexpr ColorRGBAf() : r(0), g(0), b(0), a(0) {}
    constexpr ColorRGBAf(float inR, float inG, float inB, float inA) : r(inR), g(inG), b(inB), a(inA) {}

    friend constexpr ColorRGBAf operator+(const ColorRGBAf& x, const ColorRGBAf& y)
    {
        return ColorRGBAf(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a);
    }
    friend constexpr ColorRGBAf operator*(const ColorRGBAf& c, float s)
    {
        return ColorRGBAf(c.r * s, c.g * s, c.b * s, c.a * s);
    }
    constexpr bool operator==(const ColorRGBAf& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
};

#include <cstdint>

// Float colour to byte: below 0 gives 0, above 1 gives 255 (scale), otherwise the integer part of
// value * scale + 0.5; a NaN gives 0.
inline uint8_t NormalizedFloatToByte(float value, float scale = 255.0F)
{
    if (value < 0.0F || !(value == value))
        return 0;
    if (value > 1.0F)
        return static_cast<uint8_t>(scale);
    return static_cast<uint8_t>(static_cast<int>(value * scale + 0.5F));
}
