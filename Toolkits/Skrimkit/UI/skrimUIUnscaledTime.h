#pragma once
// The UI's clock: frame time that ignores the game's time scale, so UI animation keeps running while the game
// is paused (time scale 0), where a frame counts as at most 1/15 s.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace Skrimkit
{
class skrimUIUnscaledTime : public System::Object
{
    ORVEL_CLASS(skrimUIUnscaledTime)
public:
    ORVEL_DECLARE_STATIC_FIELD(lastRealTime, double);
    // A frame at 60 Hz until the first update.
    static inline float deltaTime = 1.0f / 60.0f;
    ORVEL_MEMBER_ENTRY(__COUNTER__, c.StaticField("deltaTime", &OrvelSelf::deltaTime));

    static constexpr float kPausedFrameCap = 0.06666667f;

    ORVEL_DECLARE_STATIC_METHOD(get_deltaTime, float());
    ORVEL_DECLARE_STATIC_METHOD(Init, void());
    ORVEL_DECLARE_STATIC_METHOD(Update, void());
};
} // namespace Skrimkit
