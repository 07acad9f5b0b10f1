#pragma once
// OrvelEngine.Time: the engine's clocks as scripts read them (inside FixedUpdate, the fixed clock).
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
class Time : public System::Object
{
    ORVEL_CLASS(Time)
public:
    ORVEL_DECLARE_STATIC_METHOD(get_time, float());
    ORVEL_DECLARE_STATIC_METHOD(get_deltaTime, float());
    ORVEL_DECLARE_STATIC_METHOD(get_unscaledTime, float());
    ORVEL_DECLARE_STATIC_METHOD(get_unscaledDeltaTime, float());
    ORVEL_DECLARE_STATIC_METHOD(get_fixedDeltaTime, float());
    ORVEL_DECLARE_STATIC_METHOD(get_maximumDeltaTime, float());
    ORVEL_DECLARE_STATIC_METHOD(get_timeScale, float());
    ORVEL_DECLARE_STATIC_METHOD(set_timeScale, void(float value));
    ORVEL_DECLARE_STATIC_METHOD(get_frameCount, int32_t());
    ORVEL_DECLARE_STATIC_METHOD(get_realtimeSinceStartup, float());
};
} // namespace OrvelEngine
