// The particle sort: one 32-bit key per particle, sorted pairs, then the order applied to the buffer in place.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRenderParams.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"

namespace
{
constexpr float kSortKeyScale = 40000.0f;
// Scratch of fewer pairs than this stays on the stack.
constexpr size_t kStackSortPairs = (1999 - 15) / sizeof(ParticleSortPair) + 1;

int32_t SaturatedKey(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}
} // namespace

void ComputeSortKeys(ParticleSortPair* pairs, const Matrix4x4f& K, const ParticleBuffer& buffer, int sortMode)
{
    const size_t count = buffer.GetParticleCount();
    for (size_t i = 0; i < count; ++i)
    {
        float key = 0.0f;
        switch (sortMode)
        {
        case kSortByDepth:
        {
            const Vector3f& p = buffer.position[i];
            key = (K.Get(2, 0) * p.x + K.Get(2, 1) * p.y + K.Get(2, 2) * p.z) * kSortKeyScale;
            break;
        }
        case kSortYoungestFirst: key = (buffer.startLifetime[i] - buffer.lifetime[i]) * kSortKeyScale; break;
        case kSortOldestFirst: key = (buffer.startLifetime[i] - buffer.lifetime[i]) * -kSortKeyScale; break;
        default: break;
        }
        pairs[i] = ParticleSortPair{int32_t(i), SaturatedKey(double(key))};
    }
}

void SortParticles(const Matrix4x4f& K, ParticleBuffer& buffer, int sortMode, ParticleRenderData* renderData,
                   bool withRenderData)
{
    const size_t count = buffer.GetParticleCount();
    if (count < 2 || count > size_t(std::numeric_limits<int32_t>::max()))
        return;
    ParticleSortPair onStack[kStackSortPairs];
    ParticleSortPair* pairs = onStack;
    if (count > kStackSortPairs)
    {
        pairs = static_cast<ParticleSortPair*>(ORVEL_MALLOC_NULL(kMemParticles, count * sizeof(ParticleSortPair)));
        if (pairs == nullptr)
            return;
    }
    ComputeSortKeys(pairs, K, buffer, sortMode);
    std::sort(pairs, pairs + count,
              [](const ParticleSortPair& a, const ParticleSortPair& b) { return a.key < b.key; });
    // Each particle's target position, then the cycles of that permutation swapped through.
    for (size_t i = 0; i < count; ++i)
        pairs[pairs[i].index].key = int32_t(i);
    const bool swapData = withRenderData && renderData != nullptr;
    for (size_t i = 0; i < count; ++i)
        while (size_t(pairs[i].key) != i)
        {
            const size_t j = size_t(pairs[i].key);
            std::swap(pairs[i], pairs[j]);
            buffer.SwapParticles(i, j);
            if (swapData)
                renderData->Swap(i, j);
        }
    if (pairs != onStack)
        ORVEL_FREE(kMemParticles, pairs);
}
