#include "Runtime/Utilities/Format.h"

#include <cstdio>

namespace
{
const size_t kFormatBufferSize = 10240;
}

int FormatToBuffer(char* buffer, size_t size, const char* format, va_list arguments)
{
    return vsnprintf(buffer, size, format, arguments);
}

std::string VFormat(const char* format, va_list arguments)
{
    char buffer[kFormatBufferSize];
    const int length = vsnprintf(buffer, sizeof(buffer), format, arguments);
    if (length < 0)
        return std::string();
    return std::string(buffer, static_cast<size_t>(length) < sizeof(buffer) ? static_cast<size_t>(length) : sizeof(buffer) - 1);
}

std::string Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string result = VFormat(format, arguments);
    va_end(arguments);
    return result;
}
