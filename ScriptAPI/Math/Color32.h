#pragma once
// OrvelEngine.Color32: four bytes laid out as the engine's ColorRGBA32.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Color.h"

namespace OrvelEngine
{
struct Color32
{
    ORVEL_STRUCT(Color32)
    ORVEL_DECLARE_FIELD(r, uint8_t);
    ORVEL_DECLARE_FIELD(g, uint8_t);
    ORVEL_DECLARE_FIELD(b, uint8_t);
    ORVEL_DECLARE_FIELD(a, uint8_t);

    Color32() = default;
    constexpr Color32(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) : r(inR), g(inG), b(inB), a(inA) {}
    // Implicit, per channel: below 0 gives 0, else min(value, 1) * 255 truncated (NaN gives 0).
    Color32(Color c);
    operator Color() const;  // each byte / 255

    managed::Ref<System::String> ToString() const;
};
} // namespace OrvelEngine
