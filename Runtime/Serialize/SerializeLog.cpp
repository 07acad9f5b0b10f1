#include "Runtime/Serialize/SerializeLog.h"

#include <cstdarg>
#include <cstdio>

std::string FormatSerializeMessage(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0)
    {
        text.resize(static_cast<size_t>(length));
        vsnprintf(text.data(), text.size() + 1, format, args);
    }
    va_end(args);
    return text;
}
