// The deprecated button's per-frame press detection against its peer: 100 idle buttons on a frame whose mouse
// button goes down away from all of them (each button's update reads the input, casts the ray through its camera
// and tests its own collider, which the ray misses), against 100 bare Bullet ray tests of the same ray through the
// world of the same 100 boxes. The mouse takes the place of a began touch: both lead to the same ray tests.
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
#include "Toolkits/Skrimkit/Legacy/skrimButton.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;

constexpr int32_t kDeprecatedButtons = 100;
constexpr float kDeprecatedScreen = 640.0f;
constexpr float kDeprecatedButtonZ = 10.0f;
// The press lands in the screen's top-left corner, outside the 10 x 10 grid of buttons about the centre.
constexpr float kDeprecatedPressX = 5.0f, kDeprecatedPressY = kDeprecatedScreen - 5.0f;

struct DeprecatedButtonWorld
{
    pexabench::Engine engine{"deprecated-button-bench", {"OrvelEngine.dll", "Assembly-CSharp.dll",
                                                         "Assembly-CSharp-firstpass.dll"}};
    InputManager* input = nullptr;
    std::vector<Ref<Skrimkit::skrimButton>> buttons;

    DeprecatedButtonWorld()
    {
        PhysicsManager* physics = pexabench::Create<PhysicsManager>();
        physics->Reset();
        SetGlobalManager(kPhysicsManager, physics);
        physics->FinishLoad(0);
        input = pexabench::Create<InputManager>();
        SetGlobalManager(kInputManager, input);
        GetRenderManager().SetWindowRect(Rectf(0, 0, kDeprecatedScreen, kDeprecatedScreen));
        // An orthographic camera at the origin along +z, a world unit a pixel.
        Ref<GameObject> eye = managed::New<GameObject>(System::String::New("Eye"));
        Ref<OrvelEngine::Camera> camera = eye->AddComponent<OrvelEngine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(kDeprecatedScreen / 2.0f);
        camera->set_nearClipPlane(0.5f);
        camera->set_farClipPlane(1000.0f);
        for (int32_t i = 0; i < kDeprecatedButtons; ++i)
        {
            Ref<GameObject> go = managed::New<GameObject>(System::String::New("Button " + std::to_string(i)));
            go->get_transform()->set_position(
                Vector3(-225.0f + 50.0f * float(i % 10), -225.0f + 50.0f * float(i / 10), kDeprecatedButtonZ));
            Ref<OrvelEngine::BoxCollider> box = go->AddComponent<OrvelEngine::BoxCollider>();
            box->set_size(Vector3(40.0f, 40.0f, 1.0f));
            go->AddComponent<Skrimkit::skrimSprite>();
            Ref<Skrimkit::skrimButton> button = go->AddComponent<Skrimkit::skrimButton>();
            button->viewCamera = camera;
            buttons.push_back(button);
        }
        engine.Frame();  // the buttons start
    }

    // One frame on which the mouse button goes down at the press point; released after.
    void PressFrame()
    {
        input->SetMousePosition(Vector2f(kDeprecatedPressX, kDeprecatedPressY));
        input->SetKeyState(kMouseButtonKeyBase, true);
        engine.Frame();
        input->SetKeyState(kMouseButtonKeyBase, false);
        input->ClearFrameInput();
    }
};

DeprecatedButtonWorld& DeprecatedWorld()
{
    static DeprecatedButtonWorld world;
    return world;
}

void BM_DeprecatedButtonsIdleOnAPress(benchmark::State& state)
{
    DeprecatedButtonWorld& world = DeprecatedWorld();
    for (auto _ : state)
        world.PressFrame();
    for (const Ref<Skrimkit::skrimButton>& button : world.buttons)
        if (button->isHeld)
            state.SkipWithError("a button took the press");
    state.SetItemsProcessed(state.iterations() * kDeprecatedButtons);
}
BENCHMARK(BM_DeprecatedButtonsIdleOnAPress);

// The peer: the same ray (from the camera plane through the press point along +z) through Bullet's world, once per
// button.
void BM_DeprecatedButtonsBareBulletRays(benchmark::State& state)
{
    DeprecatedWorld();
    bench::BareBulletRays(state, kDeprecatedPressX - kDeprecatedScreen / 2.0f, kDeprecatedPressY - kDeprecatedScreen / 2.0f,
                          1.0e8f, kDeprecatedButtons);
    state.SetItemsProcessed(state.iterations() * kDeprecatedButtons);
}
BENCHMARK(BM_DeprecatedButtonsBareBulletRays);
} // namespace

ORVEL_BENCHMARK_MAIN();
