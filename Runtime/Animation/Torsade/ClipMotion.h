#pragma once
// Clip time and generic root motion: where in a clip a state's normalized time falls, and how far the
// root of an avatar without a human skeleton moved between a leaf's previous and current time (with the
// clip's offsets, loop-blend locks and loop wrap handled).
#include <cstdint>

#include "Runtime/Animation/Torsade/AvatarEvaluation.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Animation/Torsade/ClipSamplingState.h"

namespace Torsade
{
// What the clip sampling hands both pose stages of one leaf.
struct ClipMotionInput
{
    float time = 0.0f;          // the state's normalized time this frame
    float previousTime = 0.0f;  // and last frame
    uint8_t reverse = 0;
    uint8_t mirror = 0;
    float cycleOffset = 0.0f;   // the leaf's, added to the clip's
};

// The clip time in seconds of a normalized state time; normalized gets the clip's normalized time, whole
// the whole cycles of a loop. A non-finite state time gives the clip's start (normalized 0).
float ComputeClipTime(bool loop, bool reverse, float& normalized, float& wholeCycles, float stateTime, float start,
                      float stop, float cycleOffset);
// The rule above with the clip's loop flag, times and cycle offset plus the leaf's.
float ClipTimeOfLeaf(const ClipMuscleConstant& clip, const ClipMotionInput& input, float stateTime, float& normalized);

enum class MotionDeltaCase
{
    kNone,
    kNormal,
    kForwardWrap,
    kBackwardWrap,
};
// Which delta a leaf moving from np to nc (normalized clip times) makes; none when either input time is not
// finite.
MotionDeltaCase ChooseMotionDeltaCase(const ClipMuscleConstant& clip, const ClipMotionInput& input, float np, float nc);
// The delta from p to c (or to c carried over the loop's seam), scale 1.
xform ComputeMotionDelta(MotionDeltaCase deltaCase, const xform& p, const xform& c, const xform& start,
                         const xform& stop, const float4& startScale, const float4& stopScale);

// Writes m_DX and m_MotionX, and with a "MotionT.x" curve the adjusted m_MotionStartX and m_MotionStopX.
void ComputeGenericRootMotion(const ClipMuscleConstant& clip, const ClipMotionInput& input, MotionTransforms& motion,
                              ClipSamplingState& cache);
} // namespace Torsade
