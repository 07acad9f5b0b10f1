// Localization against its floors: loading a combined table of 3,000 rows in four languages from its bytes
// against std::getline with a hand-written comma split over the same bytes into an std::unordered_map; and
// Localization.Get of 3,000 keys (each a variant lookup, then the key) against std::unordered_map::find of
// the same keys.
#include <benchmark/benchmark.h>

#include <cstring>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "Bench/BenchMain.h"
#include "Toolkits/UI/Localization.h"
#include "Toolkits/UI/PexaByteReader.h"

namespace
{
using managed::Ref;
using System::String;

constexpr int kLocalizationBenchRows = 3000;

std::string LocalizationBenchText()
{
    std::string text = "KEY,English,Deutsch,Francais,Espanol\n";
    for (int i = 0; i < kLocalizationBenchRows; ++i)
    {
        const std::string n = std::to_string(i);
        text += "Key" + n + ",Text " + n + ",\"Text, " + n + "\",Texte " + n + ",Texto " + n + "\n";
    }
    return text;
}

Ref<managed::Array<uint8_t>> LocalizationBenchBytes(const std::string& text)
{
    Ref<managed::Array<uint8_t>> bytes = managed::Array<uint8_t>::New(static_cast<int32_t>(text.size()));
    std::memcpy(bytes->Data(), text.data(), text.size());
    return bytes;
}

// The same cells as the reader: commas split, a quoted field keeps its commas.
std::vector<std::string> LocalizationBenchSplit(const std::string& line)
{
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (char c : line)
    {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
        {
            cells.push_back(cell);
            cell.clear();
        }
        else
            cell += c;
    }
    if (!cell.empty())
        cells.push_back(cell);
    return cells;
}

void BM_LocalizationLoadCombined(benchmark::State& state)
{
    Ref<managed::Array<uint8_t>> bytes = LocalizationBenchBytes(LocalizationBenchText());
    Localization::combinedTableTried = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(Localization::LoadCombinedBytes(bytes.Get()));
    state.SetItemsProcessed(state.iterations() * kLocalizationBenchRows);
}
BENCHMARK(BM_LocalizationLoadCombined)->Unit(benchmark::kMillisecond);

void BM_GetlineSplitFloor(benchmark::State& state)
{
    const std::string text = LocalizationBenchText();
    for (auto _ : state)
    {
        std::unordered_map<std::string, std::vector<std::string>> table;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line))
        {
            std::vector<std::string> cells = LocalizationBenchSplit(line);
            if (cells.size() < 2)
                continue;
            std::string key = cells.front();
            cells.erase(cells.begin());
            table[key] = std::move(cells);
        }
        benchmark::DoNotOptimize(table.size());
    }
    state.SetItemsProcessed(state.iterations() * kLocalizationBenchRows);
}
BENCHMARK(BM_GetlineSplitFloor)->Unit(benchmark::kMillisecond);

void BM_LocalizationGet(benchmark::State& state)
{
    Ref<managed::Array<uint8_t>> bytes = LocalizationBenchBytes(LocalizationBenchText());
    Localization::combinedTableTried = true;
    Localization::LoadCombinedBytes(bytes.Get());
    Localization::languageColumn = 2;
    std::vector<Ref<String>> keys;
    for (int i = 0; i < kLocalizationBenchRows; ++i)
        keys.push_back(String::New("Key" + std::to_string(i)));
    for (auto _ : state)
        for (const Ref<String>& key : keys)
            benchmark::DoNotOptimize(Localization::Get(key.Get()));
    state.SetItemsProcessed(state.iterations() * kLocalizationBenchRows);
}
BENCHMARK(BM_LocalizationGet);

void BM_UnorderedMapFindFloor(benchmark::State& state)
{
    std::unordered_map<std::string, std::vector<std::string>> table;
    std::vector<std::string> keys;
    for (int i = 0; i < kLocalizationBenchRows; ++i)
    {
        keys.push_back("Key" + std::to_string(i));
        table[keys.back()] = {"a", "b", "c", "d"};
    }
    for (auto _ : state)
        for (const std::string& key : keys)
        {
            auto found = table.find(key);
            benchmark::DoNotOptimize(found == table.end() ? nullptr : &found->second[2]);
        }
    state.SetItemsProcessed(state.iterations() * kLocalizationBenchRows);
}
BENCHMARK(BM_UnorderedMapFindFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();
