// Host periphery, second part: reading a 1920 x 1080 camera frame to memory (bottom row first) against one
// memcpy of the frame, the memory-bandwidth floor; and the per-frame Game Center delivery with an empty
// queue against a bare mutex lock and unlock.
#include <benchmark/benchmark.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "Bench/BenchMain.h"
#include "Classes/Orvel/CameraCapture.h"
#include "Classes/Orvel/GameCenterCallbacks.h"
#include "Platform/Host/HostPixelBuffer.h"

namespace
{
constexpr uint32_t kFrameWidth = 1920, kFrameHeight = 1080;

std::shared_ptr<host::HostPixelBuffer> Frame()
{
    const uint8_t bgra[4] = {10, 20, 30, 255};
    return host::HostPixelBuffer::Filled(kFrameWidth, kFrameHeight, bgra);
}

void BM_CameraReadToMemory(benchmark::State& state)
{
    CameraCaptureController controller;
    controller._cmVideoSampling.cvImageBuffer = Frame();
    std::vector<uint8_t> destination(size_t{kFrameWidth} * kFrameHeight * 4);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(OrvelCameraCaptureReadToMemory(&controller, destination.data(), kFrameWidth, kFrameHeight));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(destination.size()));
}
BENCHMARK(BM_CameraReadToMemory)->Unit(benchmark::kMicrosecond);

void BM_FrameMemcpy_Floor(benchmark::State& state)
{
    const std::shared_ptr<host::HostPixelBuffer> frame = Frame();
    std::vector<uint8_t> destination(frame->bytes.size());
    for (auto _ : state)
    {
        memcpy(destination.data(), frame->bytes.data(), destination.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(destination.size()));
}
BENCHMARK(BM_FrameMemcpy_Floor)->Unit(benchmark::kMicrosecond);

void BM_DeliverGameCenterCallbackEmpty(benchmark::State& state)
{
    ClearGameCenterCallbacks();
    for (auto _ : state)
        DeliverGameCenterCallback();
}
BENCHMARK(BM_DeliverGameCenterCallbackEmpty)->Unit(benchmark::kNanosecond);

void BM_BareMutexLockUnlock_Floor(benchmark::State& state)
{
    std::recursive_mutex mutex;
    for (auto _ : state)
    {
        mutex.lock();
        benchmark::ClobberMemory();
        mutex.unlock();
    }
}
BENCHMARK(BM_BareMutexLockUnlock_Floor)->Unit(benchmark::kNanosecond);
} // namespace

ORVEL_BENCHMARK_MAIN();
