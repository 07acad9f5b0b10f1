#include "Classes/Player/PlayerLog.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>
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
PlayerLogWatcher s_PlayerLineWatcher = nullptr;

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

// The engine's file-and-line trailer of a line, " (Filename: F Line: N)" or " (Error: E Filename: F Line: N)", or
// the same alone on a line; npos when the line has none.
size_t PlayerLogTrailerAt(const std::string& line)
{
    if (line.empty() || line.back() != ')')
        return std::string::npos;
    const size_t open = line.rfind('(');
    if (open == std::string::npos || (line.compare(open, 10, "(Filename:") != 0 && line.compare(open, 7, "(Error:") != 0) ||
        line.find(" Line: ", open) == std::string::npos)
        return std::string::npos;
    return open;
}

// A frame of a script stack trace: "Type:Method(Parameters)", a location " (at ...)" after it.
bool PlayerLogIsTraceFrame(std::string line)
{
    // The managed runtime's location line.
    if (line.rfind("[ line ", 0) == 0 && line.back() == ']')
        return true;
    if (const size_t at = line.find(" (at "); at != std::string::npos && line.back() == ')')
        line.erase(at);
    const size_t colon = line.find(':'), open = line.find('(');
    return !line.empty() && line.find(' ') == std::string::npos && colon != std::string::npos && colon > 0 &&
           open != std::string::npos && open > colon + 1 && line.back() == ')';
}

// What a person reads on the console: the text without the engine's file-and-line trailers and without blank
// lines, and an informative line or a warning without the script stack trace under it (the log file and --verbose
// keep the full form; an error keeps its trace).
std::string PlayerLogConsoleForm(const std::string& text, bool keepTrace)
{
    std::string out;
    size_t start = 0;
    while (start < text.size())
    {
        const size_t end = text.find('\n', start);
        const bool ended = end != std::string::npos;
        std::string line = text.substr(start, ended ? end - start : std::string::npos);
        start = ended ? end + 1 : text.size();
        if (const size_t trailer = PlayerLogTrailerAt(line); trailer != std::string::npos)
            line.erase(trailer);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
            line.pop_back();
        if (line.empty() || (!keepTrace && !out.empty() && PlayerLogIsTraceFrame(line)))
            continue;
        out += line;
        if (ended)
            out += '\n';
    }
    return out;
}

// Brief: a line whose shape (the line with each run of digits as one '#') came four times before is counted, not
// printed.
struct PlayerLogShape
{
    std::string first;
    long long printed = 0;
    long long more = 0;
};
// The first few lines of a shape are printed: a level's steps, the first shots.
constexpr long long kPlayerLogLinesOfAShape = 4;
std::unordered_map<std::string, size_t> s_ShapeIndex;
std::vector<PlayerLogShape> s_Shapes; // in the order they first came
constexpr size_t kPlayerLogMaxShapes = 20000;

std::string PlayerLogShapeOf(const std::string& line)
{
    std::string shape;
    for (size_t i = 0; i < line.size(); ++i)
    {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        if (!digit)
            shape += line[i];
        else if (i == 0 || !(line[i - 1] >= '0' && line[i - 1] <= '9'))
            shape += '#';
    }
    return shape;
}

// The lines of the text whose shape is new (called under the log's lock).
std::string PlayerLogFirstOfEachShape(const std::string& text)
{
    std::string out;
    size_t start = 0;
    while (start < text.size())
    {
        const size_t end = text.find('\n', start);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, next - start);
        start = next;
        const std::string shape = PlayerLogShapeOf(line);
        if (const auto found = s_ShapeIndex.find(shape); found != s_ShapeIndex.end())
        {
            PlayerLogShape& seen = s_Shapes[found->second];
            if (++seen.printed <= kPlayerLogLinesOfAShape)
                out += line;
            else
                ++seen.more;
            continue;
        }
        if (s_Shapes.size() < kPlayerLogMaxShapes)
        {
            s_ShapeIndex.emplace(shape, s_Shapes.size());
            s_Shapes.push_back({line, 1, 0});
        }
        out += line;
    }
    return out;
}

void PlayerLogWrite(PlayerLogKind kind, const std::string& text)
{
    if (text.empty())
        return;
    if (kind == PlayerLogKind::kDetail && !s_LogSettings.verbose)
        return;
    // Quiet keeps what needs a look: warnings and errors.
    if (s_LogSettings.quiet && kind != PlayerLogKind::kError && kind != PlayerLogKind::kWarning)
        return;
    std::string console = s_LogSettings.verbose
                              ? text
                              : PlayerLogConsoleForm(text, kind == PlayerLogKind::kError);
    std::lock_guard<std::mutex> lock(s_LogMutex);
    if (s_LogSettings.brief && !s_LogSettings.verbose && kind == PlayerLogKind::kInfo)
        console = PlayerLogFirstOfEachShape(console);
    if (!console.empty())
    {
        fputs(console.c_str(), stdout);
        fflush(stdout);
        if ((kind == PlayerLogKind::kError || kind == PlayerLogKind::kWarning) && !s_ErrorIsOutput)
        {
            fputs(console.c_str(), stderr);
            fflush(stderr);
        }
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

void SetPlayerLogWatcher(PlayerLogWatcher watcher) { s_PlayerLineWatcher = watcher; }

void PlayerLogSummariseRepeats()
{
    std::lock_guard<std::mutex> lock(s_LogMutex);
    for (PlayerLogShape& shape : s_Shapes)
    {
        if (shape.more == 0)
            continue;
        std::string first = shape.first;
        while (!first.empty() && first.back() == '\n')
            first.pop_back();
        fprintf(stdout, "(%lld more like \"%s\"; --verbose prints them all)\n", shape.more, first.c_str());
        shape.more = 0;
    }
    fflush(stdout);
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
    if (s_PlayerLineWatcher != nullptr)                    \
        s_PlayerLineWatcher(text.c_str());                 \
    PlayerLogWrite(kind, text);

void PlayerLogInfo(const char* format, ...) { ORVEL_PLAYER_LOG_LINE(PlayerLogKind::kInfo) }
void PlayerLogDetail(const char* format, ...) { ORVEL_PLAYER_LOG_LINE(PlayerLogKind::kDetail) }
void PlayerLogError(const char* format, ...) { ORVEL_PLAYER_LOG_LINE(PlayerLogKind::kError) }
#undef ORVEL_PLAYER_LOG_LINE
