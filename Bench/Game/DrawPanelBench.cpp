// The lucky draw's frame while the wheel spins (DrawPanel.Update: 42 bulbs put out, the spin's clock, the four
// chasers placed round the ring, the feed's and the twinkle's clocks) against its floor: the same engine calls made
// directly on the same objects. Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Game/Data/GameState.h"
#include "Game/Panels/DrawPanel.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Panels/Lobby/DrawPanelTestSupport.h"
#include "Tests/Support/SampleTables.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;

struct DrawBenchScene
{
    pexabench::Engine engine{"draw-panel-bench"};
    Ref<DrawPanel> panel;

    DrawBenchScene()
    {
        sampletables::Load();
        GameState::get_Instance()->set_SceneState(2);
        panel = moneypanelstest::Place<DrawPanel>(drawpaneltestsupport::FillDraw);
        panel->get_gameObject()->SetActive(true);
        // Spinning for good: no time-out, no feed or twinkle due within the run.
        panel->spinning = true;
        panel->spinTimeout = 1.0e30f;
        panel->feedInterval = 1.0e30f;
    }
};

DrawBenchScene& DrawScene()
{
    static DrawBenchScene scene;
    return scene;
}

void BM_DrawPanelUpdateWhileSpinning(benchmark::State& state)
{
    DrawBenchScene& scene = DrawScene();
    for (auto _ : state)
    {
        scene.panel->stepTimer = 1.0f;  // a chaser step every frame
        scene.panel->Update();
    }
}
BENCHMARK(BM_DrawPanelUpdateWhileSpinning);

// The floor: the 42 lights put out and the four chasers placed, directly.
void BM_42LightsOutAndFourChasersPlacedDirectly(benchmark::State& state)
{
    DrawBenchScene& scene = DrawScene();
    std::vector<Ref<GameObject>> lights;
    Ref<Transform> holder = scene.panel->itemHolder;
    for (int32_t i = 0; i < holder->get_childCount(); ++i)
        lights.push_back(holder->GetChild(i)->Find(String::New(DrawPanelLayout::kItemLight).Borrow())->get_gameObject());
    std::vector<Ref<Transform>> chasers;
    for (int32_t i = 0; i < 4; ++i)
        chasers.push_back((*scene.panel->chasers)[i]->get_transform());
    int32_t step = 0;
    for (auto _ : state)
    {
        for (const Ref<GameObject>& light : lights)
            light->SetActive(false);
        for (int32_t i = 0; i < 4; ++i)
        {
            const float a = (360.0f / 42.0f) * float(step + 3 - i) * 3.14159265f / 180.0f;
            chasers[size_t(i)]->set_localPosition(Vector3{std::cos(a) * 205.0f, -std::sin(a) * 205.0f, 0.0f});
        }
        step = step + 1 >= 42 ? 0 : step + 1;
    }
}
BENCHMARK(BM_42LightsOutAndFourChasersPlacedDirectly);
} // namespace

ORVEL_BENCHMARK_MAIN();
