// TimeSpan arithmetic and text.
#include "Platform/Bcl/TimeSpan.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>

#include "Platform/Bcl/Exceptions.h"

namespace bcl
{
void RaiseTimeSpanTooLong()
{
    managed::RaiseWithMessage(System::OverflowException::Class(), "TimeSpan overflowed because the duration is too long.");
}
} // namespace bcl

namespace System
{
ORVEL_DEFINE_STRUCT(TimeSpan, "mscorlib.dll", "System", "TimeSpan")
{
    c.Serializable();
}

namespace
{
// Whole milliseconds, rounded half away from zero, as the class library's Interval does.
TimeSpan Interval(double value, double scale)
{
    if (std::isnan(value))
        managed::RaiseArgument("TimeSpan does not accept floating point Not-a-Number values.");
    double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
    if (millis > static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond) ||
        millis < static_cast<double>(INT64_MIN / TimeSpan::TicksPerMillisecond))
        bcl::RaiseTimeSpanTooLong();
    return TimeSpan{static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond};
}
} // namespace

TimeSpan TimeSpan::FromDays(double value) { return Interval(value, 86400000.0); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, 3600000.0); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, 60000.0); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, 1000.0); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, 1.0); }

TimeSpan TimeSpan::Create(int32_t hours, int32_t minutes, int32_t seconds)
{
    return Create(0, hours, minutes, seconds, 0);
}

TimeSpan TimeSpan::Create(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds)
{
    int64_t totalMillis = (int64_t(days) * 3600 * 24 + int64_t(hours) * 3600 + int64_t(minutes) * 60 + seconds) * 1000 +
                          milliseconds;
    if (totalMillis > INT64_MAX / TicksPerMillisecond || totalMillis < INT64_MIN / TicksPerMillisecond)
        bcl::RaiseArgumentOutOfRange("ticks", "TimeSpan overflowed because the duration is too long.");
    return TimeSpan{totalMillis * TicksPerMillisecond};
}

double TimeSpan::get_TotalMilliseconds() const
{
    double millis = static_cast<double>(_ticks) / TicksPerMillisecond;
    constexpr double kMax = static_cast<double>(INT64_MAX / TicksPerMillisecond);
    constexpr double kMin = static_cast<double>(INT64_MIN / TicksPerMillisecond);
    return millis > kMax ? kMax : (millis < kMin ? kMin : millis);
}

TimeSpan TimeSpan::Add(TimeSpan other) const
{
    int64_t result;
    if (__builtin_add_overflow(_ticks, other._ticks, &result))
        bcl::RaiseTimeSpanTooLong();
    return TimeSpan{result};
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const
{
    int64_t result;
    if (__builtin_sub_overflow(_ticks, other._ticks, &result))
        bcl::RaiseTimeSpanTooLong();
    return TimeSpan{result};
}

TimeSpan TimeSpan::Negate() const
{
    if (_ticks == INT64_MIN)
        managed::RaiseWithMessage(OverflowException::Class(),
                                  "Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan{-_ticks};
}

TimeSpan TimeSpan::Duration() const
{
    if (_ticks == INT64_MIN)
        managed::RaiseWithMessage(OverflowException::Class(),
                                  "The duration cannot be returned for TimeSpan.MinValue because the absolute value of "
                                  "TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan{_ticks < 0 ? -_ticks : _ticks};
}

managed::Ref<String> TimeSpan::ToString() const
{
    uint64_t magnitude = _ticks < 0 ? 0 - static_cast<uint64_t>(_ticks) : static_cast<uint64_t>(_ticks);
    uint64_t days = magnitude / TicksPerDay;
    uint64_t rest = magnitude % TicksPerDay;
    char buffer[64];
    int length = std::snprintf(buffer, sizeof(buffer), "%s", _ticks < 0 ? "-" : "");
    if (days > 0)
        length += std::snprintf(buffer + length, sizeof(buffer) - length, "%" PRIu64 ".", days);
    length += std::snprintf(buffer + length, sizeof(buffer) - length, "%02" PRIu64 ":%02" PRIu64 ":%02" PRIu64,
                            rest / TicksPerHour, rest / TicksPerMinute % 60, rest / TicksPerSecond % 60);
    if (uint64_t fraction = rest % TicksPerSecond)
        std::snprintf(buffer + length, sizeof(buffer) - length, ".%07" PRIu64, fraction);
    return String::New(buffer);
}
} // namespace System
