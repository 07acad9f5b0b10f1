#pragma once
// Where the application lives on this machine: the bundle (holding "Data") and the container
// (holding "Documents", "Library/Caches", "Library/Preferences" and "tmp"). The player sets them
// from its command line; tests set temporary folders.
#include <string>
#include <vector>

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
// Array values of the dictionary (such as "UISupportedInterfaceOrientations"): the texts in order.
void SetInfoDictionaryArray(const std::string& key, std::vector<std::string> items);
bool GetInfoDictionaryArray(const std::string& key, std::vector<std::string>& items);

// The main bundle's resource of that name and type ("<bundle>/<name>.<type>"), or empty when there is no
// such file or the name would leave the bundle.
std::string PathForResource(const std::string& name, const std::string& type);
} // namespace host
