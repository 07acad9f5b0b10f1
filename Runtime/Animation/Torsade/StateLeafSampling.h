#pragma once
// A state's clip leaves sampled into blend entries: per leaf its clip time, its curves sampled once into
// the shared buffer and copied into the entry's values, loop-blend and additive reference data, the pose
// stages that fill the entry's motion and human pose, its weight and a playback record for events.
#include <cstdint>

#include "Runtime/Animation/Torsade/ControllerBindingContext.h"
#include "Runtime/Animation/Torsade/ControllerEvaluation.h"

namespace Torsade
{
enum class StateSide
{
    kNext = 0,
    kCurrent = 1,
};

// entryCount is the next free blend entry and grows by one per sampled leaf. output is given for layer 0
// only: its first entry is written into the output values directly.
void SampleStateLeaves(const ControllerBindingContext& context, const AvatarEvalInput& input, uint32_t layerIndex,
                       bool additive, StateSide side, uint32_t& entryCount, AvatarEvalOutput* output,
                       AvatarEvalScratch& scratch, ClipEvaluationSet& clips, float stateWeight);

// Each bound value from the sampled curves (sets its mask byte), each unbound one from the defaults (clears
// it). An int reads the clip's remap table; an index outside it, or a value that is no number, gives the
// default. Bools are not touched.
void ValuesFromClipOutput(const ValueArray& defaults, const float* curves, const AnimationSetClip& clip,
                          int32_t integerRemapStride, ValueArray& target, ValueArrayMask& sampledMask);
// The values at the clip's start and stop time, for every sampled position, rotation, scale and float.
void LoopDeltasFromClip(const ClipMuscleConstant& muscleClip, const AnimationSetClip& clip,
                        const ValueArrayMask& sampledMask, ValueArray& startValues, ValueArray& stopValues);
// The root-motion chain's values with the motion taken off its root: the start, stop and entry values.
void RemoveGenericRootMotion(const ControllerBindingContext& context, const MotionTransforms& motion,
                             ValueArray& values, AvatarEvalScratch& scratch);
void RemoveMotionFromRootBoneChain(const ControllerBindingContext& context, const xform& motion, ValueArray& values,
                                   SkeletonPose& localPose, SkeletonPose& globalPose);
void ChainLocalPoseFromValues(const ControllerBindingContext& context, const ValueArray& values, SkeletonPose& pose);
void ChainLocalPoseToValues(const ControllerBindingContext& context, const SkeletonPose& pose, ValueArray& values);
} // namespace Torsade
