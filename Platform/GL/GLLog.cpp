#include "Platform/GL/GLLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace
{
std::atomic<GLLogFunction> gLogFunction{nullptr};
}

void SetGLLogFunction(GLLogFunction function) { gLogFunction.store(function); }

void GLLog(const char* format, ...)
{
    char message[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    GLLogFunction function = gLogFunction.load();
    if (function != nullptr)
        function(message);
    else
        std::fprintf(stderr, "%s\n", message);
}
