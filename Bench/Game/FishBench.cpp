// The automatic lock's target choice: FishManager.FindBestTarget over 100 tracked fish (a map walk with the kind
// filter and the value order) against its floor, std::sort of 100 (multiplier, drop-code) pairs by the same order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Game/Data/GameState.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishManager.h"
#include "ScriptAPI/GameObject.h"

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

FishManager& FishBenchManager()
{
    static pexabench::Engine engine("fish-bench");
    static Ref<FishManager> manager = [] {
        GameState::get_Instance()->SceneState = 1;
        Ref<OrvelEngine::GameObject> holder = managed::New<OrvelEngine::GameObject>(System::String::New("Fish"));
        Ref<FishManager> made = holder->AddComponent<FishManager>();
        for (int32_t i = 0; i < kFishBenchCount; ++i)
        {
            Ref<OrvelEngine::GameObject> body = managed::New<OrvelEngine::GameObject>(System::String::New("Fish"));
            Ref<Fish> fish = body->AddComponent<Fish>();
            fish->Id = i;
            fish->Kind = i % 24;
            fish->Multiplier = FishBenchMultiplier(i);
            fish->DropCode = FishBenchDrop(i);
            made->fish->Add(i, fish);
        }
        return made;
    }();
    return *manager;
}

void BM_FindBestTarget(benchmark::State& state)
{
    FishManager& manager = FishBenchManager();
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
} // namespace

ORVEL_BENCHMARK_MAIN();
