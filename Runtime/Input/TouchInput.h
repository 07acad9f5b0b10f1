#pragma once
// The engine's intake of host touches: a live table of 128 tracked fingers filled as touch batches
// arrive, and once per frame a snapshot of it that scripts and the mouse emulation read. Views laid
// over the engine view get a touch policy: 0 ignored, 1 treated as touches on the engine view.
// Main thread only; intake and the frame step allocate nothing.
#include <cstdint>

#include "Runtime/Math/Vector2.h"

namespace host
{
class HostTouch;
class TouchView;
struct HostTouchSet;
} // namespace host

enum
{
    kMaxTouchCount = 128
};

// The public touch value copied out to scripts (40 bytes, the script-side layout).
struct Touch
{
    int32_t id;
    Vector2f pos;
    Vector2f rawPos;
    Vector2f deltaPos;
    float deltaTime;
    int32_t tapCount;
    int32_t phase;
};
static_assert(sizeof(Touch) == 40, "the script side reads 40-byte touches");

struct TouchRecord
{
    Touch value;
    const host::HostTouch* touch; // identity only; null = free
    uint32_t updateFrame;
    float lastTimestamp;
    int32_t deferredEndPhase;
};

// The engine view touches are converted in; null until the host sets it.
void SetTouchEngineView(const host::TouchView* view);
const host::TouchView* GetTouchEngineView();

void ProcessTouchEvents(const host::HostTouchSet& touches, const host::HostTouchSet& allTouches);
void UpdateTouchesForFrame();

unsigned GetFrameTouchCount();
bool GetFrameTouch(unsigned index, Touch& out);
// Copies the public values of the snapshot's touches in index order (as GetFrameTouch numbers them);
// returns how many were copied.
unsigned GetFrameTouches(Touch* out, unsigned capacity);
unsigned GetLiveTouchCount();
bool IsMultipleTouchEnabled();

void SetViewTouchPolicy(const host::TouchView* view, int32_t policy);
void DropViewTouchPolicy(const host::TouchView* view);

void InitTouchInput();
void ShutdownTouchInput();
void ResetTouches();

// The frame counter shared with the acceleration queue.
uint32_t GetTouchFrameCounter();
// Pixels with the origin at the bottom-left, from a point in the view's coordinates.
Vector2f ConvertToScreen(const host::TouchView& view, double x, double y);
