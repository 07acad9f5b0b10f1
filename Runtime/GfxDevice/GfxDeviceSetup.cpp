#include "Runtime/GfxDevice/GfxDeviceSetup.h"

#include "Platform/GL/GLFunctions.h"
#include "Platform/Host/DeviceProfile.h"
#include "Platform/Host/PlatformQueries.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/DeviceFrameSlots.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/Utilities/CommandLine.h"

#include <thread>

namespace
{
GfxDevice* gCurrentDevice = nullptr;
GfxDevice* gRealDevice = nullptr;
int gThreadingMode = 0;
uint32_t gLastFlags = 0;
bool gThreadedDeviceRequested = false;
std::thread::id gRenderThread;
DisplayRenderingCallback gDisplayRendering = nullptr;
GraphicsDeviceStartedCallback gDeviceStarted = nullptr;
} // namespace

int RendererTypeForApi(int api)
{
    switch (api)
    {
    case 2: return kGfxRendererOpenGLES20;
    case 3: return kGfxRendererOpenGLES30;
    case 4: return kGfxRendererMetal;
    default: return kGfxRendererNone;
    }
}

bool WantsThreadedDevice(int processorCount, bool interactive, int threadingMode)
{
    if (threadingMode == 1)
        return true;
    return processorCount > 1 && interactive && threadingMode != 2;
}

GfxDevice* CreateGfxDevice(int type)
{
    switch (type)
    {
    case kGfxRendererOpenGLES20:
    case kGfxRendererOpenGLES30:
    {
        int width = 0, height = 0;
        if (gDisplayRendering != nullptr)
            gDisplayRendering(width, height);
        if (width <= 0 || height <= 0)
            width = height = 256;
        if (type == kGfxRendererOpenGLES30)
            return GfxDeviceGLES30::Create(width, height);
        return GfxDeviceGLES20::Create(type, width, height);
    }
    case kGfxRendererMetal:
    {
        // Null when the host has no Metal device (the profile reports the framework absent by default).
        int width = 0, height = 0;
        if (gDisplayRendering != nullptr)
            gDisplayRendering(width, height);
        return GfxDeviceMetal::Create(width, height);
    }
    default: return nullptr;
    }
}

bool StartGraphicsDevice(int api)
{
    gThreadingMode = 0;
    const host::DeviceProfile& profile = host::GetDeviceProfile();
    int processors = profile.processorCount > 0 ? profile.processorCount : QueryProcessorCount();
    bool threaded = WantsThreadedDevice(processors, IsInteractiveMode(), gThreadingMode);
    uint32_t flags = threaded ? 1u : 0u;
    if (gThreadingMode == 0)
        flags |= 4u;
    int type = RendererTypeForApi(api);
    if ((kThreadableRendererMask >> type & 1u) == 0 || type == kGfxRendererMetal)
        flags |= 4u;
    if (gThreadedDeviceRequested && (type == kGfxRendererOpenGLES20 || type == kGfxRendererOpenGLES30))
    {
        // The start-up setting asks for the threaded client over the OpenGL ES device: its worker thread owns
        // the device, and every OpenGL ES call is checked to come from the thread that holds the context.
        flags = (flags & ~5u) | 1u;
        SetGLContextCheck(true);
    }
    gLastFlags = flags;
    GfxDevice* device = CreateGfxDeviceClient(type, flags, 0, nullptr);
    SetGfxDevice(device);
    if (device != nullptr)
        InstallDeviceFrameSlots();
    if (gDeviceStarted != nullptr)
        gDeviceStarted();
    if (device != nullptr)
        DerivePrePassSupport(GetDeviceCapabilities(), profile.physicalMemoryMB);
    return device != nullptr;
}

GfxDevice& GetGfxDevice() { return *gCurrentDevice; }
GfxDevice& GetRealGfxDevice() { return *gCurrentDevice; }
void SetRealGfxDevice(GfxDevice* device)
{
    gRealDevice = device;
    MarkRenderThread();
}
void MarkRenderThread() { gRenderThread = std::this_thread::get_id(); }
bool IsRenderThread() { return gRenderThread == std::this_thread::get_id(); }
bool IsRealGfxDevice(const GfxDevice* device) { return device != nullptr && device == gRealDevice; }
void DestroyRealGfxDevice()
{
    GfxDevice* device = gRealDevice;
    gRealDevice = nullptr;
    delete device;
}
GfxDevice& GetRealGfxDeviceOrCurrent()
{
    // Off the render thread of the threaded device, work goes through the client, which orders it in the stream.
    if (gRealDevice != nullptr && gThreadingMode == 1 && !IsRenderThread())
        return *gCurrentDevice;
    return gRealDevice != nullptr ? *gRealDevice : *gCurrentDevice;
}
GfxDevice& GetApiGfxDevice() { return gRealDevice != nullptr ? *gRealDevice : *gCurrentDevice; }
bool IsGfxDeviceCreated() { return gCurrentDevice != nullptr; }
void SetGfxDevice(GfxDevice* device) { gCurrentDevice = device; }

void DestroyGfxDevice()
{
    RemoveDeviceFrameSlots();
    delete gCurrentDevice;
    gCurrentDevice = nullptr;
}

void SetDisplayRenderingCallback(DisplayRenderingCallback callback) { gDisplayRendering = callback; }
DisplayRenderingCallback GetDisplayRenderingCallback() { return gDisplayRendering; }
void SetGraphicsDeviceStartedSlot(GraphicsDeviceStartedCallback callback) { gDeviceStarted = callback; }
GraphicsDeviceStartedCallback GetGraphicsDeviceStartedSlot() { return gDeviceStarted; }
void SetGfxThreadingMode(int mode) { gThreadingMode = mode; }
int GetGfxThreadingMode() { return gThreadingMode; }
void SetThreadedDeviceRequested(bool requested) { gThreadedDeviceRequested = requested; }
bool IsThreadedDeviceRequested() { return gThreadedDeviceRequested; }
uint32_t GetLastGfxDeviceFlags() { return gLastFlags; }
