// A PointerDown dispatched by the GUI manager through 10 receivers (a layout pass and an input pass over each, the
// windows' phases around them), against the floor of the same 10 receivers' GUI passes called directly once each.
// The receivers' passes set up their clip and control IDs and ask for 5 controls, as a small OnGUI does.
#include <benchmark/benchmark.h>

#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/Behaviour.h"
#include "Runtime/Scene/GameObject.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
constexpr int kBenchReceivers = 10;

class BenchGUIReceiver : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(BenchGUIReceiver, Orvel::Behaviour, 228)
    DECLARE_OBJECT_SERIALIZE()
public:
    BenchGUIReceiver(MemLabelId label, ObjectCreationMode mode) : Orvel::Behaviour(label, mode), node(this) {}
    bool DoGUI(int32_t, int32_t) override
    {
        GUIState& state = GetGUIState();
        state.clip.BeginPass(*state.event);
        state.BeginPass(ids);
        for (int32_t hint = 0; hint < 5; ++hint)
            benchmark::DoNotOptimize(state.GetControlID(hint, 0));
        state.EndPass();
        state.clip.EndPass(*state.event);
        return state.event->type == kInputEventUsed;
    }
    void* GetGUIObjectState() override { return &ids; }

    ControlIdList ids;
    Orvel::BehaviourListNode node;
};

template <class TransferFunction>
void BenchGUIReceiver::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

std::vector<BenchGUIReceiver*>& Receivers()
{
    static std::vector<BenchGUIReceiver*> receivers;
    if (receivers.empty())
    {
        StartEngineForTests([] { REGISTER_CLASS_CALLBACKS(BenchGUIReceiver, nullptr, nullptr, nullptr); });
        GUIManager::Initialize();
        for (int i = 0; i < kBenchReceivers; ++i)
        {
            auto* gameObject = static_cast<Orvel::GameObject*>(
                Object::CreateObjectByClassID(Orvel::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            auto* receiver = static_cast<BenchGUIReceiver*>(
                Object::CreateObjectByClassID(BenchGUIReceiver::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            gameObject->AttachComponent(*receiver);
            GetGUIManager()->AddReceiver(receiver->node);
            receivers.push_back(receiver);
        }
    }
    return receivers;
}

InputEvent PointerDown()
{
    InputEvent event;
    event.type = kInputEventPointerDown;
    event.mousePosition = Vector2f(40, 40);
    return event;
}

void BM_GUIDispatch_PointerDownThroughTenReceivers(benchmark::State& state)
{
    Receivers();
    const InputEvent down = PointerDown();
    for (auto _ : state)
    {
        InputEvent event = down;
        GetGUIManager()->DispatchEvent(event, true);
        benchmark::DoNotOptimize(event.type);
    }
    state.SetItemsProcessed(state.iterations() * kBenchReceivers);
}
BENCHMARK(BM_GUIDispatch_PointerDownThroughTenReceivers);

void BM_GUIDispatch_TenBarePassesFloor(benchmark::State& state)
{
    std::vector<BenchGUIReceiver*>& receivers = Receivers();
    GUIState& gui = GetGUIState();
    for (auto _ : state)
    {
        gui.SetEvent(PointerDown());
        for (BenchGUIReceiver* receiver : receivers)
            benchmark::DoNotOptimize(receiver->DoGUI(1, 0));
    }
    state.SetItemsProcessed(state.iterations() * kBenchReceivers);
}
BENCHMARK(BM_GUIDispatch_TenBarePassesFloor);
} // namespace

IMPLEMENT_OBJECT_CLASS(BenchGUIReceiver)
IMPLEMENT_OBJECT_SERIALIZE(BenchGUIReceiver)

ORVEL_BENCHMARK_MAIN();
