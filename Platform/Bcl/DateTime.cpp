// DateTime: calendar arithmetic, the clock and formats.
#include "Platform/Bcl/DateTime.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "Platform/Bcl/Exceptions.h"

namespace System
{
ORVEL_DEFINE_ENUM(DateTimeKind, "mscorlib.dll", "System", "DateTimeKind");
ORVEL_DEFINE_ENUM(DayOfWeek, "mscorlib.dll", "System", "DayOfWeek");

ORVEL_DEFINE_STRUCT(DateTime, "mscorlib.dll", "System", "DateTime")
{
    c.Serializable();
}

namespace
{
constexpr int32_t kDaysToMonth365[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int32_t kDaysToMonth366[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

[[noreturn]] void RaiseUnrepresentable()
{
    bcl::RaiseArgumentOutOfRange("value", "The added or subtracted value results in an un-representable DateTime.");
}

int64_t DateToTicks(int32_t year, int32_t month, int32_t day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        bcl::RaiseArgumentOutOfRange(nullptr, "Year, Month, and Day parameters describe an un-representable DateTime.");
    const int32_t* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1])
        bcl::RaiseArgumentOutOfRange(nullptr, "Year, Month, and Day parameters describe an un-representable DateTime.");
    int64_t y = year - 1;
    int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

// Year, month and day of a tick count, through the 400-, 100- and 4-year cycles.
void DateParts(int64_t ticks, int32_t& year, int32_t& month, int32_t& day, int32_t& dayOfYear)
{
    int64_t n = ticks / TimeSpan::TicksPerDay;
    int64_t y400 = n / 146097;
    n -= y400 * 146097;
    int64_t y100 = n / 36524;
    if (y100 == 4)
        y100 = 3;
    n -= y100 * 36524;
    int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = n / 365;
    if (y1 == 4)
        y1 = 3;
    n -= y1 * 365;
    year = static_cast<int32_t>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    dayOfYear = static_cast<int32_t>(n + 1);
    const int32_t* days = (y1 == 3 && (y4 != 24 || y100 == 3)) ? kDaysToMonth366 : kDaysToMonth365;
    int32_t m = static_cast<int32_t>(n >> 5) + 1;
    while (n >= days[m])
        ++m;
    month = m;
    day = static_cast<int32_t>(n - days[m - 1] + 1);
}

struct CivilDate
{
    int32_t year, month, day, dayOfYear;
};
CivilDate Civil(int64_t ticks)
{
    CivilDate date;
    DateParts(ticks, date.year, date.month, date.day, date.dayOfYear);
    return date;
}

int64_t LocalOffsetTicks(int64_t utcTicks)
{
    time_t seconds = static_cast<time_t>((utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    struct tm local{};
    localtime_r(&seconds, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

uint64_t Pack(int64_t ticks, DateTimeKind kind)
{
    return static_cast<uint64_t>(ticks) | (static_cast<uint64_t>(kind) << 62);
}

[[noreturn]] void RaiseBadDateFormat()
{
    managed::RaiseWithMessage(FormatException::Class(), "Input string was not in a correct format.");
}

std::string Padded(int64_t value, int width)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%0*lld", width, static_cast<long long>(value));
    return buffer;
}

// The invariant culture's patterns for the standard one-letter formats.
const char* StandardPattern(char letter)
{
    switch (letter)
    {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'M':
    case 'm': return "MMMM dd";
    case 'Y':
    case 'y': return "yyyy MMMM";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'r':
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 'o':
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    default: return nullptr;
    }
}

std::string Offset(int64_t ticks, bool minutes, bool pad)
{
    int64_t total = ticks / TimeSpan::TicksPerMinute;
    std::string text = total < 0 ? "-" : "+";
    if (total < 0)
        total = -total;
    text += pad ? Padded(total / 60, 2) : std::to_string(total / 60);
    if (minutes)
        text += ":" + Padded(total % 60, 2);
    return text;
}

std::string FormatCustom(const DateTime& time, std::string_view format)
{
    int32_t year, month, day, dayOfYear;
    DateParts(time.get_Ticks(), year, month, day, dayOfYear);
    std::string out;
    for (size_t i = 0; i < format.size();)
    {
        char c = format[i];
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        switch (c)
        {
        case 'd':
            if (run <= 2)
                out += Padded(day, static_cast<int>(run));
            else
            {
                std::string name = kDayNames[static_cast<int32_t>(time.get_DayOfWeek())];
                out += run == 3 ? name.substr(0, 3) : name;
            }
            break;
        case 'M':
            if (run <= 2)
                out += Padded(month, static_cast<int>(run));
            else
                out += run == 3 ? std::string(kMonthNames[month - 1]).substr(0, 3) : kMonthNames[month - 1];
            break;
        case 'y':
            out += run <= 2 ? Padded(year % 100, static_cast<int>(run)) : Padded(year, static_cast<int>(run));
            break;
        case 'H':
            out += Padded(time.get_Hour(), run >= 2 ? 2 : 1);
            break;
        case 'h':
            out += Padded(time.get_Hour() % 12 == 0 ? 12 : time.get_Hour() % 12, run >= 2 ? 2 : 1);
            break;
        case 'm':
            out += Padded(time.get_Minute(), run >= 2 ? 2 : 1);
            break;
        case 's':
            out += Padded(time.get_Second(), run >= 2 ? 2 : 1);
            break;
        case 'f':
        case 'F':
        {
            if (run > 7)
                RaiseBadDateFormat();
            int64_t fraction = time.get_Ticks() % TimeSpan::TicksPerSecond;
            std::string digits = Padded(fraction, 7).substr(0, run);
            if (c == 'F')
            {
                while (!digits.empty() && digits.back() == '0')
                    digits.pop_back();
                if (digits.empty() && !out.empty() && out.back() == '.')
                    out.pop_back();  // "ss.FFF" drops the point with the zeros
            }
            out += digits;
            break;
        }
        case 't':
            out += run == 1 ? (time.get_Hour() < 12 ? "A" : "P") : (time.get_Hour() < 12 ? "AM" : "PM");
            break;
        case 'K':
            if (time.get_Kind() == DateTimeKind::Utc)
                out += "Z";
            else if (time.get_Kind() == DateTimeKind::Local)
                out += Offset(LocalOffsetTicks(time.get_Ticks()), true, true);
            run = 1;
            break;
        case 'z':
        {
            int64_t offset = time.get_Kind() == DateTimeKind::Utc ? 0 : LocalOffsetTicks(time.get_Ticks());
            out += Offset(offset, run >= 3, run >= 2);
            break;
        }
        case '\'':
        case '"':
        {
            size_t end = format.find(c, i + 1);
            if (end == std::string_view::npos)
                RaiseBadDateFormat();
            out.append(format.substr(i + 1, end - i - 1));
            run = end - i + 1;
            break;
        }
        case '\\':
            if (i + 1 >= format.size())
                RaiseBadDateFormat();
            out.push_back(format[i + 1]);
            run = 2;
            break;
        case '%':
            run = 1;  // "%d": the single specifier
            break;
        default:
            out.append(run, c);
            break;
        }
        i += run;
    }
    return out;
}
} // namespace

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind)
{
    if (ticks < 0 || ticks > MaxTicks)
        bcl::RaiseArgumentOutOfRange("ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    return DateTime{Pack(ticks, kind)};
}

DateTime DateTime::Create(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                          int32_t millisecond, DateTimeKind kind)
{
    int64_t ticks = DateToTicks(year, month, day);
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60)
        bcl::RaiseArgumentOutOfRange(nullptr, "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    if (millisecond < 0 || millisecond >= 1000)
        bcl::RaiseArgumentOutOfRange("millisecond", "Valid values are between 0 and 999, inclusive.");
    ticks += (int64_t(hour) * 3600 + minute * 60 + second) * TimeSpan::TicksPerSecond +
             int64_t(millisecond) * TimeSpan::TicksPerMillisecond;
    return DateTime{Pack(ticks, kind)};
}

namespace
{
std::atomic<bcl::UtcTicksClock> s_UtcTicksClock{nullptr};
} // namespace

DateTime DateTime::get_UtcNow()
{
    if (const bcl::UtcTicksClock clock = s_UtcTicksClock.load(std::memory_order_relaxed))
        return DateTime{Pack(clock(), DateTimeKind::Utc)};
    auto since = std::chrono::system_clock::now().time_since_epoch();
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100 + UnixEpochTicks;
    return DateTime{Pack(ticks, DateTimeKind::Utc)};
}

DateTime DateTime::get_Now()
{
    return get_UtcNow().ToLocalTime();
}

DateTime DateTime::get_Today()
{
    return get_Now().get_Date();
}

bool DateTime::IsLeapYear(int32_t year)
{
    if (year < 1 || year > 9999)
        bcl::RaiseArgumentOutOfRange("year", "Year must be between 1 and 9999.");
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int32_t DateTime::DaysInMonth(int32_t year, int32_t month)
{
    if (month < 1 || month > 12)
        bcl::RaiseArgumentOutOfRange("month", "Month must be between one and twelve.");
    const int32_t* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

int32_t DateTime::get_Year() const
{
    return Civil(get_Ticks()).year;
}

int32_t DateTime::get_Month() const
{
    return Civil(get_Ticks()).month;
}

int32_t DateTime::get_Day() const
{
    return Civil(get_Ticks()).day;
}

int32_t DateTime::get_DayOfYear() const
{
    return Civil(get_Ticks()).dayOfYear;
}

DayOfWeek DateTime::get_DayOfWeek() const
{
    return static_cast<DayOfWeek>((get_Ticks() / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::get_Date() const
{
    int64_t ticks = get_Ticks();
    return DateTime{Pack(ticks - ticks % TimeSpan::TicksPerDay, get_Kind())};
}

DateTime DateTime::AddTicks(int64_t value) const
{
    int64_t ticks = get_Ticks();
    if (value > MaxTicks - ticks || value < -ticks)
        RaiseUnrepresentable();
    return DateTime{Pack(ticks + value, get_Kind())};
}

DateTime DateTime::AddMilliseconds(double value) const
{
    if (std::isnan(value))
        RaiseUnrepresentable();
    double millis = value + (value >= 0 ? 0.5 : -0.5);
    constexpr double kMaxMillis = static_cast<double>(MaxTicks / TimeSpan::TicksPerMillisecond);
    if (millis <= -kMaxMillis || millis >= kMaxMillis)
        RaiseUnrepresentable();
    return AddTicks(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMonths(int32_t months) const
{
    if (months < -120000 || months > 120000)
        bcl::RaiseArgumentOutOfRange("months", "Months value must be between +/-120000.");
    int32_t year, month, day, dayOfYear;
    DateParts(get_Ticks(), year, month, day, dayOfYear);
    int32_t i = month - 1 + months;
    if (i >= 0)
    {
        month = i % 12 + 1;
        year += i / 12;
    }
    else
    {
        month = 12 + (i + 1) % 12;
        year += (i - 11) / 12;
    }
    if (year < 1 || year > 9999)
        bcl::RaiseArgumentOutOfRange("months", "The added or subtracted value results in an un-representable DateTime.");
    int32_t last = DaysInMonth(year, month);
    if (day > last)
        day = last;
    return DateTime{Pack(DateToTicks(year, month, day) + get_Ticks() % TimeSpan::TicksPerDay, get_Kind())};
}

DateTime DateTime::AddYears(int32_t years) const
{
    if (years < -10000 || years > 10000)
        bcl::RaiseArgumentOutOfRange("years", "The added or subtracted value results in an un-representable DateTime.");
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const
{
    if (get_Kind() == DateTimeKind::Utc)
        return *this;
    int64_t ticks = get_Ticks();
    int64_t utc = ticks - LocalOffsetTicks(ticks);
    utc = utc < 0 ? 0 : (utc > MaxTicks ? MaxTicks : utc);
    return DateTime{Pack(utc, DateTimeKind::Utc)};
}

DateTime DateTime::ToLocalTime() const
{
    if (get_Kind() == DateTimeKind::Local)
        return *this;
    int64_t ticks = get_Ticks();
    int64_t local = ticks + LocalOffsetTicks(ticks);
    local = local < 0 ? 0 : (local > MaxTicks ? MaxTicks : local);
    return DateTime{Pack(local, DateTimeKind::Local)};
}

int32_t DateTime::CompareTo(DateTime other) const
{
    return get_Ticks() < other.get_Ticks() ? -1 : (get_Ticks() > other.get_Ticks() ? 1 : 0);
}

managed::Ref<String> DateTime::ToString() const
{
    return String::New(FormatCustom(*this, StandardPattern('G')));
}

managed::Ref<String> DateTime::ToString(String* format) const
{
    if (format == nullptr || format->get_Length() == 0)
        return ToString();
    std::string text = format->ToUtf8();
    if (text.size() == 1)
    {
        const char* pattern = StandardPattern(text[0]);
        if (pattern == nullptr)
            RaiseBadDateFormat();
        return String::New(FormatCustom(*this, pattern));  // "u" and "r" convert nothing either
    }
    return String::New(FormatCustom(*this, text));
}
} // namespace System

namespace bcl
{
void SetUtcTicksClock(UtcTicksClock clock)
{
    System::s_UtcTicksClock.store(clock, std::memory_order_relaxed);
}
} // namespace bcl
