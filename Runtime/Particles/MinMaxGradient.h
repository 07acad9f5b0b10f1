#pragma once
// A particle colour: a constant, a gradient, or a random blend between two colours or two gradients. Particles
// evaluate it through the gradient's fixed-point table: 16-bit time, 8-bit channels, two channels per word.
#include <cstdint>

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Gradient.h"

enum MinMaxGradientState : int16_t
{
    kMinMaxGradientColor = 0,
    kMinMaxGradientGradient = 1,
    kMinMaxGradientRandomBetweenColors = 2,
    kMinMaxGradientRandomBetweenGradients = 3,
};

// The fixed-point tables of both gradients (the lower one only in the two-gradient mode) and the colours.
struct OptimizedMinMaxGradient
{
    uint32_t maxTable[Gradient::kFixedPointTableSize];
    uint32_t minTable[Gradient::kFixedPointTableSize];
    uint32_t minColor;
    uint32_t maxColor;
    int16_t minMaxState;

    // The colour at 16-bit time q with the 8-bit random weight h (0 gives the lower end).
    uint32_t Evaluate(uint32_t q, uint32_t h) const;
};

// Per channel a + (b - a) * f / 256, f in 0 .. 256. Inline, as the next one: the particle loops call them for
// every particle.
inline uint32_t LerpPackedColor(uint32_t a, uint32_t b, uint32_t f)
{
    const uint32_t inverse = 256u - f;
    const uint32_t redBlue = (((a & 0x00FF00FFu) * inverse + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    const uint32_t greenAlpha = ((((a >> 8) & 0x00FF00FFu) * inverse + ((b >> 8) & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    return redBlue | (greenAlpha << 8);
}

// The colour of a fixed-point table at 16-bit time q (clamped to its first and last time). The table holds the
// key colours at 0..15, their times at 16..31, the reciprocal spans at 33.. and the key count at 48.
inline uint32_t EvaluateFixedPointGradient(const uint32_t table[Gradient::kFixedPointTableSize], uint32_t q)
{
    const uint32_t count = table[48] < 16u ? table[48] : 16u;
    if (count <= 1 || q <= table[16])
        return table[0];
    if (q >= table[16 + count - 1])
        return table[count - 1];
    uint32_t i = 0;
    while (i + 2 < count && table[16 + i + 1] <= q)
        ++i;
    const uint32_t span = uint32_t((uint64_t(q - table[16 + i]) * table[33 + i]) >> 16);
    return LerpPackedColor(table[i], table[i + 1], span < 256u ? span : 256u);
}

class MinMaxGradient
{
public:
    Gradient maxGradient;
    Gradient minGradient;
    ColorRGBA32 minColor;
    ColorRGBA32 maxColor;
    int16_t minMaxState;

    // White everywhere, colour mode.
    MinMaxGradient();

    void InitializeOptimized(OptimizedMinMaxGradient& out) const;

    static const char* GetTypeString() { return "MinMaxGradient"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(maxGradient, "maxGradient");
        transfer.Transfer(minGradient, "minGradient");
        transfer.Transfer(minColor, "minColor");
        transfer.Transfer(maxColor, "maxColor");
        transfer.Transfer(minMaxState, "minMaxState");
        transfer.Align();
    }
};
