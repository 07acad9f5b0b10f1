// The kit's PVRTC 4 bpp encoder on a 512 x 512 RGBA output (noise between two greens, as the sample's graph
// makes it); beside it the floor, one bare pass summing the same pixels. The ratio of the two is what to read.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"

#include <vector>

#include "Platform/Substance/PVRTCEncoder.h"
#include "Platform/Substance/SubstancePackage.h"

namespace
{
constexpr int kEncoderEdge = 512;

std::vector<uint8_t> EncoderBenchPixels()
{
    substancekit::PackageOutput output;
    output.width = output.height = kEncoderEdge;
    output.pattern = substancekit::kPatternNoise;
    output.param = 16;
    std::vector<uint8_t> pixels(size_t(kEncoderEdge) * kEncoderEdge * 4);
    substancekit::GeneratePattern(output, 1, pixels.data());
    return pixels;
}

void BM_EncodePVRTC4(benchmark::State& state)
{
    const std::vector<uint8_t> pixels = EncoderBenchPixels();
    std::vector<uint8_t> blocks(substancekit::PVRTC4LevelBytes(kEncoderEdge, kEncoderEdge));
    for (auto _ : state)
    {
        substancekit::EncodePVRTC4(pixels.data(), kEncoderEdge, kEncoderEdge, blocks.data());
        benchmark::DoNotOptimize(blocks.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(pixels.size()));
}
BENCHMARK(BM_EncodePVRTC4);

// The floor: every byte of the same pixels touched once.
void BM_PassOverPixels(benchmark::State& state)
{
    const std::vector<uint8_t> pixels = EncoderBenchPixels();
    for (auto _ : state)
    {
        uint32_t sum = 0;
        for (uint8_t byte : pixels)
            sum += byte;
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(pixels.size()));
}
BENCHMARK(BM_PassOverPixels);
} // namespace

ORVEL_BENCHMARK_MAIN();
