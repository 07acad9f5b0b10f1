// Sorting the keys of 10,000 shadow caster parts (as a shadow map draws them: state, mesh, transform kind and
// depth packed into 64 bits, with the object and part they stand for) against std::sort of 10,000 bare
// uint64_t keys, the floor of any sort by key.
#include <algorithm>
#include <random>
#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/Rendering/ShadowMaps.h"

namespace
{
constexpr size_t kCasterParts = 10000;

// Forty caster states over two hundred meshes at random depths, as a scene of many props gives.
const std::vector<ShadowCasterSortEntry>& CasterEntries()
{
    static const std::vector<ShadowCasterSortEntry> entries = [] {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> state(0, 39), mesh(0, 199), transform(0, 3);
        std::uniform_real_distribution<float> depth(0.0f, 1.0f);
        std::vector<ShadowCasterSortEntry> made(kCasterParts);
        for (size_t i = 0; i < kCasterParts; ++i)
            made[i] = ShadowCasterSortEntry{
                MakeShadowCasterKey(state(random) * 977, mesh(random), transform(random), depth(random), 1.0f),
                uint32_t(i), uint32_t(i)};
        return made;
    }();
    return entries;
}

void ShadowCasterKeySort(benchmark::State& state)
{
    std::vector<ShadowCasterSortEntry> scratch(kCasterParts);
    for (auto _ : state)
    {
        state.PauseTiming();
        scratch = CasterEntries();
        state.ResumeTiming();
        SortShadowCasterEntries(scratch.data(), scratch.size());
        benchmark::DoNotOptimize(scratch.data());
    }
}
BENCHMARK(ShadowCasterKeySort);

void PlainUInt64Sort(benchmark::State& state)
{
    std::vector<uint64_t> keys(kCasterParts);
    for (auto _ : state)
    {
        state.PauseTiming();
        for (size_t i = 0; i < kCasterParts; ++i)
            keys[i] = CasterEntries()[i].key;
        state.ResumeTiming();
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(PlainUInt64Sort);
} // namespace

ORVEL_BENCHMARK_MAIN();
