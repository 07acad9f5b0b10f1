#include "Runtime/GfxDevice/DeviceFrameSlots.h"

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/PlayerSettings.h"

namespace
{
DeviceFrameCounters s_FrameCounters;

// The slots stay until DestroyGfxDevice; a device dropped another way (SetGfxDevice) leaves them answering as
// if none were set.
GfxDevice* Device() { return IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr; }

bool DeviceIsValid()
{
    ++s_FrameCounters.validityChecks;
    GfxDevice* device = Device();
    return device == nullptr || device->IsValidState();
}

bool DeviceHandlesInvalidState()
{
    ++s_FrameCounters.invalidStatesHandled;
    GfxDevice* device = Device();
    return device != nullptr && device->HandleInvalidState();
}

bool DeviceIsInsideFrame()
{
    GfxDevice* device = Device();
    return device != nullptr && device->IsInsideFrame();
}

void DeviceBeginsFrame()
{
    if (GfxDevice* device = Device())
    {
        ++s_FrameCounters.framesBegun;
        device->BeginFrame();
    }
}

// A frame skipped for a lost device may never have begun.
void DeviceEndsFrame()
{
    GfxDevice* device = Device();
    if (device == nullptr || !device->IsInsideFrame())
        return;
    ++s_FrameCounters.framesEnded;
    device->EndFrame();
}

void DeviceResetsFrameStats()
{
    if (GfxDevice* device = Device())
    {
        ++s_FrameCounters.statisticsResets;
        device->ResetFrameStats();
    }
}

// A loaded level starts from unknown render state; shutdown waits for the queued rendering.
void DeviceForgetsCachedState()
{
    if (GfxDevice* device = Device())
        device->ResetCachedState();
}

void DeviceWaitsForGpu()
{
    if (GfxDevice* device = Device())
        device->WaitForGpuIdle();
}

// The player settings' colour space is linear only where the device can read and write sRGB.
bool DeviceSupportsLinearColorSpace() { return Device() != nullptr && GetDeviceCapabilities().hasSRGBReadWrite; }

// Graphics start-up stops with this reason when it is not empty.
std::string DeviceGpuSupportError() { return GetGpuUnsupportedReason(); }
} // namespace

void InstallDeviceFrameSlots()
{
    s_FrameCounters = DeviceFrameCounters();
    PlayerLoopSlots& slots = GetPlayerLoopSlots();
    slots.isDeviceValid = &DeviceIsValid;
    slots.handleInvalidDevice = &DeviceHandlesInvalidState;
    slots.isDeviceInsideFrame = &DeviceIsInsideFrame;
    slots.beginDeviceFrame = &DeviceBeginsFrame;
    slots.endDeviceFrame = &DeviceEndsFrame;
    slots.resetDeviceFrameStats = &DeviceResetsFrameStats;
    EngineStartupSlots& engine = GetEngineStartupSlots();
    engine.invalidateDeviceState = &DeviceForgetsCachedState;
    engine.waitForGpu = &DeviceWaitsForGpu;
    engine.gpuSupportError = &DeviceGpuSupportError;
    // A test may have put its own answer first.
    if (GetLinearColorSpaceSupportFunction() == nullptr)
        SetLinearColorSpaceSupportFunction(&DeviceSupportsLinearColorSpace);
}

void RemoveDeviceFrameSlots()
{
    PlayerLoopSlots& slots = GetPlayerLoopSlots();
    if (slots.isDeviceValid != &DeviceIsValid)
        return;
    slots.isDeviceValid = nullptr;
    slots.handleInvalidDevice = nullptr;
    slots.isDeviceInsideFrame = nullptr;
    slots.beginDeviceFrame = nullptr;
    slots.endDeviceFrame = nullptr;
    slots.resetDeviceFrameStats = nullptr;
    EngineStartupSlots& engine = GetEngineStartupSlots();
    engine.invalidateDeviceState = nullptr;
    engine.waitForGpu = nullptr;
    engine.gpuSupportError = nullptr;
    if (GetLinearColorSpaceSupportFunction() == &DeviceSupportsLinearColorSpace)
        SetLinearColorSpaceSupportFunction(nullptr);
}

const DeviceFrameCounters& GetDeviceFrameCounters() { return s_FrameCounters; }
