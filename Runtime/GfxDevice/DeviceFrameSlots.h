#pragma once
// The player loop's frame bracket on the current device: the validity check and the reload after a lost
// context, BeginFrame before the frame's first draw, EndFrame after its last, and the statistics reset once
// a frame; and the engine's device steps around start-up, levels and shutdown (whether the GPU is supported,
// forgetting the cached render state after a level load, waiting for the GPU before the engine is torn down). StartGraphicsDevice fills these slots
// once a device exists; DestroyGfxDevice empties them, so that only a loop without a device takes their
// "valid" default.
#include <cstdint>

// How often the loop went through each step since the device was installed.
struct DeviceFrameCounters
{
    uint64_t validityChecks = 0;
    uint64_t invalidStatesHandled = 0;
    uint64_t framesBegun = 0;
    uint64_t framesEnded = 0;
    uint64_t statisticsResets = 0;
};

void InstallDeviceFrameSlots();
void RemoveDeviceFrameSlots();
const DeviceFrameCounters& GetDeviceFrameCounters();
