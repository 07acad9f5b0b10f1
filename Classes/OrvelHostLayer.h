#pragma once
#include <cstdarg>
// The host's one-time set-up before the application starts: the uncaught-exception handler, the system
// version flags, the console routed to the system log when standard output is no file, the configuration
// home, and the game controllers.

void InitHostLayer();

// Logs the exception ("Uncaught exception: ...") to the system log, then calls the handler installed before.
namespace host
{
struct HostException;
}
void HostUncaughtExceptionHandler(const host::HostException& exception);
// The console hook that copies each console message to the system log; lets the console print it too.
int SystemLogHook(int level, const char* format, va_list args);
// Whether the system version (numerically compared) is the given one or later.
bool IsSystemVersionAtLeast(const char* version);
