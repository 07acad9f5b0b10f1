#pragma once
// How a controller's clips feed the evaluation: per clip its muscle clip and where each of its curves lands
// among the values all clips animate, per layer which of those values it may write, and which animated
// values drive controller parameters. Made for a controller and filled by the binding cache.
#include <cstdint>

#include "Runtime/Animation/Torsade/ValueArray.h"

namespace Torsade
{
struct ClipMuscleConstant;

struct AnimationSetClip
{
    const ClipMuscleConstant* muscleClip = nullptr;  // null for a missing clip
    uint32_t clipIndex = UINT32_MAX;
    uint32_t usedCurveCount = 0;
    // Per value of each kind the curve index of its first component in this clip, -1 when not animated.
    int16_t* positionIndices = nullptr;
    int16_t* quaternionIndices = nullptr;
    int16_t* scaleIndices = nullptr;
    int16_t* floatIndices = nullptr;
    int16_t* intIndices = nullptr;
    const void* integerRemap = nullptr;  // the clip's object-reference table; not owned
    uint32_t integerRemapCount = 0;      // its entries
};

struct AnimationSetBindings
{
    uint32_t blendEntryCapacity = 2;
    uint32_t layerCount = 0;
    uint32_t clipCount = 0;
    AnimationSetClip* clips = nullptr;
    uint32_t additionalValueCount = 0;
    int32_t* additionalIndices = nullptr;  // per controller parameter the float value driving it, or -1
    ValueArrayConstant* valueConstant = nullptr;
    ValueArrayMask** layerMasks = nullptr;
    int32_t gravityWeightIndex = -1;
    int32_t integerRemapStride = -1;
};

// Twice the largest leaf count of a blend tree reachable from a layer; 2 when that is 0.
uint32_t ComputeBlendEntryCapacity(const ControllerConstant& controller);

AnimationSetBindings* CreateAnimationSetBindings(const ControllerConstant& controller, uint32_t clipCount,
                                                 memory::Allocator& allocator);
void DestroyAnimationSetBindings(AnimationSetBindings* bindings, memory::Allocator& allocator);
} // namespace Torsade
