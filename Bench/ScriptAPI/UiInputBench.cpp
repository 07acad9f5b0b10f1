// The touch input module's frame with five moving touches over an overlay canvas of 500 images (each touch's data
// fetched, its raycast, the hover and drag steps) against its floor, the five raycasts through the event system
// alone. The module's frame counts the engine's allocation requests by memory label and the script objects it
// made per frame: in the steady state both are zero. Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Bench/AllocationCounts.h"
#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Platform/Host/HostTouch.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/InputSlots.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "ScriptAPI/UI/UiEventSystem.h"
#include "ScriptAPI/UI/UiGraphicRaycaster.h"
#include "ScriptAPI/UI/UiImage.h"
#include "ScriptAPI/UI/UiPointerEventData.h"
#include "ScriptAPI/UI/UiTouchInputModule.h"

namespace
{
using managed::Ref;

constexpr int kInputBenchColumns = 25, kInputBenchRows = 20;
constexpr int kInputBenchImages = kInputBenchColumns * kInputBenchRows;
constexpr float kInputBenchCell = 24.0f, kInputBenchSide = 22.0f;
constexpr int kInputBenchTouches = 5;

template <class T>
Ref<T> InputBenchWrapper(::Object* object)
{
    return Ref<T>(reinterpret_cast<T*>(ScriptingWrapperFor(object)));
}

// The canvas of 500 images, an event system with its touch module, and five host touches on a view of the screen.
struct UiInputBenchWorld
{
    pexabench::Engine engine{"ui-input-bench", {"OrvelEngine.dll", "OrvelEngine.UI.dll", "Assembly-CSharp.dll"}};
    InputManager* input = nullptr;
    host::TouchView view{0.0, 0.0, 1136.0, 640.0};
    host::HostTouch touches[kInputBenchTouches];
    Ref<OrvelEngine::UI::UiEventSystem> system;
    Ref<OrvelEngine::UI::UiTouchInputModule> module;
    Ref<OrvelEngine::UI::UiPointerEventData> pointer;
    Ref<OrvelEngine::UI::UiEventSystem::ResultList> results;
    double time = 1.0;
    int step = 0;

    UiInputBenchWorld()
    {
        input = pexabench::Create<InputManager>();
        SetGlobalManager(kInputManager, input);
        SetTouchEngineView(&view);
        InitTouchInput();
        OrvelEngine::UI::UiCanvasUpdateRegistry::Instance();
        const char* const canvasComponents[] = {"RectTransform", "Canvas", nullptr};
        Orvel::GameObject* canvas = Orvel::CreateGameObjectWithComponents("Touched", canvasComponents);
        canvas->QueryComponent<::Canvas>()->SetRenderMode(0);
        const char* const components[] = {"RectTransform", "CanvasRenderer", nullptr};
        for (int i = 0; i < kInputBenchImages; ++i)
        {
            Orvel::GameObject* element = Orvel::CreateGameObjectWithComponents("Image", components);
            element->GetTransform()->SetParent(canvas->GetTransform(), 0);
            auto* rect = static_cast<RectTransform*>(element->GetTransform());
            rect->SetSizeDelta(Vector2f(kInputBenchSide, kInputBenchSide));
            rect->SetAnchoredPosition(Vector2f(float(i % kInputBenchColumns) * kInputBenchCell + kInputBenchCell / 2,
                                               float(i / kInputBenchColumns) * kInputBenchCell + kInputBenchCell / 2));
            InputBenchWrapper<OrvelEngine::GameObject>(element)->AddComponent<OrvelEngine::UI::UiImage>();
        }
        InputBenchWrapper<OrvelEngine::GameObject>(canvas)->AddComponent<OrvelEngine::UI::UiGraphicRaycaster>();
        OrvelEngine::Canvas::SendWillRenderCanvases();
        ::Canvas::UpdateBatches(*canvas->QueryComponent<::Canvas>());
        Ref<OrvelEngine::GameObject> events = managed::New<OrvelEngine::GameObject>(System::String::New("Events"));
        system = events->AddComponent<OrvelEngine::UI::UiEventSystem>();
        module = events->AddComponent<OrvelEngine::UI::UiTouchInputModule>();
        pointer = managed::New<OrvelEngine::UI::UiPointerEventData>(system.Get());
        results = managed::New<OrvelEngine::UI::UiEventSystem::ResultList>();
        for (int i = 0; i < kInputBenchTouches; ++i)
        {
            touches[i].view = &view;
            // Over the images: the overlay's units are the screen's pixels from its lower left corner.
            touches[i].windowLocation = touches[i].previousWindowLocation = {100.0 + 100.0 * i, 320.0};
            touches[i].phase = host::kHostTouchBegan;
            touches[i].timestamp = time;
        }
        SendTouches();
    }
    // The five fingers' changes in one batch, then the frame's touches.
    void SendTouches()
    {
        host::HostTouch* all[kInputBenchTouches];
        for (int i = 0; i < kInputBenchTouches; ++i)
            all[i] = &touches[i];
        ProcessTouchEvents({all, kInputBenchTouches}, {all, kInputBenchTouches});
        UpdateTouchesForFrame();
    }
    // Every finger moves a few pixels back and forth over the images.
    void MoveTouches()
    {
        time += 1.0 / 60.0;
        const double sign = (++step % 2 == 0) ? 1.0 : -1.0;
        for (host::HostTouch& touch : touches)
            touch.MoveTo(touch.windowLocation.x + 7.0 * sign, touch.windowLocation.y + 3.0 * sign, host::kHostTouchMoved,
                         time);
        SendTouches();
    }
};

UiInputBenchWorld& InputWorld()
{
    static UiInputBenchWorld world;
    return world;
}

void TouchModuleFrameWithFiveMovingTouches(benchmark::State& state)
{
    UiInputBenchWorld& world = InputWorld();
    for (int warm = 0; warm < 4; ++warm)  // the pointers' data, the pools and the functors made
    {
        world.MoveTouches();
        world.module->Process();
    }
    constexpr int32_t kCounted = 50;
    uint64_t engineRequests = 0, scriptObjects = 0;
    for (int32_t i = 0; i < kCounted; ++i)
    {
        world.MoveTouches();  // the host's side is not the module's
        const AllocationSnapshot before = TakeAllocationSnapshot();
        world.module->Process();
        const AllocationSnapshot after = TakeAllocationSnapshot();
        engineRequests += AddAllocationCounters(state, before, after, kCounted);
        scriptObjects += after.scriptObjects - before.scriptObjects;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        world.MoveTouches();
        state.ResumeTiming();
        world.module->Process();
    }
    state.counters["engine_allocs_per_frame"] = double(engineRequests) / kCounted;
    state.counters["script_objects_per_frame"] = double(scriptObjects) / kCounted;
}
BENCHMARK(TouchModuleFrameWithFiveMovingTouches);

// The floor: the five touches' raycasts through the event system and nothing else.
void FiveRaycastsAlone_Floor(benchmark::State& state)
{
    UiInputBenchWorld& world = InputWorld();
    int64_t hits = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        world.MoveTouches();
        state.ResumeTiming();
        for (int i = 0; i < kInputBenchTouches; ++i)
        {
            world.pointer->set_position(OrvelEngine::Vector2(float(world.touches[i].windowLocation.x),
                                                             float(640.0 - world.touches[i].windowLocation.y)));
            world.system->RaycastAllRaycasters(world.pointer.Get(), world.results.Get());
            hits += world.results->get_Count();
        }
    }
    state.counters["hits_per_raycast"] = double(hits) / double(state.iterations() * kInputBenchTouches);
}
BENCHMARK(FiveRaycastsAlone_Floor);
} // namespace

ORVEL_BENCHMARK_MAIN();
