// A tiled sprite of 100 x 100 tiles: the tiled count, geometry and index writers of the sprite mesh builder
// against a memcpy of the same output bytes (the floor).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Tests/Support/EngineTestStart.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteMeshBuilder.h"

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Skrimkit::skrimSpriteInfo;
using Builder = Skrimkit::skrimSpriteMeshBuilder;

constexpr float kTiledBenchTile = 32.0f;
const Vector2 kTiledBenchDimensions(100 * kTiledBenchTile, 100 * kTiledBenchTile);

// A 32-pixel quad at texel size 1.
Ref<skrimSpriteInfo> TiledBenchTile()
{
    Ref<skrimSpriteInfo> sprite = managed::New<skrimSpriteInfo>();
    sprite->positions = Array<Vector3>::New(4);
    sprite->uvs = Array<Vector2>::New(4);
    for (int32_t k = 0; k < 4; ++k)
    {
        (*sprite->positions)[k] = Vector3((k & 1) ? 16.0f : -16.0f, (k >> 1) ? 16.0f : -16.0f, 0.0f);
        (*sprite->uvs)[k] = Vector2(static_cast<float>(k & 1), static_cast<float>(k >> 1));
    }
    (*sprite->boundsData)[1] = Vector3(kTiledBenchTile, kTiledBenchTile, 0.0f);
    (*sprite->untrimmedBoundsData)[1] = Vector3(kTiledBenchTile, kTiledBenchTile, 0.0f);
    sprite->texelSize = Vector2(1.0f, 1.0f);
    return sprite;
}

void BM_TiledSpriteOf100By100Tiles(benchmark::State& state)
{
    Ref<skrimSpriteInfo> tile = TiledBenchTile();
    int32_t vertices = 0, indices = 0;
    Builder::CountTiledGeometry(vertices, indices, tile.Get(), kTiledBenchDimensions);
    Ref<Array<Vector3>> positions = Array<Vector3>::New(vertices);
    Ref<Array<Vector2>> uvs = Array<Vector2>::New(vertices);
    Ref<Array<int32_t>> triangles = Array<int32_t>::New(indices);
    Vector3 centre, extents;
    for (auto _ : state)
    {
        Builder::CountTiledGeometry(vertices, indices, tile.Get(), kTiledBenchDimensions);
        Builder::FillTiledGeometry(positions.Get(), uvs.Get(), 0, centre, extents, tile.Get(),
                                   Skrimkit::skrimSpriteAnchor::BottomLeft, Vector3(1, 1, 1), kTiledBenchDimensions, 0.0f,
                                   0.5f);
        Builder::FillTiledIndices(triangles.Get(), 0, 0, tile.Get(), kTiledBenchDimensions);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * vertices / 4);
}
BENCHMARK(BM_TiledSpriteOf100By100Tiles);

void BM_CopyOfTheTiledBytesFloor(benchmark::State& state)
{
    constexpr size_t kTiles = 100 * 100;
    const size_t bytes = kTiles * (4 * sizeof(Vector3) + 4 * sizeof(Vector2) + 6 * sizeof(int32_t));
    std::vector<unsigned char> source(bytes, 1), target(bytes);
    for (auto _ : state)
    {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kTiles));
}
BENCHMARK(BM_CopyOfTheTiledBytesFloor);
} // namespace

int main(int argc, char** argv)
{
    InitializeThreadMemory();
    StartEngineForTests();
    RegisterAllInternalCalls();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopEngineForTests();
    return 0;
}
