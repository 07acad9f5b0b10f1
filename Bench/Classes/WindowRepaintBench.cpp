// The cost of an idle frame in the player's window: one repaint of the engine (an empty level, cleared)
// presented into a 320 x 480 desktop window, against the floor of a bare clear and swap into a window of the
// same size on its own context. Both need a display (DISPLAY, for instance a virtual X server).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Bench/Classes/PlayerBenchStart.h"
#include "Classes/Player/PlayerWindow.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLFunctions.h"
#include "Platform/GL/GLSurface.h"
#include "Platform/Window/DesktopWindow.h"

namespace
{
const int kWidth = 320;
const int kHeight = 480;

OrvelAppController* StartWindowedPlayer(std::string& error)
{
    static bool opened = false;
    static std::string openError;
    if (!opened)
    {
        opened = true;
        if (!OpenPlayerWindow(kWidth, kHeight, false, openError))
            return nullptr;
    }
    if (!IsPlayerWindowOpen())
    {
        error = openError;
        return nullptr;
    }
    OrvelAppController* controller = playerbench::StartPlayer("WindowRepaintBench", kWidth, kHeight, 1.0f);
    if (controller == nullptr)
        error = "the engine did not start on the empty level";
    return controller;
}
} // namespace

static void BM_WindowedIdleRepaint(benchmark::State& state)
{
    std::string error;
    OrvelAppController* controller = StartWindowedPlayer(error);
    if (controller == nullptr)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
    {
        PumpPlayerWindowEvents(false);
        controller->repaint();
        GetGfxDevice().WaitForGpuIdle();
    }
}
BENCHMARK(BM_WindowedIdleRepaint)->Unit(benchmark::kMicrosecond);

static void BM_BareWindowClearAndSwap(benchmark::State& state)
{
    std::string error;
    std::unique_ptr<host::DesktopWindow> window = host::DesktopWindow::Open(kWidth, kHeight, "floor", error);
    if (window == nullptr)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    SetGLWindowSystem(window->EGLPlatform(), window->NativeDisplay());
    GLContextSettings settings;
    std::unique_ptr<GLContext> context = GLContext::Create(settings);
    std::unique_ptr<GLSurface> surface = context ? GLSurface::CreateWindow(*context, window->NativeWindow()) : nullptr;
    if (!surface || !context->MakeCurrent(surface.get()))
    {
        state.SkipWithError("no OpenGL ES window surface");
        return;
    }
    const GLFunctions& gl = GetGL();
    gl.glViewport(0, 0, kWidth, kHeight);
    host::DesktopEvent event;
    for (auto _ : state)
    {
        while (window->Poll(event))
        {
        }
        gl.glClearColor(playerbench::kBackground[0], playerbench::kBackground[1], playerbench::kBackground[2],
                        playerbench::kBackground[3]);
        gl.glClear(0x00004000 | 0x00000100); // colour and depth
        surface->Present();
        gl.glFinish();
    }
    GLContext::ClearCurrent();
}
BENCHMARK(BM_BareWindowClearAndSwap)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
