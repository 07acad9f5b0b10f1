#pragma once
// The process's command line, stored once by the host before the engine starts. Options are
// written as '-' followed by their name, matched in any ASCII letter case.
#include <string>
#include <vector>

void StoreCommandLine(int argc, const char* const* argv);

// True when some argument, the program name included, equals "-" + name ignoring ASCII case.
bool HasArgument(const char* name);
// The arguments after the first "-name" up to (not including) the next one starting with '-'.
std::vector<std::string> GetValuesForArgument(const char* name);
std::string GetFirstValueForArgument(const char* name);

bool IsBatchmode();
bool IsAutomated();
// Neither batch mode nor automated.
bool IsInteractiveMode();
