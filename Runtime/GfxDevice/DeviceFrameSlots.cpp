#include "Runtime/GfxDevice/DeviceFrameSlots.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerLoopHooks.h"

namespace
{
DeviceFrameCounters s_FrameCounters;

bool DeviceIsValid()
{
    ++s_FrameCounters.validityChecks;
    return GetGfxDevice().IsValidState();
}

bool DeviceHandlesInvalidState()
{
    ++s_FrameCounters.invalidStatesHandled;
    return GetGfxDevice().HandleInvalidState();
}

bool DeviceIsInsideFrame() { return GetGfxDevice().IsInsideFrame(); }

void DeviceBeginsFrame()
{
    ++s_FrameCounters.framesBegun;
    GetGfxDevice().BeginFrame();
}

// A frame skipped for a lost device may never have begun.
void DeviceEndsFrame()
{
    GfxDevice& device = GetGfxDevice();
    if (!device.IsInsideFrame())
        return;
    ++s_FrameCounters.framesEnded;
    device.EndFrame();
}

void DeviceResetsFrameStats()
{
    ++s_FrameCounters.statisticsResets;
    GetGfxDevice().ResetFrameStats();
}

// A loaded level starts from unknown render state; shutdown waits for the queued rendering.
void DeviceForgetsCachedState() { GetGfxDevice().ResetCachedState(); }
void DeviceWaitsForGpu() { GetGfxDevice().WaitForGpuIdle(); }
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
}

const DeviceFrameCounters& GetDeviceFrameCounters() { return s_FrameCounters; }
