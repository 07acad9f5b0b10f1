#pragma once
// OrvelEngine.Vector4: four floats laid out as the engine's Vector4f.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
struct Vector4
{
    ORVEL_STRUCT(Vector4)
    ORVEL_DECLARE_FIELD(x, float);
    ORVEL_DECLARE_FIELD(y, float);
    ORVEL_DECLARE_FIELD(z, float);
    ORVEL_DECLARE_FIELD(w, float);
};
} // namespace OrvelEngine
