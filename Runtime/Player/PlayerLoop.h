#pragma once
// One frame of the engine: time, background loading, the fixed steps, the script and module updates
// in their fixed order, rendering, end-of-frame calls, present and the end-of-frame bookkeeping.
// Main thread only.
#include <cstdint>

#include "Runtime/Player/PlayerLoopHooks.h"

// Durations of the frame's timed steps in ticks of the monotonic clock (nanoseconds), and the fixed
// steps run. Set to 0 right after each present, so the present sees this frame's update times and the
// previous frame's render time.
struct FrameTimingCounters
{
    uint64_t fixedBehaviourTime;
    uint64_t physicsTime;
    uint64_t behaviourUpdateTime; // Update and LateUpdate together
    uint64_t delayedCallTime;
    uint64_t skinningTime;
    uint64_t animationTime;
    uint64_t renderTime;
    uint32_t fixedStepCount;
};

// Runs one frame. False only when the frame was skipped because the graphics device is lost; a call
// from inside a running frame is refused with an error and answers true.
bool PlayerLoop();
const FrameTimingCounters& GetFrameTimingCounters();
// Completed frames; the text and font caches age their entries with it.
uint32_t GetPlayerLoopFrameNumber();
