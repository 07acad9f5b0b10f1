#pragma once
// A command (the player, the sample-bundle tool) run through the shell, its standard output and error
// together captured through a log file.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

struct PlayerProcessResult
{
    int exitCode = -1; // -1: the command did not exit normally
    std::string output;
};

inline PlayerProcessResult RunCapturingOutput(const std::string& command, const std::string& log)
{
    PlayerProcessResult result;
    const int status = std::system((command + " > '" + log + "' 2>&1").c_str());
    if (status != -1 && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    result.output = text.str();
    return result;
}
