#include "Classes/UI/OrvelView.h"

#include "Classes/Orvel/DisplayManager.h"
#include "Classes/Orvel/HostEngineEntries.h"
#include "Classes/Orvel/HostRenderingEntries.h"
#include "Classes/Orvel/RenderingState.h"
#include "Classes/OrvelAppController.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/HostApiContextScope.h"

const char* const kOrvelViewWillRotate = "kOrvelViewWillRotate";
const char* const kOrvelViewDidRotate = "kOrvelViewDidRotate";
const char* const kOrvelMainViewWillAppear = "kOrvelMainViewWillAppear";
const char* const kOrvelMainViewDidAppear = "kOrvelMainViewDidAppear";
const char* const kOrvelMainViewWillDisappear = "kOrvelMainViewWillDisappear";
const char* const kOrvelMainViewDidDisappear = "kOrvelMainViewDidDisappear";

namespace
{
constexpr uint64_t kAccessibilityTraitAllowsDirectInteraction = 1ull << 13;
}

int ConvertToOrvelScreenOrientation(int orientation) { return orientation >= 1 && orientation <= 4 ? orientation : 1; }
int ConvertToIosScreenOrientation(int orientation) { return orientation >= 1 && orientation <= 4 ? orientation : 1; }

host::HostClass* OrvelRenderingView::StaticClass()
{
    static host::HostClass* const cls = host::RegisterHostClass("OrvelRenderingView", host::HostView::StaticClass());
    return cls;
}

OrvelRenderingView::OrvelRenderingView(host::HostSize frame, host::HostClass* hostClass)
    : host::HostView(frame, hostClass != nullptr ? hostClass : StaticClass())
{
}

void OrvelRenderingView::InitializeForAPI(int api)
{
    host::HostClass* layerClass = nullptr;
    if (api == apiOpenGLES2 || api == apiOpenGLES3)
        layerClass = host::HostEAGLLayerClass();
    else if (api == apiMetal)
    {
        metal::RegisterMetalClasses();
        host::HostBundle* quartz = host::BundleWithPath(host::kQuartzCoreFrameworkPath);
        layerClass = quartz != nullptr ? quartz->ClassNamed("CAMetalLayer") : nullptr;
    }
    // Replaces the implementation the class has, or adds the method.
    StaticClass()->ReplaceMethod(
        "layerClass", [layerClass](host::HostObject*, intptr_t) { return reinterpret_cast<intptr_t>(layerClass); }, "#8@0:4",
        host::kHostClassMethod);
}

host::HostClass* OrvelView::StaticClass()
{
    static host::HostClass* const cls = host::RegisterHostClass("OrvelView", OrvelRenderingView::StaticClass());
    return cls;
}

OrvelView::OrvelView(host::HostSize frame, double scaleFactor) : OrvelRenderingView(frame, StaticClass())
{
    initImpl(frame, scaleFactor);
}

std::shared_ptr<OrvelView> OrvelView::initFromMainScreen()
{
    const host::HostScreen* screen = host::GetMainHostScreen();
    return std::make_shared<OrvelView>(screen->GetBounds(), screen->GetNativeScale());
}

void OrvelView::initImpl(host::HostSize frame, double scaleFactor)
{
    SetMultipleTouchEnabled(true);
    SetExclusiveTouch(true);
    SetContentScaleFactor(scaleFactor);
    SetIsAccessibilityElement(true);
    SetAccessibilityTraits(kAccessibilityTraitAllowsDirectInteraction);
    onUpdateSurfaceSize(frame);
    if (auto* layer = dynamic_cast<metal::MetalLayer*>(GetLayer()))
        layer->SetFramebufferOnly(false);
}

void OrvelView::LayoutSubviews()
{
    if (!(_surfaceSize == GetBounds()))
        _recreateView = true;
    onUpdateSurfaceSize(GetBounds());
    host::HostView::LayoutSubviews();
}

void OrvelView::onUpdateSurfaceSize(host::HostSize size)
{
    _surfaceSize = size;
    _touchView.SetFrame(0, 0, size.width, size.height);
    const float scale = static_cast<float>(GetContentScaleFactor());
    const float w = static_cast<float>(size.width) * scale;
    const float h = static_cast<float>(size.height) * scale;
    auto toUnsigned = [](float v) { return v >= 0.0f && v < 4294967040.0f ? static_cast<unsigned>(v) : 0u; };
    GetHostEntries().HostSetSurfaceSize(toUnsigned(w), toUnsigned(h), ConvertToOrvelScreenOrientation(contentOrientation()));
    if (auto* layer = dynamic_cast<metal::MetalLayer*>(GetLayer()))
        layer->SetDrawableSize(toUnsigned(w), toUnsigned(h));
}

void OrvelView::touchesBegan(const host::HostTouchSet& touches, const host::HostTouchSet& allTouches)
{
    HostTouchesBegan(touches, allTouches);
}
void OrvelView::touchesMoved(const host::HostTouchSet& touches, const host::HostTouchSet& allTouches)
{
    HostTouchesMoved(touches, allTouches);
}
void OrvelView::touchesEnded(const host::HostTouchSet& touches, const host::HostTouchSet& allTouches)
{
    HostTouchesEnded(touches, allTouches);
}
void OrvelView::touchesCancelled(const host::HostTouchSet& touches, const host::HostTouchSet& allTouches)
{
    HostTouchesCancelled(touches, allTouches);
}

void OrvelView::willRotateTo(int orientation)
{
    _curOrientation = orientation;
    CallRenderDelegateWithArg("onOrientationChange:", orientation);
    host::HostNotificationCenter::DefaultCenter().PostNotification(kOrvelViewWillRotate, this);
}

void OrvelView::didRotate()
{
    if (_recreateView)
    {
        recreateGLESSurface();
        OrvelHostEntries& host = GetHostEntries();
        if (GetOrvelHostFlags().engineStarted && !host.HostIsPaused())
            host.RepaintFrameNormal();
    }
    host::HostNotificationCenter::DefaultCenter().PostNotification(kOrvelViewDidRotate, this);
}

void OrvelView::recreateGLESSurfaceIfNeeded()
{
    OrvelHostEntries& host = GetHostEntries();
    int renderW = 0, renderH = 0, surfaceW = 0, surfaceH = 0;
    host.HostGetRenderingSize(renderW, renderH);
    host.HostGetSurfaceSize(surfaceW, surfaceH);
    const int samples = host.HostQualityAntiAliasing(0);
    DisplayConnection* main = DisplayManager::Instance()->mainDisplay();
    const OrvelDisplaySurfaceBase* surface = main != nullptr ? main->surface() : nullptr;
    const int builtSamples = surface == nullptr ? 0 : _rebuiltForSamples >= 0 ? _rebuiltForSamples : surface->msaaSampleCount;
    const bool unchanged = surface != nullptr && !_recreateView &&
                           surface->use32BitColor == static_cast<int32_t>(host.HostUse32BitDisplayBuffer()) &&
                           surface->use24BitDepth == static_cast<int32_t>(host.HostUse24BitDepthBuffer()) &&
                           static_cast<int64_t>(surface->targetWidth) == renderW && static_cast<int64_t>(surface->targetHeight) == renderH &&
                           static_cast<int64_t>(surface->systemWidth) == surfaceW && static_cast<int64_t>(surface->systemHeight) == surfaceH &&
                           (!GetOrvelRenderingState().msaaSupported || builtSamples == samples);
    if (!unchanged)
        recreateGLESSurface();
}

void OrvelView::recreateGLESSurface()
{
    if (GetOrvelRenderingState().renderingInited)
    {
        HostApiContextScope context;
        OrvelHostEntries& host = GetHostEntries();
        int renderW = 0, renderH = 0;
        host.HostGetRenderingSize(renderW, renderH);
        RenderingSurfaceParams params;
        params.msaaSampleCount = host.HostQualityAntiAliasing(0);
        _rebuiltForSamples = params.msaaSampleCount;
        params.renderWidth = renderW;
        params.renderHeight = renderH;
        params.use32BitColor = host.HostUse32BitDisplayBuffer();
        params.use24BitDepth = host.HostUse24BitDepthBuffer();
        params.useVideoTextureCache = false;
        // A plug-in may change the parameters before they are used.
        CallRenderDelegateWithArg("onBeforeMainDisplaySurfaceRecreate:", reinterpret_cast<intptr_t>(&params));
        DisplayConnection* main = DisplayManager::Instance()->mainDisplay();
        if (main != nullptr)
        {
            main->recreateSurface(params);
            if (const OrvelDisplaySurfaceBase* surface = main->surface())
                host.HostSetBackBufferSurfaces(surface->engineColorBuffer, surface->engineDepthBuffer);
        }
        CallRenderDelegate("onAfterMainDisplaySurfaceRecreate");
        OrvelHostFlags& flags = GetOrvelHostFlags();
        if (flags.engineStarted && !host.HostIsPaused())
        {
            flags.skipPresent = true;
            host.RepaintFrameNormal();
            flags.skipPresent = false;
        }
    }
    _recreateView = false;
}
