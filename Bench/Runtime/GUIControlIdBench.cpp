// Control IDs of a stable GUI: one pass of 200 controls asking GetControlID in the same order as the pass before
// (every call matches the next entry), against the floor of 200 std::vector push_back calls into a reserved
// vector.
#include <benchmark/benchmark.h>

#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEventQueue.h"

namespace
{
constexpr int kGUIBenchControls = 200;

void BM_GUIControlIds_StablePass(benchmark::State& state)
{
    GUIState gui;
    ControlIdList list;
    gui.event->type = kInputEventRepaint;
    gui.BeginPass(list);
    for (int i = 0; i < kGUIBenchControls; ++i)
        gui.GetControlID(i % 7, 0);
    gui.EndPass();
    for (auto _ : state)
    {
        gui.BeginPass(list);
        for (int i = 0; i < kGUIBenchControls; ++i)
            benchmark::DoNotOptimize(gui.GetControlID(i % 7, 0));
        gui.EndPass();
    }
    state.SetItemsProcessed(state.iterations() * kGUIBenchControls);
}
BENCHMARK(BM_GUIControlIds_StablePass);

void BM_GUIControlIds_VectorPushBackFloor(benchmark::State& state)
{
    std::vector<ControlIdList::Entry> entries;
    entries.reserve(kGUIBenchControls);
    for (auto _ : state)
    {
        entries.clear();
        for (int i = 0; i < kGUIBenchControls; ++i)
            entries.push_back(ControlIdList::Entry{i % 7, i + 1, false});
        benchmark::DoNotOptimize(entries.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kGUIBenchControls);
}
BENCHMARK(BM_GUIControlIds_VectorPushBackFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();
