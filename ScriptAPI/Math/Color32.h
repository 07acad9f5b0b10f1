#pragma once
// OrvelEngine.Color32: four bytes laid out as the engine's ColorRGBA32.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include <cstdint>

namespace OrvelEngine
{
struct Color32
{
    ORVEL_STRUCT(Color32)
    ORVEL_DECLARE_FIELD(r, uint8_t);
    ORVEL_DECLARE_FIELD(g, uint8_t);
    ORVEL_DECLARE_FIELD(b, uint8_t);
    ORVEL_DECLARE_FIELD(a, uint8_t);
};
} // namespace OrvelEngine
