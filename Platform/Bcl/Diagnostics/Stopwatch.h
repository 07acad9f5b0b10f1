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

    int64_t m_Elapsed;    // ticks of finished runs
    int64_t m_StartedAt;  // timestamp of the current run
    bool m_IsRunning;

    static int64_t GetTimestamp();
    static managed::Ref<Stopwatch> StartNew();

    void Start();
    void Stop();
    void Reset();
    void Restart();
    bool get_IsRunning() const { return m_IsRunning; }
    TimeSpan get_Elapsed() const { return TimeSpan{get_ElapsedTicks()}; }
    int64_t get_ElapsedMilliseconds() const { return get_ElapsedTicks() / TimeSpan::TicksPerMillisecond; }
    int64_t get_ElapsedTicks() const;
};
} // namespace System::Diagnostics
