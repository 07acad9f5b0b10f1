#include "Runtime/Utilities/SystemUtility.h"

#include <cstdint>
#include <ctime>

namespace
{
int64_t MonotonicNanoseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}
} // namespace

double SecondsSinceStart()
{
    static const int64_t start = MonotonicNanoseconds();
    return static_cast<double>(MonotonicNanoseconds() - start) * 1e-9;
}

int GetRuntimePlatform() { return kRuntimePlatformIPhone; }

void StartupSettingsHook() {}
