#pragma once
// OrvelEngine.Quaternion: a rotation, four floats laid out as the engine's Quaternionf (vector part, then scalar).
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
struct Quaternion
{
    ORVEL_STRUCT(Quaternion)
    ORVEL_DECLARE_FIELD(x, float);
    ORVEL_DECLARE_FIELD(y, float);
    ORVEL_DECLARE_FIELD(z, float);
    ORVEL_DECLARE_FIELD(w, float);
};
} // namespace OrvelEngine
