#pragma once
// Real time for UI motion that must go on while the game's time scale is 0: the time at the clock's
// last update and the real delta between its last two updates, clamped to 0..1.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaClock : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaClock)
public:
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<PexaClock>);
    ORVEL_DECLARE_FIELD_WITH(timeValue, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(deltaValue, (.Private()), float);

    void Ctor() {}
    static float get_time();
    ORVEL_EXPOSE(get_time);
    static float get_deltaTime();
    ORVEL_EXPOSE(get_deltaTime);
    ORVEL_DECLARE_METHOD(Update, void());

private:
    static PexaClock* Live();
    static void Spawn();
};
