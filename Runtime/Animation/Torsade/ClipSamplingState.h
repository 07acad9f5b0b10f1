#pragma once
// What sampling a clip keeps between frames: per streamed curve the segment last read, the time it was
// read at and where reading goes on; and the float buffer one Animator samples all its clips into.
#include <cstdint>

#include "Runtime/Animation/Torsade/Allocator.h"

namespace Torsade
{
struct Clip;

struct StreamedSegment
{
    float time = 0.0f;
    float coefficients[4] = {};
};

struct ClipSamplingState
{
    StreamedSegment* cache = nullptr;  // one per streamed curve; null without streamed curves
    uint32_t streamedCurveCount = 0;
    float cachedTime = 0.0f;           // -infinity until the first sample
    uint32_t readOffset = 0;
    uint32_t constantCount = 0;        // the total curve count less the streamed and dense curves
};

struct ClipValueBuffer
{
    float* values = nullptr;
};

// For a clip sampled with totalCurveCount curves (fewer leave constant curves unsampled).
ClipSamplingState* NewClipSamplingState(const Clip& clip, uint32_t totalCurveCount, memory::Allocator& allocator);
void FreeClipSamplingState(ClipSamplingState* state, memory::Allocator& allocator);
ClipValueBuffer* NewClipValueBuffer(uint32_t count, memory::Allocator& allocator);
void FreeClipValueBuffer(ClipValueBuffer* buffer, memory::Allocator& allocator);
} // namespace Torsade
