// The phone's system font catalogue. Lookups: LookUpFontCatalogue by (file key, face) over every row of the
// newest set against two std::map::find calls and the same copy of the row on a map of the same rows (the
// floor). Build: filling an empty catalogue with the 8.2 set, the longest walk of differences, against
// writing the same 358 rows, prepared in advance, through FontCatalogue::AddFace (the floor).
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "Bench/BenchMain.h"
#include "Platform/Host/DeviceProfile.h"
#include "Runtime/Text/SystemFonts.h"

namespace
{
void UseSystemVersion(const char* version)
{
    host::DeviceProfile profile = host::GetDeviceProfile();
    profile.systemVersion = version;
    profile.fontCatalogue.clear();
    host::SetDeviceProfile(profile);
}

std::vector<std::pair<std::string, int32_t>> EveryFace(const SystemFontCatalogue& catalogue)
{
    std::vector<std::pair<std::string, int32_t>> faces;
    for (const auto& [file, rows] : catalogue)
        for (const auto& row : rows)
            faces.emplace_back(file, row.first);
    return faces;
}

void BM_LookUpFontCatalogue(benchmark::State& state)
{
    UseSystemVersion("9.0");
    DestroySystemFontTables();
    CreateSystemFontTables();
    const auto faces = EveryFace([] {
        SystemFontCatalogue rows;
        BuildSystemFontCatalogue(rows);
        return rows;
    }());
    FontFileFaceInfo info;
    for (auto _ : state)
        for (const auto& [file, face] : faces)
        {
            bool found = false;
            int32_t count = 0;
            benchmark::DoNotOptimize(LookUpFontCatalogue(file, face, found, info, count));
            benchmark::DoNotOptimize(info);
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(faces.size()));
}
BENCHMARK(BM_LookUpFontCatalogue);

void BM_MapFindFloor(benchmark::State& state)
{
    UseSystemVersion("9.0");
    SystemFontCatalogue rows;
    BuildSystemFontCatalogue(rows);
    const auto faces = EveryFace(rows);
    FontFileFaceInfo info;
    for (auto _ : state)
        for (const auto& [file, face] : faces)
        {
            auto found = rows.find(file);
            if (found == rows.end())
                continue;
            auto row = found->second.find(face);
            if (row == found->second.end())
                continue;
            info.family = row->second.family;
            info.styleName = row->second.styleName;
            info.styleFlags = row->second.styleFlags;
            info.faceFlags = row->second.faceFlags;
            benchmark::DoNotOptimize(info);
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(faces.size()));
}
BENCHMARK(BM_MapFindFloor);

void BM_BuildOlderSet(benchmark::State& state)
{
    UseSystemVersion("8.2");
    for (auto _ : state)
    {
        SystemFontCatalogue catalogue;
        BuildSystemFontCatalogue(catalogue);
        benchmark::DoNotOptimize(catalogue);
    }
}
BENCHMARK(BM_BuildOlderSet);

void BM_CopyPreparedRowsFloor(benchmark::State& state)
{
    UseSystemVersion("8.2");
    SystemFontCatalogue built;
    BuildSystemFontCatalogue(built);
    std::vector<host::FontCatalogueRow> prepared;
    for (const auto& [file, rows] : built)
        for (const auto& [face, row] : rows)
            prepared.push_back({file, face, row.family, row.styleName, row.styleFlags, row.faceFlags});
    for (auto _ : state)
    {
        SystemFontCatalogue catalogue;
        for (const host::FontCatalogueRow& row : prepared)
            FontCatalogue::AddFace(catalogue, row.file, row.faceIndex, row.family, row.styleName, row.styleFlags,
                                   row.faceFlags);
        benchmark::DoNotOptimize(catalogue);
    }
}
BENCHMARK(BM_CopyPreparedRowsFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();
