// Raising managed exceptions of named classes with bounded engine-formatted messages.
#include "Runtime/Mono/ScriptingExceptions.h"

#include <cstdarg>
#include <cstdio>

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Exception.h"
#include "Runtime/Mono/MonoManager.h"

namespace
{
typedef char RaiseMessage[managed::kRaiseMessageBufferSize];

void FormatRaiseMessage(RaiseMessage& buffer, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
void FormatRaiseMessage(RaiseMessage& buffer, const char* format, va_list args)
{
    // Cut at 5119 bytes, never rejected.
    if (format == nullptr)
    {
        buffer[0] = '\0';
        return;
    }
    std::vsnprintf(buffer, sizeof(buffer), format, args);
}

// A class that is missing (the engine assembly is not loaded) still raises, with the runtime's
// internal-error class and the same message.
[[noreturn]] void RaiseWithText(ScriptingClassPtr klass, const char* text)
{
    managed::Raise(managed::CreateException(klass, text));
}

ScriptingClassPtr OrvelExceptionClass()
{
    MonoManager* manager = FindMonoManager();
    ScriptingImagePtr image = manager != nullptr ? manager->GetAssemblyImage(0) : nullptr;
    return managed::ClassFromImage(image, "OrvelEngine", "OrvelException");
}
} // namespace

// Each raise formats its message, then raises the exception of its class.
#define ORVEL_DEFINE_RAISE(Name, ClassExpression)      \
    void Name(const char* format, ...)                 \
    {                                                  \
        RaiseMessage message;                          \
        va_list args;                                  \
        va_start(args, format);                        \
        FormatRaiseMessage(message, format, args);     \
        va_end(args);                                  \
        RaiseWithText((ClassExpression), message);     \
    }

ORVEL_DEFINE_RAISE(RaiseOrvelException, OrvelExceptionClass())
ORVEL_DEFINE_RAISE(RaiseNullReferenceException, System::NullReferenceException::Class())
ORVEL_DEFINE_RAISE(RaiseArgumentException, System::ArgumentException::Class())
ORVEL_DEFINE_RAISE(RaiseSecurityException, System::Security::SecurityException::Class())

void RaiseNullExceptionObject(ScriptingObjectPtr)
{
    managed::Raise(managed::CreateException(System::NullReferenceException::Class(), ""));
}
