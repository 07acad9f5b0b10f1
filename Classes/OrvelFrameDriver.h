#pragma once
// The frame driver's pieces outside the controller: frame intervals, the engine frame, the probes that
// prove a rendering API, and the callbacks the engine's device calls.
#include <functional>

// Display-link interval at creation for the engine's target rate (clamped to 30 when 0 or below, 60 at most).
int FrameIntervalForTargetRate(int targetFrameRate);
// Interval for a rate changed later: 1 below 1 frame per second, else 60 / rate truncated, at least 1.
int FrameIntervalForRateChange(int framesPerSecond);

// Events that arrive between frames (a window's queue, a script of touches) are handed to the engine just
// before each frame's input update, as the system's run loop delivers them before a display-link tick.
void SetFrameEventSource(std::function<void()> source);

// One engine frame: input, display preparation, one player-loop step (the quitting form unless paused),
// display tear-down.
void RepaintFrame(bool paused);

// What the rendering API choice tries, replaceable by tests. Defaults: the Metal framework when the device
// profile reports it present, and OpenGL ES contexts through EGL.
struct RenderingAPIProbes
{
    std::function<bool()> createMetalDevice;
    std::function<bool(int api)> createEAGLContext;
    std::function<bool(int api)> isAllowed;
};
RenderingAPIProbes& GetRenderingAPIProbes();
void ResetRenderingAPIProbes();

// Called by the engine: graphics are up, a frame is complete, the target frame rate changed.
void HostGfxInitedCallback();
void HostPresentCallback();
void HostFramerateChangedCallback(int framesPerSecond);

// The rendering size for the device's surface: the size the player settings ask for on this device, handed
// to the screen manager, and the main display's rendering set-up.
void HostInitDisplayRendering(int& width, int& height);
