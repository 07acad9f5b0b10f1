#include "Runtime/Animation/AnimationTrace.h"

#include <atomic>
#include <cstdarg>
#include <string>

#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
std::atomic<bool> s_AnimationTrace{false};
}

void SetAnimationTraceEnabled(bool enabled)
{
    s_AnimationTrace.store(enabled, std::memory_order_relaxed);
}

bool IsAnimationTraceEnabled()
{
    return s_AnimationTrace.load(std::memory_order_relaxed);
}

void TraceAnimation(const char* format, ...)
{
    if (!IsAnimationTraceEnabled())
        return;
    va_list arguments;
    va_start(arguments, format);
    const std::string text = "animation: " + VFormat(format, arguments);
    va_end(arguments);
    LogString(text.c_str());
}
