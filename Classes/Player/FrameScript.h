#pragma once
// The common form of the player's scripts: one command a line, "frame N VERB ...", frames from 1 in
// non-decreasing order; blank lines and lines starting with '#' are skipped. A script that takes them may also
// have lines "after-log "TEXT" N VERB ...": the command N frames after the first log line holding TEXT (a text
// without double quotes), in any order among the others.
#include <functional>
#include <string>
#include <vector>

struct FrameScriptLine
{
    int line = 0;
    long long frame = 0;            // the frame, or the frames after the log line of an "after-log" line
    std::string afterLog;           // an "after-log" line's log text (empty for a "frame" line)
    std::vector<std::string> words; // words[0] is "frame" or "after-log", words[1] the number, words[2] the verb
    std::string text;               // the line as written (an "after-log" line without its quoted text)
};

// The line's text after its first count words, without the blanks around it (empty when there is none).
std::string FrameScriptTextAfter(const FrameScriptLine& line, size_t count);

// Reads the script at path and hands each command line to handle, which answers an error text (empty when
// the line is good). False with one error line ("FILE:LINE: what is wrong") in outError for an unreadable
// file ("FILE: cannot read the <kind> script"), a line not of the form ("expected \"<usage>\", got ..."), a
// bad frame number, frames out of order, or the first error handle answered. "after-log" lines are taken only
// when takesAfterLog is set.
bool ReadFrameScript(const std::string& path, const std::string& kind, const std::string& usage,
                     const std::function<std::string(const FrameScriptLine&)>& handle, std::string& outError,
                     bool takesAfterLog = false);

// A finite number, the whole text.
bool ParseFrameScriptNumber(const std::string& text, double& out);
// A whole number from 1, the whole text.
bool ParseFrameScriptCount(const std::string& text, long long& out);
