#pragma once
// OrvelEngine.Color: four floats laid out as the engine's ColorRGBAf.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
struct Color
{
    ORVEL_STRUCT(Color)
    ORVEL_DECLARE_FIELD(r, float);
    ORVEL_DECLARE_FIELD(g, float);
    ORVEL_DECLARE_FIELD(b, float);
    ORVEL_DECLARE_FIELD(a, float);
};
} // namespace OrvelEngine
