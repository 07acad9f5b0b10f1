#pragma once
// What the evaluation stages of one Animator read besides its data set: the default values, where each
// avatar skeleton node's transform lies among the values, the avatar and controller constants, the clips'
// bindings and which layers carry generic root motion.
#include <cstdint>

#include "Runtime/Animation/Torsade/AnimationSetBindings.h"
#include "Runtime/Animation/Torsade/AvatarConstant.h"

namespace Torsade
{
// The value indices of a node's position, rotation and scale, -1 where the node's transform part is not bound.
struct SkeletonNodeValueIndex
{
    int32_t position = -1;
    int32_t quaternion = -1;
    int32_t scale = -1;
};

struct ControllerBindingContext
{
    const ValueArray* defaultValues = nullptr;
    const SkeletonNodeValueIndex* nodeValueIndices = nullptr;  // per avatar skeleton node; null: none bound
    const AvatarConstant* avatar = nullptr;
    const ControllerConstant* controller = nullptr;
    const AnimationSetBindings* bindings = nullptr;
    const uint8_t* layerRootMotion = nullptr;  // per layer; null: every layer
};
} // namespace Torsade
