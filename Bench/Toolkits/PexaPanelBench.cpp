// The UI panels' per-frame cost against their floors: the frame pass (the panels' once-a-frame pass over
// 2,000 widgets in 20 panels, one widget changed per frame, with the update and late-update passes that
// carry it) against one loop over a std::vector of the same widgets doing the reads an unchanged widget
// costs, with the update and late passes also timed alone to show where the frame goes; and PexaList.Sort
// of 1,000 nearly sorted widgets by draw order against std::stable_sort.
// Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Runtime/Scene/BehaviourManager.h"
#include "Runtime/Utilities/Log.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaWidget.h"

namespace PexaPanelBenchScripts
{
// A widget drawing one quad; its key stands for texture and shader (nothing is rendered), so the widgets of
// one panel batch into one draw call.
class BenchQuad : public PexaWidget
{
    ORVEL_CLASS(BenchQuad)
public:
    ORVEL_DECLARE_FIELD(key, managed::Ref<OrvelEngine::GameObject>);
    void Ctor() { PexaWidget::Ctor(); }
    ORVEL_OVERRIDE(get_mainTexture, managed::Ref<OrvelEngine::Texture>());
    ORVEL_OVERRIDE(get_shader, managed::Ref<OrvelEngine::Shader>());
    ORVEL_OVERRIDE(FillGeometry, void(PexaList<OrvelEngine::Vector3>* verts, PexaList<OrvelEngine::Vector2>* uvs,
                                      PexaList<OrvelEngine::Color32>* cols));
};
ORVEL_DEFINE_CLASS(BenchQuad, PexaWidget, "Assembly-CSharp.dll", "", "PexaPanelBenchQuad") {}

managed::Ref<OrvelEngine::Texture> BenchQuad::get_mainTexture_Impl()
{
    return managed::Ref<OrvelEngine::Texture>(reinterpret_cast<OrvelEngine::Texture*>(key.Get()));
}

managed::Ref<OrvelEngine::Shader> BenchQuad::get_shader_Impl()
{
    return managed::Ref<OrvelEngine::Shader>(reinterpret_cast<OrvelEngine::Shader*>(key.Get()));
}

void BenchQuad::FillGeometry_Impl(PexaList<OrvelEngine::Vector3>* verts, PexaList<OrvelEngine::Vector2>* uvs,
                                  PexaList<OrvelEngine::Color32>* cols)
{
    const OrvelEngine::Vector4 r = get_drawBox();
    verts->Add(OrvelEngine::Vector3(r.x, r.y, 0.0f));
    verts->Add(OrvelEngine::Vector3(r.x, r.w, 0.0f));
    verts->Add(OrvelEngine::Vector3(r.z, r.w, 0.0f));
    verts->Add(OrvelEngine::Vector3(r.z, r.y, 0.0f));
    for (int32_t i = 0; i < 4; ++i)
    {
        uvs->Add(OrvelEngine::Vector2(0.0f, 0.0f));
        cols->Add(OrvelEngine::Color32(color));
    }
}
} // namespace PexaPanelBenchScripts

namespace
{
using namespace Orvel;
using managed::Ref;
using PexaPanelBenchScripts::BenchQuad;

constexpr int32_t kPanelBenchPanels = 20;
constexpr int32_t kPanelBenchWidgets = 2000;
constexpr int32_t kPanelBenchSorted = 1000;

using PanelBenchEngine = pexabench::Engine;

PanelBenchEngine& PanelEngine()
{
    static PanelBenchEngine engine("pexa-panel-bench");
    return engine;
}

// 20 panels of 100 quads each, every panel with its own key; built once and kept for the program.
std::vector<Ref<BenchQuad>>& PanelBenchWidgets()
{
    static std::vector<Ref<BenchQuad>> widgets;
    if (!widgets.empty())
        return widgets;
    PanelBenchEngine& engine = PanelEngine();
    for (int32_t p = 0; p < kPanelBenchPanels; ++p)
    {
        Ref<OrvelEngine::GameObject> panelObject = managed::New<OrvelEngine::GameObject>(System::String::New("Panel"));
        Ref<PexaPanel> panel = panelObject->AddComponent<PexaPanel>();
        panel->set_depth(p);
        Ref<OrvelEngine::Transform> panelTransform = panelObject->get_transform();
        Ref<OrvelEngine::GameObject> key = managed::New<OrvelEngine::GameObject>(System::String::New("Key"));
        for (int32_t i = 0; i < kPanelBenchWidgets / kPanelBenchPanels; ++i)
        {
            Ref<OrvelEngine::GameObject> go = managed::New<OrvelEngine::GameObject>(System::String::New("Quad"));
            Ref<OrvelEngine::Transform> t = go->get_transform();
            t->set_parent(panelTransform.Get());
            t->set_localPosition(OrvelEngine::Vector3(static_cast<float>(i % 10) * 20.0f, static_cast<float>(i / 10) * 20.0f, 0.0f));
            Ref<BenchQuad> quad = go->AddComponent<BenchQuad>();
            quad->key = key;
            quad->depth = i;
            quad->SetDimensions(16, 16);
            widgets.push_back(quad);
        }
    }
    // Starts, registration and the first batches; the keys name no shader, which each draw call reports once.
    SetConsolePrintHook(&pexabench::Silent);
    for (int32_t frame = 0; frame < 3; ++frame)
        engine.Frame();
    SetConsolePrintHook(nullptr);
    return widgets;
}

void BM_PanelFramePassOneChange(benchmark::State& state)
{
    std::vector<Ref<BenchQuad>>& widgets = PanelBenchWidgets();
    PanelBenchEngine& engine = PanelEngine();
    size_t next = 0;
    float shade = 0.0f;
    for (auto _ : state)
    {
        shade = shade > 0.5f ? 0.0f : 1.0f;
        widgets[next]->set_color(OrvelEngine::Color(shade, 1.0f, 1.0f, 1.0f));
        next = (next + 97) % widgets.size();
        engine.Frame();
    }
    state.SetItemsProcessed(state.iterations() * kPanelBenchWidgets);
}
BENCHMARK(BM_PanelFramePassOneChange);

// The frame's two halves apart, to show where it goes: the update pass alone (every widget's anchor update,
// one scripted Update message each), and the late pass alone (the panels' widget pass, batching and
// placing), with the one change.
void BM_PanelFrameUpdatePassAlone(benchmark::State& state)
{
    PanelBenchWidgets();
    PanelBenchEngine& engine = PanelEngine();
    for (auto _ : state)
    {
        engine.time->Update();
        Orvel::GetBehaviourManager().Update();
    }
    state.SetItemsProcessed(state.iterations() * kPanelBenchWidgets);
}
BENCHMARK(BM_PanelFrameUpdatePassAlone);

void BM_PanelFrameLatePassOneChange(benchmark::State& state)
{
    std::vector<Ref<BenchQuad>>& widgets = PanelBenchWidgets();
    PanelBenchEngine& engine = PanelEngine();
    size_t next = 0;
    float shade = 0.0f;
    for (auto _ : state)
    {
        shade = shade > 0.5f ? 0.0f : 1.0f;
        widgets[next]->set_color(OrvelEngine::Color(shade, 1.0f, 1.0f, 1.0f));
        next = (next + 97) % widgets.size();
        engine.time->Update();
        Orvel::GetLateBehaviourManager().Update();
    }
    state.SetItemsProcessed(state.iterations() * kPanelBenchWidgets);
}
BENCHMARK(BM_PanelFrameLatePassOneChange);

// The floor: the same widgets in a std::vector, each read for what an unchanged widget is asked in a frame.
void BM_WidgetVectorReadsFloor(benchmark::State& state)
{
    std::vector<Ref<BenchQuad>>& widgets = PanelBenchWidgets();
    for (auto _ : state)
    {
        int32_t sum = 0;
        for (const Ref<BenchQuad>& w : widgets)
        {
            sum += w->depth;
            sum += w->get_isVisible() ? 1 : 0;
            sum += w->get_hasGeometry() ? 1 : 0;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPanelBenchWidgets);
}
BENCHMARK(BM_WidgetVectorReadsFloor);

// Depths 0..999 with every 50th pair exchanged: what a panel's list looks like after a few depth changes.
std::vector<Ref<PexaWidget>> NearlySortedWidgets()
{
    std::vector<Ref<BenchQuad>>& built = PanelBenchWidgets();
    std::vector<Ref<PexaWidget>> widgets;
    for (int32_t i = 0; i < kPanelBenchSorted; ++i)
    {
        Ref<PexaWidget> w(built[static_cast<size_t>(i)].Get());
        widgets.push_back(w);
    }
    for (int32_t i = 0; i < kPanelBenchSorted; ++i)
        widgets[static_cast<size_t>(i)]->depth = i;
    for (int32_t i = 0; i + 1 < kPanelBenchSorted; i += 50)
        std::swap(widgets[static_cast<size_t>(i)], widgets[static_cast<size_t>(i) + 1]);
    return widgets;
}

void RestorePanelBenchDepths()
{
    std::vector<Ref<BenchQuad>>& built = PanelBenchWidgets();
    for (size_t i = 0; i < built.size(); ++i)
        built[i]->depth = static_cast<int32_t>(i) % (kPanelBenchWidgets / kPanelBenchPanels);
}

void BM_PexaListSortNearlySorted(benchmark::State& state)
{
    const std::vector<Ref<PexaWidget>> start = NearlySortedWidgets();
    Ref<PexaList<PexaWidget>> list = managed::New<PexaList<PexaWidget>>();
    for (auto _ : state)
    {
        list->Clear();
        for (const Ref<PexaWidget>& w : start)
            list->Add(w.Get());
        list->Sort([](const auto& a, const auto& b) { return PexaWidget::CompareForDrawOrder(a.Get(), b.Get()); });
        benchmark::DoNotOptimize(list->buffer->Data());
    }
    state.SetItemsProcessed(state.iterations() * kPanelBenchSorted);
    RestorePanelBenchDepths();
}
BENCHMARK(BM_PexaListSortNearlySorted);

void BM_StdStableSortFloor(benchmark::State& state)
{
    const std::vector<Ref<PexaWidget>> start = NearlySortedWidgets();
    std::vector<Ref<PexaWidget>> list;
    for (auto _ : state)
    {
        list.assign(start.begin(), start.end());
        std::stable_sort(list.begin(), list.end(), [](const Ref<PexaWidget>& a, const Ref<PexaWidget>& b) {
            return PexaWidget::CompareForDrawOrder(a.Get(), b.Get()) < 0;
        });
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * kPanelBenchSorted);
    RestorePanelBenchDepths();
}
BENCHMARK(BM_StdStableSortFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();
