#pragma once
// Where the application lives on this machine: the bundle (holding "Data") and the container
// (holding "Documents", "Library/Caches", "Library/Preferences" and "tmp"). The player sets them
// from its command line; tests set temporary folders.
#include <string>

namespace host
{
void SetBundlePath(const std::string& path);
void SetContainerPath(const std::string& path);

// The bundle folder given at launch; empty until set.
const std::string& BundlePath();
// The application's container; by default "$XDG_DATA_HOME/orvel" (or "~/.local/share/orvel").
std::string ContainerPath();
} // namespace host
