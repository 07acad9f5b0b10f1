#pragma once
// The process-wide handler of uncaught exceptions: an exception nothing caught is described by its type
// name, reason and call stack and handed to the installed handler before the process ends.
#include <string>
#include <vector>

namespace host
{
struct HostException
{
    std::string name;
    std::string reason;
    std::vector<std::string> callStackSymbols;
};

typedef void (*UncaughtExceptionHandler)(const HostException& exception);

UncaughtExceptionHandler GetUncaughtExceptionHandler();
void SetUncaughtExceptionHandler(UncaughtExceptionHandler handler);
// Hands the exception to the installed handler (the terminate handler does so for C++ exceptions).
void ReportUncaughtException(const HostException& exception);
// Routes std::terminate with a live exception to the handler, then ends the process as before.
void InstallUncaughtExceptionTerminateHandler();
} // namespace host
