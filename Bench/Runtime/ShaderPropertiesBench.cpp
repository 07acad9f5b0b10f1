// Shader property paths against their plain forms: float and vector lookups of a 30-property sheet against
// std::unordered_map<int, float>, the packed values of a pass (8 vectors, 2 matrices, 2 textures) against a
// memcpy of as many bytes, and interning a known name against std::unordered_map<std::string, int>.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Tests/Support/RecordingGfxDevice.h"

using Vitrail::PropertySheet;

namespace
{
const int kSheetProperties = 30;

struct Fixture
{
    RecordingGfxDevice device;
    PropertySheet sheet;
    std::vector<int> ids;
    std::unordered_map<int, float> floats;

    Fixture()
    {
        SetGfxDevice(&device);
        Vitrail::InitializeShaderSystem();
        for (int i = 0; i < kSheetProperties; ++i)
        {
            const int id = Vitrail::FastPropertyName(("_BenchProperty" + std::to_string(i)).c_str()).index;
            ids.push_back(id);
            sheet.SetFloat(id, float(i));
            sheet.SetVector(id, Vector4f(float(i), 0, 0, 1));
            floats[id] = float(i);
        }
    }
    ~Fixture() { SetGfxDevice(nullptr); }
};

Fixture& GetFixture()
{
    static Fixture fixture;
    return fixture;
}

void BM_FindFloat_Sheet(benchmark::State& state)
{
    Fixture& f = GetFixture();
    Vitrail::PropertySource source;
    for (auto _ : state)
        for (int id : f.ids)
            benchmark::DoNotOptimize(PropertySheet::FindFloat(&f.sheet, id, source));
    state.SetItemsProcessed(state.iterations() * kSheetProperties);
}
BENCHMARK(BM_FindFloat_Sheet);

void BM_FindVector_Sheet(benchmark::State& state)
{
    Fixture& f = GetFixture();
    Vitrail::PropertySource source;
    for (auto _ : state)
        for (int id : f.ids)
            benchmark::DoNotOptimize(PropertySheet::FindVector(&f.sheet, id, source));
    state.SetItemsProcessed(state.iterations() * kSheetProperties);
}
BENCHMARK(BM_FindVector_Sheet);

void BM_FindFloat_UnorderedMap(benchmark::State& state)
{
    Fixture& f = GetFixture();
    for (auto _ : state)
        for (int id : f.ids)
            benchmark::DoNotOptimize(&f.floats.find(id)->second);
    state.SetItemsProcessed(state.iterations() * kSheetProperties);
}
BENCHMARK(BM_FindFloat_UnorderedMap);

// 8 vectors, 2 matrices and 2 textures, all found in the sheet.
struct PassTable
{
    ProgramParameters table;
    PassTable()
    {
        Fixture& f = GetFixture();
        for (int i = 0; i < 8; ++i)
            table.AddVector(i, kShaderParamFloat, 4, ("_BenchProperty" + std::to_string(i)).c_str(), -1, nullptr);
        float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        for (int i = 0; i < 2; ++i)
        {
            const std::string name = "_BenchMatrix" + std::to_string(i);
            table.AddMatrix(8 + i, kShaderParamFloat, name.c_str(), 4, 4, -1, nullptr);
            f.sheet.SetFloatArray(Vitrail::FastPropertyName(name.c_str()).index, 16, matrix);
            const std::string texture = "_BenchTexture" + std::to_string(i);
            table.AddTexture(i, i, texture.c_str(), Vitrail::kTexEnvDim2D, nullptr);
            f.sheet.GetOrCreateTexEnv(Vitrail::FastPropertyName(texture.c_str()).index)
                .SetTexture(TextureID(20 + i), Vitrail::kTexEnvDim2D, nullptr, nullptr);
        }
        table.Finalize();
    }
};

void BM_PrepareValues(benchmark::State& state)
{
    static PassTable pass;
    Fixture& f = GetFixture();
    std::vector<uint8_t> buffer(size_t(pass.table.GetValuesSize()));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(pass.table.PrepareValues(&f.sheet, buffer.data(), buffer.data(), nullptr, nullptr));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(buffer.size()));
}
BENCHMARK(BM_PrepareValues);

void BM_PrepareValues_Memcpy(benchmark::State& state)
{
    static PassTable pass;
    std::vector<uint8_t> source(size_t(pass.table.GetValuesSize()), 1), buffer(source.size());
    for (auto _ : state)
    {
        std::memcpy(buffer.data(), source.data(), buffer.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(buffer.size()));
}
BENCHMARK(BM_PrepareValues_Memcpy);

void BM_InternKnownName_FastPropertyName(benchmark::State& state)
{
    GetFixture();
    Vitrail::FastPropertyName name;
    for (auto _ : state)
    {
        name.Init("_BenchProperty17");
        benchmark::DoNotOptimize(name.index);
    }
}
BENCHMARK(BM_InternKnownName_FastPropertyName);

void BM_InternKnownName_UnorderedMap(benchmark::State& state)
{
    std::unordered_map<std::string, int> names;
    for (int i = 0; i < 400; ++i) // about the size of the table with its built-in names
        names.emplace("_BenchProperty" + std::to_string(i), i);
    for (auto _ : state)
        benchmark::DoNotOptimize(names.find("_BenchProperty17")->second);
}
BENCHMARK(BM_InternKnownName_UnorderedMap);
} // namespace

ORVEL_BENCHMARK_MAIN()
