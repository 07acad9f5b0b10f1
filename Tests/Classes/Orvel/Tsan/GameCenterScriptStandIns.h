#pragma once
// What the game-centre glue's script calls reached in the thread-sanitizer program, where the scripting runtime
// stands in: each invocation's method, its first integer argument and whether it ran on the main thread.
#include <cstdint>
#include <string>
#include <vector>

namespace gamecentertsan
{
struct ScriptCall
{
    std::string method;
    int32_t value;
    bool onMainThread;
};

std::vector<ScriptCall> TakeScriptCalls();
} // namespace gamecentertsan
