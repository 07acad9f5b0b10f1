// The panel loader against its floor: LoadPanel of a 60-widget prefab (clone, parent, transform reset, OnInit,
// name) against Object.Instantiate of the same prefab alone; and the waiting panel's and the message box's getter
// hits (the kept instance under the engine's null test) against loading a raw pointer and making the same null test.
// Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <string>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/MessageBoxParts.h"
#include "Game/Panels/PanelLoader.h"
#include "Game/Panels/PanelPaths.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/SceneRoot.h"
#include "Runtime/Player/ResourceManager.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;

constexpr int32_t kLoaderBenchWidgets = 60;

Ref<GameObject> LoaderBenchChild(GameObject* parent, const char* name)
{
    Ref<GameObject> child = managed::New<GameObject>(System::String::New(name));
    if (parent != nullptr)
    {
        Ref<OrvelEngine::Transform> parentTransform = parent->get_transform();
        child->get_transform()->set_parent(parentTransform);
    }
    return child;
}

// The engine, a UI root with its panel container set on the scene root, and an inactive waiting-panel prefab
// of 60 sprite widgets listed among the resources; built once for the program.
struct LoaderBenchScene
{
    pexabench::Engine engine{"panel-loader-bench"};
    Ref<GameObject> prefab;
    Ref<OrvelEngine::Transform> container;

    LoaderBenchScene()
    {
        Ref<GameObject> rootObject = LoaderBenchChild(nullptr, "UI Root");
        Ref<PexaRoot> root = rootObject->AddComponent<PexaRoot>();
        container = LoaderBenchChild(rootObject, PanelPaths::kContainer)->get_transform();
        SceneRoot::get_Instance()->set_UIRoot(root);
        prefab = LoaderBenchChild(nullptr, "Prefab");
        prefab->SetActive(false);
        prefab->AddComponent<PexaPanel>();
        prefab->AddComponent<WaitingPanel>();
        for (int32_t i = 0; i < kLoaderBenchWidgets; ++i)
            LoaderBenchChild(prefab, ("Widget" + std::to_string(i)).c_str())->AddComponent<PexaSprite>();
        auto* resources = pexabench::Create<ResourceManager>();
        SetGlobalManager(kResourceManager, resources);
        resources->GetContainer().insert({"ui/panels/waitingpanel", PPtr<Object>(prefab->instanceID)});
        // The message box already in the container, with the children its set-up binds.
        Ref<GameObject> containerObject = container->get_gameObject();
        Ref<GameObject> box = LoaderBenchChild(containerObject, MessageBoxParts::kPrefabName);
        box->AddComponent<PexaPanel>();
        LoaderBenchChild(box, MessageBoxParts::kTextLabel)->AddComponent<UILabel>();
        LoaderBenchChild(box, MessageBoxParts::kOkButton);
        LoaderBenchChild(box, MessageBoxParts::kQuitButton);
        box->AddComponent<MessageBox>();
    }
};

LoaderBenchScene& LoaderScene()
{
    static LoaderBenchScene scene;
    return scene;
}

void BM_LoadPanelOfSixtyWidgets(benchmark::State& state)
{
    LoaderBenchScene& scene = LoaderScene();
    Ref<System::String> name = System::String::New(WaitingPanel::kPrefabName);
    for (auto _ : state)
    {
        Ref<PanelBase> panel = PanelLoader::get_Instance()->LoadPanel(name);
        benchmark::DoNotOptimize(panel.Get());
        state.PauseTiming();
        Ref<GameObject> loaded = panel->get_gameObject();
        OrvelEngine::Object::DestroyImmediate(loaded);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(scene.container.Get());
}
BENCHMARK(BM_LoadPanelOfSixtyWidgets);

void BM_InstantiateOfTheSamePrefab(benchmark::State& state)
{
    LoaderBenchScene& scene = LoaderScene();
    for (auto _ : state)
    {
        Ref<OrvelEngine::Object> clone = OrvelEngine::Object::Instantiate(scene.prefab);
        benchmark::DoNotOptimize(clone.Get());
        state.PauseTiming();
        OrvelEngine::Object::DestroyImmediate(clone);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateOfTheSamePrefab);

void BM_PanelGetterHit(benchmark::State& state)
{
    LoaderScene();
    WaitingPanel::get_Instance();  // loaded once; every call below is a hit
    for (auto _ : state)
        benchmark::DoNotOptimize(WaitingPanel::get_Instance());
}
BENCHMARK(BM_PanelGetterHit);

void BM_MessageBoxGetterHit(benchmark::State& state)
{
    LoaderScene();
    MessageBox::get_Instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(MessageBox::get_Instance());
}
BENCHMARK(BM_MessageBoxGetterHit);

void BM_RawPointerAndNullTest(benchmark::State& state)
{
    LoaderScene();
    Ref<WaitingPanel> kept = WaitingPanel::get_Instance().Get();
    WaitingPanel* volatile raw = kept.Get();
    for (auto _ : state)
    {
        WaitingPanel* panel = raw;
        benchmark::DoNotOptimize(OrvelEngine::Object::op_Implicit(panel) ? panel : nullptr);
    }
}
BENCHMARK(BM_RawPointerAndNullTest);
} // namespace

ORVEL_BENCHMARK_MAIN();
