// The halo manager's strip for 3,000 halos in front of the camera (21 vertices each, 63,000 vertices of 24 bytes)
// beside a plain copy of those 1.5 MB (the memory floor): the ratio between the two is what to read.
#include <benchmark/benchmark.h>

#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/MemcpyFloor.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Rendering/HaloManager.h"

namespace
{
constexpr int kHalos = 3000;
constexpr size_t kVertexBytes = 24;

std::vector<HaloEntry> BenchHalos()
{
    std::vector<HaloEntry> halos;
    for (int i = 0; i < kHalos; ++i)
    {
        // A spread in front of the camera, some within two sizes (faded), all drawn.
        const float x = float(i % 60) - 30.0f, y = float(i / 60 % 50) - 25.0f;
        halos.push_back(HaloEntry{Vector3f(x, y, 2.5f + float(i % 7)), ColorRGBA32(255, 200, 100, 255), 1.0f, i + 1, 1});
    }
    return halos;
}

void HaloStrip3000(benchmark::State& state)
{
    const std::vector<HaloEntry> halos = BenchHalos();
    Matrix4x4f view;
    view.SetScale(Vector3f(1, 1, -1));
    std::vector<uint8_t> out(size_t(kHalos) * kHaloVerticesPerHalo * kVertexBytes);
    uint32_t written = 0;
    for (auto _ : state)
    {
        written = HaloManager::WriteHaloVertices(halos, view.GetPtr(), ~0u, out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    if (written != uint32_t(kHalos) * kHaloVerticesPerHalo)
        state.SkipWithError("not every halo was drawn");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}
BENCHMARK(HaloStrip3000);

void HaloStripMemcpyFloor(benchmark::State& state)
{
    RunMemcpyFloor(state, size_t(kHalos) * kHaloVerticesPerHalo * kVertexBytes);
}
BENCHMARK(HaloStripMemcpyFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();
