#include "Platform/Host/SystemLog.h"

#include <syslog.h>

#include <cstdio>
#include <mutex>
#include <vector>

namespace host
{
namespace
{
std::mutex s_Mutex;
std::function<void(const std::string&)> s_Sink;
} // namespace

void SystemLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    SystemLogV(format, args);
    va_end(args);
}

void SystemLogV(const char* format, va_list args)
{
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0)
        return;
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    const std::string message(text.data(), static_cast<size_t>(length));
    std::lock_guard<std::mutex> lock(s_Mutex);
    if (s_Sink)
        s_Sink(message);
    else
        syslog(LOG_NOTICE, "%s", message.c_str());
}

void SetSystemLogSink(std::function<void(const std::string& message)> sink)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_Sink = std::move(sink);
}
} // namespace host
