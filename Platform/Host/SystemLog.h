#pragma once
// The system log: each message goes to syslog(3) under the program's name, or to the sink a test sets.
#include <cstdarg>
#include <functional>
#include <string>

namespace host
{
void SystemLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SystemLogV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// Replaces syslog with the sink (an empty function puts syslog back).
void SetSystemLogSink(std::function<void(const std::string& message)> sink);
} // namespace host
