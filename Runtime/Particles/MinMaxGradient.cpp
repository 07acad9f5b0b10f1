#include "Runtime/Particles/MinMaxGradient.h"

#include <algorithm>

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
