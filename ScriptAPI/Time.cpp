#include "ScriptAPI/Time.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(Time, System::Object, "OrvelEngine.dll", "OrvelEngine", "Time")
{
    c.Sealed();
}

float Time::get_time()
{
    return ORVEL_ICALL(float (*)(), "OrvelEngine.Time::get_time()")();
}

float Time::get_deltaTime()
{
    return ORVEL_ICALL(float (*)(), "OrvelEngine.Time::get_deltaTime()")();
}

float Time::get_unscaledTime()
{
    return ORVEL_ICALL(float (*)(), "OrvelEngine.Time::get_unscaledTime()")();
}

float Time::get_unscaledDeltaTime()
{
    return ORVEL_ICALL(float (*)(), "OrvelEngine.Time::get_unscaledDeltaTime()")();
}

float Time::get_fixedDeltaTime()
{
    return ORVEL_ICALL(float (*)(), "OrvelEngine.Time::get_fixedDeltaTime()")();
}

float Time::get_maximumDeltaTime()
{
    return ORVEL_ICALL(float (*)(), "OrvelEngine.Time::get_maximumDeltaTime()")();
}

float Time::get_timeScale()
{
    return ORVEL_ICALL(float (*)(), "OrvelEngine.Time::get_timeScale()")();
}

void Time::set_timeScale(float value)
{
    ORVEL_ICALL(void (*)(float), "OrvelEngine.Time::set_timeScale(System.Single)")(value);
}

int32_t Time::get_frameCount()
{
    return ORVEL_ICALL(int32_t (*)(), "OrvelEngine.Time::get_frameCount()")();
}

float Time::get_realtimeSinceStartup()
{
    return ORVEL_ICALL(float (*)(), "OrvelEngine.Time::get_realtimeSinceStartup()")();
}
} // namespace OrvelEngine
