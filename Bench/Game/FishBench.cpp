// The automatic lock's target choice: FishManager.FindBestTarget over 100 tracked fish (a map walk with the kind
// filter and the value order) against its floors: std::sort of 100 (multiplier, drop-code) pairs by the same order,
// and (the choice needs only the best) one linear scan for the maximum by that order; and (the fair one) the same scan
// over the fish objects themselves, where the table keeps their values.
// A kill of every fish on the table: 60 fish caught by one all-fish record (the catch effect's bursts of coins,
// numbers and plates, then the fish manager's kills with the death effect), against its floor of 540 bare spawns
// and despawns from the reward pool, and its fair floor: those spawns with what each of the kill's 2,628 launches
// must do by the tween kit's rules, done bare (its argument table of the launch's entries with its id and target,
// the id's 15 random characters, the table put first in a registry list, and a component added to the reward whose
// Awake takes the newest table, whose Start is a routine and which has an Update). Before timing, one kill's engine allocation requests are counted by memory label
// and its script objects counted; they are the counters. The labels do not tell the tween launches from the rest of
// the kill (a launch's component takes its scratch from TempAlloc as a pool spawn's activation does, and its start
// wait a delayed-call entry under Manager as the fish's death routine does), so the counts are reported, not judged.
// Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Game/FishKillBenchTable.h"
#include "Game/Data/ConstantTables.h"
#include "Game/Data/GameState.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishManager.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Collector.h"
#include "Runtime/Memory/AllocationCounter.h"
#include "Runtime/Memory/MemoryLabels.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Random.h"
#include "Toolkits/HashTween/HashTween.h"

namespace FishBenchScripts
{
using System::Collections::ArrayList;
using System::Collections::Hashtable;

// The least a launched tween's component does: its Awake takes the newest table of the registry (which runs
// newest first), its Start is a routine (a tween's start waits its delay) and it has an Update (a tween steps
// every frame).
class FloorTween : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(FloorTween)
public:
    ORVEL_DECLARE_STATIC_FIELD(registry, managed::Ref<ArrayList>);
    ORVEL_DECLARE_FIELD(arguments, managed::Ref<Hashtable>);
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, managed::Enumerator());
    ORVEL_DECLARE_METHOD(Update, void());
};
ORVEL_DEFINE_CLASS(FloorTween, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "BenchFloorTween") {}
void FloorTween::Awake() { arguments = managed::Cast<Hashtable>(registry->get_Item(0).Get()); }
managed::Enumerator FloorTween::Start() { co_return; }
void FloorTween::Update() {}
} // namespace FishBenchScripts

namespace
{
using managed::Ref;

constexpr int32_t kFishBenchCount = 100;

// Fish i: kind i mod 24 (some not lockable), multiplier spread, every seventh dropping code 4.
int32_t FishBenchMultiplier(int32_t i)
{
    return (i * 37) % 50;
}

int32_t FishBenchDrop(int32_t i)
{
    return i % 7 == 0 ? 4 : -1;
}

// The target choice's own fish manager and fish, made for the benchmark and destroyed after it with the fish
// manager slot and scene state as they were, so that the benchmarks run in one process in any order.
class FishBenchTargets
{
public:
    FishBenchTargets()
        : previousManager(FishManager::Instance), previousSceneState(GameState::get_Instance()->SceneState)
    {
        fishbench::Engine();
        GameState::get_Instance()->SceneState = 1;
        holder = managed::New<OrvelEngine::GameObject>(System::String::New("Fish"));
        manager = holder->AddComponent<FishManager>();
        for (int32_t i = 0; i < kFishBenchCount; ++i)
        {
            Ref<OrvelEngine::GameObject> body = managed::New<OrvelEngine::GameObject>(System::String::New("Fish"));
            Ref<Fish> fish = body->AddComponent<Fish>();
            fish->Id = i;
            fish->Kind = i % 24;
            fish->Multiplier = FishBenchMultiplier(i);
            fish->DropCode = FishBenchDrop(i);
            manager->fish->Add(i, fish);
            bodies.push_back(body);
        }
    }

    ~FishBenchTargets()
    {
        manager->fish->Clear();
        for (const Ref<OrvelEngine::GameObject>& body : bodies)
            OrvelEngine::Object::DestroyImmediate(body.Get());
        OrvelEngine::Object::DestroyImmediate(holder.Get());
        FishManager::Instance = previousManager;
        GameState::get_Instance()->SceneState = previousSceneState;
    }

    FishBenchTargets(const FishBenchTargets&) = delete;
    FishBenchTargets& operator=(const FishBenchTargets&) = delete;

    Ref<FishManager> manager;

private:
    Ref<FishManager> previousManager;
    int32_t previousSceneState;
    Ref<OrvelEngine::GameObject> holder;
    std::vector<Ref<OrvelEngine::GameObject>> bodies;
};

void BM_FindBestTarget(benchmark::State& state)
{
    FishBenchTargets targets;
    FishManager& manager = *targets.manager;
    int32_t found = 0;
    for (auto _ : state)
    {
        Ref<Fish> best = manager.FindBestTarget(-1);
        found = best->Id;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kFishBenchCount);
}
BENCHMARK(BM_FindBestTarget);

void BM_SortPairsFloor(benchmark::State& state)
{
    std::vector<std::pair<int32_t, int32_t>> source;
    for (int32_t i = 0; i < kFishBenchCount; ++i)
        source.emplace_back(FishBenchMultiplier(i), FishBenchDrop(i));
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (auto _ : state)
    {
        pairs = source;
        std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
            if (a.first != b.first)
                return a.first > b.first;
            return (a.second == 4 ? 1 : 0) < (b.second == 4 ? 1 : 0);
        });
        benchmark::DoNotOptimize(pairs.data());
    }
    state.SetItemsProcessed(state.iterations() * kFishBenchCount);
}
BENCHMARK(BM_SortPairsFloor);

// The best pair by the same order in one pass, as a choice of the single best target needs.
void BM_LinearMaximumFloor(benchmark::State& state)
{
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (int32_t i = 0; i < kFishBenchCount; ++i)
        pairs.emplace_back(FishBenchMultiplier(i), FishBenchDrop(i));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(pairs.data());
        size_t best = 0;
        for (size_t i = 1; i < pairs.size(); ++i)
        {
            const auto& a = pairs[i];
            const auto& b = pairs[best];
            if (a.first > b.first || (a.first == b.first && (a.second == 4 ? 1 : 0) < (b.second == 4 ? 1 : 0)))
                best = i;
        }
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(state.iterations() * kFishBenchCount);
}
BENCHMARK(BM_LinearMaximumFloor);

// The fair floor of the choice as the table holds its fish: one pass over the same 100 fish objects (a pointer each,
// their fields read where they live), with the same kind filter and order, and no map around them. The pairs above
// sit packed in one array, which no tracked fish does.
void BM_ScanOfTheFishObjectsFloor(benchmark::State& state)
{
    FishBenchTargets targets;
    std::vector<Fish*> tracked;
    for (auto entry : *targets.manager->fish)
        tracked.push_back(entry.value.Get());
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(tracked.data());
        Fish* best = nullptr;
        for (Fish* one : tracked)
        {
            const int32_t kind = one->Kind;
            if (kind == 0 || kind == 1 || kind == 21 || kind == 18)
                continue;
            if (best == nullptr || one->Multiplier > best->Multiplier ||
                (one->Multiplier == best->Multiplier && (one->DropCode == 4 ? 1 : 0) < (best->DropCode == 4 ? 1 : 0)))
                best = one;
        }
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(state.iterations() * kFishBenchCount);
}
BENCHMARK(BM_ScanOfTheFishObjectsFloor);

// The kill's table: fish i of kind 12 + i mod 8 (18 and 19 skipped: 20 and 21 in their place), 5 to 8 coins
// each; every fifteenth drops gold (a plate).
constexpr int32_t kFishKillCount = 60;
constexpr int32_t kFishKillFloorSpawns = 540;
constexpr int32_t kFishKillAllType = 22;
constexpr int32_t kFishKillBet = 10;
constexpr int32_t kFishKillGoldPlate = 50;
constexpr double kFishKillFrame = 0.05;
constexpr int kFishKillSettleFrames = 400;

int32_t FishKillKind(int32_t i)
{
    const int32_t kinds[] = {12, 13, 14, 15, 16, 17, 20, 21};
    return kinds[i % 8];
}

int32_t FishKillDrop(int32_t i)
{
    return i % 15 == 0 ? 4 : -1;
}

void FishKillPlace(fishbench::Table& t)
{
    FishManager::Instance = t.manager;
    for (int32_t i = 0; i < kFishKillCount; ++i)
    {
        Ref<OrvelEngine::Transform> body = t.fishPool->Spawn(t.fishPrefab.Get());
        body->set_position(OrvelEngine::Vector3(-40.0f + 8.0f * static_cast<float>(i % 10), 0.0f,
                                                -18.0f + 7.0f * static_cast<float>(i / 10)));
        Ref<Fish> fish = body->GetComponent<Fish>();
        fish->set_enabled(true);
        fish->Id = i;
        fish->Kind = FishKillKind(i);
        fish->Multiplier = 2 + i % 30;
        fish->DropCode = FishKillDrop(i);
        t.manager->fish->Add(i, fish);
    }
}

Ref<managed::Array<FishHit>> FishKillRecord()
{
    Ref<managed::Array<FishHit>> kills = managed::Array<FishHit>::New(1);
    Ref<FishHit> hit = managed::New<FishHit>();
    hit->fishId = 7;
    hit->fishKind = kFishKillAllType;
    hit->kind = FishKillKind(7);
    (*kills)[0] = hit;
    return kills;
}

// As the local player's catch message does it: the bursts while every fish is in place, then the kills.
void FishKillCatch(fishbench::Table& t, managed::Array<FishHit>* kills)
{
    t.effect->OnFishKilled(0, 1, kills, kFishKillBet, 0, nullptr, kFishKillGoldPlate, 0, true);
    t.manager->ApplyHitResult(kills, 1, nullptr, 0);
}

// Frames until every coin, number and plate, every fish and the death effect are back in their pools.
bool FishKillSettle(fishbench::Table& t)
{
    for (int frame = 0; frame < kFishKillSettleFrames; ++frame)
    {
        if (t.rewardPool->get_Count() == 0 && t.fishPool->get_Count() == 0 && t.netPool->get_Count() == 0)
            return true;
        fishbench::Frame(kFishKillFrame);
    }
    return false;
}

// What one kill shows, from the table's own data: coins (at most the burst's slots), one number per fish, plates.
struct FishKillShown
{
    int32_t coins = 0;
    int32_t numbers = 0;
    int32_t plates = 0;
    // Tween launches: six per coin, two per number, three per plate.
    int32_t Tweens() const { return 6 * coins + 2 * numbers + 3 * plates; }
};

FishKillShown FishKillExpected()
{
    FishKillShown shown;
    Ref<managed::Array<int32_t>> counts = GameConstants::get_CoinCounts();
    for (int32_t i = 0; i < kFishKillCount; ++i)
    {
        shown.coins += std::min((*counts)[FishKillKind(i)], CoinFlyEffect::kBurstSlots);
        ++shown.numbers;
        shown.plates += FishKillDrop(i) != -1 ? 1 : 0;
    }
    return shown;
}

struct FishKillCount
{
    uint64_t byLabel[kMemLabelCount + 1] = {};
    uint64_t total = 0;
    uint64_t scriptObjects = 0;
};

FishKillCount FishKillReadCounts()
{
    FishKillCount c;
    for (int32_t label = 0; label <= kMemLabelCount; ++label)
        c.byLabel[label] = GetThreadAllocationRequestCount(label);
    c.total = GetThreadAllocationRequestCount();
    c.scriptObjects = managed::AllocationCount();
    return c;
}

// The kill's table is the fish manager of the scene while the benchmark runs; the slot and the scene state are
// given back after it.
class FishKillScene
{
public:
    explicit FishKillScene(fishbench::Table& t)
        : previousManager(FishManager::Instance), previousSceneState(GameState::get_Instance()->SceneState)
    {
        FishManager::Instance = t.manager;
        GameState::get_Instance()->SceneState = 1;
    }
    ~FishKillScene()
    {
        FishManager::Instance = previousManager;
        GameState::get_Instance()->SceneState = previousSceneState;
    }
    FishKillScene(const FishKillScene&) = delete;
    FishKillScene& operator=(const FishKillScene&) = delete;

private:
    Ref<FishManager> previousManager;
    int32_t previousSceneState;
};

void BM_KillAllSixtyFish(benchmark::State& state)
{
    fishbench::Table& t = fishbench::KillTable();
    const FishKillScene scene(t);
    Ref<managed::Array<FishHit>> kills = FishKillRecord();
    // A first kill fills the pools and the tween kit's caches; the second is counted.
    for (int round = 0; round < 2; ++round)
    {
        FishKillPlace(t);
        const FishKillCount before = FishKillReadCounts();
        FishKillCatch(t, kills.Get());
        const FishKillCount after = FishKillReadCounts();
        const int32_t out = t.rewardPool->get_Count();
        if (!FishKillSettle(t))
        {
            state.SkipWithError("the rewards or the fish did not go back to their pools");
            return;
        }
        if (round == 0)
            continue;
        const FishKillShown shown = FishKillExpected();
        if (out != shown.coins + shown.numbers + shown.plates)
        {
            state.SkipWithError(("the kill showed " + std::to_string(out) + " rewards").c_str());
            return;
        }
        for (int32_t label = 0; label <= kMemLabelCount; ++label)
            if (const uint64_t requests = after.byLabel[label] - before.byLabel[label]; requests != 0)
                state.counters[std::string("alloc_") + GetMemoryLabelName(label)] = static_cast<double>(requests);
        state.counters["alloc_total"] = static_cast<double>(after.total - before.total);
        state.counters["script_objects"] = static_cast<double>(after.scriptObjects - before.scriptObjects);
        state.counters["tweens"] = shown.Tweens();
        state.counters["rewards"] = out;
        // Every launch's table leaves the tween registry with its tween: a kill that settles leaves none.
        state.counters["tween_tables_left"] = HashTweenKit::HashTween::Count();
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        FishKillPlace(t);
        state.ResumeTiming();
        FishKillCatch(t, kills.Get());
        state.PauseTiming();
        const bool settled = FishKillSettle(t);
        state.ResumeTiming();
        if (!settled)
        {
            state.SkipWithError("the rewards or the fish did not go back to their pools");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFishKillCount);
}
BENCHMARK(BM_KillAllSixtyFish)->Unit(benchmark::kMicrosecond);

void BM_BarePoolSpawnsFloor(benchmark::State& state)
{
    fishbench::Table& t = fishbench::KillTable();
    std::vector<Ref<OrvelEngine::Transform>> shown(kFishKillFloorSpawns);
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kFishKillFloorSpawns; ++i)
            shown[i] = t.rewardPool->Spawn(t.plainPrefab.Get());
        for (int32_t i = 0; i < kFishKillFloorSpawns; ++i)
            t.rewardPool->Despawn(shown[i].Get());
    }
    state.SetItemsProcessed(state.iterations() * kFishKillFloorSpawns);
}
BENCHMARK(BM_BarePoolSpawnsFloor)->Unit(benchmark::kMicrosecond);

// The kill's shown rewards and the entries of each one's launches (without the id and target a launch adds): a
// coin's six motions, a number's grow and fade, a plate's grow, shrink and flight.
constexpr int32_t kFloorCoinEntries[] = {4, 4, 4, 4, 5, 6};
constexpr int32_t kFloorNumberEntries[] = {3, 7};
constexpr int32_t kFloorPlateEntries[] = {3, 4, 7};

void FloorLaunch(OrvelEngine::GameObject* target, int32_t entries, managed::Array<System::String>* keys,
                 System::Object* value)
{
    using FishBenchScripts::FloorTween;
    Ref<System::Collections::Hashtable> table = managed::New<System::Collections::Hashtable>(entries + 3);
    for (int32_t k = 0; k < entries; ++k)
        table->Add((*keys)[k], value);
    Ref<System::String> id = System::String::NewUninitialized(15);
    char16_t* chars = id->MutableChars();
    for (int32_t i = 0; i < 15; ++i)
        chars[i] = static_cast<char16_t>('A' + OrvelEngine::Random::Range(0, 60) % 26);
    table->Add((*keys)[7], id);
    table->Add((*keys)[8], target);
    FloorTween::registry->Insert(0, table);
    target->AddComponent<FloorTween>();
}

// The fair floor of the kill: the bare spawns and despawns with the launches' required work between them; the
// components are taken off again, and their routines run out, untimed.
void BM_PoolSpawnsAndLaunchesFairFloor(benchmark::State& state)
{
    using FishBenchScripts::FloorTween;
    fishbench::Table& t = fishbench::KillTable();
    const FishKillShown rewards = FishKillExpected();
    Ref<managed::Array<System::String>> keys = managed::Array<System::String>::New(9);
    const char* const names[] = {"a", "b", "c", "d", "e", "f", "g", "id", "target"};
    for (int32_t k = 0; k < 9; ++k)
        (*keys)[k] = System::String::New(names[k]);
    Ref<System::Object> value = managed::Box(1.0f);
    FloorTween::registry = managed::New<System::Collections::ArrayList>();
    {
        // A launch's component holds its own table, as a tween does.
        Ref<OrvelEngine::Transform> probe = t.rewardPool->Spawn(t.plainPrefab.Get());
        FloorLaunch(probe->get_gameObject().Get(), 4, keys.Get(), value.Get());
        Ref<FloorTween> tween = probe->GetComponent<FloorTween>();
        const bool holds = tween != nullptr && tween->arguments.Get() == FloorTween::registry->get_Item(0).Get();
        if (tween != nullptr)
            OrvelEngine::Object::DestroyImmediate(tween.Get());
        FloorTween::registry->Clear();
        t.rewardPool->Despawn(probe.Get());
        fishbench::Frame(kFishKillFrame);
        if (!holds)
        {
            state.SkipWithError("the floor's component did not take its table");
            return;
        }
    }
    std::vector<Ref<OrvelEngine::Transform>> shown(kFishKillFloorSpawns);
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kFishKillFloorSpawns; ++i)
            shown[i] = t.rewardPool->Spawn(t.plainPrefab.Get());
        int32_t next = 0;
        const auto launchAll = [&](int32_t count, std::initializer_list<int32_t> entries) {
            for (int32_t r = 0; r < count; ++r, ++next)
                for (int32_t e : entries)
                    FloorLaunch(shown[next]->get_gameObject().Get(), e, keys.Get(), value.Get());
        };
        launchAll(rewards.coins, {kFloorCoinEntries[0], kFloorCoinEntries[1], kFloorCoinEntries[2],
                                  kFloorCoinEntries[3], kFloorCoinEntries[4], kFloorCoinEntries[5]});
        launchAll(rewards.numbers, {kFloorNumberEntries[0], kFloorNumberEntries[1]});
        launchAll(rewards.plates, {kFloorPlateEntries[0], kFloorPlateEntries[1], kFloorPlateEntries[2]});
        state.PauseTiming();
        for (int32_t i = 0; i < next; ++i)
            for (Ref<FloorTween> tween : *shown[i]->GetComponents<FloorTween>())
                OrvelEngine::Object::DestroyImmediate(tween.Get());
        FloorTween::registry->Clear();
        fishbench::Frame(kFishKillFrame);
        state.ResumeTiming();
        for (int32_t i = 0; i < kFishKillFloorSpawns; ++i)
            t.rewardPool->Despawn(shown[i].Get());
    }
    state.counters["tweens"] = rewards.Tweens();
    state.SetItemsProcessed(state.iterations() * kFishKillFloorSpawns);
}
BENCHMARK(BM_PoolSpawnsAndLaunchesFairFloor)->Unit(benchmark::kMicrosecond);
} // namespace

ORVEL_BENCHMARK_MAIN();
