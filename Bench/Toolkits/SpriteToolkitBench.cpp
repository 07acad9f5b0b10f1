// The sprite toolkit's hot paths against their floors: FindSpriteId over a 500-sprite collection against
// std::unordered_map<std::u16string, int>::find over the same names, and FillSpriteGeometry plus
// FillSpriteIndices of 1,000 quads against a plain loop writing the same values; the text layout of 200
// six-digit scores against snprintf of the numbers plus a copy of the same vertex bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Tests/Support/EngineTestStart.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteCollectionData.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteMeshBuilder.h"
#include "Toolkits/Skrimkit/Text/skrimTextGeometry.h"

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Skrimkit::skrimSpriteCollectionData;
using Skrimkit::skrimSpriteInfo;
using Builder = Skrimkit::skrimSpriteMeshBuilder;

constexpr int32_t kBenchSprites = 500;
constexpr int32_t kBenchQuads = 1000;

std::string BenchSpriteName(int32_t i)
{
    return "fish_swim_" + std::to_string(i);
}

Ref<skrimSpriteInfo> BenchQuad(int32_t i)
{
    Ref<skrimSpriteInfo> sprite = managed::New<skrimSpriteInfo>();
    sprite->name = System::String::New(BenchSpriteName(i));
    sprite->positions = Array<Vector3>::New(4);
    sprite->uvs = Array<Vector2>::New(4);
    for (int32_t k = 0; k < 4; ++k)
    {
        (*sprite->positions)[k] = Vector3(static_cast<float>(k & 1), static_cast<float>(k >> 1), 0.0f);
        (*sprite->uvs)[k] = Vector2(static_cast<float>(k & 1) * 0.5f, static_cast<float>(k >> 1) * 0.5f);
    }
    return sprite;
}

void BM_FindSpriteIdByName(benchmark::State& state)
{
    Ref<skrimSpriteCollectionData> collection = managed::New<skrimSpriteCollectionData>();
    collection->sprites = Array<skrimSpriteInfo>::New(kBenchSprites);
    std::vector<Ref<System::String>> names;
    for (int32_t i = 0; i < kBenchSprites; ++i)
    {
        (*collection->sprites)[i] = BenchQuad(i);
        names.push_back(System::String::New(BenchSpriteName(i)));
    }
    collection->FindSpriteId(names[0].Get(), -1);  // the lookup is built once, before timing
    for (auto _ : state)
    {
        for (const Ref<System::String>& name : names)
            benchmark::DoNotOptimize(collection->FindSpriteId(name.Get(), -1));
    }
    state.SetItemsProcessed(state.iterations() * kBenchSprites);
}
BENCHMARK(BM_FindSpriteIdByName);

void BM_UnorderedMapFindFloor(benchmark::State& state)
{
    std::unordered_map<std::u16string, int> lookup;
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < kBenchSprites; ++i)
    {
        const std::string name = BenchSpriteName(i);
        names.emplace_back(name.begin(), name.end());
        lookup[names.back()] = i;
    }
    for (auto _ : state)
    {
        for (const std::u16string& name : names)
            benchmark::DoNotOptimize(lookup.find(name));
    }
    state.SetItemsProcessed(state.iterations() * kBenchSprites);
}
BENCHMARK(BM_UnorderedMapFindFloor);

void BM_FillSpriteQuads(benchmark::State& state)
{
    Ref<skrimSpriteInfo> sprite = BenchQuad(0);
    Ref<Array<Vector3>> positions = Array<Vector3>::New(4 * kBenchQuads);
    Ref<Array<Vector2>> uvs = Array<Vector2>::New(4 * kBenchQuads);
    Ref<Array<int32_t>> indices = Array<int32_t>::New(6 * kBenchQuads);
    const Vector3 scale(2.0f, 2.0f, 1.0f);
    for (auto _ : state)
    {
        for (int32_t q = 0; q < kBenchQuads; ++q)
        {
            Builder::FillSpriteGeometry(positions.Get(), uvs.Get(), nullptr, nullptr, 4 * q, sprite.Get(), scale);
            Builder::FillSpriteIndices(indices.Get(), 6 * q, 4 * q, sprite.Get());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBenchQuads);
}
BENCHMARK(BM_FillSpriteQuads);

void BM_PlainQuadLoopFloor(benchmark::State& state)
{
    std::vector<Vector3> corners(4);
    std::vector<Vector2> corneruvs(4);
    for (int32_t k = 0; k < 4; ++k)
    {
        corners[k] = Vector3(static_cast<float>(k & 1), static_cast<float>(k >> 1), 0.0f);
        corneruvs[k] = Vector2(static_cast<float>(k & 1) * 0.5f, static_cast<float>(k >> 1) * 0.5f);
    }
    const int32_t pattern[6] = {0, 3, 1, 2, 3, 0};
    std::vector<Vector3> positions(4 * kBenchQuads);
    std::vector<Vector2> uvs(4 * kBenchQuads);
    std::vector<int32_t> indices(6 * kBenchQuads);
    const Vector3 scale(2.0f, 2.0f, 1.0f);
    for (auto _ : state)
    {
        for (int32_t q = 0; q < kBenchQuads; ++q)
        {
            for (int32_t k = 0; k < 4; ++k)
            {
                const Vector3 p = corners[k];
                positions[4 * q + k] = Vector3(p.x * scale.x, p.y * scale.y, p.z * scale.z);
                uvs[4 * q + k] = corneruvs[k];
            }
            for (int32_t k = 0; k < 6; ++k)
                indices[6 * q + k] = 4 * q + pattern[k];
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBenchQuads);
}
BENCHMARK(BM_PlainQuadLoopFloor);

constexpr int32_t kBenchScores = 200;

Ref<Skrimkit::skrimFontData> BenchDigitFont()
{
    Ref<Skrimkit::skrimFontData> font = managed::New<Skrimkit::skrimFontData>();
    font->lineAdvance = 1.0f;
    font->glyphTable = Array<Skrimkit::skrimFontGlyph>::New(128);
    for (int32_t c = 0; c < 128; ++c)
    {
        Ref<Skrimkit::skrimFontGlyph> glyph = managed::New<Skrimkit::skrimFontGlyph>();
        glyph->quadStart = Vector3(0.0f, 1.0f, 0.0f);
        glyph->quadEnd = Vector3(0.6f, 0.0f, 0.0f);
        glyph->uvEnd = Vector3(0.1f, 0.1f, 0.0f);
        glyph->penAdvance = 0.6f;
        (*font->glyphTable)[c] = glyph;
    }
    return font;
}

void BM_TextLayoutOfScores(benchmark::State& state)
{
    Ref<Skrimkit::skrimFontData> font = BenchDigitFont();
    Ref<Skrimkit::skrimTextMeshSettings> settings = managed::New<Skrimkit::skrimTextMeshSettings>();
    settings->capacity = 6;
    std::vector<Ref<System::String>> scores;
    for (int32_t i = 0; i < kBenchScores; ++i)
        scores.push_back(System::String::New(std::to_string(100000 + i * 4513)));
    Ref<Array<Vector3>> vertices = Array<Vector3>::New(24);
    Ref<Array<Vector2>> uvs = Array<Vector2>::New(24);
    Ref<Array<OrvelEngine::Color32>> colors = Array<OrvelEngine::Color32>::New(24);
    for (auto _ : state)
    {
        for (const Ref<System::String>& score : scores)
        {
            Ref<Skrimkit::skrimTextGeometryInput> input =
                Skrimkit::skrimTextGeometry::PrepareInput(settings.Get(), font.Get(), score.Get());
            benchmark::DoNotOptimize(
                Skrimkit::skrimTextGeometry::FillGeometry(vertices.Get(), uvs.Get(), nullptr, colors.Get(), 0, input.Get()));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBenchScores);
}
BENCHMARK(BM_TextLayoutOfScores);

void BM_FormatAndCopyScoresFloor(benchmark::State& state)
{
    // The same vertex bytes one six-digit score lays out: 24 positions, 24 UVs, 24 colours.
    std::vector<unsigned char> source(24 * (sizeof(Vector3) + sizeof(Vector2) + 4), 1);
    std::vector<unsigned char> target(source.size());
    char text[16];
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kBenchScores; ++i)
        {
            benchmark::DoNotOptimize(std::snprintf(text, sizeof(text), "%d", 100000 + i * 4513));
            std::memcpy(target.data(), source.data(), source.size());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBenchScores);
}
BENCHMARK(BM_FormatAndCopyScoresFloor);
} // namespace

int main(int argc, char** argv)
{
    InitializeThreadMemory();
    StartEngineForTests();
    RegisterAllInternalCalls();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopEngineForTests();
    return 0;
}
