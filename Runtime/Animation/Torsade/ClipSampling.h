#pragma once
// Sampling a clip's curves at a time: streamed cubic segments through the per-clip cache (forward playback
// reads each frame once, going back rereads from the start), dense frames interpolated linearly, constants
// copied. Output order is the global curve order: streamed, dense, constant.
#include <cstdint>

#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Animation/Torsade/ClipSamplingState.h"

namespace Torsade
{
// The two frames around a time and the signed fraction between them; rows -1 when there are no frames.
struct DenseFrames
{
    int32_t first = -1;
    int32_t second = -1;
    float fraction = 0.0f;
};

// All curves into buffer.values: the streamed ones, the dense ones, then the state's constant count.
void SampleClip(const Clip& clip, float time, ClipSamplingState& state, ClipValueBuffer& buffer);
// One curve by its global index; only a streamed curve moves the state.
float SampleClipCurve(const Clip& clip, float time, ClipSamplingState& state, uint32_t index);

// Brings the cache to time. A NaN time leaves the cursor where it is.
void AdvanceStreamedClip(const StreamedClip& stream, ClipSamplingState& state, float time);
void SampleStreamedCurves(const Clip& clip, ClipSamplingState& state, float* output, float time);
float SampleStreamedCurve(const Clip& clip, ClipSamplingState& state, uint32_t index, float time);

DenseFrames LocateDenseFrames(const DenseClip& dense, float time);
void SampleDenseCurves(const DenseClip& dense, float* output, float time);
float SampleDenseCurve(const DenseClip& dense, uint32_t index, float time);

void SampleConstantCurves(const ConstantClip& constants, uint32_t count, float* output);
float SampleConstantCurve(const ConstantClip& constants, uint32_t index);
} // namespace Torsade
