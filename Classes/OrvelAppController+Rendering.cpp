// The controller's rendering category: display link, one frame per tick, the rendering API choice and the
// engine's callbacks.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "Classes/Orvel/DisplayManager.h"
#include "Classes/Orvel/HostEngineEntries.h"
#include "Classes/Orvel/HostRenderingEntries.h"
#include "Classes/Orvel/RenderingState.h"
#include "Classes/OrvelAppController.h"
#include "Classes/OrvelFrameDriver.h"
#include "Classes/UI/OrvelView.h"
#include "Platform/GL/GLContext.h"
#include "Platform/Host/DeviceProfile.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/Platform/DeviceInfo.h"
#include "Runtime/Player/PlayerSettings.h"

namespace
{
bool CreateMetalDevice()
{
    if (!host::GetDeviceProfile().metalAvailable)
        return false;
    GetOrvelRenderingState().metalDevice = metal::CreateSystemDefaultDevice();
    return GetOrvelRenderingState().metalDevice != nullptr;
}

bool CreateEAGLContext(int api)
{
    GLContextSettings settings;
    settings.api = api == apiOpenGLES3 ? kGLContextES3 : kGLContextES2;
    settings.fallBackToES2 = false;
    std::unique_ptr<GLContext> context = GLContext::Create(settings);
    if (!context)
        return false;
    // The first context lives as long as the process; later contexts share its group.
    GetOrvelRenderingState().firstContext = context.release();
    return true;
}

void InitRenderingGLES(int api)
{
    OrvelRenderingState& state = GetOrvelRenderingState();
    if (api == apiOpenGLES3)
    {
        state.discardSupported = state.msaaSupported = state.packedDepthStencilSupported = true;
        return;
    }
    GLContext* context = state.firstContext;
    state.discardSupported = context != nullptr && context->HasExtension("GL_EXT_discard_framebuffer");
    state.msaaSupported = context != nullptr && context->HasExtension("GL_APPLE_framebuffer_multisample");
    state.packedDepthStencilSupported = context != nullptr && context->HasExtension("GL_OES_packed_depth_stencil");
}
} // namespace

int FrameIntervalForTargetRate(int targetFrameRate)
{
    int rate = targetFrameRate <= 0 ? 30 : targetFrameRate;
    if (rate > 60)
        rate = 60;
    const int interval = static_cast<int>(60.0f / static_cast<float>(rate));
    if (interval < 1)
    {
        fprintf(stderr, "Assertion failed: animationFrameInterval >= 1\n");
        abort();
    }
    return interval;
}

int FrameIntervalForRateChange(int framesPerSecond)
{
    if (framesPerSecond < 1)
        return 1;
    const int interval = static_cast<int>(60.0 / framesPerSecond);
    return interval < 1 ? 1 : interval;
}

RenderingAPIProbes& GetRenderingAPIProbes()
{
    static RenderingAPIProbes probes = [] {
        RenderingAPIProbes defaults;
        defaults.createMetalDevice = CreateMetalDevice;
        defaults.createEAGLContext = CreateEAGLContext;
        defaults.isAllowed = HostIsRenderingAPIAllowed;
        return defaults;
    }();
    return probes;
}

void ResetRenderingAPIProbes()
{
    RenderingAPIProbes& probes = GetRenderingAPIProbes();
    probes.createMetalDevice = CreateMetalDevice;
    probes.createEAGLContext = CreateEAGLContext;
    probes.isAllowed = HostIsRenderingAPIAllowed;
}

namespace
{
std::function<void()>& FrameEventSource()
{
    static std::function<void()> source;
    return source;
}
} // namespace

void SetFrameEventSource(std::function<void()> source) { FrameEventSource() = std::move(source); }

void RepaintFrame(bool paused)
{
    // OpenGL ES work of the frame happens in the device's context (the main display's), current while the
    // device lives.
    if (FrameEventSource())
        FrameEventSource()();
    HostUpdateInput();
    if (DisplayManager* displays = DisplayManager::Instance())
        displays->prepareFrameRendering();
    if (paused)
        HostRunFrameNoQuit();
    else
        HostRunFrame();
    if (DisplayManager* displays = DisplayManager::Instance())
        displays->teardownRendering();
}

void HostGfxInitedCallback()
{
    if (OrvelAppController* controller = OrvelAppController::GetApplicationDelegate())
        controller->callbackGfxInited();
}

void HostPresentCallback()
{
    if (OrvelAppController* controller = OrvelAppController::GetApplicationDelegate())
        controller->callbackPresent();
}

void HostFramerateChangedCallback(int framesPerSecond)
{
    if (OrvelAppController* controller = OrvelAppController::GetApplicationDelegate())
        controller->callbackFramerateChange(framesPerSecond);
}

void OrvelAppController::createDisplayLink()
{
    displayLink = std::make_unique<host::DisplayLink>([this] { repaintDisplayLink(); });
    displayLink->setFrameInterval(FrameIntervalForTargetRate(HostGetTargetFrameRate()));
    host::AddDisplayLink(displayLink.get());
}

void OrvelAppController::repaintDisplayLink()
{
    displayLink->setPaused(true);
    host::PerformOnNextTurn([this] {
        if (!GetOrvelHostFlags().resignedActive)
            repaint();
        if (displayLink)
            displayLink->setPaused(false);
    });
}

bool OrvelAppController::paused() const { return HostIsPaused(); }
void OrvelAppController::setPaused(bool paused) { HostSetPaused(paused); }

void OrvelAppController::selectRenderingAPI()
{
    OrvelRenderingState& state = GetOrvelRenderingState();
    if (!OrvelHostAssert(state.selectedAPI == apiNone, "[OrvelAppController selectRenderingApi] called twice"))
        return;
    const bool modern = GetOrvelHostFlags().osAtLeast8_0;
    const RenderingAPIProbes& probes = GetRenderingAPIProbes();
    struct Candidate
    {
        int api;
        bool enabled;
    };
    const Candidate candidates[] = {{apiMetal, modern}, {apiOpenGLES3, modern}, {apiOpenGLES2, true}};
    for (const Candidate& candidate : candidates)
    {
        if (!candidate.enabled || (probes.isAllowed && !probes.isAllowed(candidate.api)))
            continue;
        const bool created = candidate.api == apiMetal ? probes.createMetalDevice && probes.createMetalDevice()
                                                       : probes.createEAGLContext && probes.createEAGLContext(candidate.api);
        if (created)
        {
            state.selectedAPI = candidate.api;
            return;
        }
    }
}

int OrvelAppController::renderingAPI() const
{
    const int api = GetOrvelRenderingState().selectedAPI;
    if (!OrvelHostAssert(api != apiNone,
                         "[OrvelAppController renderingAPI] called before [OrvelAppController selectRenderingApi]"))
        return apiNone;
    return api;
}

void OrvelAppController::callbackGfxInited()
{
    OrvelRenderingState& state = GetOrvelRenderingState();
    if (state.selectedAPI == apiMetal)
        state.msaaSupported = true;
    else
        InitRenderingGLES(state.selectedAPI);
    state.renderingInited = true;
    shouldAttachRenderDelegate();
    // Sent without asking whether the plug-in answers it.
    if (renderDelegate)
    {
        OrvelDisplaySurfaceBase* surface = nullptr;
        if (DisplayManager* displays = DisplayManager::Instance())
            if (DisplayConnection* main = displays->mainDisplay())
                surface = main->surface();
        std::shared_ptr<host::HostObject> plugin = renderDelegate;
        plugin->Send("mainDisplayInited:", reinterpret_cast<intptr_t>(surface), 0);
    }
    if (orvelView)
        orvelView->recreateGLESSurface();
    // Screen shots are taken from the main display's frame only.
    if (DisplayManager* displays = DisplayManager::Instance())
        if (DisplayConnection* main = displays->mainDisplay(); main != nullptr && main->surface() != nullptr)
            main->surface()->allowScreenshot = 1;
}

void OrvelAppController::callbackPresent()
{
    const OrvelHostFlags& flags = GetOrvelHostFlags();
    if (flags.skipPresent || flags.resignedActive)
        return;
    if (DisplayManager* displays = DisplayManager::Instance())
        displays->present();
}

void OrvelAppController::callbackFramerateChange(int framesPerSecond)
{
    if (displayLink)
        displayLink->setFrameInterval(FrameIntervalForRateChange(framesPerSecond));
}

void HostInitDisplayRendering(int& width, int& height)
{
    const PlayerSettings* settings = FindPlayerSettings();
    int32_t w = 0, h = 0;
    GetRequestedRenderingSize(settings != nullptr ? settings->targetResolution : 0, w, h);
    width = w;
    height = h;
    GetHostEntries().HostRequestResolution(static_cast<unsigned>(w), static_cast<unsigned>(h));
}
