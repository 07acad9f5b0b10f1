#include "Runtime/Particles/MinMaxGradient.h"

#include <algorithm>

uint32_t LerpPackedColor(uint32_t a, uint32_t b, uint32_t f)
{
    const uint32_t inverse = 256u - f;
    const uint32_t redBlue = (((a & 0x00FF00FFu) * inverse + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    const uint32_t greenAlpha = ((((a >> 8) & 0x00FF00FFu) * inverse + ((b >> 8) & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    return redBlue | (greenAlpha << 8);
}

uint32_t EvaluateFixedPointGradient(const uint32_t table[Gradient::kFixedPointTableSize], uint32_t q)
{
    const uint32_t count = std::min<uint32_t>(table[48], 16u);
    if (count <= 1 || q <= table[16])
        return table[0];
    if (q >= table[16 + count - 1])
        return table[count - 1];
    uint32_t i = 0;
    while (i + 2 < count && table[16 + i + 1] <= q)
        ++i;
    const uint32_t f = std::min<uint32_t>(uint32_t((uint64_t(q - table[16 + i]) * table[33 + i]) >> 16), 256u);
    return LerpPackedColor(table[i], table[i + 1], f);
}

uint32_t OptimizedMinMaxGradient::Evaluate(uint32_t q, uint32_t h) const
{
    switch (minMaxState)
    {
    case kMinMaxGradientGradient: return EvaluateFixedPointGradient(maxTable, q);
    case kMinMaxGradientRandomBetweenColors: return LerpPackedColor(minColor, maxColor, h);
    case kMinMaxGradientRandomBetweenGradients:
        return LerpPackedColor(EvaluateFixedPointGradient(minTable, q), EvaluateFixedPointGradient(maxTable, q), h);
    default: return maxColor;
    }
}

MinMaxGradient::MinMaxGradient()
    : minColor(255, 255, 255, 255), maxColor(255, 255, 255, 255), minMaxState(kMinMaxGradientColor)
{
}

void MinMaxGradient::InitializeOptimized(OptimizedMinMaxGradient& out) const
{
    maxGradient.BuildFixedPointTable(out.maxTable);
    if (minMaxState == kMinMaxGradientRandomBetweenGradients)
        minGradient.BuildFixedPointTable(out.minTable);
    out.minColor = minColor.GetUInt32();
    out.maxColor = maxColor.GetUInt32();
    out.minMaxState = minMaxState;
}
