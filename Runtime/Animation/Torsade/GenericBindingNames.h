#pragma once
// The names of a muscle clip's 134 channels ("MotionT.x" ... "RightHand.Little.3 Stretched") with their
// name hash table, built once at the animation module's start, and the readers of the motion, root and
// goal transforms of a clip through its channel table.
#include <cstdint>

#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Animation/Torsade/ClipSamplingState.h"

namespace Torsade
{
constexpr uint32_t kGenericBindingNameSize = 128;

void InitGenericBindingNames();
// "" for a slot outside the table or before the table is built.
const char* GetGenericBindingName(uint32_t slot);
// The 134 (slot, hash) pairs ordered by CompareCurveNameHash.
const uint64_t* GetGenericBindingHashTable();
// The slot whose name hashes to hash, by bisection of the pair table; -1 when no name does.
int32_t FindGenericBindingSlot(uint32_t hash);

// The transform at a clip time (seconds): t from the three position channels (0 without a curve), q the
// normalized rotation channels (w 1 without a curve), scale 1. Each read hands the cache on to the next.
xform SampleMotionX(const ClipMuscleConstant& clip, ClipSamplingState& cache, float time);
xform SampleRootX(const ClipMuscleConstant& clip, ClipSamplingState& cache, float time);
xform SampleGoalX(const ClipMuscleConstant& clip, ClipSamplingState& cache, uint32_t goal, float time);
} // namespace Torsade
