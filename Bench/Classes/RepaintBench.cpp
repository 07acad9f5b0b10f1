// The engine's per-frame overhead: one repaint of the frame driver on an empty level at 640 x 960 on the
// OpenGL ES driver, against the floor of a bare clear and finish on an off-screen surface of that size; and
// the frames a touch takes from the host's touch entry to the input.
#include <benchmark/benchmark.h>

#include <memory>

#include "Bench/Classes/PlayerBenchStart.h"
#include "Classes/UI/OrvelView.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLFunctions.h"
#include "Platform/GL/GLSurface.h"
#include "Platform/Host/HostTouch.h"
#include "Runtime/Input/TouchInput.h"

namespace
{
const int kWidth = 640;
const int kHeight = 960;
using playerbench::kBackground;

OrvelAppController* StartEngine() { return playerbench::StartPlayer("RepaintBench", kWidth, kHeight, 2.0f); }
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
    GLContextSettings settings;
    std::unique_ptr<GLContext> context = GLContext::Create(settings);
    std::unique_ptr<GLSurface> surface = context ? GLSurface::CreateOffscreen(*context, kWidth, kHeight) : nullptr;
    if (!surface || !context->MakeCurrent(surface.get()))
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    const GLFunctions& gl = GetGL();
    gl.glViewport(0, 0, kWidth, kHeight);
    for (auto _ : state)
    {
        gl.glClearColor(kBackground[0], kBackground[1], kBackground[2], kBackground[3]);
        gl.glClear(0x00004000 | 0x00000100); // colour and depth
        surface->Present();
        gl.glFinish();
    }
}
BENCHMARK(BM_BareClearAndFinish)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
