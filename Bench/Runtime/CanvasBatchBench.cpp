// The canvas's batch write against its memory floor: 2,000 quads of one overlay canvas in 8 materials, every
// entry recoloured, sorted, merged and written into the hidden mesh (8,000 vertices in 8 submeshes), against a
// memcpy of the same 480,000 bytes of vertices.
#include <cstring>
#include <map>
#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/UI/CanvasBatchBuilder.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
constexpr int kCanvasBenchQuads = 2000;
constexpr int kCanvasBenchMaterials = 8;

void StartCanvasBenchOnce()
{
    static const bool started = [] {
        StartEngineForTests(nullptr);
        return true;
    }();
    (void)started;
}

// Quads on a grid, apart, each entry one quad of its own material (the material cycles through 8).
struct CanvasBenchEntries
{
    CanvasBenchEntries() : vertices(size_t(kCanvasBenchQuads) * 4)
    {
        for (int q = 0; q < kCanvasBenchQuads; q++)
        {
            const float x = float(q % 50) * 12.0f, y = float(q / 50) * 12.0f;
            UIVertex* v = &vertices[size_t(q) * 4];
            v[0].position = Vector3f(x, y, 0);
            v[1].position = Vector3f(x, y + 10, 0);
            v[2].position = Vector3f(x + 10, y + 10, 0);
            v[3].position = Vector3f(x + 10, y, 0);
            CanvasDrawEntry entry;
            entry.material = 1 + q % kCanvasBenchMaterials;
            entry.vertices = v;
            entry.vertexCount = 4;
            entry.orderIndex = q;
            entry.rect = Rectf(x, y, 10, 10);
            entries.push_back(entry);
        }
    }
    std::vector<UIVertex> vertices;
    std::vector<CanvasDrawEntry> entries;
};

void BM_CanvasBatchWriteOf2000RecolouredQuads(benchmark::State& state)
{
    StartCanvasBenchOnce();
    CanvasBenchEntries fixture;
    std::map<int32_t, CanvasBatchChunk> chunks;
    float shade = 0.0f;
    for (auto _ : state)
    {
        shade = shade > 0.9f ? 0.0f : shade + 0.01f;
        for (CanvasDrawEntry& entry : fixture.entries)
            entry.color[1] = shade;
        BuildCanvasBatchChunks(fixture.entries.data(), fixture.entries.size(), chunks, 1.0f);
        benchmark::DoNotOptimize(chunks);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(fixture.vertices.size() * sizeof(UIVertex)));
}
BENCHMARK(BM_CanvasBatchWriteOf2000RecolouredQuads);

void BM_MemcpyOfTheSameVertices(benchmark::State& state)
{
    CanvasBenchEntries fixture;
    std::vector<UIVertex> target(fixture.vertices.size());
    for (auto _ : state)
    {
        std::memcpy(target.data(), fixture.vertices.data(), fixture.vertices.size() * sizeof(UIVertex));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(fixture.vertices.size() * sizeof(UIVertex)));
}
BENCHMARK(BM_MemcpyOfTheSameVertices);
} // namespace

ORVEL_BENCHMARK_MAIN();
