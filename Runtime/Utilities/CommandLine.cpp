#include "Runtime/Utilities/CommandLine.h"

#include "Runtime/Utilities/Word.h"

namespace
{
int s_ArgumentCount = 0;
const char* const* s_Arguments = nullptr;
bool s_Batchmode = false;
bool s_Automated = false;

// The argument is '-' followed by the name in any ASCII letter case.
bool IsOption(const char* argument, const char* name)
{
    return argument != nullptr && name != nullptr && argument[0] == '-' && StrICmp(argument + 1, name) == 0;
}

int FindArgument(const char* name)
{
    for (int i = 0; i < s_ArgumentCount; i++)
        if (IsOption(s_Arguments[i], name))
            return i;
    return -1;
}
} // namespace

void StoreCommandLine(int argc, const char* const* argv)
{
    s_ArgumentCount = (argv != nullptr && argc > 0) ? argc : 0;
    s_Arguments = argv;
    s_Batchmode = HasArgument("batchmode");
    s_Automated = HasArgument("automated");
}

bool HasArgument(const char* name) { return FindArgument(name) >= 0; }

std::vector<std::string> GetValuesForArgument(const char* name)
{
    std::vector<std::string> values;
    int index = FindArgument(name);
    if (index < 0)
        return values;
    for (int i = index + 1; i < s_ArgumentCount; i++)
    {
        const char* argument = s_Arguments[i];
        if (argument == nullptr || argument[0] == '-')
            break;
        values.emplace_back(argument);
    }
    return values;
}

std::string GetFirstValueForArgument(const char* name)
{
    std::vector<std::string> values = GetValuesForArgument(name);
    return values.empty() ? std::string() : values.front();
}

bool IsBatchmode() { return s_Batchmode; }
bool IsAutomated() { return s_Automated; }
bool IsInteractiveMode() { return !s_Batchmode && !s_Automated; }
