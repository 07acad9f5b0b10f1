#include "Classes/Player/PlayerLog.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "Runtime/Utilities/Log.h"

namespace
{
enum class PlayerLogKind
{
    kDetail,
    kInfo,
    kWarning,
    kError,
};

PlayerLogSettings s_LogSettings;
FILE* s_LogFile = nullptr;
std::mutex s_LogMutex;
// Whether standard error is where standard output goes (a terminal, 2>&1): then a line is written once.
bool s_ErrorIsOutput = false;
ConsolePrintHook s_HookBefore = nullptr;

bool PlayerLogSameFile(int a, int b)
{
    struct stat first{}, second{};
    return fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

std::string PlayerLogFormat(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
std::string PlayerLogFormat(const char* format, va_list args)
{
    va_list measure;
    va_copy(measure, args);
    const int length = vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0)
        return std::string();
    std::vector<char> text(static_cast<size_t>(length) + 1);
    vsnprintf(text.data(), text.size(), format, args);
    return std::string(text.data(), static_cast<size_t>(length));
}

void PlayerLogWrite(PlayerLogKind kind, const std::string& text)
{
    if (text.empty())
        return;
    if (kind == PlayerLogKind::kDetail && !s_LogSettings.verbose)
        return;
    if (s_LogSettings.quiet && kind != PlayerLogKind::kError)
        return;
    std::lock_guard<std::mutex> lock(s_LogMutex);
    fputs(text.c_str(), stdout);
    fflush(stdout);
    if ((kind == PlayerLogKind::kError || kind == PlayerLogKind::kWarning) && !s_ErrorIsOutput)
    {
        fputs(text.c_str(), stderr);
        fflush(stderr);
    }
    if (s_LogFile != nullptr)
    {
        fputs(text.c_str(), s_LogFile);
        fflush(s_LogFile);
    }
}

bool PlayerLogStartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Every console line of the engine and the scripts comes here.
int PlayerLogConsole(int level, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
int PlayerLogConsole(int level, const char* format, va_list args)
{
    if (s_HookBefore != nullptr)
    {
        va_list copy;
        va_copy(copy, args);
        s_HookBefore(level, format, copy);
        va_end(copy);
    }
    const std::string text = PlayerLogFormat(format, args);
    PlayerLogKind kind = PlayerLogKind::kInfo;
    if (level == ConsoleLevelDetail)
        kind = PlayerLogKind::kDetail;
    // The script classes the engine looks up at start-up and does without when the scripts lack them.
    else if (PlayerLogStartsWith(text, "Unable to find type ") || PlayerLogStartsWith(text, "Unable to find method "))
        kind = PlayerLogKind::kDetail;
    else if (level == ConsoleLevelError || level == ConsoleLevelAssert)
        kind = PlayerLogKind::kError;
    else if (level == ConsoleLevelWarning)
        kind = PlayerLogKind::kWarning;
    PlayerLogWrite(kind, text);
    return 0;
}
} // namespace

bool OpenPlayerLog(const PlayerLogSettings& settings, std::string& error)
{
    s_LogSettings = settings;
    s_ErrorIsOutput = PlayerLogSameFile(fileno(stdout), fileno(stderr));
    if (settings.file.empty())
        return true;
    s_LogFile = fopen(settings.file.c_str(), "w");
    if (s_LogFile == nullptr)
    {
        error = "cannot write the log file '" + settings.file + "': " + strerror(errno);
        return false;
    }
    return true;
}

void InstallPlayerLog()
{
    s_HookBefore = GetConsolePrintHook();
    SetConsolePrintHook(&PlayerLogConsole);
}

void ClosePlayerLog()
{
    std::lock_guard<std::mutex> lock(s_LogMutex);
    if (s_LogFile != nullptr)
        fclose(s_LogFile);
    s_LogFile = nullptr;
}

// The player's own lines of each kind, formatted from the caller's arguments.
#define ORVEL_PLAYER_LOG_LINE(kind)                        \
    va_list args;                                          \
    va_start(args, format);                                \
    const std::string text = PlayerLogFormat(format, args); \
    va_end(args);                                          \
    PlayerLogWrite(kind, text);

void PlayerLogInfo(const char* format, ...) { ORVEL_PLAYER_LOG_LINE(PlayerLogKind::kInfo) }
void PlayerLogDetail(const char* format, ...) { ORVEL_PLAYER_LOG_LINE(PlayerLogKind::kDetail) }
void PlayerLogError(const char* format, ...) { ORVEL_PLAYER_LOG_LINE(PlayerLogKind::kError) }
#undef ORVEL_PLAYER_LOG_LINE
