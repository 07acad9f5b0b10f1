// The texture sheet animation: each particle's place on the sheet for the frame being drawn.
#include <cmath>

#include "Runtime/Particles/Modules/LookModules.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRandom.h"

namespace
{
constexpr uint32_t kSheetFrameSalt = 326370691u;
constexpr uint32_t kSheetRowSalt = uint32_t(-1353703356);
} // namespace

void UVModule::UpdateFrames(const ParticleBuffer& buffer, float* positions, size_t first, size_t end) const
{
    if (animationType != 0 && animationType != 1)
        return;
    const float rowHeight = (1.0f / float(int64_t(tilesX) * int64_t(tilesY))) * float(tilesX);
    for (size_t i = first; i < end; ++i)
    {
        const float startLifetime = buffer.startLifetime[i];
        const float t = startLifetime > 0.0f ? (startLifetime - buffer.lifetime[i]) / startLifetime : 0.0f;
        const uint32_t seed = buffer.randomSeed[i];
        const float f = frameOverTime.Evaluate(t, ParticleRandom01(seed, kSheetFrameSalt));
        const float cycle = cycles * f;
        float u = cycle - std::floor(cycle);
        if (!(u >= 0.0f && u < 1.0f)) // NaN, or a rounding up to 1
            u = 0.0f;
        if (animationType == 0)
        {
            positions[i] = u;
            continue;
        }
        float rowStart;
        if (!randomRow)
            rowStart = rowHeight * std::floor(float(tilesY) * (rowHeight * float(rowIndex)));
        else
            rowStart = rowHeight * std::floor(float(tilesY) * ParticleRandom01(seed, kSheetRowSalt));
        positions[i] = randomRow ? (1.0f - u) * rowStart + u * (rowHeight + rowStart)
                                 : (rowHeight + rowStart) * u + rowStart * (1.0f - u);
    }
}
