#include "Toolkits/Skrimkit/UI/skrimUIUnscaledTime.h"

#include <algorithm>

#include "ScriptAPI/Time.h"

namespace Skrimkit
{
using OrvelEngine::Time;

ORVEL_DEFINE_CLASS(skrimUIUnscaledTime, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimUIUnscaledTime")
{}

float skrimUIUnscaledTime::get_deltaTime()
{
    return deltaTime;
}

void skrimUIUnscaledTime::Init()
{
    lastRealTime = Time::get_realtimeSinceStartup();
    deltaTime = Time::get_maximumDeltaTime();
}

void skrimUIUnscaledTime::Update()
{
    const double now = Time::get_realtimeSinceStartup();
    const float scale = Time::get_timeScale();
    if (scale < 0.001f)
        deltaTime = std::min(kPausedFrameCap, float(now - lastRealTime));
    else
        deltaTime = Time::get_deltaTime() / scale;
    lastRealTime = now;
}
} // namespace Skrimkit
