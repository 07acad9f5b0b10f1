#include "Classes/Player/FrameScript.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

bool ParseFrameScriptNumber(const std::string& text, double& out)
{
    char* end = nullptr;
    errno = 0;
    out = strtod(text.c_str(), &end);
    return errno == 0 && end != text.c_str() && *end == '\0' && std::isfinite(out);
}

bool ParseFrameScriptCount(const std::string& text, long long& out)
{
    char* end = nullptr;
    errno = 0;
    out = strtoll(text.c_str(), &end, 10);
    return errno == 0 && end != text.c_str() && *end == '\0' && out >= 1;
}

std::string FrameScriptTextAfter(const FrameScriptLine& line, size_t count)
{
    const char* const kBlanks = " \t\r\n\v\f";
    size_t at = 0;
    for (size_t i = 0; i < count && at != std::string::npos; i++)
    {
        at = line.text.find_first_not_of(kBlanks, at);
        at = at == std::string::npos ? at : line.text.find_first_of(kBlanks, at);
    }
    const size_t begin = at == std::string::npos ? at : line.text.find_first_not_of(kBlanks, at);
    if (begin == std::string::npos)
        return std::string();
    return line.text.substr(begin, line.text.find_last_not_of(kBlanks) + 1 - begin);
}

namespace
{
// Takes an "after-log" line apart: its quoted log text out of the words and the text, the rest as a frame
// line's. An error text when the quotes are not there or hold nothing.
std::string FrameScriptTakeLogText(FrameScriptLine& command)
{
    const size_t open = command.text.find('"');
    const size_t close = open == std::string::npos ? open : command.text.find('"', open + 1);
    if (open == std::string::npos || close == std::string::npos ||
        command.text.find_first_not_of(" \t", command.text.find("after-log") + 9) != open)
        return "\"after-log\" wants a log text in double quotes, then a frame count and a command";
    command.afterLog = command.text.substr(open + 1, close - open - 1);
    if (command.afterLog.empty())
        return "the log text of \"after-log\" is empty";
    command.text = "after-log " + command.text.substr(close + 1);
    std::istringstream words(command.text);
    command.words.clear();
    for (std::string word; words >> word;)
        command.words.push_back(word);
    if (command.words.size() < 3)
        return "\"after-log\" wants a frame count and a command after its log text";
    if (!ParseFrameScriptCount(command.words[1], command.frame))
        return "the frames after the log line must be a number from 1, not \"" + command.words[1] + "\"";
    return std::string();
}
} // namespace

bool ReadFrameScript(const std::string& path, const std::string& kind, const std::string& usage,
                     const std::function<std::string(const FrameScriptLine&)>& handle, std::string& outError,
                     bool takesAfterLog)
{
    // A folder opens as a stream that reads nothing; it is refused like a file that is not there.
    struct stat status{};
    if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
    {
        outError = path + ": cannot read the " + kind + " script: it is a folder";
        return false;
    }
    std::ifstream in(path);
    if (!in)
    {
        outError = path + ": cannot read the " + kind + " script: " + strerror(errno);
        return false;
    }
    std::string text;
    FrameScriptLine command;
    long long lastFrame = 0;
    while (std::getline(in, text))
    {
        ++command.line;
        std::istringstream words(text);
        command.words.clear();
        command.text = text;
        command.afterLog.clear();
        for (std::string word; words >> word;)
            command.words.push_back(word);
        if (command.words.empty() || command.words[0][0] == '#')
            continue;
        std::string error;
        // An "after-log" line counts from its log line: it takes no part in the frame order.
        const bool afterLog = takesAfterLog && command.words[0] == "after-log";
        if (afterLog)
            error = FrameScriptTakeLogText(command);
        else if (command.words[0] != "frame" || command.words.size() < 3)
            error = "expected \"" + usage + "\", got \"" + text + "\"";
        else if (!ParseFrameScriptCount(command.words[1], command.frame))
            error = "the frame must be a number from 1, not \"" + command.words[1] + "\"";
        else if (command.frame < lastFrame)
            error = "frame " + command.words[1] + " is out of order: it follows frame " + std::to_string(lastFrame);
        if (error.empty())
            error = handle(command);
        if (!error.empty())
        {
            outError = path + ":" + std::to_string(command.line) + ": " + error;
            return false;
        }
        if (!afterLog)
            lastFrame = command.frame;
    }
    return true;
}
