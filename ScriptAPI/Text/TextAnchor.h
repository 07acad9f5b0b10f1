#pragma once
// OrvelEngine.TextAnchor: where laid-out text sits in its box, row by row from the upper left.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"

namespace OrvelEngine
{
enum class TextAnchor : int32_t
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
ORVEL_DECLARE_ENUM(TextAnchor);
} // namespace OrvelEngine
