// The toolkit's example scripts against their floors: the stats of 10,000 items with 8 base stats each (scaled,
// rounded, merged and sorted) against a bare loop of the same multiplications followed by std::sort of the
// results; and 1,000 spinners stepped one frame through the engine's update pass against a bare loop of the same
// quaternion products.
// Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/Examples/PexaExampleItems.h"
#include "Toolkits/UI/Examples/PexaExampleMotion.h"

namespace
{
using managed::Ref;
using System::String;

constexpr int32_t kExamplesBenchItems = 10000;
constexpr int32_t kExamplesBenchStats = 8;
constexpr int32_t kExamplesBenchSpinners = 1000;

pexabench::Engine& ExamplesEngine()
{
    static pexabench::Engine engine("pexa-examples-bench");
    return engine;
}

int32_t BaseAmount(int32_t item, int32_t stat)
{
    return 5 + (item * 7 + stat * 13) % 40;
}

// Ten thousand items of one definition each, at levels and qualities that vary.
std::vector<Ref<PexaExampleItemInstance>>& Items()
{
    static std::vector<Ref<PexaExampleItemInstance>> items;
    if (!items.empty())
        return items;
    ExamplesEngine();
    for (int32_t i = 0; i < kExamplesBenchItems; ++i)
    {
        Ref<PexaExampleItemDefinition> definition = managed::New<PexaExampleItemDefinition>();
        definition->id = i;
        definition->name = String::New("Item");
        for (int32_t s = 0; s < kExamplesBenchStats; ++s)
        {
            Ref<PexaExampleItemStat> stat = managed::New<PexaExampleItemStat>();
            stat->id = static_cast<PexaExampleStatId>(s);
            stat->modifier = static_cast<PexaExampleStatModifier>(s % 2);
            stat->amount = BaseAmount(i, s);
            definition->stats->Add(stat);
        }
        Ref<PexaExampleItemInstance> item = managed::New<PexaExampleItemInstance>(i, definition.Get());
        item->quality = static_cast<PexaExampleItemQuality>(2 + i % 10);
        item->itemLevel = 1 + i % 50;
        items.push_back(item);
    }
    return items;
}

void BM_CalculateStatsOfTenThousandItems(benchmark::State& state)
{
    std::vector<Ref<PexaExampleItemInstance>>& items = Items();
    for (auto _ : state)
        for (const Ref<PexaExampleItemInstance>& item : items)
        {
            Ref<PexaExampleItemInstance::Stats> stats = item->CalculateStats();
            benchmark::DoNotOptimize(stats.Get());
        }
    state.SetItemsProcessed(state.iterations() * kExamplesBenchItems);
}
BENCHMARK(BM_CalculateStatsOfTenThousandItems);

void BM_BareStatMultipliesAndStdSortFloor(benchmark::State& state)
{
    std::vector<float> multipliers;
    for (int32_t i = 0; i < kExamplesBenchItems; ++i)
    {
        const float x = static_cast<float>(1 + i % 50) / 50.0f;
        multipliers.push_back(1.1f * (x + x * x) * 0.5f);
    }
    std::array<int32_t, kExamplesBenchStats> amounts{};
    for (auto _ : state)
        for (int32_t i = 0; i < kExamplesBenchItems; ++i)
        {
            for (int32_t s = 0; s < kExamplesBenchStats; ++s)
                amounts[size_t(s)] = static_cast<int32_t>(std::nearbyint(multipliers[size_t(i)] * static_cast<float>(BaseAmount(i, s))));
            std::sort(amounts.begin(), amounts.end());
            benchmark::DoNotOptimize(amounts.data());
        }
    state.SetItemsProcessed(state.iterations() * kExamplesBenchItems);
}
BENCHMARK(BM_BareStatMultipliesAndStdSortFloor);

void Spinners()
{
    static bool made = false;
    if (made)
        return;
    made = true;
    pexabench::Engine& engine = ExamplesEngine();
    for (int32_t i = 0; i < kExamplesBenchSpinners; ++i)
    {
        Ref<OrvelEngine::GameObject> go = managed::New<OrvelEngine::GameObject>(String::New("Spinner"));
        go->AddComponent<PexaExampleSpin>();
    }
    engine.Frame();  // their Start
}

void BM_ThousandSpinnersSteppedOneFrame(benchmark::State& state)
{
    Spinners();
    pexabench::Engine& engine = ExamplesEngine();
    for (auto _ : state)
    {
        engine.time->Update();
        Orvel::GetBehaviourManager().Update();
    }
    state.SetItemsProcessed(state.iterations() * kExamplesBenchSpinners);
}
BENCHMARK(BM_ThousandSpinnersSteppedOneFrame);

void BM_BareQuaternionProductsFloor(benchmark::State& state)
{
    std::vector<OrvelEngine::Quaternion> rotations(kExamplesBenchSpinners, OrvelEngine::Quaternion::get_identity());
    float delta = 0.0166667f;
    for (auto _ : state)
    {
        const OrvelEngine::Quaternion turn = OrvelEngine::Quaternion::Euler(OrvelEngine::Vector3(0.0f, 0.1f, 0.0f) * (delta * 360.0f));
        for (OrvelEngine::Quaternion& q : rotations)
            q = q * turn;
        benchmark::DoNotOptimize(rotations.data());
    }
    state.SetItemsProcessed(state.iterations() * kExamplesBenchSpinners);
}
BENCHMARK(BM_BareQuaternionProductsFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();
