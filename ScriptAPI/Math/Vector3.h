#pragma once
// OrvelEngine.Vector3: three floats laid out as the engine's Vector3f, read and written in place by
// internal calls.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
struct Vector3
{
    ORVEL_STRUCT(Vector3)
    ORVEL_DECLARE_FIELD(x, float);
    ORVEL_DECLARE_FIELD(y, float);
    ORVEL_DECLARE_FIELD(z, float);
};
} // namespace OrvelEngine
