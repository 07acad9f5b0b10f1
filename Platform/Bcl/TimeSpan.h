#pragma once
// System.TimeSpan: a count of 100-nanosecond ticks, with the class library's conversions (the
// From* forms round to whole milliseconds), overflow texts and "[-][d.]hh:mm:ss[.fffffff]" text.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

namespace System
{
struct TimeSpan
{
    ORVEL_STRUCT(TimeSpan)
    ORVEL_DECLARE_FIELD_WITH(_ticks, (.Private()), int64_t);

    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = 10000000;
    static constexpr int64_t TicksPerMinute = 600000000;
    static constexpr int64_t TicksPerHour = 36000000000;
    static constexpr int64_t TicksPerDay = 864000000000;

    static TimeSpan FromTicks(int64_t ticks) { return TimeSpan{ticks}; }
    // ArgumentException for NaN, OverflowException past the range.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    ORVEL_EXPOSE(FromSeconds);
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan Create(int32_t hours, int32_t minutes, int32_t seconds);
    static TimeSpan Create(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds);

    int64_t get_Ticks() const { return _ticks; }
    ORVEL_EXPOSE(get_Ticks);
    int32_t get_Days() const { return static_cast<int32_t>(_ticks / TicksPerDay); }
    int32_t get_Hours() const { return static_cast<int32_t>(_ticks / TicksPerHour % 24); }
    int32_t get_Minutes() const { return static_cast<int32_t>(_ticks / TicksPerMinute % 60); }
    int32_t get_Seconds() const { return static_cast<int32_t>(_ticks / TicksPerSecond % 60); }
    int32_t get_Milliseconds() const { return static_cast<int32_t>(_ticks / TicksPerMillisecond % 1000); }
    double get_TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    double get_TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    double get_TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    double get_TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    ORVEL_EXPOSE(get_TotalSeconds);
    double get_TotalMilliseconds() const;

    TimeSpan Add(TimeSpan other) const;       // OverflowException past the range
    TimeSpan Subtract(TimeSpan other) const;
    TimeSpan Negate() const;                  // OverflowException for MinValue
    TimeSpan Duration() const;
    int32_t CompareTo(TimeSpan other) const { return _ticks < other._ticks ? -1 : (_ticks > other._ticks ? 1 : 0); }
    managed::Ref<String> ToString() const;

    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return a.Add(b); }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return a.Subtract(b); }
    friend TimeSpan operator-(TimeSpan a) { return a.Negate(); }
    friend bool operator==(TimeSpan a, TimeSpan b) { return a._ticks == b._ticks; }
    friend bool operator<(TimeSpan a, TimeSpan b) { return a._ticks < b._ticks; }
    friend bool operator>(TimeSpan a, TimeSpan b) { return a._ticks > b._ticks; }
    friend bool operator<=(TimeSpan a, TimeSpan b) { return a._ticks <= b._ticks; }
    friend bool operator>=(TimeSpan a, TimeSpan b) { return a._ticks >= b._ticks; }
};

constexpr TimeSpan kTimeSpanZero{0};
constexpr TimeSpan kTimeSpanMax{INT64_MAX};
constexpr TimeSpan kTimeSpanMin{INT64_MIN};
} // namespace System

namespace bcl
{
[[noreturn]] void RaiseTimeSpanTooLong();
}
