// The Metal device's 2D uploads of a 1024 x 1024 level: RGB24 (converted to RGBA8 on the way) and RGBA32 (taken
// as it is), each against copying its bytes with memcpy. The layer's copy of the rows stands for Metal's; the
// rows are taken off the texture each time, as the GPU takes them.
#include <benchmark/benchmark.h>

#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/MemcpyFloor.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/MetalTextures.h"
#include "Runtime/Textures/TextureFormat.h"

namespace
{
const int kSide = 1024;

void RunUpload(benchmark::State& state, int format)
{
    metal::Device device;
    MetalTextures textures(device);
    const size_t bytes = size_t(ImageByteSize64(kSide, kSide, TextureFormat(format)));
    std::vector<uint8_t> pixels(bytes, 7);
    for (auto _ : state)
    {
        textures.Upload2D(1, pixels.data(), int(bytes), kSide, kSide, format, 1, 0);
        const MetalTextures::Record* record = textures.Find(1);
        if (record == nullptr || !record->texture)
        {
            state.SkipWithError("no texture");
            break;
        }
        benchmark::DoNotOptimize(record->texture->TakePendingUploads());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void BM_MetalUpload_RGB24Converted(benchmark::State& state) { RunUpload(state, kTexFormatRGB24); }
BENCHMARK(BM_MetalUpload_RGB24Converted)->Unit(benchmark::kMicrosecond);

void BM_MetalUpload_RGB24MemcpyFloor(benchmark::State& state)
{
    RunMemcpyFloor(state, size_t(kSide) * kSide * 3);
}
BENCHMARK(BM_MetalUpload_RGB24MemcpyFloor)->Unit(benchmark::kMicrosecond);

void BM_MetalUpload_RGBA32(benchmark::State& state) { RunUpload(state, kTexFormatRGBA32); }
BENCHMARK(BM_MetalUpload_RGBA32)->Unit(benchmark::kMicrosecond);

void BM_MetalUpload_RGBA32MemcpyFloor(benchmark::State& state)
{
    RunMemcpyFloor(state, size_t(kSide) * kSide * 4);
}
BENCHMARK(BM_MetalUpload_RGBA32MemcpyFloor)->Unit(benchmark::kMicrosecond);
} // namespace

ORVEL_BENCHMARK_MAIN();
