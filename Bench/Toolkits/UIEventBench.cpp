// The toolkit's event path against its floors: the event camera's widget hit test through 10, 50 and 200
// stacked box colliders (all hits along the ray, the widget and rectangle checks, the depth look-ups, the
// stable depth sort and the panel clip test) against a bare loop of the same ray-box slab tests; and one
// callback list of 100 name-bound entries run by EventDelegate.Execute against 100 std::function calls.
// Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Rendering/RenderManager.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Support/EngineTestStart.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/UICamera.h"

namespace UIEventBenchScripts
{
// The target of the name-bound entries: a counter bumped by a parameterless method.
class BenchListener : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(BenchListener)
public:
    ORVEL_DECLARE_FIELD(calls, int32_t);
    ORVEL_DECLARE_METHOD(Ping, void());
};
ORVEL_DEFINE_CLASS(BenchListener, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "UIEventBenchListener") {}

void BenchListener::Ping()
{
    ++calls;
}
} // namespace UIEventBenchScripts

namespace
{

using managed::Ref;
using UIEventBenchScripts::BenchListener;

constexpr int32_t kUIEventBenchEntries = 100;
constexpr float kUIEventBenchScreenWidth = 640.0f;
constexpr float kUIEventBenchScreenHeight = 960.0f;

// The engine, the scripting runtime with the toolkit's classes, a physics world and an orthographic event
// camera looking along +z with one world unit a pixel.
struct UIEventBenchEngine
{
    pexabench::Engine engine{"ui-event-bench"};
    Ref<UICamera> eye;

    UIEventBenchEngine()
    {
        PhysicsManager* physics = pexabench::Create<PhysicsManager>();
        physics->Reset();
        SetGlobalManager(kPhysicsManager, physics);
        physics->FinishLoad(0);
        GetScreenValues().screenWidth = static_cast<int32_t>(kUIEventBenchScreenWidth);
        GetScreenValues().screenHeight = static_cast<int32_t>(kUIEventBenchScreenHeight);
        GetRenderManager().SetWindowRect(Rectf(0, 0, kUIEventBenchScreenWidth, kUIEventBenchScreenHeight));

        Ref<OrvelEngine::GameObject> go = managed::New<OrvelEngine::GameObject>(System::String::New("Eye"));
        Ref<OrvelEngine::Camera> camera = go->AddComponent<OrvelEngine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(kUIEventBenchScreenHeight / 2.0f);
        camera->set_nearClipPlane(0.5f);
        camera->set_farClipPlane(1000.0f);
        eye = go->AddComponent<UICamera>();
    }
};

UIEventBenchEngine& UIEventEngine()
{
    static UIEventBenchEngine engine;
    return engine;
}

struct UIEventBenchBox
{
    float z;
    float half;
};

// count boxes stacked along the view axis in one panel, each with a widget of its own depth, so the nearest
// is not the deepest; rebuilt when the count changes.
std::vector<UIEventBenchBox>& UIEventBenchStack(int32_t count)
{
    static std::vector<UIEventBenchBox> boxes;
    static std::vector<Ref<OrvelEngine::GameObject>> objects;
    static Ref<PexaPanel> panel;
    if (static_cast<int32_t>(boxes.size()) == count)
        return boxes;
    UIEventEngine();
    for (const Ref<OrvelEngine::GameObject>& go : objects)
        OrvelEngine::Object::DestroyImmediate(go.Get());
    objects.clear();
    boxes.clear();
    if (panel == nullptr)
    {
        Ref<OrvelEngine::GameObject> panelObject = managed::New<OrvelEngine::GameObject>(System::String::New("Panel"));
        panel = panelObject->AddComponent<PexaPanel>();
    }
    Ref<OrvelEngine::Transform> panelTransform = panel->get_transform();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<OrvelEngine::GameObject> go = managed::New<OrvelEngine::GameObject>(System::String::New("Box"));
        Ref<OrvelEngine::Transform> t = go->get_transform();
        t->set_parent(panelTransform.Get());
        const float z = 5.0f + static_cast<float>(i) * 2.0f;
        t->set_localPosition(OrvelEngine::Vector3(0.0f, 0.0f, z));
        Ref<OrvelEngine::BoxCollider> box = go->AddComponent<OrvelEngine::BoxCollider>();
        box->set_size(OrvelEngine::Vector3(40.0f, 40.0f, 1.0f));
        Ref<OrvelEngine::GameObject> child = managed::New<OrvelEngine::GameObject>(System::String::New("Widget"));
        Ref<OrvelEngine::Transform> childTransform = child->get_transform();
        childTransform->set_parent(t.Get());
        Ref<PexaWidget> widget = child->AddComponent<PexaWidget>();
        widget->depth = (i * 7) % count;
        objects.push_back(go);
        boxes.push_back({z, 20.0f});
    }
    return boxes;
}

void BM_HitTestWidgetsMode(benchmark::State& state)
{
    const int32_t count = static_cast<int32_t>(state.range(0));
    UIEventBenchStack(count);
    const OrvelEngine::Vector3 centre(kUIEventBenchScreenWidth / 2.0f, kUIEventBenchScreenHeight / 2.0f, 0.0f);
    for (auto _ : state)
    {
        OrvelEngine::RaycastHit hit{};
        benchmark::DoNotOptimize(UICamera::HitTest(centre, hit));
        benchmark::DoNotOptimize(hit.get_collider());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_HitTestWidgetsMode)->Arg(10)->Arg(50)->Arg(200);

// The floor: the same ray against the same boxes as plain slab tests, keeping the nearest.
void BM_BareRayBoxLoopFloor(benchmark::State& state)
{
    const int32_t count = static_cast<int32_t>(state.range(0));
    const std::vector<UIEventBenchBox> boxes = UIEventBenchStack(count);
    const float ox = 0.0f, oy = 0.0f, oz = 0.5f;
    for (auto _ : state)
    {
        float nearest = 1e30f;
        for (const UIEventBenchBox& b : boxes)
        {
            if (ox < -b.half || ox > b.half || oy < -b.half || oy > b.half)
                continue;
            const float enter = std::max(0.0f, (b.z - 0.5f) - oz);
            nearest = std::min(nearest, enter);
        }
        benchmark::DoNotOptimize(nearest);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BareRayBoxLoopFloor)->Arg(10)->Arg(50)->Arg(200);

// 100 entries bound by name to listeners' parameterless method, run as one list.
void BM_EventDelegateExecuteHundred(benchmark::State& state)
{
    UIEventEngine();
    static Ref<EventDelegate::List> list;
    static std::vector<Ref<BenchListener>> listeners;
    if (list == nullptr)
    {
        list = managed::New<EventDelegate::List>();
        Ref<System::String> name = System::String::New("Ping");
        for (int32_t i = 0; i < kUIEventBenchEntries; ++i)
        {
            Ref<OrvelEngine::GameObject> go = managed::New<OrvelEngine::GameObject>(System::String::New("Listener"));
            Ref<BenchListener> listener = go->AddComponent<BenchListener>();
            list->Add(managed::New<EventDelegate>(listener.Get(), name.Get()));
            listeners.push_back(listener);
        }
    }
    for (auto _ : state)
        EventDelegate::Execute(list.Get());
    benchmark::DoNotOptimize(listeners.front()->calls);
    state.SetItemsProcessed(state.iterations() * kUIEventBenchEntries);
}
BENCHMARK(BM_EventDelegateExecuteHundred);

// The floor: 100 std::function calls bumping counters.
void BM_StdFunctionHundredFloor(benchmark::State& state)
{
    std::vector<int32_t> counters(kUIEventBenchEntries, 0);
    std::vector<std::function<void()>> calls;
    for (int32_t i = 0; i < kUIEventBenchEntries; ++i)
        calls.emplace_back([&counters, i] { ++counters[static_cast<size_t>(i)]; });
    for (auto _ : state)
        for (const std::function<void()>& call : calls)
            call();
    benchmark::DoNotOptimize(counters.front());
    state.SetItemsProcessed(state.iterations() * kUIEventBenchEntries);
}
BENCHMARK(BM_StdFunctionHundredFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();
