// The one logging entry: pre-processing hook, script-side callback, then the console.
#include "Runtime/Utilities/Log.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Threads/Thread.h"

namespace
{
std::atomic<ConsolePrintHook> s_ConsolePrintHook{nullptr};
std::atomic<LogCallback> s_LogCallback{nullptr};
std::atomic<bool> s_LogCallbackAnyThread{false};
std::atomic<LogPreprocessHook> s_LogPreprocessHook{nullptr};

// 1 while LogOutput runs on this thread: a message logged while logging is dropped.
// Constant-initialised, so it is usable from the very first allocation of the process.
thread_local int LogReentryFlag = 0;

const int kDefaultMaxLineLength = 1023;

// Text that fits the stack buffer stays there; longer text goes to labelled heap memory.
// Reserve answers false when the heap refuses, so logging degrades instead of failing.
class LogTextBuffer
{
public:
    LogTextBuffer() = default;
    ~LogTextBuffer()
    {
        if (m_Data != m_Stack)
            FreeWithLabel(m_Data, kMemUtility);
    }
    LogTextBuffer(const LogTextBuffer&) = delete;
    LogTextBuffer& operator=(const LogTextBuffer&) = delete;

    bool Reserve(size_t size)
    {
        if (size <= m_Capacity)
            return true;
        char* data = static_cast<char*>(MallocWithLabel(size, kDefaultMemoryAlignment, kMemUtility,
                                                        kAllocateOptionReturnNullOnFailure, "", __LINE__));
        if (data == nullptr)
            return false;
        if (m_Data != m_Stack)
            FreeWithLabel(m_Data, kMemUtility);
        m_Data = data;
        m_Capacity = size;
        return true;
    }
    char* Data() { return m_Data; }

private:
    char m_Stack[kDefaultMaxLineLength + 1];
    char* m_Data = m_Stack;
    size_t m_Capacity = sizeof(m_Stack);
};

FILE* ConsoleStream()
{
    static FILE* const stream = stdout;
    return stream;
}

void ConsolePrintf(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void ConsolePrintf(int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsolePrint(level, format, args);
    va_end(args);
}

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }
} // namespace

LogType LogTypeFromMode(uint32_t mode)
{
    if (mode & LogModeException)
        return LogTypeException;
    if (mode & 0x102951)
        return LogTypeError;
    if (mode & LogModeAssert)
        return LogTypeAssert;
    if (mode & 0x1280)
        return LogTypeWarning;
    return LogTypeLog;
}

ConsoleLevel ConsoleLevelFromMode(uint32_t mode)
{
    if (mode & 0x404)
        return ConsoleLevelLog;
    if (mode & 0x280)
        return ConsoleLevelWarning;
    if (mode & LogModeAssert)
        return ConsoleLevelAssert;
    return ConsoleLevelError;
}

void SetConsolePrintHook(ConsolePrintHook hook) { s_ConsolePrintHook.store(hook); }

ConsolePrintHook GetConsolePrintHook() { return s_ConsolePrintHook.load(); }

void SetLogCallback(LogCallback callback, bool anyThread)
{
    s_LogCallbackAnyThread.store(anyThread);
    s_LogCallback.store(callback);
}

void SetLogPreprocessHook(LogPreprocessHook hook) { s_LogPreprocessHook.store(hook); }
LogPreprocessHook GetLogPreprocessHook() { return s_LogPreprocessHook.load(); }

void LogMessage(const char* message, int32_t errorNumber, const char* file, int32_t line, uint32_t mode,
                int32_t instanceID, int32_t identifier)
{
    if (message == nullptr)
        message = "";
    if (file == nullptr)
        file = "";

    LogPreprocessHook hook = s_LogPreprocessHook.load();
    if (hook == nullptr)
    {
        LogOutput(message, "", "", errorNumber, file, line, mode, instanceID, identifier);
        return;
    }

    std::string fileText(file);
    std::string messageText(message);
    std::string processedTrace;
    std::string fullTrace;
    hook(messageText, processedTrace, fullTrace, errorNumber, fileText, line, mode, instanceID);
    LogOutput(message, processedTrace.c_str(), fullTrace.c_str(), errorNumber, fileText.c_str(), line, mode,
              instanceID, identifier);
}

void LogOutput(const char* message, const char* processedTrace, const char* fullTrace, int32_t errorNumber,
               const char* file, int32_t line, uint32_t mode, int32_t instanceID, int32_t identifier)
{
    (void)instanceID;
    (void)identifier;
    if (LogReentryFlag == 1)
        return;
    LogReentryFlag = 1;

    if (message == nullptr)
        message = "";
    if (file == nullptr)
        file = "";

    const LogType logType = LogTypeFromMode(mode);
    LogCallback callback = s_LogCallback.load();
    if (callback != nullptr && (s_LogCallbackAnyThread.load() || Thread::CurrentThreadIsMainThread()))
        callback(message, processedTrace != nullptr ? processedTrace : "", logType);

    // The console text is the message, then a line feed and the full trace when one is supplied.
    const char* text = message;
    LogTextBuffer composed;
    if (fullTrace != nullptr)
    {
        const size_t messageLength = strlen(message);
        const size_t traceLength = strlen(fullTrace);
        if (composed.Reserve(messageLength + 1 + traceLength + 1))
        {
            char* out = composed.Data();
            memcpy(out, message, messageLength);
            out[messageLength] = '\n';
            memcpy(out + messageLength + 1, fullTrace, traceLength + 1);
            text = out;
        }
    }

    const int level = ConsoleLevelFromMode(mode);
    const long lineNumber = line;
    const long error = errorNumber;
    if (strchr(text, '\n') != nullptr)
    {
        if (errorNumber != 0)
            ConsolePrintf(level, "%s \n(Error: %li Filename: %s Line: %li)\n\n", text, error, file, lineNumber);
        else
            ConsolePrintf(level, "%s \n(Filename: %s Line: %li)\n\n", text, file, lineNumber);
    }
    else
    {
        if (errorNumber != 0)
            ConsolePrintf(level, "%s (Error: %li Filename: %s Line: %li)\n", text, error, file, lineNumber);
        else
            ConsolePrintf(level, "%s (Filename: %s Line: %li)\n", text, file, lineNumber);
    }

    LogReentryFlag = 0;
}

void ConsolePrint(int level, const char* format, va_list args)
{
    ConsolePrintHook hook = s_ConsolePrintHook.load();
    if (hook != nullptr)
    {
        // The hook consumes its own copy: the list is still needed when the hook declines.
        va_list hookArgs;
        va_copy(hookArgs, args);
        const int result = hook(level, format, hookArgs);
        va_end(hookArgs);
        if (result == 0)
            return;
    }
    FILE* stream = ConsoleStream();
    if (stream == nullptr)
        return;
    vfprintf(stream, format, args);
    fflush(stream);
}

void LogToConsole(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsolePrint(ConsoleLevelPlain, format, args);
    va_end(args);
}

void LogDetailToConsole(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsolePrint(ConsoleLevelDetail, format, args);
    va_end(args);
}

void LogErrorToConsole(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsolePrint(ConsoleLevelError, format, args);
    va_end(args);
}

void LogToConsoleMultiline(const char* text, int maxLineLength)
{
    if (text == nullptr)
        return;
    // -1 is the documented default; no other value below 1 could make progress either.
    const size_t maxLength = maxLineLength < 1 ? kDefaultMaxLineLength : static_cast<size_t>(maxLineLength);

    LogTextBuffer piece;
    const char* cursor = text;
    while (IsLineBreak(*cursor))
        ++cursor;
    while (*cursor != '\0')
    {
        size_t length = 0;
        while (cursor[length] != '\0' && !IsLineBreak(cursor[length]) && length < maxLength)
            ++length;
        if (!piece.Reserve(length + 1))
            return;
        memcpy(piece.Data(), cursor, length);
        piece.Data()[length] = '\0';
        LogToConsole("%s\n", piece.Data());

        cursor += length;
        while (IsLineBreak(*cursor))
            ++cursor;
    }
}
