#include "Classes/Orvel/EngineHostEntries.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "Classes/Orvel/DeviceContextLoss.h"
#include "Classes/Orvel/DisplayManager.h"
#include "Classes/Orvel/HostEngineEntries.h"
#include "Classes/Orvel/HostRenderingEntries.h"
#include "Classes/Orvel/RenderingState.h"
#include "Classes/OrvelFrameDriver.h"
#include "Platform/GL/GLContext.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/GLES20/GLES2Surface.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES30/RenderSurfaceGLES30.h"
#include "Runtime/GfxDevice/GLES/HostSurfaceEntries.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalHostEntries.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPasses.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Input/InputSlots.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Platform/DeviceInfo.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Blit.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Shaders/ClearHelpers.h"
#include "Runtime/ScriptBindings/DisplayHost.h"
#include "Runtime/ScriptBindings/HostNotifications.h"
#include "Runtime/Textures/LowerResBlitTexture.h"
#include "Runtime/Utilities/Log.h"

namespace
{
GfxDeviceGLES20* DeviceGLES()
{
    return IsGfxDeviceCreated() ? dynamic_cast<GfxDeviceGLES20*>(&GetApiGfxDevice()) : nullptr;
}

GfxDeviceGLES30* DeviceGLES30()
{
    return IsGfxDeviceCreated() ? dynamic_cast<GfxDeviceGLES30*>(&GetApiGfxDevice()) : nullptr;
}

GLES2Surface* AsSurface(OrvelRenderSurface surface) { return static_cast<GLES2Surface*>(surface); }
RenderSurfaceGLES30* AsSurface30(OrvelRenderSurface surface) { return static_cast<RenderSurfaceGLES30*>(surface); }

// The size of a host surface of the current OpenGL ES device.
void SurfaceSize(OrvelRenderSurface surface, int& width, int& height)
{
    if (DeviceGLES30() != nullptr)
    {
        width = AsSurface30(surface)->width;
        height = AsSurface30(surface)->height;
    }
    else
    {
        width = AsSurface(surface)->width;
        height = AsSurface(surface)->height;
    }
}

// The main display's context; asked a second time when the first answer is none.
GLContext* MainEAGLContext()
{
    GLContext* context = HostGetMainEAGLContext();
    return context != nullptr ? context : HostGetMainEAGLContext();
}

GLContext* MainDisplayContext()
{
    DisplayManager* displays = DisplayManager::Instance();
    DisplayConnection* main = displays != nullptr ? displays->mainDisplay() : nullptr;
    if (main == nullptr)
        return nullptr;
    main->initRendering();
    return MainEAGLContext();
}

// width and height: the rendering size the display asked for, which the render manager's window takes.
bool InitDeviceContext(int, int width, int height)
{
    const bool firstContextExisted = GetFirstEAGLContext() != nullptr;
    GLContext* context = MainDisplayContext();
    if (context == nullptr || !context->MakeCurrent(nullptr))
    {
        ErrorString("The graphics device found no display context to draw in");
        return false;
    }
    if (GetRenderManagerSlots().setWindowRect != nullptr)
    {
        const float rect[4] = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
        GetRenderManagerSlots().setWindowRect(rect);
    }
    return firstContextExisted;
}

// Looked up on each call: displays are rebuilt within one process, and a kept context would outlive its display.
void MakeDeviceContextCurrent()
{
    if (GLContext* context = MainEAGLContext())
        context->MakeCurrent(nullptr);
}

// The device lets go of the main display's context (it stays the display's).
void ClearDeviceContext() { GLContext::ClearCurrent(); }

// The context belongs to the main display, which outlives the device.
void* ReleaseDeviceContext(void* context)
{
    GLContext::ClearCurrent();
    return context;
}

// The display manager presents the frame (HostPresentCallback) once the device is done with it.
void DevicePresentsNothing() {}

const PlayerSettings* Settings() { return FindPlayerSettings(); }

OrvelRenderSurface CreateColorSurface(int, OrvelRenderSurface existing, uint32_t texture, uint32_t renderbuffer, int width,
                                      int height, bool use32Bit, int samples, bool backBuffer)
{
    if (GfxDeviceGLES30* device3 = DeviceGLES30())
        return device3->NewColorSurfaceFromNative(AsSurface30(existing), texture, renderbuffer, width, height,
                                                  use32Bit, samples, backBuffer);
    GfxDeviceGLES20* device = DeviceGLES();
    if (device == nullptr)
        return existing;
    return device->GetTargets().NewColorSurfaceFromNative(AsSurface(existing), texture, renderbuffer, width, height, use32Bit,
                                                          samples, backBuffer);
}

OrvelRenderSurface CreateDepthSurface(int, OrvelRenderSurface existing, uint32_t texture, uint32_t renderbuffer, int width,
                                      int height, bool, int samples, bool backBuffer)
{
    if (GfxDeviceGLES30* device3 = DeviceGLES30())
        return device3->NewDepthSurfaceFromNative(AsSurface30(existing), texture, renderbuffer, width, height, samples,
                                                  backBuffer);
    GfxDeviceGLES20* device = DeviceGLES();
    if (device == nullptr)
        return existing;
    // The display's 24-bit depth buffer carries stencil where depth and stencil can be packed.
    const PlayerSettings* settings = Settings();
    const bool depth24 = settings == nullptr || settings->use24BitDepthBuffer;
    const bool stencil = renderbuffer != 0 && depth24 && GetOrvelRenderingState().packedDepthStencilSupported;
    return device->GetTargets().NewDepthSurfaceFromNative(AsSurface(existing), texture, renderbuffer, width, height, stencil,
                                                          samples, backBuffer);
}

void DestroySurface(int, OrvelRenderSurface surface)
{
    if (GfxDeviceGLES30* device3 = DeviceGLES30())
        device3->DeleteNativeSurface(AsSurface30(surface));
    else if (GfxDeviceGLES20* device = DeviceGLES())
        device->GetTargets().DestroyNativeSurface(AsSurface(surface));
}

void SetBackBufferGLES(int, OrvelRenderSurface color, OrvelRenderSurface depth)
{
    if (color == nullptr)
        return;
    if (GfxDeviceGLES30* device3 = DeviceGLES30())
    {
        // The device keeps its own back-buffer placeholders; the host's pair becomes its default framebuffer.
        device3->SetAndBindDefaultFramebuffer(AsSurface30(color), AsSurface30(depth));
        return;
    }
    GfxDeviceGLES20* device = DeviceGLES();
    if (device == nullptr)
        return;
    device->SetBackBufferColor(color);
    device->SetBackBufferDepth(depth);
    device->GetTargets().SetAndBindDefaultFramebuffer(AsSurface(color), AsSurface(depth));
}

// The frame rendered at the lower size goes onto the whole back buffer through the engine's copy material, with
// the window (and the viewport blits use) at the system size meanwhile. The target (an OpenGL ES name or a Metal
// texture's handle) enters the device under the blit texture's id. False without the copy material.
bool BlitLowerResolutionThroughCopy(uint64_t nativeTexture, int targetWidth, int targetHeight, int systemWidth,
                                    int systemHeight)
{
    LowerResBlitTexture* blitTexture = GetBlitCopyMaterial() != nullptr ? GetLowerResBlitTexture() : nullptr;
    if (blitTexture == nullptr)
        return false;
    RenderManager* manager = GetRenderManagerPtr();
    const Rectf savedWindow = manager != nullptr ? manager->GetWindowRect() : Rectf();
    const RectInt savedViewport = manager != nullptr ? manager->GetCurrentViewport() : RectInt{};
    if (manager != nullptr)
    {
        manager->SetWindowRect(Rectf(0.0f, 0.0f, float(systemWidth), float(systemHeight)));
        manager->SetCurrentViewport(RectInt{0, 0, systemWidth, systemHeight});
    }

    blitTexture->SetSize(targetWidth, targetHeight);
    blitTexture->SetTexelSize(1.0f / float(targetWidth), 1.0f / float(targetHeight));
    GfxDevice& device = GetGfxDevice();
    device.RegisterNativeTexture(blitTexture->GetTextureID(), nativeTexture);
    // The Metal device samples by the id's own settings: the stretch is filtered and clamped.
    if (device.GetRenderer() == kGfxRendererMetal)
        device.SetSamplerParams(blitTexture->GetTextureID(), kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 1, false, 0);

    SetBlitRenderTarget(nullptr, 0);
    device.SetViewport(0, 0, systemWidth, systemHeight);
    const float clear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    device.Clear(kClearColor, clear, 1.0f, 0);
    GfxDepthState noDepth;
    noDepth.depthWrite = 0;
    noDepth.depthFunc = 8; // always
    device.SetDepthState(device.GetDepthState(noDepth));
    Graphics::Blit(blitTexture, nullptr);

    if (manager != nullptr)
    {
        manager->SetCurrentViewport(savedViewport);
        manager->SetWindowRect(savedWindow);
    }
    return true;
}

// Without the copy shader the target is copied raw, so the screen still shows the frame.
void BlitLowerResolutionFrame(uint32_t texture, int targetWidth, int targetHeight, int systemWidth, int systemHeight)
{
    if (!IsGfxDeviceCreated() || targetWidth <= 0 || targetHeight <= 0)
        return;
    if (BlitLowerResolutionThroughCopy(texture, targetWidth, targetHeight, systemWidth, systemHeight))
        return;
    if (GfxDeviceGLES30* device3 = DeviceGLES30())
        BlitTextureOntoFramebuffer(texture, device3->DefaultFramebufferName(), targetWidth, targetHeight, systemWidth,
                                   systemHeight);
    else if (GfxDeviceGLES20* device = DeviceGLES())
        BlitTextureOntoFramebuffer(texture, device->GetTargets().DefaultFramebuffer(), targetWidth, targetHeight,
                                   systemWidth, systemHeight);
}

void BlitLowerResolutionFrameMetal(const std::shared_ptr<metal::Texture>& target, int targetWidth, int targetHeight,
                                   int systemWidth, int systemHeight)
{
    if (!IsGfxDeviceCreated() || !target || targetWidth <= 0 || targetHeight <= 0)
        return;
    if (!BlitLowerResolutionThroughCopy(reinterpret_cast<uintptr_t>(target.get()), targetWidth, targetHeight, systemWidth,
                                        systemHeight))
        ErrorString("Metal: the lower-resolution frame is not shown: the engine's copy material is missing");
}

void RequestResolution(unsigned width, unsigned height)
{
    LogToConsole("Requesting Resolution: %ux%u\n", width, height);
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->RequestResolution(static_cast<int32_t>(width), static_cast<int32_t>(height), true, -1);
}

void GetRenderingSize(int& width, int& height)
{
    const ScreenValues& values = GetScreenValues();
    width = values.requestedRenderingWidth > 0 ? values.requestedRenderingWidth : values.screenWidth;
    height = values.requestedRenderingHeight > 0 ? values.requestedRenderingHeight : values.screenHeight;
}

// The Metal device's render surface records the host made, told from the stand-ins' records made before the
// device existed.
std::unordered_set<const void*>& MetalSurfaceRecords()
{
    static std::unordered_set<const void*> records;
    return records;
}

MetalRenderSurface* AsMetalSurface(OrvelRenderSurface surface)
{
    return MetalSurfaceRecords().count(surface) != 0 ? static_cast<MetalRenderSurface*>(surface) : nullptr;
}

// The surface's texture id stops showing its texture and goes back to the device.
void ForgetSurfaceTextureId(MetalRenderSurface& surface)
{
    if (surface.textureId == 0)
        return;
    if (GfxDeviceMetal* device = GetMetalGfxDevice())
    {
        device->ForgetNativeTextureForId(TextureID(surface.textureId));
        device->FreeTextureId(TextureID(surface.textureId));
    }
    surface.textureId = 0;
}

// A record of the given textures: the drawable's, a target's or a depth and stencil pair. A colour target's
// texture is entered under a texture id of the surface (kept when the surface is made again), so the engine
// can sample it by that id.
OrvelRenderSurface CreateRenderSurfaceMetal(OrvelRenderSurface existing, bool color,
                                            const std::shared_ptr<metal::Texture>& texture,
                                            const std::shared_ptr<metal::Texture>& second, const HostMetalSurfaceDesc& desc)
{
    MetalRenderSurface* surface = AsMetalSurface(existing);
    if (surface == nullptr)
    {
        surface = ORVEL_NEW(MetalRenderSurface, kMemGfxDevice)();
        MetalSurfaceRecords().insert(surface);
    }
    const uintptr_t textureId = surface->textureId;
    *surface = MetalRenderSurface();
    surface->textureId = textureId;
    surface->width = desc.width;
    surface->height = desc.height;
    surface->samples = std::clamp(desc.samples, 1, 4);
    surface->isColor = color ? 1 : 0;
    surface->isBackBuffer = desc.backBuffer ? 1 : 0;
    surface->texture = texture;
    surface->secondTexture = second;
    // A multisampled target is sampled through its resolve texture.
    const std::shared_ptr<metal::Texture>& sampled = second && color ? second : texture;
    if (color && sampled)
        RegisterNativeMetalTexture(surface, sampled);
    else
        ForgetSurfaceTextureId(*surface);
    return surface;
}

void DestroyMetalSurface(OrvelRenderSurface surface, const std::function<void(OrvelRenderSurface)>& standIn)
{
    MetalRenderSurface* record = AsMetalSurface(surface);
    if (record == nullptr)
    {
        if (standIn && surface != nullptr)
            standIn(surface);
        return;
    }
    ForgetSurfaceTextureId(*record);
    MetalSurfaceRecords().erase(record);
    ORVEL_DELETE(record, kMemGfxDevice);
}

std::shared_ptr<metal::CommandQueue> MainDisplayCommandQueue()
{
    DisplayManager* displays = DisplayManager::Instance();
    DisplayConnection* main = displays != nullptr ? displays->mainDisplay() : nullptr;
    OrvelDisplaySurfaceMTL* surface = main != nullptr ? main->surfaceMTL() : nullptr;
    return surface != nullptr ? surface->commandQueue : nullptr;
}

// From the Metal device's creation on, the host's Metal slots go to the device.
void InstallMetalDeviceEntries()
{
    OrvelHostEntries& e = GetHostEntries();
    std::function<void(OrvelRenderSurface)> standInDestroy = e.HostDestroySurfaceMetal;
    e.HostCreateColorSurfaceMetal = [](OrvelRenderSurface existing, const std::shared_ptr<metal::Texture>& texture,
                                       const std::shared_ptr<metal::Texture>& second, const HostMetalSurfaceDesc& desc) {
        return CreateRenderSurfaceMetal(existing, true, texture, second, desc);
    };
    e.HostCreateDepthSurfaceMetal = [](OrvelRenderSurface existing, const std::shared_ptr<metal::Texture>& texture,
                                       const std::shared_ptr<metal::Texture>& second, const HostMetalSurfaceDesc& desc) {
        return CreateRenderSurfaceMetal(existing, false, texture, second, desc);
    };
    e.HostCreateBackBufferSurfaceMetal = [](OrvelRenderSurface existing, bool color, const HostMetalSurfaceDesc& desc) {
        return CreateRenderSurfaceMetal(existing, color, nullptr, nullptr, desc);
    };
    e.HostDestroySurfaceMetal = [standInDestroy](OrvelRenderSurface surface) { DestroyMetalSurface(surface, standInDestroy); };
    e.HostSetBackBufferMetal = [](OrvelRenderSurface color, OrvelRenderSurface depth) {
        SetBackBufferSurfacesMetal(AsMetalSurface(color), AsMetalSurface(depth));
    };
    e.HostSetRenderTargetMetal = [](OrvelRenderSurface color, OrvelRenderSurface depth) {
        MetalSetRenderTargets(AsMetalSurface(color), AsMetalSurface(depth));
    };
    e.HostStartFrameMetal = [](OrvelRenderSurface color, OrvelRenderSurface depth, uint32_t frame) {
        MetalBeginFrame(AsMetalSurface(color), AsMetalSurface(depth), frame);
    };
    e.HostCurrentCommandBufferMetal = MetalCurrentCommandBuffer;
    e.HostEndFrameMetal = MetalTakeCommandBuffer;
    e.HostFrameCompletedMetal = MetalFrameCompleted;
    e.HostBlitLowerResMetal = BlitLowerResolutionFrameMetal;
}

std::shared_ptr<metal::Device> HostMetalDevice()
{
    const std::shared_ptr<metal::Device>& device = GetMetalDevice();
    if (!device)
        return nullptr;
    // The player's GPU runs what is committed as it comes; tests that need a lagging GPU hold it themselves.
    device->SetGpuHold(false);
    InstallMetalDeviceEntries();
    return device;
}

void SetBackBufferSurfaces(OrvelRenderSurface color, OrvelRenderSurface depth)
{
    if (color == nullptr)
        return;
    int width = 0, height = 0;
    if (OrvelSelectedRenderingAPI() == apiMetal)
    {
        GetHostEntries().HostSetBackBufferMetal(color, depth);
        if (const MetalRenderSurface* surface = AsMetalSurface(color))
        {
            width = surface->width;
            height = surface->height;
        }
        else
        {
            // Made before the Metal device existed: a stand-in's record.
            width = static_cast<const HostStandInSurface*>(color)->width;
            height = static_cast<const HostStandInSurface*>(color)->height;
        }
    }
    else
    {
        SetBackBufferGLES(OrvelSelectedRenderingAPI(), color, depth);
        SurfaceSize(color, width, height);
    }
    // The screen size follows the back buffer; the render manager's window follows the screen size.
    SetScreenSize(width, height);
}

int QualityAntiAliasing(int defaultSamples)
{
    const QualitySettings* quality = FindQualitySettings();
    const int value = quality != nullptr ? quality->GetCurrent().antiAliasing : defaultSamples;
    return std::clamp(value, 0, 4);
}

void FinishRendering()
{
    if (IsGfxDeviceCreated())
        GetGfxDevice().WaitForGpuIdle();
}

// The scripts hear of the change at the next frame and get the screens the display manager knows, in the
// system's order.
void UpdateScriptDisplayList(DisplayManager& manager)
{
    NotifyDisplaysChanged();
    std::vector<void*> handles;
    for (const std::shared_ptr<host::HostScreen>& screen : host::GetHostScreens())
        if (manager.displayAvailable(screen.get()))
            handles.push_back(screen.get());
    RecreateScriptDisplayList(handles.data(), handles.size());
}

// The script Display's handles are the screens; the display manager only compares them with its own.
// Cameras name a display by its place in the same list.
void InstallDisplayHostEntries()
{
    CameraDisplaySlots& cameras = GetCameraDisplaySlots();
    cameras.displayCount = HostGetDisplayCount;
    cameras.displaySize = [](int index, int& width, int& height) { return HostGetDisplaySizeAt(index, &width, &height); };
    DisplayHostEntries& displays = GetDisplayHostEntries();
    displays.DisplayGetSurfaceSize = [](void* display, int* width, int* height) {
        HostGetDisplaySize(static_cast<const host::HostScreen*>(display), width, height);
    };
    displays.DisplayGetRenderingBuffers = [](void* display, void** color, void** depth) {
        HostGetDisplayRenderBuffers(static_cast<const host::HostScreen*>(display), color, depth);
    };
    displays.DisplaySetRenderingResolution = [](void* display, int width, int height) {
        HostSetDisplayRenderingResolution(static_cast<const host::HostScreen*>(display), width, height);
    };
}
} // namespace

void InstallEngineGLESContextHooks()
{
    HostGLESEntries hooks;
    hooks.initContext = InitDeviceContext;
    hooks.makeContextCurrent = MakeDeviceContextCurrent;
    hooks.clearContext = ClearDeviceContext;
    hooks.destroyContext = ReleaseDeviceContext;
    hooks.presentFrame = DevicePresentsNothing;
    hooks.isValidState = [] { return !IsDeviceContextLost(); };
    hooks.handleInvalidState = HandleLostDeviceContext;
    hooks.contextRestored = RestoreDisplaysAfterContextLoss;
    SetHostGLESEntries(hooks);

    MetalHostHooks metal;
    metal.device = HostMetalDevice;
    metal.commandQueue = MainDisplayCommandQueue;
    metal.startFrameRendering = HostStartFrameRendering;
    metal.presentFrame = DevicePresentsNothing;
    metal.clearWithQuad = [](GfxDevice& device, uint32_t flags, const float color[4]) {
        GraphicsHelper::ClearWithQuad(device, flags, color);
    };
    SetMetalHostHooks(metal);
}

void InstallEngineHostEntries()
{
    OrvelHostEntries& e = GetHostEntries();
    e.HostCreateColorSurfaceGLES = CreateColorSurface;
    e.HostCreateDepthSurfaceGLES = CreateDepthSurface;
    e.HostDestroyColorSurfaceGLES = DestroySurface;
    e.HostDestroyDepthSurfaceGLES = DestroySurface;
    e.HostBindSurfaceFramebufferGLES = [](int, OrvelRenderSurface color, OrvelRenderSurface depth, uint32_t framebuffer) {
        if (GfxDeviceGLES30* device3 = DeviceGLES30())
            device3->FramebufferForNativeSurfaces(AsSurface30(color), AsSurface30(depth), framebuffer);
        else if (GfxDeviceGLES20* device = DeviceGLES())
            device->GetTargets().FramebufferForNativeSurfaces(AsSurface(color), AsSurface(depth), framebuffer);
    };
    e.HostSetBackBufferGLES = SetBackBufferGLES;
    e.HostBlitLowerResGLES = BlitLowerResolutionFrame;
    e.HostReleaseDisplaySurfaces = [](OrvelRenderSurface, OrvelRenderSurface) { FinishRendering(); };
    e.HostUpdateDisplayList = UpdateScriptDisplayList;
    InstallDisplayHostEntries();
    e.HostRequestResolution = RequestResolution;
    e.HostSetSurfaceSize = [](unsigned width, unsigned height, int orientation) {
        SetSurfaceSize(static_cast<int32_t>(width), static_cast<int32_t>(height), orientation);
    };
    e.HostGetRenderingSize = GetRenderingSize;
    e.HostGetSurfaceSize = [](int& width, int& height) {
        width = GetScreenValues().surfaceWidth;
        height = GetScreenValues().surfaceHeight;
    };
    e.HostSetBackBufferSurfaces = SetBackBufferSurfaces;
    e.HostIsOrientationEnabled = [](unsigned bit) {
        const ScreenManager* screen = GetScreenManagerPtr();
        return screen != nullptr && (static_cast<unsigned>(screen->GetEnabledOrientations()) & bit) != 0;
    };
    e.HostGetRequestedOrientation = [] {
        const ScreenManager* screen = GetScreenManagerPtr();
        const int requested = screen != nullptr ? static_cast<int>(screen->GetRequestedOrientation()) : 0;
        // Nothing requested yet (a setting outside the known ones) lays the content out in portrait.
        return requested >= 1 && requested <= 5 ? requested : 1;
    };
    e.HostUse32BitDisplayBuffer = [] { return Settings() == nullptr || Settings()->use32BitDisplayBuffer; };
    e.HostUse24BitDepthBuffer = [] { return Settings() == nullptr || Settings()->use24BitDepthBuffer; };
    e.HostUseOSAutorotation = [] { return Settings() == nullptr || Settings()->useOSAutorotation; };
    e.HostQualityAntiAliasing = QualityAntiAliasing;
    e.HostFinishRendering = FinishRendering;
    e.HostIsPaused = [] { return HostIsPaused(); };
    e.RepaintFrameNormal = [] { RepaintFrame(false); };

    // Touch positions and the emulated mouse are in the screen manager's pixels.
    InputSlots& input = GetInputSlots();
    input.getScreenWidth = [] { return GetScreenValues().screenWidth; };
    input.getScreenHeight = [] { return GetScreenValues().screenHeight; };
    input.getDeviceDPI = GetDeviceDPI;
}
