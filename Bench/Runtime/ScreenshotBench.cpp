// The main thread's share of a screen shot (read-back, image and hand-over to the writer) beside the
// read-back alone: encoding and writing the PNG file stay on the writer thread.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Player/Screenshot/CaptureScreenshot.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
// A phone-sized frame whose read-back is a copy out of memory.
class FrameDevice : public RecordingGfxDevice
{
public:
    FrameDevice() : frame(750u * 1334u * 4u, 0x5A) {}
    int GetTargetWidth() override { return 750; }
    int GetTargetHeight() override { return 1334; }
    bool ReadPixelsRGBA(int, int, int w, int h, uint8_t* out) override
    {
        std::memcpy(out, frame.data(), static_cast<size_t>(w) * h * 4);
        return true;
    }
    std::vector<uint8_t> frame;
};

void BM_CaptureScreenshotMainThread(benchmark::State& state)
{
    FrameDevice device;
    SetGfxDevice(&device);
    char pattern[] = "/tmp/orvel-screenshot-bench-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    for (auto _ : state)
    {
        RequestScreenshot(folder + "/shot.png", 1);
        CaptureScreenshotNow();
        state.PauseTiming();
        WaitForScreenshotWriter();
        state.ResumeTiming();
    }
    SetGfxDevice(nullptr);
    std::remove((folder + "/shot.png").c_str());
    std::remove(folder.c_str());
}
BENCHMARK(BM_CaptureScreenshotMainThread)->Unit(benchmark::kMillisecond);

void BM_ReadbackAlone(benchmark::State& state)
{
    FrameDevice device;
    std::vector<uint8_t> pixels(750u * 1334u * 4u);
    for (auto _ : state)
    {
        device.ReadPixelsRGBA(0, 0, 750, 1334, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_ReadbackAlone)->Unit(benchmark::kMillisecond);
} // namespace

ORVEL_BENCHMARK_MAIN();
