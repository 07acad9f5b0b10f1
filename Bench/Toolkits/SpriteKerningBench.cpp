// The sprite toolkit's kerned text measure against its floor: MeasureLines of a 2,000-character text with
// kerning on, on a font of 16 or 3,000 kerning pairs, against a plain loop that adds each character's advance
// from a flat array and finds its pair with std::lower_bound over the same pairs sorted in a plain array. The
// per-character scan of every pair that the measure did before is timed beside them.
// Indicative figures only: run it from an optimised build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Bench/EngineBenchMain.h"
#include "Toolkits/Skrimkit/Fonts/skrimFontData.h"
#include "Toolkits/Skrimkit/Text/skrimTextGeometry.h"

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Vector3;
using Skrimkit::skrimFontData;

constexpr int32_t kKerningBenchChars = 2000;

std::u16string KerningBenchText()
{
    std::u16string text;
    for (int32_t i = 0; i < kKerningBenchChars; ++i)
        text.push_back(char16_t('a' + (i * 7) % 26));
    return text;
}

// Pair i kerns two lower-case letters; 3,000 pairs cover every two letters, some more than once.
std::pair<int32_t, int32_t> KerningBenchCodes(int32_t i) { return {'a' + (i * 31) % 26, 'a' + (i * 17) % 26}; }

Ref<skrimFontData> KerningBenchFont(int32_t pairs)
{
    Ref<skrimFontData> font = managed::New<skrimFontData>();
    font->lineAdvance = 1.0f;
    font->glyphTable = Array<Skrimkit::skrimFontGlyph>::New(128);
    for (int32_t c = 0; c < 128; ++c)
    {
        Ref<Skrimkit::skrimFontGlyph> glyph = managed::New<Skrimkit::skrimFontGlyph>();
        glyph->quadEnd = Vector3(0.6f, 0.0f, 0.0f);
        glyph->penAdvance = 0.6f;
        (*font->glyphTable)[c] = glyph;
    }
    font->kerningPairs = Array<Skrimkit::skrimFontKerningPair>::New(pairs);
    for (int32_t i = 0; i < pairs; ++i)
    {
        Ref<Skrimkit::skrimFontKerningPair> pair = managed::New<Skrimkit::skrimFontKerningPair>();
        pair->leftCode = KerningBenchCodes(i).first;
        pair->rightCode = KerningBenchCodes(i).second;
        pair->kerningOffset = -0.01f * float(i % 9);
        (*font->kerningPairs)[i] = pair;
    }
    return font;
}

void BM_SpriteTextMeasureKerned(benchmark::State& state)
{
    Ref<skrimFontData> font = KerningBenchFont(int32_t(state.range(0)));
    Ref<Skrimkit::skrimTextMeshSettings> settings = managed::New<Skrimkit::skrimTextMeshSettings>();
    settings->capacity = kKerningBenchChars;
    settings->applyKerning = true;
    const std::u16string chars = KerningBenchText();
    Ref<System::String> text = System::String::NewUtf16(chars.data(), int32_t(chars.size()));
    Ref<Skrimkit::skrimTextGeometryInput> input = Skrimkit::skrimTextGeometry::PrepareInput(settings.Get(), font.Get(), text.Get());
    for (auto _ : state)
        benchmark::DoNotOptimize(Skrimkit::skrimTextGeometry::MeasureLines(text.Get(), input.Get()));
    state.SetItemsProcessed(int64_t(state.iterations()) * kKerningBenchChars);
}
BENCHMARK(BM_SpriteTextMeasureKerned)->Arg(16)->Arg(3000);

// The floor: advances from a flat array, pairs found in a plain sorted array (first stored of two codes kept).
void BM_SpriteTextMeasureFloor(benchmark::State& state)
{
    const int32_t pairs = int32_t(state.range(0));
    std::vector<std::pair<uint64_t, float>> sorted;
    for (int32_t i = 0; i < pairs; ++i)
    {
        const auto [left, right] = KerningBenchCodes(i);
        sorted.emplace_back(uint64_t(uint32_t(left)) << 32 | uint32_t(right), -0.01f * float(i % 9));
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::vector<float> advances(128, 0.6f);
    const std::u16string chars = KerningBenchText();
    for (auto _ : state)
    {
        float x = 0.0f;
        for (size_t i = 0; i < chars.size(); ++i)
        {
            x += advances[chars[i]];
            if (i + 1 < chars.size())
            {
                const uint64_t key = uint64_t(chars[i]) << 32 | chars[i + 1];
                auto at = std::lower_bound(sorted.begin(), sorted.end(), key,
                                           [](const std::pair<uint64_t, float>& entry, uint64_t k) { return entry.first < k; });
                x += at != sorted.end() && at->first == key ? at->second : 0.0f;
            }
        }
        benchmark::DoNotOptimize(x);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kKerningBenchChars);
}
BENCHMARK(BM_SpriteTextMeasureFloor)->Arg(16)->Arg(3000);

// What the measure did per character before: the font's scan of every pair.
void BM_SpriteKerningScanBefore(benchmark::State& state)
{
    Ref<skrimFontData> font = KerningBenchFont(int32_t(state.range(0)));
    const std::u16string chars = KerningBenchText();
    for (auto _ : state)
    {
        float x = 0.0f;
        for (size_t i = 0; i + 1 < chars.size(); ++i)
            x += font->KerningOffset(chars[i], chars[i + 1]);
        benchmark::DoNotOptimize(x);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kKerningBenchChars);
}
BENCHMARK(BM_SpriteKerningScanBefore)->Arg(16)->Arg(3000);
} // namespace

ORVEL_ENGINE_BENCHMARK_MAIN();
