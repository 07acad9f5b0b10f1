#pragma once
// A human clip leaf's pose and root motion: where the body root and the feet were at the leaf's previous
// time (first pass), then from the values sampled at the current time the pose relative to the motion
// frame, the loop pose, the delta the frame moved by and the previous feet in the new frame (second pass),
// mirrored at the end when the leaf plays mirrored.
#include "Runtime/Animation/Torsade/ClipMotion.h"

namespace Torsade
{
// m_PrevRootX and the two previous feet at the leaf's previous time.
void ComputePreviousHumanFrames(const ClipMuscleConstant& clip, const ClipMotionInput& input, MotionTransforms& motion,
                                ClipSamplingState& cache);
// values holds one sampled float per clip curve at the current clip time; the pose is overwritten.
void ComputeHumanClipMotion(const ClipMuscleConstant& clip, const ClipMotionInput& input, const float* values,
                            MotionTransforms& motion, HumanPose& pose, ClipSamplingState& cache);
// The clip's own mirror flag exclusive-or the leaf's.
bool IsLeafMirrored(const ClipMuscleConstant& clip, const ClipMotionInput& input);
// Left and right exchanged in the pose, the delta and the previous feet.
void MirrorHumanClipMotion(MotionTransforms& motion, HumanPose& pose);
} // namespace Torsade
