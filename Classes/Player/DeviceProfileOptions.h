#pragma once
// The player's options that change the device profile the engine reads: the system version and one more
// font folder.
#include <string>

namespace playeroptions
{
// "8.1", "10.3.2": digit runs separated by single dots. False (with a message naming the value) otherwise.
bool SetSystemVersion(const char* version, std::string& error);
// Adds an existing folder after the profile's font folders. False (with a message) when it is not a folder.
bool AddFontFolder(const std::string& folder, std::string& error);
} // namespace playeroptions
