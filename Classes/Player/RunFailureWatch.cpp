#include "Classes/Player/RunFailureWatch.h"

#include <time.h>

#include <atomic>

#include "Classes/Player/PlayerLog.h"
#include "Platform/Host/RunFailure.h"

namespace
{
double s_GiveUpSeconds = 30.0;
double s_FailureFrameTime = 0.0;
// Set by the reporting thread; the frame that first sees it starts the wait.
std::atomic<bool> s_FailureStanding{false};
long long s_FailureFrame = -1;
double s_FailureWallTime = 0.0;

double RunFailureWallSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void ObserveRunFailure(const std::string& line)
{
    if (line.empty())
    {
        PlayerLogInfo("orvel-player: the failure was answered, the game goes on\n");
        s_FailureStanding.store(false);
        return;
    }
    PlayerLogError("orvel-player: %s\n", line.c_str());
    s_FailureStanding.store(true);
}
} // namespace

void InstallRunFailureWatch(double giveUpSeconds, double frameTime, const char* bundleAdvice)
{
    s_GiveUpSeconds = giveUpSeconds;
    s_FailureFrameTime = frameTime;
    host::SetDamagedBundleAdvice(bundleAdvice);
    host::SetRunFailureObserver(&ObserveRunFailure);
}

bool RunFailureEndsRunAt(long long frame)
{
    if (!s_FailureStanding.load())
    {
        s_FailureFrame = -1;
        return false;
    }
    if (s_FailureFrame < 0)
    {
        s_FailureFrame = frame;
        s_FailureWallTime = RunFailureWallSeconds();
    }
    if (s_GiveUpSeconds < 0.0)
        return false;
    const double waited = s_FailureFrameTime > 0.0 ? double(frame - s_FailureFrame) * s_FailureFrameTime
                                                   : RunFailureWallSeconds() - s_FailureWallTime;
    return waited >= s_GiveUpSeconds;
}

bool RunFailureStands() { return s_FailureStanding.load(); }
