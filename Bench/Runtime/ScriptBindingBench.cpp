// Internal calls against their C++ floors: Random.Range from a script (its stub, bound once, into the
// native body and the script random generator) against a bare xorshift128 loop making the same floats,
// and against std::mt19937 with a uniform float distribution.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "Bench/BenchMain.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/ScriptBindings/ScriptRandom.h"
#include "ScriptAPI/Random.h"

namespace
{
void BM_RandomRangeThroughItsStub(benchmark::State& state)
{
    static const bool registered = (RegisterAllInternalCalls(), true);
    benchmark::DoNotOptimize(registered);
    float min = -1.0f;
    float max = 1.0f;
    benchmark::DoNotOptimize(min);
    benchmark::DoNotOptimize(max);
    for (auto _ : state)
        benchmark::DoNotOptimize(OrvelEngine::Random::Range(min, max));
}
BENCHMARK(BM_RandomRangeThroughItsStub);

void BM_RandomRangeBareXorshift128(benchmark::State& state)
{
    uint32_t x = 12345u;
    uint32_t y = 1812433253u * x + 1u;
    uint32_t z = 1812433253u * y + 1u;
    uint32_t w = 1812433253u * z + 1u;
    float min = -1.0f;
    float max = 1.0f;
    benchmark::DoNotOptimize(min);
    benchmark::DoNotOptimize(max);
    for (auto _ : state)
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        const float u = static_cast<float>(w & 0x7FFFFFu) * ScriptRandom::kUnitScale;
        benchmark::DoNotOptimize(u * min + (1.0f - u) * max);
    }
}
BENCHMARK(BM_RandomRangeBareXorshift128);

void BM_RandomRangeMt19937(benchmark::State& state)
{
    std::mt19937 engine(12345u);
    std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(distribution(engine));
}
BENCHMARK(BM_RandomRangeMt19937);
} // namespace

ORVEL_BENCHMARK_MAIN()
