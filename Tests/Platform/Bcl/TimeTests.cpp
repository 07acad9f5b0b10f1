#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "Platform/Bcl/DateTime.h"
#include "Platform/Bcl/Diagnostics/Stopwatch.h"
#include "Platform/Bcl/Nullable.h"
#include "Platform/Bcl/Threading/Interlocked.h"
#include "Platform/Managed/Runtime.h"
#include "Tests/Platform/Bcl/Raised.h"

using System::DateTime;
using System::DateTimeKind;
using System::String;
using System::TimeSpan;

TEST(BclTimeSpan, ConversionsTextAndLimits)
{
    EXPECT_EQ(TimeSpan::FromSeconds(1.0005).get_Ticks(), 10010000);  // whole milliseconds, half away from zero
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.4).get_Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromMinutes(-1.5).get_TotalSeconds(), -90.0);
    TimeSpan span = TimeSpan::Create(1, 2, 3, 4, 5);
    EXPECT_EQ(span.get_Days(), 1);
    EXPECT_EQ(span.get_Milliseconds(), 5);
    struct Case
    {
        TimeSpan span;
        const char* text;
    } texts[] = {
        {span, "1.02:03:04.0050000"},
        {TimeSpan::FromSeconds(-1.5), "-00:00:01.5000000"},
        {TimeSpan::Create(25, 0, 0), "1.01:00:00"},
        {System::kTimeSpanZero, "00:00:00"},
    };
    for (const Case& c : texts)
        EXPECT_EQ(c.span.ToString()->ToUtf8(), c.text);
    EXPECT_EQ(RaisedText([] { TimeSpan::FromDays(NAN); }),
              "ArgumentException: TimeSpan does not accept floating point Not-a-Number values.");
    EXPECT_EQ(RaisedText([] { System::kTimeSpanMax.Add(TimeSpan::FromTicks(1)); }),
              "OverflowException: TimeSpan overflowed because the duration is too long.");
    EXPECT_EQ(RaisedText([] { TimeSpan::FromDays(1e20); }),
              "OverflowException: TimeSpan overflowed because the duration is too long.");
}

TEST(BclDateTime, CalendarArithmeticAndFormats)
{
    EXPECT_EQ(DateTime::Create(1970, 1, 1).get_Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::Create(2000, 1, 1).get_Ticks(), 630822816000000000);
    EXPECT_EQ(DateTime::Create(2000, 1, 1).get_DayOfWeek(), System::DayOfWeek::Saturday);
    DateTime leap = DateTime::Create(2024, 2, 29, 13, 5, 9, 120);
    EXPECT_EQ(leap.get_Year(), 2024);
    EXPECT_EQ(leap.get_Month(), 2);
    EXPECT_EQ(leap.get_Day(), 29);
    EXPECT_EQ(leap.get_DayOfYear(), 60);
    DateTime last = DateTime::FromTicks(DateTime::MaxTicks);
    EXPECT_EQ(last.get_Year(), 9999);
    EXPECT_EQ(last.get_Month(), 12);
    EXPECT_EQ(last.get_Day(), 31);
    EXPECT_EQ(DateTime::Create(2024, 1, 31).AddMonths(1).get_Day(), 29);  // clamped to the month's end
    EXPECT_EQ(DateTime::Create(2023, 3, 31).AddMonths(-13).get_Month(), 2);
    EXPECT_EQ(leap.AddYears(1).get_Day(), 28);
    EXPECT_EQ(leap.AddDays(1.5).get_Hour(), 1);
    EXPECT_EQ((leap - DateTime::Create(2024, 2, 28)).get_TotalHours(), 37.0 + 5 / 60.0 + 9.12 / 3600.0);
    EXPECT_EQ(leap.get_Date().get_Hour(), 0);
    EXPECT_EQ(leap.get_TimeOfDay().get_Minutes(), 5);

    struct Case
    {
        const char* format;
        const char* text;
    } formats[] = {
        {"", "02/29/2024 13:05:09"},
        {"yyyy-MM-dd HH:mm:ss.fff", "2024-02-29 13:05:09.120"},
        {"s", "2024-02-29T13:05:09"},
        {"D", "Thursday, 29 February 2024"},
        {"ddd, MMM d", "Thu, Feb 29"},
        {"h:mm tt", "1:05 PM"},
        {"HH:mm:ss.FFF", "13:05:09.12"},
        {"'at' H\\h", "at 13h"},
        {"yy/M/d", "24/2/29"},
    };
    for (const Case& c : formats)
        EXPECT_EQ(leap.ToString(String::New(c.format).Borrow())->ToUtf8(), c.text) << c.format;
    DateTime utc = DateTime::Create(2024, 2, 29, 13, 5, 9, 120, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToString(String::New("o").Borrow())->ToUtf8(), "2024-02-29T13:05:09.1200000Z");
    EXPECT_EQ(utc.ToLocalTime().ToUniversalTime().get_Ticks(), utc.get_Ticks());
    EXPECT_EQ(DateTime::get_UtcNow().get_Kind(), DateTimeKind::Utc);
    EXPECT_GE(DateTime::get_UtcNow().get_Year(), 2024);

    EXPECT_EQ(RaisedText([] { DateTime::Create(2023, 2, 29); }),
              "ArgumentOutOfRangeException: Year, Month, and Day parameters describe an un-representable DateTime.");
    EXPECT_EQ(RaisedText([&] { last.AddTicks(1); }),
              "ArgumentOutOfRangeException: The added or subtracted value results in an un-representable DateTime.\n"
              "Parameter name: value");
    EXPECT_EQ(RaisedText([&] { leap.ToString(String::New("ffffffff").Borrow()); }),
              "FormatException: Input string was not in a correct format.");
    EXPECT_EQ(RaisedText([&] { leap.ToString(String::New("Q").Borrow()); }),
              "FormatException: Input string was not in a correct format.");
}

TEST(BclStopwatch, CountsOnlyWhileRunning)
{
    auto watch = System::Diagnostics::Stopwatch::StartNew();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    watch->Stop();
    int64_t stopped = watch->get_ElapsedTicks();
    EXPECT_GE(watch->get_ElapsedMilliseconds(), 3);
    EXPECT_FALSE(watch->get_IsRunning());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(watch->get_ElapsedTicks(), stopped);
    watch->Reset();
    EXPECT_EQ(watch->get_Elapsed().get_Ticks(), 0);
}

TEST(BclNullableInterlocked, ValuesAndAtomicUpdates)
{
    System::Nullable<int32_t> none;
    System::Nullable<int32_t> five = 5;
    EXPECT_FALSE(none.get_HasValue());
    EXPECT_EQ(none.GetValueOrDefault(7), 7);
    EXPECT_EQ(five.get_Value(), 5);
    EXPECT_EQ(none.Box(), nullptr);
    EXPECT_EQ(managed::Unbox<int32_t>(five.Box()), 5);
    EXPECT_TRUE(System::Nullable<int32_t>::Unbox(nullptr) == nullptr);
    EXPECT_EQ(RaisedText([&] { none.get_Value(); }), "InvalidOperationException: Nullable object must have a value.");

    namespace Interlocked = System::Threading::Interlocked;
    int32_t top = INT32_MAX;
    EXPECT_EQ(Interlocked::Increment(top), INT32_MIN);  // wraps
    int64_t shared = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i)
                Interlocked::Increment(shared);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(shared, 40000);
    int32_t slot = 1;
    EXPECT_EQ(Interlocked::CompareExchange(slot, 9, 2), 1);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(Interlocked::CompareExchange(slot, 9, 1), 1);
    EXPECT_EQ(slot, 9);

    // Reference forms keep the counts: the old object goes once nobody holds it.
    managed::Ref<String> field = String::New("old");
    managed::WeakRef<String> old = field;
    managed::Ref<String> replacement = String::New("new");
    EXPECT_EQ(Interlocked::CompareExchange(field, replacement.Get(), static_cast<String*>(nullptr)), field);
    EXPECT_EQ(field->ToUtf8(), "old");
    managed::Ref<String> previous = Interlocked::Exchange(field, replacement.Get());
    EXPECT_EQ(previous->ToUtf8(), "old");
    previous = nullptr;
    EXPECT_FALSE(old.IsAlive());
    EXPECT_EQ(field.Get(), replacement.Get());
}
