// The terrain asset: filling the vertices of every finest patch of a 513 x 513 heightmap against memcpy of the
// same 9,248 bytes a patch (the bandwidth floor), and reading a 1025 x 1025 asset through its after-load, physics
// height field included, against memcpy of its 2 MiB of heights (the floor).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/MemcpyFloor.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
constexpr size_t kPatchBytes = size_t(Heightmap::kPatchVertexCount) * Heightmap::kPatchVertexStride;

template <class T>
T* CreateForTerrainBench()
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

void StartTerrainBenchEngine()
{
    static const bool started = [] {
        StartEngineForTests();
        SetGlobalManager(kTimeManager, CreateForTerrainBench<TimeManager>());
        PhysicsManager* physics = CreateForTerrainBench<PhysicsManager>();
        SetGlobalManager(kPhysicsManager, physics);
        physics->FinishLoad(0);
        return true;
    }();
    (void)started;
}

// Rolling hills at the levels (5 levels: 513 a side, 6: 1025), every patch computed.
TerrainData* NewBenchTerrain(int levels)
{
    TerrainData* data = CreateForTerrainBench<TerrainData>();
    const int side = 16 * (1 << levels) + 1;
    std::vector<int16_t> heights(size_t(side) * size_t(side));
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z)
            heights[size_t(x) * size_t(side) + size_t(z)] =
                int16_t(16000 + 8000 * std::sin(float(x) * 0.02f) * std::cos(float(z) * 0.03f));
    data->GetHeightmap().SetHeights(levels, heights, Vector3f(1, 100, 1));
    std::vector<int32_t> computed;
    data->GetHeightmap().RecomputeStalePatches(computed);
    return data;
}

void BM_Terrain_FillPatchVertices513(benchmark::State& state)
{
    StartTerrainBenchEngine();
    TerrainData* data = NewBenchTerrain(5);
    const Heightmap& map = data->GetHeightmap();
    std::vector<float> vertices(kPatchBytes / 4);
    const int patches = 1 << 5;
    for (auto _ : state)
        for (int z = 0; z < patches; ++z)
            for (int x = 0; x < patches; ++x)
            {
                map.FillPatchVertices(vertices.data(), x, z, 0, nullptr);
                benchmark::DoNotOptimize(vertices.data());
            }
    state.SetBytesProcessed(int64_t(state.iterations()) * patches * patches * int64_t(kPatchBytes));
    DeleteObjectImmediately(data);
}
BENCHMARK(BM_Terrain_FillPatchVertices513)->Unit(benchmark::kMillisecond);

void BM_Terrain_PatchMemcpyFloor(benchmark::State& state)
{
    std::vector<uint8_t> source(kPatchBytes, 1), destination(kPatchBytes);
    const int patches = 1 << 5;
    for (auto _ : state)
        for (int i = 0; i < patches * patches; ++i)
        {
            std::memcpy(destination.data(), source.data(), kPatchBytes);
            benchmark::DoNotOptimize(destination.data());
            benchmark::ClobberMemory();
        }
    state.SetBytesProcessed(int64_t(state.iterations()) * patches * patches * int64_t(kPatchBytes));
}
BENCHMARK(BM_Terrain_PatchMemcpyFloor)->Unit(benchmark::kMillisecond);

void BM_Terrain_ReadThroughAfterLoad1025(benchmark::State& state)
{
    StartTerrainBenchEngine();
    TerrainData* source = NewBenchTerrain(6);
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*source, bytes, 0);
    DeleteObjectImmediately(source);
    for (auto _ : state)
    {
        TerrainData* data = CreateForTerrainBench<TerrainData>();
        ReadObjectFromMemory(*data, bytes, 0);
        data->FinishLoad(0);
        benchmark::DoNotOptimize(data->GetHeightmap().GetHeightField());
        state.PauseTiming();
        DeleteObjectImmediately(data);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 1025 * 1025 * 2);
}
BENCHMARK(BM_Terrain_ReadThroughAfterLoad1025)->Unit(benchmark::kMillisecond);

void BM_Terrain_HeightsMemcpyFloor(benchmark::State& state)
{
    const size_t bytes = size_t(1025) * 1025 * 2;
    RunMemcpyFloor(state, bytes);
}
BENCHMARK(BM_Terrain_HeightsMemcpyFloor)->Unit(benchmark::kMillisecond);
} // namespace

ORVEL_BENCHMARK_MAIN();
