// The config tables against their floors: TableManager.LoadAll over the repository's sample tables
// against reading the same bytes and splitting them at line breaks and commas with memchr; and a
// ConfigData.GetText hit against std::unordered_map<int, std::string>::find.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <unordered_map>

#include "Game/Data/ConfigData.h"
#include "Game/Data/TableManager.h"
#include "Bench/Game/SampleTablesBench.h"
#include "Runtime/Memory/MemoryMacros.h"

using managed::Ref;

namespace
{
void TablesLoadAll(benchmark::State& state)
{
    TablesBenchSetup();
    Ref<TableManager> manager = TableManager::get_Instance();
    for (auto _ : state)
    {
        manager->loaded = false;
        manager->LoadAll();
        benchmark::DoNotOptimize(manager->loaded);
    }
    if (!manager->loaded)
        state.SkipWithError("the sample tables did not load");
}
BENCHMARK(TablesLoadAll);

// The floor: the same bytes, each cell found with memchr (no quotes, no parsing, no records).
void TablesMemchrFloor(benchmark::State& state)
{
    TablesBenchSetup();
    for (auto _ : state)
    {
        size_t cells = 0;
        for (const auto& [name, text] : TablesBenchTexts())
        {
            const std::string copy = text;  // the loader also receives its own text
            const char* at = copy.data();
            const char* end = at + copy.size();
            while (at < end)
            {
                const char* line = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
                const char* lineEnd = line != nullptr ? line : end;
                for (const char* cell = at; cell != nullptr && cell < lineEnd; ++cells)
                {
                    cell = static_cast<const char*>(std::memchr(cell, ',', static_cast<size_t>(lineEnd - cell)));
                    if (cell != nullptr)
                        ++cell;
                }
                at = lineEnd + 1;
            }
        }
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(TablesMemchrFloor);

void TablesGetTextHit(benchmark::State& state)
{
    TablesBenchSetup();
    Ref<ConfigData> data = ConfigData::get_Instance();
    data->GetText(1504);  // builds and caches the tables
    for (auto _ : state)
    {
        Ref<System::String> text = data->GetText(1504);
        benchmark::DoNotOptimize(text.Get());
    }
}
BENCHMARK(TablesGetTextHit);

void TablesUnorderedMapHit(benchmark::State& state)
{
    std::unordered_map<int, std::string> texts;
    for (int id = 1000; id < 1600; ++id)
        texts[id] = "Text " + std::to_string(id);
    for (auto _ : state)
    {
        auto found = texts.find(1504);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(TablesUnorderedMapHit);
} // namespace

BENCHMARK_MAIN();
