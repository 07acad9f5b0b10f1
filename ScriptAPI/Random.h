#pragma once
// OrvelEngine.Random: the engine's script random generator (one per process, seeded from the clock).
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvelEngine
{
class Random : public System::Object
{
    ORVEL_CLASS(Random)
public:
    // From min to max, both included.
    ORVEL_DECLARE_STATIC_METHOD(Range, float(float min, float max));
    // From min up to max - 1 (or from max + 1 up to min when min > max); min when they are equal.
    ORVEL_DECLARE_STATIC_METHOD(Range, int32_t(int32_t min, int32_t max));
    ORVEL_DECLARE_STATIC_METHOD(RandomRangeInt, int32_t(int32_t min, int32_t max));
    ORVEL_DECLARE_STATIC_METHOD(get_insideUnitSphere, Vector3());
    ORVEL_DECLARE_STATIC_METHOD(INTERNAL_get_insideUnitSphere, void(Vector3* value));
    ORVEL_DECLARE_STATIC_METHOD(get_PointInUnitCircle, Vector2());
    ORVEL_DECLARE_STATIC_METHOD(GetRandomUnitCircle, void(Vector2* value));
    ORVEL_DECLARE_STATIC_METHOD(get_onUnitSphere, Vector3());
    ORVEL_DECLARE_STATIC_METHOD(INTERNAL_get_onUnitSphere, void(Vector3* value));
};
} // namespace OrvelEngine
