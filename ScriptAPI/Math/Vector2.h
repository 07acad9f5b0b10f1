#pragma once
// OrvelEngine.Vector2: two floats laid out as the engine's Vector2f, read and written in place by
// internal calls.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
struct Vector2
{
    ORVEL_STRUCT(Vector2)
    ORVEL_DECLARE_FIELD(x, float);
    ORVEL_DECLARE_FIELD(y, float);
};
} // namespace OrvelEngine
