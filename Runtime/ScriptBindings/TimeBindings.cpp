// The native bodies behind the script-side Time class: the time manager's clocks (the fixed clock inside
// the fixed step), doubles rounded to float. Without a time manager every clock reads 0.
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Player/TimeManager.h"

namespace
{
template <typename T, T (*Read)(const TimeManager&)>
T TimeValue()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? Read(*time) : T();
}

float ReadTime(const TimeManager& time) { return static_cast<float>(time.GetCurTime()); }
float ReadDeltaTime(const TimeManager& time) { return time.GetDeltaTime(); }
float ReadUnscaledTime(const TimeManager& time) { return static_cast<float>(time.GetUnscaledTime()); }
float ReadUnscaledDeltaTime(const TimeManager& time) { return static_cast<float>(time.GetUnscaledDeltaTime()); }
float ReadFixedDeltaTime(const TimeManager& time) { return time.GetFixedDeltaTime(); }
float ReadMaximumDeltaTime(const TimeManager& time) { return time.GetMaximumDeltaTime(); }
float ReadTimeScale(const TimeManager& time) { return time.GetTimeScale(); }
int32_t ReadFrameCount(const TimeManager& time) { return time.GetFrameCount(); }
float ReadRealtimeSinceStartup(const TimeManager& time) { return static_cast<float>(time.GetRealtimeSinceStartup()); }

// Without a time manager there is no clock to scale.
void SetTimeScale(float scale)
{
    if (TimeManager* time = GetTimeManager(); time != nullptr)
        time->SetTimeScale(scale);
}

void RegisterTimeBindings()
{
    RegisterInternalCall("OrvelEngine.Time::get_time", &TimeValue<float, &ReadTime>);
    RegisterInternalCall("OrvelEngine.Time::get_deltaTime", &TimeValue<float, &ReadDeltaTime>);
    RegisterInternalCall("OrvelEngine.Time::get_unscaledTime", &TimeValue<float, &ReadUnscaledTime>);
    RegisterInternalCall("OrvelEngine.Time::get_unscaledDeltaTime", &TimeValue<float, &ReadUnscaledDeltaTime>);
    RegisterInternalCall("OrvelEngine.Time::get_fixedDeltaTime", &TimeValue<float, &ReadFixedDeltaTime>);
    RegisterInternalCall("OrvelEngine.Time::get_maximumDeltaTime", &TimeValue<float, &ReadMaximumDeltaTime>);
    RegisterInternalCall("OrvelEngine.Time::get_timeScale", &TimeValue<float, &ReadTimeScale>);
    RegisterInternalCall("OrvelEngine.Time::set_timeScale", &SetTimeScale);
    RegisterInternalCall("OrvelEngine.Time::get_frameCount", &TimeValue<int32_t, &ReadFrameCount>);
    RegisterInternalCall("OrvelEngine.Time::get_realtimeSinceStartup", &TimeValue<float, &ReadRealtimeSinceStartup>);
}

const bool s_TimeBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterTimeBindings);
    return true;
}();
} // namespace
