// Colour over lifetime and by speed: the render colours multiplied by a gradient in fixed point (16-bit time,
// 8-bit channels), one loop per gradient mode so the mode is tested once per call.
#include <algorithm>
#include <cmath>

#include "Runtime/Particles/Modules/LookModules.h"
#include "Runtime/Particles/Modules/ModuleCurvePaths.h"
#include "Runtime/Particles/Modules/InitialModule.h"

namespace
{
constexpr uint32_t kColorSalt = 1494990940u;
constexpr uint32_t kColorBySpeedSalt = 1089181156u;

// Each 8-bit channel c becomes (c * (g + 1)) >> 8: white keeps the colour, black clears it.
inline uint32_t MultiplyPackedColor(uint32_t c, uint32_t g)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const uint32_t channel = (((c >> shift) & 0xFFu) * (((g >> shift) & 0xFFu) + 1u)) >> 8;
        out |= channel << shift;
    }
    return out;
}

// TimeOf(i) gives the gradient time of particle i in [0, 1].
template <class TimeOf>
void MultiplyByGradient(const MinMaxGradient& gradient, uint32_t salt, const ParticleBuffer& buffer, uint32_t* colors,
                        size_t first, size_t end, TimeOf timeOf)
{
    OptimizedMinMaxGradient g;
    gradient.InitializeOptimized(g);
    switch (g.minMaxState)
    {
    case kMinMaxGradientGradient:
        for (size_t i = first; i < end; ++i)
            colors[i] = MultiplyPackedColor(colors[i], EvaluateFixedPointGradient(g.maxTable, ParticleGradientTime(timeOf(i))));
        break;
    case kMinMaxGradientRandomBetweenColors:
        for (size_t i = first; i < end; ++i)
        {
            const uint32_t w = ParticleRandomWeight(buffer.randomSeed[i], salt);
            colors[i] = MultiplyPackedColor(colors[i], LerpPackedColor(g.minColor, g.maxColor, w));
        }
        break;
    case kMinMaxGradientRandomBetweenGradients:
        for (size_t i = first; i < end; ++i)
        {
            const uint32_t q = ParticleGradientTime(timeOf(i));
            const uint32_t w = ParticleRandomWeight(buffer.randomSeed[i], salt);
            const uint32_t lower = EvaluateFixedPointGradient(g.minTable, q);
            const uint32_t upper = EvaluateFixedPointGradient(g.maxTable, q);
            colors[i] = MultiplyPackedColor(colors[i], LerpPackedColor(lower, upper, w));
        }
        break;
    default:
        for (size_t i = first; i < end; ++i)
            colors[i] = MultiplyPackedColor(colors[i], g.maxColor);
        break;
    }
}
} // namespace

void ColorModule::UpdateColors(const ParticleBuffer& buffer, uint32_t* colors, size_t first, size_t end) const
{
    MultiplyByGradient(gradient, kColorSalt, buffer, colors, first, end,
                       [&buffer](size_t i) { return ParticleNormalizedAge(buffer, i); });
}

void ColorBySpeedModule::UpdateColors(const ParticleBuffer& buffer, uint32_t* colors, size_t first, size_t end) const
{
    const std::pair<float, float> map = GetSpeedRangeScaleOffset(range.x, range.y);
    MultiplyByGradient(gradient, kColorBySpeedSalt, buffer, colors, first, end, [&buffer, map](size_t i) {
        const float speed = Magnitude(buffer.velocity[i] + buffer.animatedVelocity[i]);
        return std::clamp(speed * map.first + map.second, 0.0f, 1.0f);
    });
}
