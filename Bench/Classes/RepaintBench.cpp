// The engine's per-frame overhead: one repaint of the frame driver on an empty level at 640 x 960 on the
// OpenGL ES driver, against the floor of a bare clear and finish on an off-screen surface of that size; the
// cost of the device's frame bracket in that frame (the same frames with the bracket's slots emptied); and
// the frames a touch takes from the host's touch entry to the input.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "Bench/Classes/BareSurface.h"
#include "Bench/Classes/PlayerBenchStart.h"
#include "Classes/UI/OrvelView.h"
#include "Platform/GL/GLFunctions.h"
#include "Platform/Host/HostTouch.h"
#include "Runtime/GfxDevice/DeviceFrameSlots.h"
#include "Runtime/Input/TouchInput.h"

namespace
{
const int kWidth = 640;
const int kHeight = 960;
using playerbench::kBackground;

OrvelAppController* StartEngine() { return playerbench::StartPlayer("RepaintBench", kWidth, kHeight, 2.0f); }

double ThreadMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}
} // namespace

static void BM_RepaintEmptyLevel(benchmark::State& state)
{
    OrvelAppController* controller = StartEngine();
    if (controller == nullptr)
    {
        state.SkipWithError("the engine did not start on the empty level");
        return;
    }
    for (auto _ : state)
    {
        controller->repaint();
        GetGfxDevice().WaitForGpuIdle();
    }
}
BENCHMARK(BM_RepaintEmptyLevel)->Unit(benchmark::kMicrosecond);

// The empty level's frame with the device's frame bracket (validity checks, BeginFrame, EndFrame, statistics
// reset) and with those slots emptied, in alternating batches so that both see the same machine load. The
// counters are the fastest batch's time per frame of each and their ratio (the goal: at most 1.02): the main
// thread's processor time, which is what the bracket adds to, and the wall time including the driver's
// rasterizer threads (the bracket's end of frame lets the driver drop the depth buffer, so that one may fall).
static void BM_FrameBracketCost(benchmark::State& state)
{
    OrvelAppController* controller = StartEngine();
    if (controller == nullptr)
    {
        state.SkipWithError("the engine did not start on the empty level");
        return;
    }
    const int kFrames = 20;
    auto batch = [&](bool bracket) {
        if (bracket)
            InstallDeviceFrameSlots();
        else
            RemoveDeviceFrameSlots();
        const double cpuStart = ThreadMicroseconds();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i)
        {
            controller->repaint();
            GetGfxDevice().WaitForGpuIdle();
        }
        const double wall = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        return std::pair<double, double>((ThreadMicroseconds() - cpuStart) / kFrames, wall / kFrames);
    };
    double cpuWith = 1e30, cpuWithout = 1e30, wallWith = 1e30, wallWithout = 1e30;
    for (auto _ : state)
    {
        const auto with = batch(true);
        const auto without = batch(false);
        cpuWith = std::min(cpuWith, with.first);
        wallWith = std::min(wallWith, with.second);
        cpuWithout = std::min(cpuWithout, without.first);
        wallWithout = std::min(wallWithout, without.second);
    }
    InstallDeviceFrameSlots();
    state.counters["cpu_with_us"] = cpuWith;
    state.counters["cpu_without_us"] = cpuWithout;
    state.counters["cpu_ratio"] = cpuWith / cpuWithout;
    state.counters["wall_ratio"] = wallWith / wallWithout;
}
BENCHMARK(BM_FrameBracketCost)->Unit(benchmark::kMillisecond)->Iterations(30);

// Input latency: a touch handed to the engine view's touch entry between two frames is in the input's touches
// in the very next frame. "frames" is the number of frames until it appears (the goal is 1); the time is
// that of the touch's intake and the frames it takes.
static void BM_TouchReachesInputInTheNextFrame(benchmark::State& state)
{
    OrvelAppController* controller = StartEngine();
    if (controller == nullptr || controller->orvelView == nullptr)
    {
        state.SkipWithError("the engine did not start on the empty level");
        return;
    }
    OrvelView& view = *controller->orvelView;
    host::HostTouch touch;
    host::HostTouch* list[1] = {&touch};
    const host::HostTouchSet set{list, 1};
    touch.view = &view.touchView();
    int64_t frames = 0, touches = 0;
    double time = 0;
    for (auto _ : state)
    {
        time += 1.0 / 60.0;
        touch.windowLocation = touch.previousWindowLocation = {100, 200};
        touch.phase = host::kHostTouchBegan;
        touch.timestamp = time;
        view.touchesBegan(set, set);
        int waited = 0;
        do
        {
            RepaintFrame(false);
            ++waited;
        } while (GetFrameTouchCount() == 0 && waited < 10);
        frames += waited;
        ++touches;
        touch.MoveTo(100, 200, host::kHostTouchEnded, time + 0.001);
        view.touchesEnded(set, set);
        RepaintFrame(false); // the end is seen; the next touch starts from no finger
        RepaintFrame(false);
    }
    state.counters["frames"] = touches > 0 ? static_cast<double>(frames) / static_cast<double>(touches) : 0.0;
}
BENCHMARK(BM_TouchReachesInputInTheNextFrame)->Unit(benchmark::kMicrosecond);

static void BM_BareClearAndFinish(benchmark::State& state)
{
    playerbench::BareSurface bare;
    if (!playerbench::OpenBareSurface(state, kWidth, kHeight, bare))
        return;
    const GLFunctions& gl = GetGL();
    gl.glViewport(0, 0, kWidth, kHeight);
    for (auto _ : state)
    {
        gl.glClearColor(kBackground[0], kBackground[1], kBackground[2], kBackground[3]);
        gl.glClear(0x00004000 | 0x00000100); // colour and depth
        bare.surface->Present();
        gl.glFinish();
    }
}
BENCHMARK(BM_BareClearAndFinish)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
