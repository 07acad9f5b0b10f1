#pragma once
// The engine's current directory: relative paths are resolved against it. Start-up sets it to the data folder;
// it is written only at start-up and shutdown.
#include <string>

void SetBaseDirectory(const std::string& path);
void ClearBaseDirectory();
const std::string& GetBaseDirectory();

// The path itself when it starts with '/'; otherwise the base directory joined with it.
std::string MakeAbsolutePath(const std::string& path);
