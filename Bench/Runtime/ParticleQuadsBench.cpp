// The particle quad writer: camera-facing quads of a full batch (5333 particles, four 52-byte vertices each)
// against a memcpy of the same 5333 x 208 bytes (the write floor).
#include <benchmark/benchmark.h>

#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/MemcpyFloor.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRenderParams.h"

namespace
{
constexpr size_t kQuadsBenchParticles = 5333;

struct QuadsBenchData
{
    ParticleBuffer buffer;
    std::vector<uint32_t> colors;
    std::vector<float> sizes;
    ParticleRenderData data;
    ParticleRenderParams params;
    Matrix4x4f view;

    QuadsBenchData() : colors(kQuadsBenchParticles, 0xFFFFFFFFu), sizes(kQuadsBenchParticles, 0.5f)
    {
        buffer.SetParticleCount(kQuadsBenchParticles);
        for (size_t i = 0; i < kQuadsBenchParticles; ++i)
        {
            buffer.position[i] = Vector3f(float(i % 73), float(i % 31), -10.0f - float(i % 17));
            buffer.rotation[i] = float(i) * 0.01f;
        }
        data = ParticleRenderData{colors.data(), sizes.data(), nullptr, kQuadsBenchParticles};
        params.maxSizeConst = 100.0f;
        params.normalBend = 0.5f;
        params.baseNormal = Vector3f(0, 0, 0.5f);
        view.SetIdentity();
    }
};

void BM_WriteBillboardQuads(benchmark::State& state)
{
    static QuadsBenchData bench;
    std::vector<ParticleQuadVertex> out(kQuadsBenchParticles * 4);
    const ParticleStretchSettings stretch;
    for (auto _ : state)
    {
        WriteBillboardQuads(out.data(), bench.params, stretch, bench.buffer, bench.data, 0, kQuadsBenchParticles,
                            bench.view, bench.view);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size() * sizeof(ParticleQuadVertex)));
}
BENCHMARK(BM_WriteBillboardQuads);

void BM_WriteFloorMemcpy(benchmark::State& state)
{
    RunMemcpyFloor(state, kQuadsBenchParticles * 4 * sizeof(ParticleQuadVertex));
}
BENCHMARK(BM_WriteFloorMemcpy);
} // namespace

ORVEL_BENCHMARK_MAIN();
