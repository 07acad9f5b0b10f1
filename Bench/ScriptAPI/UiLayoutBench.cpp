// The canvas UI's automatic layout against its floor: one rebuild of a vertical group of 100 horizontal groups of
// 10 elements (1,100 rect transforms, the four passes with their pooled component queries and cached selectors,
// queued through the update registry as the frame does) against the same rects computed by a plain C++ loop and
// written through the native RectTransform setters, and against a fair floor that also lists each rect's
// components as often as the rebuild must look for its layout ones. All alternate the root's width, so every rect
// changes each time. And a canvas scaler's steady frame (nothing changed: two comparisons) against an empty script Update.
// Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/UI/UiCanvasScaler.h"
#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "ScriptAPI/UI/UiLinearLayoutGroup.h"

namespace UiLayoutBenchScripts
{
// The floor of a script frame: a behaviour whose Update does nothing.
class BenchIdleBehaviour : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(BenchIdleBehaviour)
public:
    ORVEL_DECLARE_FIELD(updates, int32_t);
    ORVEL_DECLARE_METHOD(Update, void());
};
ORVEL_DEFINE_CLASS(BenchIdleBehaviour, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "UiLayoutBenchIdle") {}
void BenchIdleBehaviour::Update() {}
} // namespace UiLayoutBenchScripts

namespace
{
using managed::Ref;
using OrvelEngine::UI::UiHorizontalLayoutGroup;
using OrvelEngine::UI::UiVerticalLayoutGroup;

constexpr int kLayoutRows = 100;
constexpr int kLayoutColumns = 10;
constexpr float kLayoutSpacing = 2.0f;
constexpr float kLayoutHeight = 1100.0f;

Orvel::GameObject* LayoutBenchElement(const char* name, Orvel::GameObject* parent)
{
    const char* const components[] = {"RectTransform", nullptr};
    Orvel::GameObject* element = Orvel::CreateGameObjectWithComponents(name, components);
    if (parent != nullptr)
        element->GetTransform()->SetParent(parent->GetTransform(), 0);
    return element;
}

template <class T>
Ref<T> LayoutBenchWrapper(::Object* object)
{
    return Ref<T>(reinterpret_cast<T*>(ScriptingWrapperFor(object)));
}

// Two trees of the same shape: one laid out by the groups, one by the plain loop; and a canvas with a scaler.
struct UiLayoutBenchWorld
{
    pexabench::Engine engine{"ui-layout-bench", {"OrvelEngine.dll", "OrvelEngine.UI.dll", "Assembly-CSharp.dll"}};
    Orvel::GameObject* grouped = nullptr;
    Orvel::GameObject* plain = nullptr;
    std::vector<std::vector<RectTransform*>> plainRows;
    std::vector<RectTransform*> plainRowRects;
    Ref<OrvelEngine::UI::UiCanvasScaler> scaler;
    Ref<UiLayoutBenchScripts::BenchIdleBehaviour> idle;

    UiLayoutBenchWorld()
    {
        OrvelEngine::UI::UiCanvasUpdateRegistry::Instance();
        grouped = LayoutBenchElement("Grouped", nullptr);
        Ref<OrvelEngine::GameObject> groupedScript = LayoutBenchWrapper<OrvelEngine::GameObject>(grouped);
        groupedScript->AddComponent<UiVerticalLayoutGroup>()->set_spacing(kLayoutSpacing);
        plain = LayoutBenchElement("Plain", nullptr);
        for (int r = 0; r < kLayoutRows; ++r)
        {
            Orvel::GameObject* row = LayoutBenchElement("Row", grouped);
            LayoutBenchWrapper<OrvelEngine::GameObject>(row)->AddComponent<UiHorizontalLayoutGroup>()->set_spacing(
                kLayoutSpacing);
            for (int c = 0; c < kLayoutColumns; ++c)
                LayoutBenchElement("Cell", row);
            Orvel::GameObject* plainRow = LayoutBenchElement("Row", plain);
            plainRowRects.push_back(static_cast<RectTransform*>(plainRow->GetTransform()));
            plainRows.emplace_back();
            for (int c = 0; c < kLayoutColumns; ++c)
                plainRows.back().push_back(static_cast<RectTransform*>(LayoutBenchElement("Cell", plainRow)->GetTransform()));
        }
        const char* const canvasComponents[] = {"RectTransform", "Canvas", nullptr};
        Orvel::GameObject* canvas = Orvel::CreateGameObjectWithComponents("Scaled", canvasComponents);
        canvas->QueryComponent<::Canvas>()->SetRenderMode(0);  // an overlay: the screen's size counts
        Ref<OrvelEngine::GameObject> canvasScript = LayoutBenchWrapper<OrvelEngine::GameObject>(canvas);
        scaler = canvasScript->AddComponent<OrvelEngine::UI::UiCanvasScaler>();
        scaler->set_scaleMode(OrvelEngine::UI::UiScaleMode::ScaleWithScreen);
        idle = canvasScript->AddComponent<UiLayoutBenchScripts::BenchIdleBehaviour>();
    }
};

UiLayoutBenchWorld& LayoutWorld()
{
    static UiLayoutBenchWorld world;
    return world;
}

// The root's other width of the two, set on the root: every rect below changes with it.
float ToggleRootWidth(Orvel::GameObject* root, float width)
{
    const float next = width == 1000.0f ? 1001.0f : 1000.0f;
    static_cast<RectTransform*>(root->GetTransform())->SetSizeDelta(Vector2f(next, kLayoutHeight));
    return next;
}

void RebuildHundredRowsOfTen(benchmark::State& state)
{
    UiLayoutBenchWorld& world = LayoutWorld();
    float width = 1000.0f;
    for (auto _ : state)
    {
        width = ToggleRootWidth(world.grouped, width);  // a root group's new size marks it
        OrvelEngine::Canvas::SendWillRenderCanvases();
    }
    state.counters["rects"] = double(kLayoutRows * (kLayoutColumns + 1));
}
BENCHMARK(RebuildHundredRowsOfTen);

// Every row and cell's size and place computed directly (equal shares, from the parent's top left).
void WritePlainRects(UiLayoutBenchWorld& world, float width)
{
    const float rowHeight = (kLayoutHeight - kLayoutSpacing * (kLayoutRows - 1)) / kLayoutRows;
    const float cellWidth = (width - kLayoutSpacing * (kLayoutColumns - 1)) / kLayoutColumns;
    for (int r = 0; r < kLayoutRows; ++r)
    {
        RectTransform* row = world.plainRowRects[size_t(r)];
        row->SetAnchorMin(Vector2f(0.0f, 1.0f));
        row->SetAnchorMax(Vector2f(0.0f, 1.0f));
        row->SetSizeDelta(Vector2f(width, rowHeight));
        row->SetAnchoredPosition(Vector2f(width * 0.5f, -(r * (rowHeight + kLayoutSpacing)) - rowHeight * 0.5f));
        for (int c = 0; c < kLayoutColumns; ++c)
        {
            RectTransform* cell = world.plainRows[size_t(r)][size_t(c)];
            cell->SetAnchorMin(Vector2f(0.0f, 1.0f));
            cell->SetAnchorMax(Vector2f(0.0f, 1.0f));
            cell->SetSizeDelta(Vector2f(cellWidth, rowHeight));
            cell->SetAnchoredPosition(Vector2f(c * (cellWidth + kLayoutSpacing) + cellWidth * 0.5f, -rowHeight * 0.5f));
        }
    }
}

// The floor.
void PlainLoopOverTheSameRects_Floor(benchmark::State& state)
{
    UiLayoutBenchWorld& world = LayoutWorld();
    float width = 1000.0f;
    for (auto _ : state)
    {
        width = ToggleRootWidth(world.plain, width);
        WritePlainRects(world, width);
        benchmark::ClobberMemory();
    }
    state.counters["rects"] = double(kLayoutRows * (kLayoutColumns + 1));
}
BENCHMARK(PlainLoopOverTheSameRects_Floor);

void ListGroupedObjects(Orvel::GameObject* object, std::vector<Orvel::GameObject*>& out)
{
    out.push_back(object);
    Orvel::Transform* transform = object->GetTransform();
    for (int32_t i = 0; i < transform->GetChildrenCount(); ++i)
        ListGroupedObjects(transform->GetChild(i)->GetGameObjectPtr(), out);
}

// The fair floor: the plain loop, and the components of every rect of the grouped tree listed as often as the
// rebuild must ask for them (a plain loop knows the tree; the layout finds its elements and controllers on each
// object): the inputs and the controllers of each axis, and each group's child sizes in computing and placing
// each axis, eight lists a rect.
void PlainLoopAndEachRectsComponentsListed_FairFloor(benchmark::State& state)
{
    UiLayoutBenchWorld& world = LayoutWorld();
    std::vector<Orvel::GameObject*> objects;
    ListGroupedObjects(world.grouped, objects);
    std::vector<Orvel::Component*> listed;
    float width = 1000.0f;
    for (auto _ : state)
    {
        width = ToggleRootWidth(world.plain, width);
        for (int list = 0; list < 8; ++list)
            for (Orvel::GameObject* object : objects)
            {
                listed.clear();
                for (int32_t i = 0; i < object->GetComponentCount(); ++i)
                    if (Orvel::Component* component = object->GetComponentAtIndex(i))
                        listed.push_back(component);
                benchmark::DoNotOptimize(listed.data());
            }
        WritePlainRects(world, width);
        benchmark::ClobberMemory();
    }
    state.counters["rects"] = double(kLayoutRows * (kLayoutColumns + 1));
}
BENCHMARK(PlainLoopAndEachRectsComponentsListed_FairFloor);

void CanvasScalerSteadyFrame(benchmark::State& state)
{
    UiLayoutBenchWorld& world = LayoutWorld();
    world.scaler->Update();  // the first applies; the rest find nothing changed
    for (auto _ : state)
    {
        world.scaler->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CanvasScalerSteadyFrame);

void EmptyScriptUpdate_Floor(benchmark::State& state)
{
    UiLayoutBenchWorld& world = LayoutWorld();
    for (auto _ : state)
    {
        world.idle->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(EmptyScriptUpdate_Floor);
} // namespace

ORVEL_BENCHMARK_MAIN();
