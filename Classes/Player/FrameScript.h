#pragma once
// The common form of the player's scripts: one command a line, "frame N VERB ...", frames from 1 in
// non-decreasing order; blank lines and lines starting with '#' are skipped.
#include <functional>
#include <string>
#include <vector>

struct FrameScriptLine
{
    int line = 0;
    long long frame = 0;
    std::vector<std::string> words; // words[0] is "frame", words[2] the verb
    std::string text;               // the line as written
};

// The line's text after its first count words, without the blanks around it (empty when there is none).
std::string FrameScriptTextAfter(const FrameScriptLine& line, size_t count);

// Reads the script at path and hands each command line to handle, which answers an error text (empty when
// the line is good). False with one error line ("FILE:LINE: what is wrong") in outError for an unreadable
// file ("FILE: cannot read the <kind> script"), a line not of the form ("expected \"<usage>\", got ..."), a
// bad frame number, frames out of order, or the first error handle answered.
bool ReadFrameScript(const std::string& path, const std::string& kind, const std::string& usage,
                     const std::function<std::string(const FrameScriptLine&)>& handle, std::string& outError);

// A finite number, the whole text.
bool ParseFrameScriptNumber(const std::string& text, double& out);
// A whole number from 1, the whole text.
bool ParseFrameScriptCount(const std::string& text, long long& out);
