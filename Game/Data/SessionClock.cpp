#include "Game/Data/SessionClock.h"

#include <atomic>
#include <chrono>

namespace
{
std::atomic<SessionClock::Function> s_SessionClock{nullptr};
} // namespace

int64_t SessionClock::NowMillis()
{
    if (Function clock = s_SessionClock.load(std::memory_order_acquire))
        return clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SessionClock::Set(Function clock)
{
    s_SessionClock.store(clock, std::memory_order_release);
}
