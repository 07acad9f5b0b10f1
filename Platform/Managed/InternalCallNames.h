#pragma once
// The registered internal-call names, for checks that a class's calls are all there and nothing else is.
#include <string>
#include <vector>

namespace managed
{
// The registered names that begin with the prefix, in name order (a class's calls: "OrvelEngine.Event::").
std::vector<std::string> InternalCallNamesStartingWith(const char* prefix);
} // namespace managed
