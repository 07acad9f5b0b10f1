#pragma once
// System.Diagnostics.Stopwatch over the monotonic clock, counting 100-nanosecond ticks (its
// Frequency is ten million, high resolution).
#include <cstdint>

#include "Platform/Bcl/TimeSpan.h"

namespace System::Diagnostics
{
class Stopwatch : public Object
{
    ORVEL_CLASS(Stopwatch)
public:
    static constexpr int64_t Frequency = 10000000;
    static constexpr bool IsHighResolution = true;

    ORVEL_DECLARE_FIELD_WITH(m_Elapsed, (.Private()), int64_t);    // ticks of finished runs
    ORVEL_DECLARE_FIELD_WITH(m_StartedAt, (.Private()), int64_t);  // timestamp of the current run
    ORVEL_DECLARE_FIELD_WITH(m_IsRunning, (.Private()), bool);

    static int64_t GetTimestamp();
    ORVEL_EXPOSE(GetTimestamp);
    static managed::Ref<Stopwatch> StartNew();

    void Start();
    ORVEL_EXPOSE(Start);
    void Stop();
    ORVEL_EXPOSE(Stop);
    void Reset();
    ORVEL_EXPOSE(Reset);
    void Restart();
    bool get_IsRunning() const { return m_IsRunning; }
    TimeSpan get_Elapsed() const { return TimeSpan{get_ElapsedTicks()}; }
    int64_t get_ElapsedMilliseconds() const { return get_ElapsedTicks() / TimeSpan::TicksPerMillisecond; }
    ORVEL_EXPOSE(get_ElapsedMilliseconds);
    int64_t get_ElapsedTicks() const;
};
} // namespace System::Diagnostics
