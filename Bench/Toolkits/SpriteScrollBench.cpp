// The sprite toolkit's scrollable area against its floors: measuring content of 500 child meshes (every mesh's
// eight bound corners taken into the content's space) against a plain loop merging the same corners from bounds
// and matrices read beforehand; and one input frame of a finger dragging a 100-row area (the press point
// unprojected through the UI camera, the rubber band, the content moved and the event raised) against the one
// bare transform write that frame causes. Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Runtime/Rendering/RenderManager.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/MeshFilter.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/UI/skrimUICamera.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"
#include "Toolkits/Skrimkit/UI/skrimUIManager.h"
#include "Toolkits/Skrimkit/UI/skrimUIScrollableArea.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Matrix4x4;
using OrvelEngine::Vector3;

constexpr int32_t kMeshes = 500, kRows = 100;
constexpr float kScreen = 640.0f;

Ref<GameObject> NewObject(const std::string& name, OrvelEngine::Transform* parent = nullptr)
{
    Ref<GameObject> made = managed::New<GameObject>(System::String::New(name));
    if (parent != nullptr)
        made->get_transform()->set_parent(parent);
    return made;
}

struct ScrollWorld
{
    pexabench::Engine engine{"sprite-scroll-bench", {"OrvelEngine.dll", "Assembly-CSharp.dll", "Assembly-CSharp-firstpass.dll"}};
    Ref<Skrimkit::skrimUIScrollableArea> measured, dragged;
    Ref<Skrimkit::skrimUIItem> background;
    Ref<GameObject> draggedContent;
    // The floor's inputs: each mesh's bounds and its matrix into the content's space.
    std::vector<OrvelEngine::Bounds> bounds;
    std::vector<Matrix4x4> toContent;

    ScrollWorld()
    {
        GetRenderManager().SetWindowRect(Rectf(0, 0, kScreen, kScreen));
        Ref<GameObject> eye = NewObject("Eye");
        Ref<OrvelEngine::Camera> camera = eye->AddComponent<OrvelEngine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(kScreen / 2.0f);
        camera->set_nearClipPlane(0.5f);
        camera->set_farClipPlane(1000.0f);
        eye->get_transform()->set_position(Vector3(0, 0, -10));
        eye->AddComponent<Skrimkit::skrimUICamera>();
        Skrimkit::skrimUIManager::get_Instance();

        // 500 quads in a column under one content object.
        Ref<OrvelEngine::Mesh> quad = managed::New<OrvelEngine::Mesh>();
        auto vertices = managed::Array<Vector3>::New(4);
        (*vertices)[0] = Vector3(-10, -4, 0);
        (*vertices)[1] = Vector3(10, -4, 0);
        (*vertices)[2] = Vector3(-10, 4, 0);
        (*vertices)[3] = Vector3(10, 4, 0);
        quad->set_vertices(vertices.Get());
        Ref<GameObject> area = NewObject("Measured");
        Ref<GameObject> content = NewObject("Content", area->get_transform().Get());
        measured = area->AddComponent<Skrimkit::skrimUIScrollableArea>();
        measured->contentContainer = content;
        const Matrix4x4 toLocal = content->get_transform()->get_worldToLocalMatrix();
        for (int32_t i = 0; i < kMeshes; ++i)
        {
            Ref<GameObject> row = NewObject("Mesh " + std::to_string(i), content->get_transform().Get());
            row->get_transform()->set_localPosition(Vector3(0, -10.0f * float(i), 0));
            row->AddComponent<OrvelEngine::MeshFilter>()->set_sharedMesh(quad.Get());
            bounds.push_back(quad->get_bounds());
            toContent.push_back(toLocal * row->get_transform()->get_localToWorldMatrix());
        }

        // 100 rows behind a window of 200, a finger held on the background and already swiping.
        Ref<GameObject> window = NewObject("Dragged");
        window->get_transform()->set_position(Vector3(0, 0, 10));
        draggedContent = NewObject("Rows", window->get_transform().Get());
        for (int32_t i = 0; i < kRows; ++i)
            NewObject("Row " + std::to_string(i), draggedContent->get_transform().Get())
                ->get_transform()
                ->set_localPosition(Vector3(0, -20.0f * float(i), 0));
        background = window->AddComponent<Skrimkit::skrimUIItem>();
        dragged = window->AddComponent<Skrimkit::skrimUIScrollableArea>();
        dragged->contentContainer = draggedContent;
        dragged->backgroundUIItem = background;
        dragged->contentLength = 20.0f * kRows;
        dragged->visibleAreaLength = 200.0f;
        engine.Frame();
        background->touch.position = OrvelEngine::Vector2(320, 320);
        dragged->BackgroundButtonDown();
        background->touch.position = OrvelEngine::Vector2(320, 400);
        dragged->SwipeUpdate();
    }
};

ScrollWorld& World()
{
    static ScrollWorld world;
    return world;
}

void BM_SpriteScrollMeasure500Meshes(benchmark::State& state)
{
    ScrollWorld& world = World();
    float length = 0.0f;
    for (auto _ : state)
        benchmark::DoNotOptimize(length = world.measured->MeasureContentLength());
    if (length < 10.0f * float(kMeshes - 1))
        state.SkipWithError("the content was not measured");
    state.SetItemsProcessed(state.iterations() * kMeshes);
}
BENCHMARK(BM_SpriteScrollMeasure500Meshes);

// The floor: the same eight corners of the same 500 bounds merged from what was read beforehand.
void BM_SpriteScrollBareBoundsMerge(benchmark::State& state)
{
    ScrollWorld& world = World();
    for (auto _ : state)
    {
        Vector3 lo(3.4e38f, 3.4e38f, 3.4e38f), hi(-3.4e38f, -3.4e38f, -3.4e38f);
        for (size_t i = 0; i < world.bounds.size(); ++i)
        {
            const Vector3 c = world.bounds[i].get_center(), e = world.bounds[i].get_extents();
            for (int32_t k = 0; k < 8; ++k)
            {
                const Vector3 corner(c.x + ((k & 1) ? e.x : -e.x), c.y + ((k & 2) ? e.y : -e.y), c.z + ((k & 4) ? e.z : -e.z));
                const Vector3 p = world.toContent[i].MultiplyPoint(corner);
                lo = Vector3::Min(lo, p);
                hi = Vector3::Max(hi, p);
            }
        }
        benchmark::DoNotOptimize(hi.y - lo.y);
    }
    state.SetItemsProcessed(state.iterations() * kMeshes);
}
BENCHMARK(BM_SpriteScrollBareBoundsMerge);

void BM_SpriteScrollDraggedFrameOf100Rows(benchmark::State& state)
{
    ScrollWorld& world = World();
    float y = 400.0f;
    for (auto _ : state)
    {
        // The finger moves one pixel up and down, so every frame moves the content.
        y = y == 400.0f ? 401.0f : 400.0f;
        world.background->touch.position = OrvelEngine::Vector2(320, y);
        world.dragged->SwipeUpdate();
    }
    if (!world.dragged->isSwipeInProgress)
        state.SkipWithError("the swipe ended");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpriteScrollDraggedFrameOf100Rows);

// The floor: the content's one transform write of such a frame.
void BM_SpriteScrollBareContentWrite(benchmark::State& state)
{
    ScrollWorld& world = World();
    Ref<OrvelEngine::Transform> rows = world.draggedContent->get_transform();
    float y = 80.0f;
    for (auto _ : state)
    {
        y = y == 80.0f ? 81.0f : 80.0f;
        rows->set_localPosition(Vector3(0, y, 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpriteScrollBareContentWrite);
} // namespace

ORVEL_BENCHMARK_MAIN();
