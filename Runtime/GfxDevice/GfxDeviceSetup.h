#pragma once
// Creating the one graphics device and reaching it.
#include <cstdint>

class GfxDevice;

// Threadable renderer types: 0, 1, 2, 6, 12, 13 and 14.
enum : uint32_t { kThreadableRendererMask = 0x7047 };

// The renderer type of a host API choice (2, 3, 4), 4 for anything else.
int RendererTypeForApi(int api);
// Whether the device would be wished threaded with this many CPUs.
bool WantsThreadedDevice(int processorCount, bool interactive, int threadingMode);
// Creates the device for the host's API choice, makes it current, runs the device-started slot and answers
// whether one exists.
bool StartGraphicsDevice(int api);
// What StartGraphicsDevice runs once the device is current (whether or not one could be made): the shader
// system fills it, so that its global sheet and default environments exist before any shader or material.
// Unset, nothing runs.
typedef void (*GraphicsDeviceStartedCallback)();
void SetGraphicsDeviceStartedSlot(GraphicsDeviceStartedCallback callback);
GraphicsDeviceStartedCallback GetGraphicsDeviceStartedSlot();
// The host's rendering set-up, asked by the OpenGL ES device while it starts for the size of its surface.
typedef void (*DisplayRenderingCallback)(int& width, int& height);
void SetDisplayRenderingCallback(DisplayRenderingCallback callback);
DisplayRenderingCallback GetDisplayRenderingCallback();
// Null for a type this platform has no device for (Metal unless the device profile makes it present).
GfxDevice* CreateGfxDevice(int type);
GfxDevice& GetGfxDevice();
GfxDevice& GetRealGfxDevice();
// The real device behind a client, else the current one; off the render thread of the threaded device, the
// client (the calling thread may not use the real device there).
GfxDevice& GetRealGfxDeviceOrCurrent();
// The device that makes the API calls (the real one behind a client), for host code that needs its own type.
GfxDevice& GetApiGfxDevice();
// The worker's start-up stores the real device behind a client and records the calling thread as the render
// thread; MarkRenderThread only records the thread. DestroyRealGfxDevice destroys the real device when one is
// set and clears it.
void SetRealGfxDevice(GfxDevice* device);
void MarkRenderThread();
bool IsRenderThread();
bool IsRealGfxDevice(const GfxDevice* device);
void DestroyRealGfxDevice();
bool IsGfxDeviceCreated();
void SetGfxDevice(GfxDevice* device);
// Destroys the current device (shutdown and tests).
void DestroyGfxDevice();
void SetGfxThreadingMode(int mode);
int GetGfxThreadingMode();
// A start-up setting (off by default): StartGraphicsDevice then makes the device client over the OpenGL ES
// devices instead of the bare device.
void SetThreadedDeviceRequested(bool requested);
bool IsThreadedDeviceRequested();
// The flags of the last start: bit 0 threaded wish, bit 2 no client.
uint32_t GetLastGfxDeviceFlags();
