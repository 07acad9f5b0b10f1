#include "Platform/Host/RunFailure.h"

#include <mutex>

namespace host
{
namespace
{
std::mutex s_RunFailureMutex;
std::string s_StandingFailure;
std::string s_UnloadableLevel;
std::string s_DamagedBundleAdvice;
RunFailureObserver s_RunFailureObserver = nullptr;
} // namespace

bool ReportRunFailure(const std::string& line)
{
    if (line.empty())
        return false;
    RunFailureObserver observer = nullptr;
    {
        std::lock_guard<std::mutex> lock(s_RunFailureMutex);
        observer = s_RunFailureObserver;
        if (!s_StandingFailure.empty())
            return observer != nullptr;
        s_StandingFailure = line;
    }
    if (observer != nullptr)
        observer(line);
    return observer != nullptr;
}

bool ReportUnloadableLevel(const std::string& level, const std::string& line)
{
    {
        std::lock_guard<std::mutex> lock(s_RunFailureMutex);
        if (s_UnloadableLevel.empty())
            s_UnloadableLevel = level;
    }
    return ReportRunFailure(line);
}

std::string UnloadableLevel()
{
    std::lock_guard<std::mutex> lock(s_RunFailureMutex);
    return s_UnloadableLevel;
}

void WithdrawRunFailure()
{
    RunFailureObserver observer = nullptr;
    {
        std::lock_guard<std::mutex> lock(s_RunFailureMutex);
        s_UnloadableLevel.clear();
        if (s_StandingFailure.empty())
            return;
        s_StandingFailure.clear();
        observer = s_RunFailureObserver;
    }
    if (observer != nullptr)
        observer(std::string());
}

std::string StandingRunFailure()
{
    std::lock_guard<std::mutex> lock(s_RunFailureMutex);
    return s_StandingFailure;
}

void SetRunFailureObserver(RunFailureObserver observer)
{
    std::lock_guard<std::mutex> lock(s_RunFailureMutex);
    s_RunFailureObserver = observer;
}

void SetDamagedBundleAdvice(const std::string& advice)
{
    std::lock_guard<std::mutex> lock(s_RunFailureMutex);
    s_DamagedBundleAdvice = advice;
}

std::string DamagedBundleAdvice()
{
    std::lock_guard<std::mutex> lock(s_RunFailureMutex);
    return s_DamagedBundleAdvice;
}
std::string WithDamagedBundleAdvice(const std::string& line)
{
    std::string advice = DamagedBundleAdvice();
    if (advice.empty())
        return line;
    if (advice[0] >= 'A' && advice[0] <= 'Z')
        advice[0] = static_cast<char>(advice[0] - 'A' + 'a');
    return line + "; " + advice;
}
} // namespace host
