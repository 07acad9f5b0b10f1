#pragma once
// Why the last connection to the game server failed, in words ("the game server at 127.0.0.1 port 9 refused
// the connection"), set by the network client's threads and read by the main thread when the game shows the
// failure: the line a run's failure report names the server and the reason with.
#include <string>

namespace ConnectionFailureText
{
void Set(const std::string& text);
std::string Get();
} // namespace ConnectionFailureText
