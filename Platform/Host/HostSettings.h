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

// The bundle's information dictionary (the keys the phone reads from its Info.plist); empty until set.
void SetInfoDictionaryValue(const std::string& key, const std::string& value);
void RemoveInfoDictionaryValue(const std::string& key);
// True, with the value, when the key is present.
bool GetInfoDictionaryValue(const std::string& key, std::string& value);
} // namespace host
