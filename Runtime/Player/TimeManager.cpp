#include "Runtime/Player/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/FrameClasses.h"
#include "Runtime/Utilities/SystemUtility.h"

ORVEL_REGISTER_LIBRARY_CLASSES(RegisterFrameClasses);

namespace
{
constexpr float kDefaultFixedTimestep = 0.02f;
constexpr float kDefaultMaximumTimestep = 1.0f / 3.0f; // the float with bits 0x3eaaaaab
constexpr float kMinimumFixedTimestep = 0.0001f;
constexpr float kMaximumFixedTimestep = 10.0f;
constexpr double kMinimumFrameDelta = 1e-5;
// Smoothing of the frame delta: each frame weighs 0.2 against the history.
constexpr float kSmoothingFactor = 0.2f;
} // namespace

float SafeReciprocal(float x) { return x > 1e-5f ? 1.0f / x : 1.0f; }

TimeManager::TimeManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_FixedTime(), m_DynamicTime(), m_ActiveTime(), m_SkipNextUpdate(1),
      m_FixedAdvanceNextUpdate(1), m_FirstFixedStep(1), m_FrameCount(0), m_RenderFrameCount(0), m_ZeroTime(0.0),
      m_StartTime(0.0), m_UnscaledTime(0.0), m_UnscaledDeltaTime(0.0), m_InFixedStep(0), m_TimeScale(1.0f),
      m_MaximumTimestep(kDefaultMaximumTimestep), m_Clock(&SecondsSinceStart)
{
    m_FixedTime.m_DeltaTime = kDefaultFixedTimestep;
    m_FixedTime.m_SmoothDeltaTime = kDefaultFixedTimestep;
    m_FixedTime.m_InvDeltaTime = 1.0f / kDefaultFixedTimestep;
    ResetClocks();
}

void TimeManager::FinishLoad(int32_t /*mode*/)
{
    ReplaceNonFiniteSettings();
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;
    m_FixedTime.m_SmoothDeltaTime = m_FixedTime.m_DeltaTime;
}

void TimeManager::ReplaceNonFiniteSettings()
{
    if (!std::isfinite(m_FixedTime.m_DeltaTime))
        m_FixedTime.m_DeltaTime = kDefaultFixedTimestep;
    if (!std::isfinite(m_MaximumTimestep))
        m_MaximumTimestep = kDefaultMaximumTimestep;
    if (!std::isfinite(m_TimeScale))
        m_TimeScale = 1.0f;
}

void TimeManager::CheckConsistency()
{
    ReplaceNonFiniteSettings();
    m_FixedTime.m_DeltaTime = std::min(std::max(m_FixedTime.m_DeltaTime, kMinimumFixedTimestep), kMaximumFixedTimestep);
    if (m_MaximumTimestep < m_FixedTime.m_DeltaTime)
        m_MaximumTimestep = m_FixedTime.m_DeltaTime;
}

void TimeManager::SetFixedDeltaTime(float seconds)
{
    m_FixedTime.m_DeltaTime = seconds;
    CheckConsistency();
    FinishLoad(0);
}

void TimeManager::SetMaximumDeltaTime(float seconds)
{
    m_MaximumTimestep = seconds;
    CheckConsistency();
}

void TimeManager::SetTimeScale(float scale) { m_TimeScale = std::isfinite(scale) ? scale : 1.0f; }

void TimeManager::ResetClocks()
{
    m_DynamicTime.m_CurFrameTime = 0.0;
    m_DynamicTime.m_LastFrameTime = 0.0;
    m_DynamicTime.m_DeltaTime = 0.02f;
    m_DynamicTime.m_InvDeltaTime = 50.0f;
    m_DynamicTime.m_SmoothDeltaTime = 0.0f;
    m_DynamicTime.m_SmoothingWeight = 0.0f;

    m_FixedTime.m_CurFrameTime = 0.0;
    m_FixedTime.m_LastFrameTime = 0.0;
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;

    m_ActiveTime = m_DynamicTime;
    m_SkipNextUpdate = 1;
    m_FixedAdvanceNextUpdate = 1;
    m_FirstFixedStep = 1;
    m_FrameCount = 0;
    m_RenderFrameCount = 0;
    m_InFixedStep = 0;

    m_ZeroTime = m_StartTime = m_Clock();
    m_UnscaledTime = 0.0;
    m_UnscaledDeltaTime = 0.0;
}

void TimeManager::ApplyFrameDelta(float delta)
{
    m_DynamicTime.m_DeltaTime = delta;
    m_DynamicTime.m_InvDeltaTime = SafeReciprocal(delta);
    m_DynamicTime.m_SmoothingWeight = m_DynamicTime.m_SmoothingWeight * (1.0f - kSmoothingFactor) + kSmoothingFactor;
    const float share = kSmoothingFactor / m_DynamicTime.m_SmoothingWeight;
    m_DynamicTime.m_SmoothDeltaTime = (1.0f - share) * m_DynamicTime.m_SmoothDeltaTime + share * delta;
}

void TimeManager::SetGameTime(double time, double now)
{
    const double previous = m_DynamicTime.m_CurFrameTime;
    m_DynamicTime.m_CurFrameTime = time;
    m_DynamicTime.m_LastFrameTime = previous;
    ApplyFrameDelta(static_cast<float>(time - previous));
    m_ActiveTime = m_DynamicTime;
    // Game time runs on from here at real-time speed.
    m_ZeroTime = now - m_DynamicTime.m_CurFrameTime;
}

void TimeManager::Update()
{
    m_FrameCount++;
    m_RenderFrameCount++;
    if (m_SkipNextUpdate != 0)
    {
        m_SkipNextUpdate = 0;
        return;
    }

    const double now = m_Clock();
    if (m_FixedAdvanceNextUpdate != 0)
    {
        m_FixedAdvanceNextUpdate = 0;
        SetGameTime(m_DynamicTime.m_CurFrameTime + static_cast<double>(m_TimeScale) * kDefaultFixedTimestep, now);
        m_ActiveTime.m_SmoothingWeight = 0.0f;
        m_DynamicTime.m_SmoothingWeight = 0.0f;
        return;
    }

    const double gameClockTime = now - m_ZeroTime;
    const double sinceStart = now - m_StartTime;
    m_UnscaledDeltaTime = sinceStart - m_UnscaledTime;
    m_UnscaledTime = sinceStart;

    const double current = m_DynamicTime.m_CurFrameTime;
    const double dt = gameClockTime - current;
    if (dt > m_MaximumTimestep)
        SetGameTime(current + static_cast<double>(m_MaximumTimestep) * m_TimeScale, now);
    else if (dt < kMinimumFrameDelta)
        SetGameTime(current + kMinimumFrameDelta * m_TimeScale, now);
    else if (std::fabs(m_TimeScale - 1.0f) < 1e-6f)
    {
        // Game time follows real time exactly; the zero time stays where it is.
        m_DynamicTime.m_CurFrameTime = gameClockTime;
        m_DynamicTime.m_LastFrameTime = current;
        ApplyFrameDelta(static_cast<float>(dt));
        m_ActiveTime = m_DynamicTime;
    }
    else
        SetGameTime(current + dt * m_TimeScale, now);
}

bool TimeManager::AdvanceFixedStep()
{
    const double next = m_FixedTime.m_CurFrameTime + m_FixedTime.m_DeltaTime;
    if (next > m_DynamicTime.m_CurFrameTime && m_FirstFixedStep == 0)
    {
        m_ActiveTime = m_DynamicTime;
        m_InFixedStep = 0;
        return false;
    }
    m_FixedTime.m_LastFrameTime = m_FixedTime.m_CurFrameTime;
    if (next <= m_DynamicTime.m_CurFrameTime && m_FirstFixedStep == 0)
        m_FixedTime.m_CurFrameTime = next;

    // After a reset exactly one step runs at fixed time 0.
    m_ActiveTime = m_FixedTime;
    m_InFixedStep = 1;
    m_FirstFixedStep = 0;
    return true;
}

void TimeManager::NotifyLevelLoaded()
{
    m_SkipNextUpdate = 1;
    m_FixedAdvanceNextUpdate = 1;
}

void TimeManager::NotifyPauseChanged() { m_FixedAdvanceNextUpdate = 1; }

void TimeManager::StartClockHere(ClockFunction clock)
{
    if (clock == nullptr)
        return;
    m_Clock = clock;
    const double now = m_Clock();
    m_StartTime = now;
    m_UnscaledTime = 0.0;
    m_ZeroTime = now - m_DynamicTime.m_CurFrameTime;
}

double TimeManager::GetRealtimeSinceStartup() const { return m_Clock() - m_StartTime; }

TimeManager* GetTimeManager()
{
    Object* manager = GetGlobalManager(kTimeManager);
    return manager != nullptr && manager->GetCachedClassID() == TimeManager::kClassID ? static_cast<TimeManager*>(manager)
                                                                                       : nullptr;
}

IMPLEMENT_OBJECT_CLASS(TimeManager)
IMPLEMENT_OBJECT_SERIALIZE(TimeManager)
