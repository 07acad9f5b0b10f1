// The canvas UI's script-side hot paths against their floors: a click dispatched up a 10-deep parent chain to the
// one handler at its top (UiEventDispatch.ExecuteHierarchy: the pooled chain and handler lists, the component
// walk of every object, the eligibility tests and the functor) against a direct interface call of that handler;
// and one canvas update over 1,000 queued plain elements (queued for layout and graphic rebuild, purged, sorted
// by depth, five passes, cleared) against 1,000 virtual calls through a std::vector. The dispatch counts the
// engine's allocation requests by memory label and the script objects it made per dispatch: in the steady
// state both are zero. Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Bench/AllocationCounts.h"
#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Platform/Managed/Collector.h"
#include "Runtime/Memory/AllocationCounter.h"
#include "Runtime/Memory/MemoryLabels.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "ScriptAPI/UI/UiEventDispatch.h"

namespace UiCanvasBenchScripts
{
// The handler at the chain's top: counts its clicks.
class BenchClickHandler : public OrvelEngine::UI::UiBehaviourBase
{
    ORVEL_CLASS(BenchClickHandler)
public:
    ORVEL_DECLARE_FIELD(clicks, int32_t);
    ORVEL_DECLARE_METHOD(HandlePointerClick, void(OrvelEngine::UI::UiPointerEventData* eventData));
};
ORVEL_DEFINE_CLASS(BenchClickHandler, OrvelEngine::UI::UiBehaviourBase, "Assembly-CSharp.dll", "",
                   "UiCanvasBenchClickHandler")
{
    c.Implements(OrvelEngine::UI::IUiPointerClickHandler::Class());
}

void BenchClickHandler::HandlePointerClick(OrvelEngine::UI::UiPointerEventData*)
{
    ++clicks;
}

// A queued element whose rebuild counts.
class BenchElement : public System::Object
{
    ORVEL_CLASS(BenchElement)
public:
    ORVEL_DECLARE_FIELD(rebuilds, int32_t);
    ORVEL_DECLARE_FIELD(m_Transform, managed::Ref<OrvelEngine::Transform>);
    void Ctor() {}
    ORVEL_DECLARE_METHOD(Rebuild, void(OrvelEngine::UI::UiCanvasUpdatePhase executing));
    ORVEL_DECLARE_METHOD(get_transform, managed::Ref<OrvelEngine::Transform>());
    ORVEL_DECLARE_METHOD(IsDestroyed, bool());
};
ORVEL_DEFINE_CLASS(BenchElement, System::Object, "Assembly-CSharp.dll", "", "UiCanvasBenchElement")
{
    c.Implements(OrvelEngine::UI::IUiCanvasElement::Class());
}

void BenchElement::Rebuild(OrvelEngine::UI::UiCanvasUpdatePhase)
{
    ++rebuilds;
}

managed::Ref<OrvelEngine::Transform> BenchElement::get_transform()
{
    return m_Transform;
}

bool BenchElement::IsDestroyed()
{
    return false;
}
} // namespace UiCanvasBenchScripts

namespace
{
using managed::Ref;
using OrvelEngine::UI::IUiCanvasElement;
using OrvelEngine::UI::IUiPointerClickHandler;
using OrvelEngine::UI::UiCanvasUpdateRegistry;
using OrvelEngine::UI::UiEventDispatch;
using OrvelEngine::UI::UiPointerEventData;
using UiCanvasBenchScripts::BenchClickHandler;
using UiCanvasBenchScripts::BenchElement;

constexpr int32_t kUiCanvasBenchChainDepth = 10;
constexpr int32_t kUiCanvasBenchElements = 1000;

// The engine with the script classes, a chain of game objects with the handler at its top, the pointer data
// and the elements (placed at depths 0 to 3 under one root).
struct UiCanvasBenchWorld
{
    pexabench::Engine engine{"ui-canvas-bench"};
    std::vector<Ref<OrvelEngine::GameObject>> chain;
    Ref<BenchClickHandler> handler;
    Ref<UiPointerEventData> pointer;
    std::vector<Ref<BenchElement>> elements;

    UiCanvasBenchWorld()
    {
        for (int32_t i = 0; i < kUiCanvasBenchChainDepth; ++i)
        {
            Ref<OrvelEngine::GameObject> link = managed::New<OrvelEngine::GameObject>(System::String::New("Link"));
            if (!chain.empty())
            {
                Ref<OrvelEngine::Transform> above = chain.back()->get_transform();
                link->get_transform()->set_parent(above.Get());
            }
            chain.push_back(link);
        }
        handler = chain.front()->AddComponent<BenchClickHandler>();
        pointer = managed::New<UiPointerEventData>(nullptr);
        std::vector<Ref<OrvelEngine::Transform>> levels;
        for (int32_t depth = 0; depth < 4; ++depth)
        {
            Ref<OrvelEngine::GameObject> level = managed::New<OrvelEngine::GameObject>(System::String::New("Level"));
            if (!levels.empty())
                level->get_transform()->set_parent(levels.back().Get());
            levels.push_back(level->get_transform());
        }
        for (int32_t i = 0; i < kUiCanvasBenchElements; ++i)
        {
            Ref<BenchElement> element = managed::New<BenchElement>();
            element->m_Transform = levels[static_cast<size_t>(i % 4)];
            elements.push_back(element);
        }
        UiCanvasUpdateRegistry::Instance();
    }
};

UiCanvasBenchWorld& UiCanvasWorld()
{
    static UiCanvasBenchWorld world;
    return world;
}

void ExecuteHierarchyUpTenObjects(benchmark::State& state)
{
    UiCanvasBenchWorld& world = UiCanvasWorld();
    OrvelEngine::GameObject* leaf = world.chain.back().Get();
    UiPointerEventData* data = world.pointer.Get();
    auto* functor = UiEventDispatch::PointerClick();
    UiEventDispatch::ExecuteHierarchy<IUiPointerClickHandler>(leaf, data, functor);  // pools and functors made
    constexpr int32_t kCounted = 100;
    const AllocationSnapshot before = TakeAllocationSnapshot();
    for (int32_t i = 0; i < kCounted; ++i)
        UiEventDispatch::ExecuteHierarchy<IUiPointerClickHandler>(leaf, data, functor);
    const AllocationSnapshot after = TakeAllocationSnapshot();
    for (auto _ : state)
        benchmark::DoNotOptimize(UiEventDispatch::ExecuteHierarchy<IUiPointerClickHandler>(leaf, data, functor));
    const uint64_t engineRequests = AddAllocationCounters(state, before, after, kCounted);
    state.counters["engine_allocs_per_dispatch"] = double(engineRequests) / kCounted;
    state.counters["script_objects_per_dispatch"] = double(after.scriptObjects - before.scriptObjects) / kCounted;
}
BENCHMARK(ExecuteHierarchyUpTenObjects);

void DirectInterfaceCallOfTheHandler(benchmark::State& state)
{
    UiCanvasBenchWorld& world = UiCanvasWorld();
    auto* asHandler = reinterpret_cast<IUiPointerClickHandler*>(world.handler.Get());
    UiPointerEventData* data = world.pointer.Get();
    for (auto _ : state)
    {
        asHandler->HandlePointerClick(data);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DirectInterfaceCallOfTheHandler);

void RunCanvasUpdateOverAThousandElements(benchmark::State& state)
{
    UiCanvasBenchWorld& world = UiCanvasWorld();
    const int32_t rebuildsBefore = world.elements.front()->rebuilds;
    for (auto _ : state)
    {
        for (const Ref<BenchElement>& element : world.elements)
        {
            auto* queued = reinterpret_cast<IUiCanvasElement*>(element.Get());
            UiCanvasUpdateRegistry::QueueLayoutRebuild(queued);
            UiCanvasUpdateRegistry::QueueGraphicRebuild(queued);
        }
        OrvelEngine::Canvas::SendWillRenderCanvases();
    }
    state.counters["rebuilds_per_element"] =
        double(world.elements.front()->rebuilds - rebuildsBefore) / double(state.iterations());
}
BENCHMARK(RunCanvasUpdateOverAThousandElements);

// The floor: a thousand virtual calls through a vector of objects.
struct UiCanvasBenchFloorElement
{
    virtual ~UiCanvasBenchFloorElement() = default;
    virtual void Rebuild(int32_t phase) = 0;
};
struct UiCanvasBenchFloorCounter : UiCanvasBenchFloorElement
{
    int32_t rebuilds = 0;
    void Rebuild(int32_t phase) override { rebuilds += phase >= 0 ? 1 : 0; }
};

void ThousandVirtualCalls_Floor(benchmark::State& state)
{
    std::vector<std::unique_ptr<UiCanvasBenchFloorElement>> elements;
    for (int32_t i = 0; i < kUiCanvasBenchElements; ++i)
        elements.push_back(std::make_unique<UiCanvasBenchFloorCounter>());
    for (auto _ : state)
    {
        for (const std::unique_ptr<UiCanvasBenchFloorElement>& element : elements)
            element->Rebuild(0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ThousandVirtualCalls_Floor);
} // namespace

ORVEL_BENCHMARK_MAIN();
