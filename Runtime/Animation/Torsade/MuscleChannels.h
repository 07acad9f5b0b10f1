#pragma once
// The 134 humanoid and root-motion channels every muscle clip carries beside its ordinary curves, in the
// slot order of the clip's index array (the curve feeding each channel, -1 for none): motion position
// and rotation, body root, the four goals, the 52 body muscles, then 20 finger muscles per hand.
#include <cstdint>

#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"

namespace Torsade
{
enum MuscleChannel : uint32_t
{
    kMotionTChannel = 0,
    kMotionQChannel = 3,
    kRootTChannel = 7,
    kRootQChannel = 10,
    kFirstGoalChannel = 14,
    kGoalChannelStride = 7,
    kFirstMuscleChannel = 42,
    kLeftFingerChannel = 94,
    kRightFingerChannel = 114,
    kMuscleChannelCount = 134,
};
static_assert(kMuscleChannelCount == ClipMuscleConstant::kIndexCount);

// A curve on any of the seven motion channels.
bool ClipHasMotionCurves(const ClipMuscleConstant& clip);
// Streamed, dense and constant curves of the clip's curve data; 0 without one.
uint32_t GetClipCurveCount(const ClipMuscleConstant& clip);

// The root, goal transforms and muscles from one sampled value per clip curve; channels without a curve
// take the identity or 0. Goal scales and weights, look-at and the hands' other values are kept.
void HumanPoseFromCurveValues(const ClipMuscleConstant& clip, const float* values, HumanPose& pose);
// The same from the start values of the clip's value deltas: the clip's pose at its start time.
void HumanPoseFromValueDeltaStart(const ClipMuscleConstant& clip, const ValueDelta* deltas, HumanPose& pose);

// The channel name pair table order: slot in the low word, name hash in the high word, ordered by the
// hash as an unsigned number; the slot plays no part.
bool CompareCurveNameHash(uint64_t a, uint64_t b);
} // namespace Torsade
