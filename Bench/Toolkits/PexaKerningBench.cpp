// A bitmap glyph's kerning lookup against its floor: 2,000 lookups of previous characters (half of them paired)
// on a glyph with 16 or 1,000 stored pairs, through PexaGlyph::GetKerning and through a layout pass's copy of the
// glyph, against std::lower_bound over a plain sorted array of the same pairs. The scan of the stored list that
// the lookup replaced is timed beside them.
// Indicative figures only: run it from an optimised build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "Bench/BenchMain.h"
#include "Platform/Bcl/Collections/List.h"
#include "Toolkits/UI/Text/PexaFontData.h"
#include "Toolkits/UI/Text/PexaGlyphTable.h"

namespace
{
using managed::Ref;
using System::Collections::Generic::List;

constexpr int32_t kKerningBenchLookups = 2000;

// Previous characters 2, 4, 6, ... paired in a scrambled order, so that odd ones miss.
std::vector<std::pair<int32_t, int32_t>> KerningBenchPairs(int32_t count)
{
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t k = (i * 7919) % count;
        pairs.emplace_back(2 * k + 2, k % 9 - 4);
    }
    return pairs;
}

std::vector<int32_t> KerningBenchQueries(int32_t count)
{
    std::vector<int32_t> queries;
    for (int32_t i = 0; i < kKerningBenchLookups; ++i)
        queries.push_back((i * 104729) % (2 * count) + 1);
    return queries;
}

Ref<PexaGlyph> KerningBenchGlyph(int32_t count)
{
    Ref<PexaGlyph> glyph = managed::New<PexaGlyph>();
    glyph->kerning = managed::New<List<int32_t>>();
    for (const auto& [previous, amount] : KerningBenchPairs(count))
    {
        glyph->kerning->Add(previous);
        glyph->kerning->Add(amount);
    }
    return glyph;
}

void BM_PexaKerningGlyphLookups(benchmark::State& state)
{
    const int32_t count = int32_t(state.range(0));
    Ref<PexaGlyph> glyph = KerningBenchGlyph(count);
    const std::vector<int32_t> queries = KerningBenchQueries(count);
    for (auto _ : state)
    {
        int32_t sum = 0;
        for (int32_t previous : queries)
            sum += glyph->GetKerning(previous);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kKerningBenchLookups);
}
BENCHMARK(BM_PexaKerningGlyphLookups)->Arg(16)->Arg(1000);

void BM_PexaKerningPassLookups(benchmark::State& state)
{
    const int32_t count = int32_t(state.range(0));
    Ref<PexaGlyph> glyph = KerningBenchGlyph(count);
    PexaGlyphEntry entry{};
    PexaGlyphTable::Copy(glyph.Get(), entry);
    const std::vector<int32_t> queries = KerningBenchQueries(count);
    for (auto _ : state)
    {
        int32_t sum = 0;
        for (int32_t previous : queries)
            sum += PexaGlyphTable::Kerning(entry, previous);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kKerningBenchLookups);
}
BENCHMARK(BM_PexaKerningPassLookups)->Arg(16)->Arg(1000);

// The floor: the same pairs sorted in a plain array, found with std::lower_bound.
void BM_PexaKerningSortedArrayFloor(benchmark::State& state)
{
    const int32_t count = int32_t(state.range(0));
    std::vector<std::pair<int32_t, int32_t>> sorted = KerningBenchPairs(count);
    std::sort(sorted.begin(), sorted.end());
    const std::vector<int32_t> queries = KerningBenchQueries(count);
    for (auto _ : state)
    {
        int32_t sum = 0;
        for (int32_t previous : queries)
        {
            auto at = std::lower_bound(sorted.begin(), sorted.end(), previous,
                                       [](const std::pair<int32_t, int32_t>& pair, int32_t code) { return pair.first < code; });
            sum += at != sorted.end() && at->first == previous ? at->second : 0;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kKerningBenchLookups);
}
BENCHMARK(BM_PexaKerningSortedArrayFloor)->Arg(16)->Arg(1000);

// What each lookup did before: a scan of the stored flat list up to the first pair of the character.
void BM_PexaKerningListScanBefore(benchmark::State& state)
{
    const int32_t count = int32_t(state.range(0));
    std::vector<int32_t> flat;
    for (const auto& [previous, amount] : KerningBenchPairs(count))
    {
        flat.push_back(previous);
        flat.push_back(amount);
    }
    const std::vector<int32_t> queries = KerningBenchQueries(count);
    for (auto _ : state)
    {
        int32_t sum = 0;
        for (int32_t previous : queries)
        {
            for (size_t i = 0; i + 1 < flat.size(); i += 2)
                if (flat[i] == previous)
                {
                    sum += flat[i + 1];
                    break;
                }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kKerningBenchLookups);
}
BENCHMARK(BM_PexaKerningListScanBefore)->Arg(16)->Arg(1000);
} // namespace

ORVEL_BENCHMARK_MAIN();
