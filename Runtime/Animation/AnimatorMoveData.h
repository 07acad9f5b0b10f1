#pragma once
// The animator's root-motion record, sent with "OnAnimatorMoveBuiltin" to the components of the animated
// object: the frame's position change, the rotation to turn to, how much of gravity still acts, and whether
// a receiver has already applied it.
#include <cstdint>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

struct AnimatorMoveData
{
    Vector3f deltaPosition;
    Quaternionf targetRotation;
    float gravityWeight = 0.0f;
    uint8_t hasBeenHandled = 0;
};
