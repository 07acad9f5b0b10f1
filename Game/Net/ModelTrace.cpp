#include "Game/Net/ModelTrace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "Game/Net/DeploymentSwitch.h"
#include "Platform/Managed/Runtime.h"

namespace
{
// 0 unread, 1 off, 2 on. The models run on the main thread; tests reload from theirs.
std::atomic<int> g_ModelTraceState{0};
} // namespace

bool ModelTrace::IsOn()
{
    int state = g_ModelTraceState.load(std::memory_order_acquire);
    if (state == 0)
    {
        state = DeploymentSwitch::Read(DeploymentSettings::kTraceGameModels, "the game models' trace") ? 2 : 1;
        g_ModelTraceState.store(state, std::memory_order_release);
    }
    return state == 2;
}

void ModelTrace::ReloadSetting()
{
    g_ModelTraceState.store(0, std::memory_order_release);
}

void ModelTrace::Line(const char* format, ...)
{
    if (!IsOn())
        return;
    va_list arguments;
    va_start(arguments, format);
    DeploymentSwitch::LogTraceLine("game models: ", format, arguments);
    va_end(arguments);
}
