#pragma once
// The one entry for engine diagnostics. Errors are reported, not thrown: callers log and go on.
#include <cstdarg>
#include <cstdint>
#include <string>

enum LogMode : uint32_t
{
    LogModeError = 0x1,
    LogModeAssert = 0x2,
    LogModeLog = 0x4,
    LogModeFatal = 0x10,
    LogModeScriptError = 0x100,
    LogModeWarning = 0x200,
    LogModeScriptLog = 0x400,
    LogModeScriptCacheError = 0x800,
    LogModeNoLineInTrace = 0x4000,
    LogModeCritical = 0x8000,
    LogModeException = 0x20000,
    LogModeNoStackTrace = 0x40000,
};

// What the script-side log callback sees.
enum LogType
{
    LogTypeError = 0,
    LogTypeAssert = 1,
    LogTypeWarning = 2,
    LogTypeLog = 3,
    LogTypeException = 4,
};

// Console levels handed to the console print hook; LogToConsole prints at level 5.
enum ConsoleLevel
{
    ConsoleLevelError = 0,
    ConsoleLevelAssert = 1,
    ConsoleLevelWarning = 2,
    ConsoleLevelLog = 3,
    ConsoleLevelPlain = 5,
    // Plain lines of interest only when looking into the machine (the driver's extension list); printed like
    // plain lines unless a console print hook holds them back.
    ConsoleLevelDetail = 6,
};

LogType LogTypeFromMode(uint32_t mode);
ConsoleLevel ConsoleLevelFromMode(uint32_t mode);

void LogMessage(const char* message, int32_t errorNumber, const char* file, int32_t line, uint32_t mode,
                int32_t instanceID = 0, int32_t identifier = 0);
void LogOutput(const char* message, const char* processedTrace, const char* fullTrace, int32_t errorNumber,
               const char* file, int32_t line, uint32_t mode, int32_t instanceID, int32_t identifier);

void LogToConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogDetailToConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A plain line at the error level (no file and line added), for start-up failures that name a file.
void LogErrorToConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogToConsoleMultiline(const char* text, int maxLineLength = -1);
void ConsolePrint(int level, const char* format, va_list args) __attribute__((format(printf, 2, 0)));

typedef int (*ConsolePrintHook)(int level, const char* format, va_list args);
typedef void (*LogCallback)(const char* message, const char* stackTrace, int logType);
// The hook may fill both traces and replace the file name and line.
typedef void (*LogPreprocessHook)(const std::string& message, std::string& processedTrace, std::string& fullTrace,
                                  int32_t errorNumber, std::string& file, int32_t& line, uint32_t mode,
                                  int32_t instanceID);

void SetConsolePrintHook(ConsolePrintHook hook);
// The hook set now (null for none), for a caller that adds its own in front of it.
ConsolePrintHook GetConsolePrintHook();
void SetLogCallback(LogCallback callback, bool anyThread);
void SetLogPreprocessHook(LogPreprocessHook hook);
LogPreprocessHook GetLogPreprocessHook();

// Engine call sites pass an empty file name and their line, as the console format expects.
#define ErrorString(message) LogMessage((message), 0, "", __LINE__, LogModeError)
#define ErrorStringObject(message, instanceID) LogMessage((message), 0, "", __LINE__, LogModeError, (instanceID))
#define WarningString(message) LogMessage((message), 0, "", __LINE__, LogModeWarning)
#define WarningStringObject(message, instanceID) LogMessage((message), 0, "", __LINE__, LogModeWarning, (instanceID))
#define LogString(message) LogMessage((message), 0, "", __LINE__, LogModeLog)
#define AssertString(message) LogMessage((message), 0, "", __LINE__, LogModeAssert)
