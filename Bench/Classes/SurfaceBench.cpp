// The display surface's unchanged check (run by every frame) against the least it could cost, a plain
// compare of the wanted state with the stored one; and the rebuild a resolution change costs on Mesa.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "Classes/Orvel/DisplayManager.h"
#include "Classes/Orvel/GlesHelper.h"
#include "Classes/Orvel/HostRenderingEntries.h"
#include "Classes/Orvel/RenderingState.h"
#include "Classes/UI/OrvelView.h"
#include "Platform/GL/GLContext.h"
#include "Platform/Host/HostView.h"
#include "Platform/Metal/MetalObjects.h"
#include "Platform/GL/GLFunctions.h"
#include "Runtime/Memory/MemoryMacros.h"

namespace
{
struct SurfaceState
{
    int32_t samples, renderWidth, renderHeight;
    uint32_t systemWidth, systemHeight;
    int32_t use32BitColor, use24BitDepth, useVideoTextureCache;
};

// A surface already built at 1136 x 640 (record only: the unchanged path makes no OpenGL ES call).
OrvelDisplaySurfaceGLES BuiltSurfaceRecord()
{
    OrvelDisplaySurfaceGLES surface;
    surface.api = apiOpenGLES3;
    surface.systemFramebuffer = 1;
    surface.systemWidth = surface.targetWidth = 1136;
    surface.systemHeight = surface.targetHeight = 640;
    surface.use32BitColor = surface.use24BitDepth = 1;
    return surface;
}

void BM_RecreateSurfaceUnchanged(benchmark::State& state)
{
    GetOrvelRenderingState().msaaSupported = true;
    OrvelDisplaySurfaceGLES surface = BuiltSurfaceRecord();
    RenderingSurfaceParams params;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(params);
        RecreateSurface(&surface, params, 1136.0f, 640.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecreateSurfaceUnchanged);

// The main view's per-frame check: the wanted state from the engine's entries against the main display's
// surface (here the recording Metal layer, so no GPU work is involved).
void BM_ViewSurfaceCheckUnchanged(benchmark::State& state)
{
    OrvelRenderingState& rendering = GetOrvelRenderingState();
    rendering.selectedAPI = apiMetal;
    rendering.metalDevice = std::make_shared<metal::Device>();
    rendering.renderingInited = true;
    rendering.msaaSupported = true;
    OrvelRenderingView::InitializeForAPI(apiMetal);
    DisplayConnection* main = DisplayManager::Initialize()->mainDisplay();
    main->createView(true, false);
    auto* view = static_cast<OrvelView*>(main->view());
    view->recreateGLESSurface();
    for (auto _ : state)
        view->recreateGLESSurfaceIfNeeded();
    DisplayManager::Destroy();
    rendering = OrvelRenderingState{};
}
BENCHMARK(BM_ViewSurfaceCheckUnchanged);

void BM_PlainStructCompare(benchmark::State& state)
{
    const SurfaceState stored{0, 1136, 640, 1136, 640, 1, 1, 0};
    SurfaceState wanted = stored;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(wanted);
        bool same = std::memcmp(&stored, &wanted, sizeof(SurfaceState)) == 0;
        benchmark::DoNotOptimize(same);
    }
}
BENCHMARK(BM_PlainStructCompare);

// Alternates the rendering size between two sizes below the screen's: every iteration rebuilds the
// target, its framebuffer, the depth buffer and refills the engine surfaces.
void BM_ResolutionChangeRebuild(benchmark::State& state)
{
    GLContextSettings settings;
    settings.api = kGLContextES3;
    std::unique_ptr<GLContext> context = GLContext::Create(settings);
    if (!context || !context->MakeCurrent())
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    OrvelRenderingState& rendering = GetOrvelRenderingState();
    rendering.msaaSupported = rendering.discardSupported = rendering.packedDepthStencilSupported = true;
    std::shared_ptr<host::HostLayer> layer = host::MakeHostLayer(host::HostEAGLLayerClass());
    layer->SetBounds({568, 320});
    layer->SetContentsScale(2);
    OrvelDisplaySurfaceGLES surface;
    surface.api = apiOpenGLES3;
    surface.context = context.get();
    surface.layer = layer.get();
    RenderingSurfaceParams params;
    RecreateSurface(&surface, params, 1136.0f, 640.0f);
    bool small = false;
    for (auto _ : state)
    {
        small = !small;
        params.renderWidth = small ? 568 : 852;
        params.renderHeight = small ? 320 : 480;
        RecreateSurface(&surface, params, 1136.0f, 640.0f);
    }
    context->MakeCurrent();
    GetGL().glFinish();
    DropAllSurfaces(&surface);
    GLContext::ClearCurrent();
}
BENCHMARK(BM_ResolutionChangeRebuild)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    InitializeThreadMemory();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
