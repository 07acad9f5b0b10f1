// The frame's managers: one behaviour-manager walk over 10,000 behaviours against calling the same
// member through a std::vector of function pointers (the floor); 10,000 delayed calls scheduled and run
// against a bare std::multimap of the same records.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Scene/Behaviour.h"
#include "Runtime/Scene/BehaviourManager.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace benchclasses
{
// A behaviour whose Update counts its calls.
class Halo : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(Halo, Orvel::Behaviour, 122)
public:
    Halo(MemLabelId label, ObjectCreationMode mode) : Orvel::Behaviour(label, mode), node(this) {}
    void Update() override { calls++; }
    int64_t calls = 0;
    Orvel::BehaviourListNode node;
};

IMPLEMENT_OBJECT_CLASS(Halo)
} // namespace benchclasses

namespace
{
using namespace benchclasses;

constexpr int kCount = 10000;

struct Frame
{
    std::vector<Halo*> behaviours;
    DelayedCallManager* calls;
    std::vector<float> delays; // shuffled, all already due at game time 0

    Frame()
    {
        RunInitializeCallbacks();
        RegisterAllClasses();
        REGISTER_CLASS_CALLBACKS(Halo, nullptr, nullptr, nullptr);
        InitializeAllClasses();
        CallInitializeClassCallbacks();
        for (int i = 0; i < kCount; i++)
        {
            Halo* halo = static_cast<Halo*>(
                Object::CreateObjectByClassID(Halo::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            // Five execution orders, as scripts of a scene spread over a few.
            Orvel::GetBehaviourManager().AddBehaviour(halo->node, (i % 5) - 2);
            behaviours.push_back(halo);
        }
        calls = static_cast<DelayedCallManager*>(
            Object::CreateObjectByClassID(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kDelayedCallManager, calls);
        std::mt19937 random(7);
        for (int i = 0; i < kCount; i++)
            delays.push_back(-1.0f - static_cast<float>(i) * 0.001f);
        std::shuffle(delays.begin(), delays.end(), random);
    }
};

Frame& GetFrame()
{
    static Frame frame;
    return frame;
}

void BM_BehaviourManagerUpdate(benchmark::State& state)
{
    Frame& frame = GetFrame();
    for (auto _ : state)
        Orvel::GetBehaviourManager().Update();
    benchmark::DoNotOptimize(frame.behaviours[0]->calls);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BehaviourManagerUpdate);

void CallUpdate(Orvel::Behaviour* behaviour) { behaviour->Update(); }

void BM_FunctionPointerVector(benchmark::State& state)
{
    Frame& frame = GetFrame();
    std::vector<std::pair<void (*)(Orvel::Behaviour*), Orvel::Behaviour*>> targets;
    for (Halo* halo : frame.behaviours)
        targets.push_back({&CallUpdate, halo});
    for (auto _ : state)
        for (auto& target : targets)
            target.first(target.second);
    benchmark::DoNotOptimize(frame.behaviours[0]->calls);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FunctionPointerVector);

int64_t s_Ran = 0;
void CountCall(Object*, void*) { s_Ran++; }

void BM_DelayedCallsScheduleAndRun(benchmark::State& state)
{
    Frame& frame = GetFrame();
    for (auto _ : state)
    {
        for (float delay : frame.delays)
            frame.calls->ScheduleCall(&CountCall, frame.calls, nullptr, nullptr, kRunAfterUpdate, delay, 0.0f);
        frame.calls->Update(kRunAfterUpdate);
    }
    benchmark::DoNotOptimize(s_Ran);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_DelayedCallsScheduleAndRun);

// The same records in a bare multimap: insert all, then run and erase them in due order.
void BM_MultimapScheduleAndRun(benchmark::State& state)
{
    Frame& frame = GetFrame();
    std::multimap<float, DelayedCallManager::Callback> records;
    for (auto _ : state)
    {
        for (float delay : frame.delays)
        {
            DelayedCallManager::Callback callback = {};
            callback.time = delay;
            callback.call = &CountCall;
            callback.objectInstanceID = frame.calls->GetInstanceID();
            callback.mode = kRunAfterUpdate;
            records.emplace(delay, callback);
        }
        for (auto it = records.begin(); it != records.end() && it->first <= 0.0f;)
        {
            const DelayedCallManager::Callback callback = it->second;
            it = records.erase(it);
            callback.call(frame.calls, callback.userData);
        }
    }
    benchmark::DoNotOptimize(s_Ran);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_MultimapScheduleAndRun);
} // namespace

BENCHMARK_MAIN();
