// Stored sprite collection build settings: a deep copy (Clone) of 1,000 source sprites, each with a collider
// island of 4 points, an item and an attach point, against a bare loop copying the same fields into plain
// structures (the floor: what is above it is the managed objects and their arrays and lists).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Toolkits/Skrimkit/Legacy/skrimBuildSettingsRecords.h"

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Vector2;
using namespace Skrimkit;

constexpr int32_t kCopyBenchSprites = 1000;

Ref<Array<skrimSourceSprite>> CopyBenchSprites()
{
    Ref<Array<skrimSourceSprite>> sprites = Array<skrimSourceSprite>::New(kCopyBenchSprites);
    for (int32_t i = 0; i < kCopyBenchSprites; ++i)
    {
        Ref<skrimSourceSprite> sprite = managed::New<skrimSourceSprite>();
        sprite->name = System::String::New("sprite " + std::to_string(i));
        Ref<skrimColliderIsland> island = managed::New<skrimColliderIsland>();
        island->points = Array<Vector2>::New(4);
        sprite->islands = Array<skrimColliderIsland>::New(1);
        (*sprite->islands)[0] = island;
        sprite->items->Add(managed::New<skrimSourceSpriteItem>());
        sprite->attachPoints->Add(managed::New<skrimAttachPointInfo>());
        (*sprites)[i] = sprite;
    }
    return sprites;
}

void BM_CloneSourceSprites(benchmark::State& state)
{
    Ref<Array<skrimSourceSprite>> sprites = CopyBenchSprites();
    for (auto _ : state)
        for (Ref<skrimSourceSprite> sprite : *sprites)
            benchmark::DoNotOptimize(sprite->Clone());
    state.SetItemsProcessed(int64_t(state.iterations()) * kCopyBenchSprites);
}
BENCHMARK(BM_CloneSourceSprites);

// The same stored values as plain data.
struct PlainSourceSprite
{
    std::string name;
    int32_t values[40] = {};
    std::vector<Vector2> islandPoints;
    std::vector<int32_t> items;
    std::vector<int32_t> attachPoints;
};

void BM_PlainCopyFloor(benchmark::State& state)
{
    std::vector<PlainSourceSprite> sprites(kCopyBenchSprites);
    for (int32_t i = 0; i < kCopyBenchSprites; ++i)
    {
        sprites[size_t(i)].name = "sprite " + std::to_string(i);
        sprites[size_t(i)].islandPoints.resize(4);
        sprites[size_t(i)].items.resize(1);
        sprites[size_t(i)].attachPoints.resize(1);
    }
    for (auto _ : state)
        for (const PlainSourceSprite& sprite : sprites)
        {
            PlainSourceSprite copy = sprite;
            benchmark::DoNotOptimize(copy);
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCopyBenchSprites);
}
BENCHMARK(BM_PlainCopyFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();
