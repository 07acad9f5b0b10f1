#pragma once
// System.DateTime: 100-nanosecond ticks since 0001-01-01 and a kind (unspecified, UTC, local)
// in the class library's one 64-bit word; the proleptic Gregorian calendar; the invariant
// culture's standard and custom formats ("G", "s", "o", "yyyy-MM-dd HH:mm:ss.fff", ...).
#include <cstdint>

#include "Platform/Bcl/TimeSpan.h"

namespace System
{
enum class DateTimeKind : int32_t
{
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};
ORVEL_DECLARE_ENUM(DateTimeKind);

enum class DayOfWeek : int32_t
{
    Sunday = 0,
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday,
};
ORVEL_DECLARE_ENUM(DayOfWeek);

struct DateTime
{
    ORVEL_STRUCT(DateTime)
    ORVEL_DECLARE_FIELD_WITH(dateData, (.Private()), uint64_t);  // ticks in the low 62 bits, the kind in the top two

    static constexpr int64_t MaxTicks = 3155378975999999999;
    static constexpr int64_t UnixEpochTicks = 621355968000000000;

    // ArgumentOutOfRangeException for ticks or a date outside 0001-01-01 .. 9999-12-31.
    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime Create(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                           int32_t second = 0, int32_t millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime get_UtcNow();
    ORVEL_EXPOSE(get_UtcNow);
    static DateTime get_Now();
    ORVEL_EXPOSE(get_Now);
    static DateTime get_Today();
    static bool IsLeapYear(int32_t year);
    static int32_t DaysInMonth(int32_t year, int32_t month);

    int64_t get_Ticks() const { return static_cast<int64_t>(dateData & 0x3fffffffffffffffull); }
    ORVEL_EXPOSE(get_Ticks);
    DateTimeKind get_Kind() const { return static_cast<DateTimeKind>(dateData >> 62); }
    int32_t get_Year() const;
    int32_t get_Month() const;
    int32_t get_Day() const;
    int32_t get_DayOfYear() const;
    DayOfWeek get_DayOfWeek() const;
    int32_t get_Hour() const { return static_cast<int32_t>(get_Ticks() / TimeSpan::TicksPerHour % 24); }
    int32_t get_Minute() const { return static_cast<int32_t>(get_Ticks() / TimeSpan::TicksPerMinute % 60); }
    int32_t get_Second() const { return static_cast<int32_t>(get_Ticks() / TimeSpan::TicksPerSecond % 60); }
    int32_t get_Millisecond() const { return static_cast<int32_t>(get_Ticks() / TimeSpan::TicksPerMillisecond % 1000); }
    DateTime get_Date() const;
    TimeSpan get_TimeOfDay() const { return TimeSpan{get_Ticks() % TimeSpan::TicksPerDay}; }

    // ArgumentOutOfRangeException "The added or subtracted value results in an un-representable DateTime."
    DateTime AddTicks(int64_t value) const;
    DateTime Add(TimeSpan value) const { return AddTicks(value._ticks); }
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const { return AddMilliseconds(value * 1000.0); }
    DateTime AddMinutes(double value) const { return AddMilliseconds(value * 60000.0); }
    DateTime AddHours(double value) const { return AddMilliseconds(value * 3600000.0); }
    DateTime AddDays(double value) const { return AddMilliseconds(value * 86400000.0); }
    DateTime AddMonths(int32_t months) const;
    DateTime AddYears(int32_t years) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan{get_Ticks() - other.get_Ticks()}; }
    DateTime Subtract(TimeSpan value) const { return AddTicks(-value._ticks); }
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    int32_t CompareTo(DateTime other) const;

    managed::Ref<String> ToString() const;  // "G": MM/dd/yyyy HH:mm:ss
    managed::Ref<String> ToString(String* format) const;

    friend TimeSpan operator-(DateTime a, DateTime b) { return a.Subtract(b); }
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.Subtract(b); }
    friend bool operator==(DateTime a, DateTime b) { return a.get_Ticks() == b.get_Ticks(); }
    friend bool operator<(DateTime a, DateTime b) { return a.get_Ticks() < b.get_Ticks(); }
    friend bool operator>(DateTime a, DateTime b) { return a.get_Ticks() > b.get_Ticks(); }
};
} // namespace System

namespace bcl
{
// The clock DateTime.UtcNow and Now read, as UTC ticks: the system's, unless a test sets its own (null gives the
// system's back).
using UtcTicksClock = int64_t (*)();
void SetUtcTicksClock(UtcTicksClock clock);
} // namespace bcl
