#pragma once
// Raising managed exceptions into the calling script. The format is always an engine string;
// text from scripts or files only ever enters as an argument. The message is formatted into a
// 5120-byte buffer (longer messages are cut to 5119 bytes), then the exception is raised: the
// native frames between here and the script unwind (their cleanups run) and the script sees the
// exception at its internal call. Raising happens on the thread that runs the internal call.
#include "Runtime/Mono/ScriptingTypes.h"

// "OrvelEngine.OrvelException", from the first script assembly.
[[noreturn]] void RaiseOrvelException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseNullReferenceException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// What bindings raise when a script-side engine object has no native object: a
// NullReferenceException with an empty message.
[[noreturn]] void RaiseNullExceptionObject(ScriptingObjectPtr wrapper);

// The value itself when it is not null (zero); otherwise NullReferenceException "(null)".
template <typename T>
T ScriptingNullCheck(T value)
{
    if (value == T{})
        RaiseNullReferenceException("(null)");
    return value;
}
