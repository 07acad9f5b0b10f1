// The sprite toolkit UI manager's single-touch input against its peers: one frame's pass of a held mouse press
// over 200 item boxes through 3 UI cameras (the cameras sorted, a ray cast through each in depth order, the hit's
// item looked up, the press updated), against one bare Bullet ray test per camera through the same boxes; and a
// column sizer laying out 50 children against a bare loop setting the same 50 bounds (the floor).
// Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/BareBulletRays.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Rendering/RenderManager.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/UI/skrimUICamera.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"
#include "Toolkits/Skrimkit/UI/skrimUILayoutContainerSizer.h"
#include "Toolkits/Skrimkit/UI/skrimUIManager.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;

constexpr int32_t kUIItems = 200, kUICameras = 3, kSizerChildren = 50;
constexpr float kUIScreen = 640.0f;
// The press lands on the grid's first box.
constexpr float kUIPressX = 320.0f - 285.0f, kUIPressY = 320.0f - 285.0f;

struct SpriteUIWorld
{
    pexabench::Engine engine{"sprite-ui-bench", {"OrvelEngine.dll", "Assembly-CSharp.dll", "Assembly-CSharp-firstpass.dll"}};
    InputManager* input = nullptr;
    Ref<Skrimkit::skrimUIManager> manager;
    Ref<Skrimkit::skrimUILayoutContainerSizer> sizer;
    std::vector<Ref<Skrimkit::skrimUILayout>> children;

    SpriteUIWorld()
    {
        PhysicsManager* physics = pexabench::Create<PhysicsManager>();
        physics->Reset();
        SetGlobalManager(kPhysicsManager, physics);
        physics->FinishLoad(0);
        input = pexabench::Create<InputManager>();
        SetGlobalManager(kInputManager, input);
        GetRenderManager().SetWindowRect(Rectf(0, 0, kUIScreen, kUIScreen));
        // Three orthographic UI cameras at the origin along +z, a world unit a pixel, drawing layers 0, 1 and 2.
        for (int32_t c = 0; c < kUICameras; ++c)
        {
            Ref<GameObject> eye = managed::New<GameObject>(System::String::New("Eye " + std::to_string(c)));
            Ref<OrvelEngine::Camera> camera = eye->AddComponent<OrvelEngine::Camera>();
            camera->set_orthographic(true);
            camera->set_orthographicSize(kUIScreen / 2.0f);
            camera->set_nearClipPlane(0.5f);
            camera->set_farClipPlane(1000.0f);
            camera->set_depth(float(c));
            camera->set_cullingMask(1 << c);
            eye->AddComponent<Skrimkit::skrimUICamera>();
        }
        // 200 boxes of 25 units in a 20 x 10 grid, the bottom row on layer 0 (the lowest camera), the rest
        // spread over the three layers.
        for (int32_t i = 0; i < kUIItems; ++i)
        {
            Ref<GameObject> go = managed::New<GameObject>(System::String::New("Item " + std::to_string(i)));
            go->set_layer(i < 20 ? 0 : i % kUICameras);
            go->get_transform()->set_position(Vector3(-285.0f + 30.0f * float(i % 20), -285.0f + 30.0f * float(i / 20), 10.0f));
            Ref<OrvelEngine::BoxCollider> box = go->AddComponent<OrvelEngine::BoxCollider>();
            box->set_size(Vector3(25.0f, 25.0f, 1.0f));
            go->AddComponent<Skrimkit::skrimUIItem>();
        }
        manager = Skrimkit::skrimUIManager::get_Instance();
        sizer = managed::New<GameObject>(System::String::New("Column"))->AddComponent<Skrimkit::skrimUILayoutContainerSizer>();
        sizer->bMin = Vector3(0, -500, 0);
        sizer->bMax = Vector3(100, 0, 0);
        for (int32_t i = 0; i < kSizerChildren; ++i)
        {
            Ref<Skrimkit::skrimUILayout> child =
                managed::New<GameObject>(System::String::New("Row"))->AddComponent<Skrimkit::skrimUILayout>();
            children.push_back(child);
            sizer->AddLayoutItem(child.Get(), managed::New<Skrimkit::skrimUILayoutEntry>().Get());
        }
        engine.Frame();  // the items start
        input->SetMousePosition(Vector2f(kUIPressX, kUIPressY));
        input->SetKeyState(kMouseButtonKeyBase, true);
        engine.Frame();  // the press begins
        input->ClearFrameInput();
    }
};

SpriteUIWorld& UIWorld()
{
    static SpriteUIWorld world;
    return world;
}

void BM_SpriteUIManagerHeldPress(benchmark::State& state)
{
    SpriteUIWorld& world = UIWorld();
    for (auto _ : state)
    {
        world.manager->SortCameras();
        world.manager->UpdateSingleTouchInput();
    }
    if (world.manager->get_PressedItem() == nullptr)
        state.SkipWithError("the press was lost");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpriteUIManagerHeldPress);

// The peer: the press point's ray through Bullet's world, once per camera.
void BM_SpriteUIBareBulletRays(benchmark::State& state)
{
    UIWorld();
    bench::BareBulletRays(state, kUIPressX - kUIScreen / 2.0f, kUIPressY - kUIScreen / 2.0f, 1000.0f, kUICameras);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpriteUIBareBulletRays);

void BM_SpriteUISizerColumnOf50(benchmark::State& state)
{
    SpriteUIWorld& world = UIWorld();
    for (auto _ : state)
        world.sizer->Refresh();
    state.SetItemsProcessed(state.iterations() * kSizerChildren);
}
BENCHMARK(BM_SpriteUISizerColumnOf50);

// The floor: the same 50 bounds set one after another, with nothing computed.
void BM_SpriteUISizerBareBounds(benchmark::State& state)
{
    SpriteUIWorld& world = UIWorld();
    for (auto _ : state)
        for (int32_t i = 0; i < kSizerChildren; ++i)
            world.children[size_t(i)]->SetBounds(Vector3(0, -10.0f * float(i + 1), 0), Vector3(100, -10.0f * float(i), 0));
    state.SetItemsProcessed(state.iterations() * kSizerChildren);
}
BENCHMARK(BM_SpriteUISizerBareBounds);
} // namespace

ORVEL_BENCHMARK_MAIN();
