// The terrain asset: filling the vertices of every finest patch of a 513 x 513 heightmap against memcpy of the
// same 9,248 bytes a patch (the bandwidth floor), and reading a 1025 x 1025 asset through its after-load, physics
// height field included, against memcpy of its 2 MiB of heights (the floor); rebuilding a 512 x 512 base map from
// 8 splats (256 x 256 textures, two 512 x 512 alphamaps) against memcpy of the bytes the rebuild reads and writes
// (the floor), with the same blend in floats beside it; a detail patch mesh at the vertex budget against memcpy
// of its bytes (the floor); and the tree renderer's frame over 20,000 trees against a bare distance loop.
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
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Textures/RuntimeTextures.h"
#include "Runtime/Textures/Texture2D.h"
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

Orvel::GameObject* NewBenchObject()
{
    Orvel::GameObject* gameObject = CreateForTerrainBench<Orvel::GameObject>();
    gameObject->AttachComponent(*CreateForTerrainBench<Orvel::Transform>());
    gameObject->SetActive(true);
    return gameObject;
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

namespace
{
constexpr int kBaseMapSide = 512;
constexpr int kBaseMapSplats = 8;
constexpr int kBaseMapTextureSide = 256;
// Weights (8 x 512^2), one texel read per splat and base-map texel (8 x 512^2 x 4) and the base map (512^2 x 4).
constexpr size_t kBaseMapBytes = size_t(kBaseMapSplats) * kBaseMapSide * kBaseMapSide * 5 +
                                 size_t(kBaseMapSide) * kBaseMapSide * 4;

Texture2D* NewBenchTexture(int side, TextureFormat format, uint8_t seed)
{
    Texture2D* texture = CreateForTerrainBench<Texture2D>();
    texture->InitTexture(side, side, format, Texture2D::kMipMapOption);
    texture->SetIsReadable(true);
    uint8_t* pixels = texture->GetImageDataOf(0, 0);
    for (int i = 0; i < side * side * 4; ++i)
        pixels[i] = uint8_t(i * 7 + seed);
    texture->Apply(true, false);
    return texture;
}

// 256 units a side, tiles of 16: each splat texel lands on about one base-map texel, read at mip 0.
TerrainData* NewSplatBenchTerrain()
{
    TerrainData* data = NewBenchTerrain(4);
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.m_AlphamapResolution = kBaseMapSide;
    splats.m_BaseMapResolution = kBaseMapSide;
    for (int i = 0; i < kBaseMapSplats; ++i)
    {
        SplatPrototype splat;
        splat.texture.SetInstanceID(NewBenchTexture(kBaseMapTextureSide, kTexFormatRGBA32, uint8_t(i))->GetInstanceID());
        splat.tileSize = TerrainVector2{16, 16};
        splats.m_Splats.push_back(splat);
    }
    for (int i = 0; i < kBaseMapSplats / 4; ++i)
    {
        TerrainTextureRef alphamap;
        alphamap.SetInstanceID(NewBenchTexture(kBaseMapSide, kTexFormatARGB32, uint8_t(31 * i))->GetInstanceID());
        splats.m_AlphaTextures.push_back(alphamap);
    }
    return data;
}

void BM_Terrain_RebuildBaseMap512With8Splats(benchmark::State& state)
{
    StartTerrainBenchEngine();
    TerrainData* data = NewSplatBenchTerrain();
    for (auto _ : state)
    {
        data->GetSplatDatabase().RebuildBaseMap(false);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBaseMapBytes));
    DeleteObjectImmediately(data);
}
BENCHMARK(BM_Terrain_RebuildBaseMap512With8Splats)->Unit(benchmark::kMillisecond);

void BM_Terrain_BaseMapMemcpyFloor(benchmark::State& state) { RunMemcpyFloor(state, kBaseMapBytes); }
BENCHMARK(BM_Terrain_BaseMapMemcpyFloor)->Unit(benchmark::kMillisecond);

// The same blend with float weights and colours: each base-map texel the weighted sum of one texel per splat.
void BM_Terrain_BaseMapFloatBlend(benchmark::State& state)
{
    const size_t texels = size_t(kBaseMapSide) * kBaseMapSide;
    std::vector<float> weights(texels * kBaseMapSplats);
    std::vector<float> colours(size_t(kBaseMapSplats) * kBaseMapTextureSide * kBaseMapTextureSide * 3);
    for (size_t i = 0; i < weights.size(); ++i)
        weights[i] = float(i % 251) / 255.0f / kBaseMapSplats;
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = float(i % 253) / 255.0f;
    std::vector<uint8_t> out(texels * 4);
    const size_t textureTexels = size_t(kBaseMapTextureSide) * kBaseMapTextureSide;
    for (auto _ : state)
    {
        for (int row = 0; row < kBaseMapSide; ++row)
            for (int column = 0; column < kBaseMapSide; ++column)
            {
                const size_t p = size_t(row) * kBaseMapSide + size_t(column);
                // Nearest texel of a 16-unit tile: 256 texels over 32 base-map texels, wrapped.
                const size_t t = (size_t(row * 8) % kBaseMapTextureSide) * kBaseMapTextureSide +
                                 size_t(column * 8) % kBaseMapTextureSide;
                float rgb[3] = {0, 0, 0};
                for (int j = 0; j < kBaseMapSplats; ++j)
                {
                    const float w = weights[p * kBaseMapSplats + size_t(j)];
                    const float* c = &colours[(size_t(j) * textureTexels + t) * 3];
                    rgb[0] += c[0] * w;
                    rgb[1] += c[1] * w;
                    rgb[2] += c[2] * w;
                }
                for (int k = 0; k < 3; ++k)
                    out[p * 4 + size_t(k)] = uint8_t(std::min(rgb[k], 1.0f) * 255.0f);
                out[p * 4 + 3] = 0;
            }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBaseMapBytes));
}
BENCHMARK(BM_Terrain_BaseMapFloatBlend)->Unit(benchmark::kMillisecond);

// A detail patch at the 50,000-vertex budget (64 x 64 samples of 255 vertex-lit quads) placed and written into its
// mesh, against memcpy of the bytes the mesh receives: five channels of 44 bytes a vertex and 75,000 16-bit indices.
constexpr size_t kDetailPatchBytes = 50000 * 44 + 75000 * 2;

void BM_Terrain_FillDetailPatch50000(benchmark::State& state)
{
    StartTerrainBenchEngine();
    TerrainData* data = NewBenchTerrain(2);
    DetailDatabase& details = data->GetDetailDatabase();
    details.m_PatchCount = 1;
    details.m_PatchSamples = 64;
    details.m_Patches.resize(1);
    details.m_Patches[0].layerIndices = {0};
    details.m_Patches[0].numberOfObjects.assign(64 * 64, 255);
    Texture2D* texture = CreateRuntimeTexture2D(4, kMemTexture);
    texture->Resize(8, 8, kTexFormatRGBA32, false);
    DetailPrototype stones;
    stones.prototypeTexture.SetInstanceID(texture->GetInstanceID());
    stones.renderMode = kDetailVertexlit;
    details.m_DetailPrototypes = {stones};
    details.RefreshPrototypes();
    Mesh* mesh = details.BuildPatchMesh(0, 0, kDetailVertexlit, 64, 64, 1.0f);
    for (auto _ : state)
    {
        details.FillPatchMesh(*mesh, 0, 0, kDetailVertexlit, 50000, 75000, 64, 64, 1.0f);
        benchmark::DoNotOptimize(mesh);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDetailPatchBytes));
    DeleteObjectImmediately(mesh);
    DeleteObjectImmediately(data);
}
BENCHMARK(BM_Terrain_FillDetailPatch50000)->Unit(benchmark::kMillisecond);

void BM_Terrain_DetailPatchMemcpyFloor(benchmark::State& state) { RunMemcpyFloor(state, kDetailPatchBytes); }
BENCHMARK(BM_Terrain_DetailPatchMemcpyFloor)->Unit(benchmark::kMillisecond);

// 20,000 trees spread over a 1000 x 1000 terrain, a camera in the middle: the tree renderer's frame (cell walk,
// distances, cross-fades, the mesh trees' wind and property blocks) against a bare loop computing the same
// distances and cross-fade factors over the same instances (the floor).
constexpr int kBenchTrees = 20000;

struct TreeBenchScene
{
    TerrainData* data = nullptr;
    Camera* camera = nullptr;
};

TreeBenchScene& TreeScene()
{
    static TreeBenchScene scene = [] {
        StartTerrainBenchEngine();
        TreeBenchScene made;
        made.data = NewBenchTerrain(5);
        const std::vector<int16_t> heights = made.data->GetHeightmap().GetHeights();
        made.data->GetHeightmap().SetHeights(5, heights, Vector3f(1000.0f / 512, 100, 1000.0f / 512));
        Orvel::GameObject* prefab = NewBenchObject();
        Mesh* mesh = CreateForTerrainBench<Mesh>();
        const Vector3f vertices[3] = {Vector3f(-1, 0, 0), Vector3f(0, 6, 0), Vector3f(1, 0, 0)};
        mesh->SetVertices(vertices, 3);
        const uint32_t triangle[3] = {0, 1, 2};
        mesh->SetTriangles(triangle, 3, 0);
        mesh->RecalculateBounds();
        MeshFilter* filter = CreateForTerrainBench<MeshFilter>();
        prefab->AttachComponent(*filter);
        filter->SetSharedMesh(mesh->GetInstanceID());
        MeshRenderer* renderer = CreateForTerrainBench<MeshRenderer>();
        prefab->AttachComponent(*renderer);
        renderer->SetMaterial(PPtr<Orvel::Material>(Orvel::Material::CreateMaterial(nullptr, 0)), 0);
        TreeDatabase& trees = made.data->GetTreeDatabase();
        trees.GetTreePrototypeList() = {TreePrototype{TerrainGameObjectRef{prefab->GetInstanceID()}, 1.0f}};
        trees.RefreshPrototypes();
        uint32_t state = 7;
        for (int i = 0; i < kBenchTrees; ++i)
        {
            TreeInstance tree;
            state = state * 1664525u + 1013904223u;
            tree.position.x = float(state >> 8) / 16777216.0f;
            state = state * 1664525u + 1013904223u;
            tree.position.z = float(state >> 8) / 16777216.0f;
            tree.color.rgba = tree.lightmapColor.rgba = 0xFFFFFFFFu;
            trees.GetInstances().push_back(tree);
        }
        Orvel::GameObject* eye = NewBenchObject();
        made.camera = CreateForTerrainBench<Camera>();
        eye->AttachComponent(*made.camera);
        eye->GetTransform()->SetPosition(Vector3f(500, 60, 500));
        return made;
    }();
    return scene;
}

void BM_Terrain_TreeRender20000(benchmark::State& state)
{
    TreeBenchScene& scene = TreeScene();
    TreeRenderer renderer(scene.data->GetTreeDatabase(), Vector3f(0, 0, 0), -1);
    for (auto _ : state)
    {
        renderer.Render(*scene.camera, 0, 50, 5000, 5);
        benchmark::DoNotOptimize(renderer.GetMeshTrees().data());
    }
    state.counters["mesh trees"] = double(renderer.GetMeshTrees().size());
}
BENCHMARK(BM_Terrain_TreeRender20000)->Unit(benchmark::kMicrosecond);

void BM_Terrain_TreeDistanceLoop20000(benchmark::State& state)
{
    TreeBenchScene& scene = TreeScene();
    std::vector<TreeInstance>& trees = scene.data->GetTreeDatabase().GetInstances();
    const Vector3f size = scene.data->GetHeightmap().GetSize();
    const Vector3f eye = scene.camera->GetPosition();
    const TreeDistances distances = ComputeTreeDistances(50, 5000, 5, false);
    for (auto _ : state)
    {
        float sum = 0;
        for (TreeInstance& tree : trees)
        {
            const float dx = tree.position.x * size.x - eye.x, dz = tree.position.z * size.z - eye.z;
            tree.temporaryDistance = dx * dx + dz * dz;
            if (tree.temporaryDistance < distances.meshSqr)
                sum += TreeCrossFade(distances, tree.temporaryDistance);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Terrain_TreeDistanceLoop20000)->Unit(benchmark::kMicrosecond);
} // namespace

ORVEL_BENCHMARK_MAIN();
