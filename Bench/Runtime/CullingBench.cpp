// Plane culling of 100,000 boxes (structure of arrays: bounds and small entries, no renderer touched) against two
// floors: a bare IntersectAABBPlanes loop over a packed box array, and reading 24 bytes a box from memory. Then
// the baked rooms of the sample level grown to 10,000 static renderers, most of them in the side room behind its
// closed door: occlusion culling against the plane test of the same boxes, the floor it must beat.
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "Bench/BenchMain.h"
#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/OcclusionCulling.h"
#include "Runtime/Rendering/SceneCulling.h"
#include "Tools/OcclusionBaker/OcclusionBaker.h"

namespace
{
constexpr int kBoxCount = 100000;

struct Scene
{
    std::vector<AABB> bounds;
    std::vector<SceneEntry> entries;
    Plane planes[6];
};

// Boxes spread through a cube; a perspective frustum looking into it sees about a third of them.
const Scene& TheScene()
{
    static const Scene scene = [] {
        Scene made;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> position(-100, 100);
        std::uniform_real_distribution<float> size(0.1f, 2);
        // Culling reads the pointer only to see it is set.
        static int marker = 0;
        for (int i = 0; i < kBoxCount; ++i)
        {
            made.bounds.push_back(AABB(Vector3f(position(random), position(random), position(random)),
                                       Vector3f(size(random), size(random), size(random))));
            made.entries.push_back(SceneEntry{reinterpret_cast<BaseRenderer*>(&marker), 0, -1, 0, 0, false, false, false});
        }
        Matrix4x4f projection, view, worldToClip;
        projection.SetPerspective(60, 1, 0.3f, 150);
        view.SetScale(Vector3f(1, 1, -1));
        MultiplyMatrices4x4f(projection, view, worldToClip);
        float planes[6][4];
        FrustumPlanesFromMatrix(worldToClip.GetPtr(), planes);
        for (int i = 0; i < 6; ++i)
            made.planes[i] = Plane(planes[i][0], planes[i][1], planes[i][2], planes[i][3]);
        return made;
    }();
    return scene;
}

// The plane test of one list, timed; the count it keeps is reported.
void TimeFrustumCull(benchmark::State& state, CullingOutput& output, int list, int count)
{
    for (auto _ : state)
    {
        FrustumCullRendererLists(output.input, output);
        benchmark::DoNotOptimize(output.visible[list].count);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["visible"] = output.visible[list].count;
}

void BM_FrustumCullRendererLists(benchmark::State& state)
{
    const Scene& scene = TheScene();
    CullingOutput output;
    CullingInput& input = output.input;
    for (int i = 0; i < 6; ++i)
        input.cullingPlanes[i] = scene.planes[i];
    input.planeCount = 6;
    input.cullingMask = ~0u;
    input.layerCullMode = kLayerCullNone;
    input.lists[kDynamicRenderers] =
        RendererList{scene.bounds.data(), const_cast<SceneEntry*>(scene.entries.data()), kBoxCount};
    AllocateVisibleIndices(output, kDynamicRenderers, kBoxCount);
    TimeFrustumCull(state, output, kDynamicRenderers, kBoxCount);
}
BENCHMARK(BM_FrustumCullRendererLists)->Unit(benchmark::kMicrosecond);

// The floor of the plane test alone.
void BM_BareIntersectAABBPlanes(benchmark::State& state)
{
    const Scene& scene = TheScene();
    std::vector<int32_t> visible(kBoxCount);
    for (auto _ : state)
    {
        int32_t count = 0;
        for (int i = 0; i < kBoxCount; ++i)
            if (IntersectAABBPlanes(scene.bounds[size_t(i)], scene.planes, 6))
                visible[size_t(count++)] = i;
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(visible.data());
    }
    state.SetItemsProcessed(state.iterations() * kBoxCount);
}
BENCHMARK(BM_BareIntersectAABBPlanes)->Unit(benchmark::kMicrosecond);

// The floor of memory: every box's 24 bytes read once.
void BM_Read24BytesPerBox(benchmark::State& state)
{
    const Scene& scene = TheScene();
    const float* floats = reinterpret_cast<const float*>(scene.bounds.data());
    for (auto _ : state)
    {
        float sum = 0;
        for (int i = 0; i < kBoxCount * 6; ++i)
            sum += floats[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * kBoxCount * int64_t(sizeof(AABB)));
    state.SetItemsProcessed(state.iterations() * kBoxCount);
}
BENCHMARK(BM_Read24BytesPerBox)->Unit(benchmark::kMicrosecond);
constexpr int kRoomRendererCount = 10000;

// The sample's rooms: one in twenty renderers in the hall before the camera, the rest in the side room.
struct Rooms
{
    std::vector<AABB> bounds;
    std::vector<SceneEntry> entries;
    std::vector<uint8_t> data;
    Matrix4x4f worldToClip;
    Plane planes[6];
};

const Rooms& TheRooms()
{
    static const Rooms rooms = [] {
        Rooms made;
        std::mt19937 random(11);
        std::uniform_real_distribution<float> hallX(-3, 20), sideX(-24, -6), y(-8, 8), z(1, 45);
        static int marker = 0;
        std::vector<occlusion::Box> boxes;
        for (int i = 0; i < kRoomRendererCount; ++i)
        {
            const Vector3f centre(i % 20 == 0 ? hallX(random) : sideX(random), y(random), z(random));
            made.bounds.push_back(AABB(centre, Vector3f(0.5f, 0.5f, 0.5f)));
            made.entries.push_back(SceneEntry{reinterpret_cast<BaseRenderer*>(&marker), 0, -1, 0, 0, false, false, false});
            const Vector3f min = made.bounds.back().GetMin(), max = made.bounds.back().GetMax();
            boxes.push_back(occlusion::Box{{min.x, min.y, min.z}, {max.x, max.y, max.z}});
        }
        std::ifstream file(ORVEL_DETAIL_ROOMS_DESCRIPTION);
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        occlusionbaker::BakeText(text.str(), boxes, made.data, error);
        Matrix4x4f projection, view;
        projection.SetPerspective(60, 4.0f / 3.0f, 0.3f, 100);
        view.SetScale(Vector3f(1, 1, -1));
        MultiplyMatrices4x4f(projection, view, made.worldToClip);
        float planes[6][4];
        FrustumPlanesFromMatrix(made.worldToClip.GetPtr(), planes);
        for (int i = 0; i < 6; ++i)
            made.planes[i] = Plane(planes[i][0], planes[i][1], planes[i][2], planes[i][3]);
        return made;
    }();
    return rooms;
}

void PrepareRoomsInput(const Rooms& rooms, CullingOutput& output)
{
    CullingInput& input = output.input;
    for (int i = 0; i < 6; ++i)
        input.cullingPlanes[i] = rooms.planes[i];
    input.planeCount = 6;
    input.cullingMask = ~0u;
    input.layerCullMode = kLayerCullNone;
    input.worldToClip = rooms.worldToClip;
    input.lists[kStaticRenderers] =
        RendererList{rooms.bounds.data(), const_cast<SceneEntry*>(rooms.entries.data()), kRoomRendererCount};
    AllocateVisibleIndices(output, kStaticRenderers, kRoomRendererCount);
}

void BM_FrustumCullRooms(benchmark::State& state)
{
    const Rooms& rooms = TheRooms();
    CullingOutput output;
    PrepareRoomsInput(rooms, output);
    TimeFrustumCull(state, output, kStaticRenderers, kRoomRendererCount);
}
BENCHMARK(BM_FrustumCullRooms)->Unit(benchmark::kMicrosecond);

void BM_OcclusionCullRooms(benchmark::State& state)
{
    const Rooms& rooms = TheRooms();
    const occlusion::Kit& kit = *occlusion::GetOcclusionKit();
    occlusion::Data* data = kit.loadData(rooms.data.data(), rooms.data.size());
    if (data == nullptr)
    {
        state.SkipWithError("the rooms did not bake");
        return;
    }
    std::vector<uint8_t> block(occlusion::kQuerySize);
    occlusion::Query* query = kit.createQuery(block.data(), data);
    uint32_t closed = 0;
    kit.attachPortalStates(query, &closed);
    CullingOutput output;
    PrepareRoomsInput(rooms, output);
    CreateOcclusionVisibility(output, kit.clusterCount(data));
    output.input.query = query;
    output.input.occlusionData[0] = data;
    for (auto _ : state)
    {
        output.input.useOcclusionForRenderers = true;
        OcclusionCullRendererLists(output.input, output);
        benchmark::DoNotOptimize(output.visible[kStaticRenderers].count);
    }
    state.SetItemsProcessed(state.iterations() * kRoomRendererCount);
    state.counters["visible"] = output.visible[kStaticRenderers].count;
    DestroyOcclusionVisibility(output);
    kit.destroyQuery(query);
    kit.release(data);
}
BENCHMARK(BM_OcclusionCullRooms)->Unit(benchmark::kMicrosecond);
} // namespace

ORVEL_BENCHMARK_MAIN();
