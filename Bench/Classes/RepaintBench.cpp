// The engine's per-frame overhead: one repaint of the frame driver on an empty level at 640 x 960 on the
// OpenGL ES driver, against the floor of a bare clear and finish on an off-screen surface of that size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/Orvel/HostEngineEntries.h"
#include "Classes/OrvelAppController.h"
#include "Classes/OrvelFrameDriver.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLFunctions.h"
#include "Platform/GL/GLSurface.h"
#include "Platform/Host/DeviceProfile.h"
#include "Platform/Host/HostApplicationMain.h"
#include "Platform/Host/HostSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Player/PlayerLoopHooks.h"

namespace
{
const int kWidth = 640;
const int kHeight = 960;
const float kBackground[4] = {0.2f, 0.4f, 0.6f, 1.0f};

OrvelAppController* s_Controller = nullptr;

// Starts the engine once on an empty-level bundle, the way the player does, at 640 x 960 pixels.
bool StartEngine()
{
    static bool started = false;
    static bool ok = false;
    if (started)
        return ok;
    started = true;
    char folder[] = "/tmp/orvel-repaint-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return false;
    const std::string bundle = std::string(folder) + "/bundle";
    const std::string command = std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " --empty-level '" + bundle + "' > /dev/null";
    if (std::system(command.c_str()) != 0)
        return false;
    const char* argv[] = {"RepaintBench"};
    HostInitProcess(1, argv);
    host::DeviceProfile profile = host::DefaultDeviceProfile();
    profile.screenWidth = kWidth / 2;
    profile.screenHeight = kHeight / 2;
    profile.screenScale = 2.0f;
    host::SetDeviceProfile(profile);
    host::SetBundlePath(bundle);
    host::SetContainerPath(std::string(folder) + "/home");
    SetDisplayRenderingCallback(HostInitDisplayRendering);
    GetPlayerLoopSlots().renderCameras = [] { GetGfxDevice().Clear(kClearColor | kClearDepth, kBackground, 1.0f, 0); };
    GetPlayerLoopSlots().presentFrame = [] {
        GetGfxDevice().PresentFrame();
        HostPresentCallback();
    };
    s_Controller = new OrvelAppController; // lives as long as the process, as the application's delegate does
    if (!s_Controller->didFinishLaunching())
        return false;
    s_Controller->didBecomeActive();
    host::RunLoopTurn(); // the second start-up stage
    ok = GetOrvelHostFlags().engineStarted && IsGfxDeviceCreated();
    return ok;
}
} // namespace

static void BM_RepaintEmptyLevel(benchmark::State& state)
{
    if (!StartEngine())
    {
        state.SkipWithError("the engine did not start on the empty level");
        return;
    }
    for (auto _ : state)
    {
        s_Controller->repaint();
        GetGfxDevice().WaitForGpuIdle();
    }
}
BENCHMARK(BM_RepaintEmptyLevel)->Unit(benchmark::kMicrosecond);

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
