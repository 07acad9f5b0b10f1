#pragma once
// The wall clock the session's watchdog counts on: the heartbeats go out and come back by real time, so the wait for
// the next reply must too. The engine's clock will not do: a fixed frame time steps it per frame, faster or slower
// than the heartbeats, and a time scale stretches it. Tests give a clock of their own.
#include <cstdint>

namespace SessionClock
{
using Function = int64_t (*)();
// Milliseconds of the wall clock (or of the clock set).
int64_t NowMillis();
// Null gives the wall clock back.
void Set(Function clock);
} // namespace SessionClock
