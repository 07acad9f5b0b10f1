#pragma once
// The engine's clocks: game time (scaled, clamped per frame, smoothed), fixed time (advanced in whole
// fixed timesteps to drive the fixed step), unscaled real time and the frame counters. Global manager
// slot 7; its three settings are serialized in the player's main data.
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Serialize/SerializeTypes.h"

// 1 / x when x > 1e-5, else 1.
float SafeReciprocal(float x);

class TimeManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(TimeManager, GlobalGameManager, 5)
    DECLARE_OBJECT_SERIALIZE()
public:
    struct TimeHolder
    {
        double m_CurFrameTime;
        double m_LastFrameTime;
        float m_DeltaTime;
        float m_SmoothDeltaTime;
        float m_SmoothingWeight;
        float m_InvDeltaTime;
    };
    // The real-time clock: monotonic seconds since the process started.
    typedef double (*ClockFunction)();

    TimeManager(MemLabelId label, ObjectCreationMode mode);

    // Derives the fixed clock's inverse and smoothed delta from Fixed Timestep.
    void FinishLoad(int32_t mode) override;
    // Non-finite settings take their defaults; Fixed Timestep is clamped to [0.0001, 10] and the
    // maximum allowed timestep raised to it when smaller.
    void CheckConsistency() override;

    // The per-frame update of game time.
    virtual void Update();
    // One fixed step if game time allows; the player loop calls it until it answers false.
    bool AdvanceFixedStep();
    void ResetClocks();
    // The first frame after a load keeps time still, the second advances one default frame.
    void NotifyLevelLoaded();
    // The first frame after a pause change advances one default frame instead of the paused time.
    void NotifyPauseChanged();
    double GetRealtimeSinceStartup() const;

    // What callers see: the fixed clock inside a fixed step, game time otherwise.
    double GetCurTime() const { return m_ActiveTime.m_CurFrameTime; }
    float GetDeltaTime() const { return m_ActiveTime.m_DeltaTime; }
    float GetSmoothDeltaTime() const { return m_ActiveTime.m_SmoothDeltaTime; }
    float GetInvDeltaTime() const { return m_ActiveTime.m_InvDeltaTime; }
    const TimeHolder& GetDynamicTime() const { return m_DynamicTime; }
    const TimeHolder& GetFixedTime() const { return m_FixedTime; }
    double GetUnscaledTime() const { return m_UnscaledTime; }
    double GetUnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    int32_t GetFrameCount() const { return m_FrameCount; }
    int32_t GetRenderFrameCount() const { return m_RenderFrameCount; }
    bool IsUsingFixedTimeStep() const { return m_InFixedStep != 0; }

    float GetFixedDeltaTime() const { return m_FixedTime.m_DeltaTime; }
    void SetFixedDeltaTime(float seconds);
    float GetMaximumDeltaTime() const { return m_MaximumTimestep; }
    void SetMaximumDeltaTime(float seconds);
    float GetTimeScale() const { return m_TimeScale; }
    // A non-finite scale would make game time NaN and the fixed steps endless: it becomes 1.
    void SetTimeScale(float scale);

    // Replaces the real-time clock (tests drive time with their own).
    void SetClock(ClockFunction clock) { m_Clock = clock != nullptr ? clock : m_Clock; }
    ClockFunction GetClock() const { return m_Clock; }
    // Reads real time from clock from here on as if the run started at its present reading: game time carries
    // on from the current frame, the time since start counts again from 0. A clock that steps by whole frames
    // from a fixed reading then gives the same times, to the bit, on every run.
    void StartClockHere(ClockFunction clock);

private:
    void SetGameTime(double time, double now);
    void ApplyFrameDelta(float delta);
    void ReplaceNonFiniteSettings();

    TimeHolder m_FixedTime;
    TimeHolder m_DynamicTime;
    TimeHolder m_ActiveTime;
    UInt8 m_SkipNextUpdate;
    UInt8 m_FixedAdvanceNextUpdate;
    UInt8 m_FirstFixedStep;
    int32_t m_FrameCount;
    int32_t m_RenderFrameCount;
    double m_ZeroTime;
    double m_StartTime;
    double m_UnscaledTime;
    double m_UnscaledDeltaTime;
    UInt8 m_InFixedStep;
    float m_TimeScale;
    float m_MaximumTimestep;
    ClockFunction m_Clock;
};

// Global manager 7; null while the slot holds no time manager.
TimeManager* GetTimeManager();

template <class TransferFunction>
void TimeManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FixedTime.m_DeltaTime, "Fixed Timestep", 0x800);
    transfer.Transfer(m_MaximumTimestep, "Maximum Allowed Timestep", 0x800);
    transfer.Transfer(m_TimeScale, "m_TimeScale", 0x800);
}
