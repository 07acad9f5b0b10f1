// Temporary stand-in until logging lands.
#include <cstdio>

#include "Runtime/Utilities/Log.h"

void LogMessage(const char* message, int32_t, const char* file, int32_t line, uint32_t, int32_t, int32_t)
{
    printf("%s \n(Filename: %s Line: %li)\n\n", message, file, (long)line);
}
void LogToConsole(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
}
