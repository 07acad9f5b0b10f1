#include "Platform/Host/HostSettings.h"

#include <sys/stat.h>

#include <cstdlib>
#include <map>

namespace host
{
namespace
{
std::string& BundleSlot()
{
    static std::string path;
    return path;
}
std::string& ContainerSlot()
{
    static std::string path;
    return path;
}
std::map<std::string, std::string>& InfoDictionary()
{
    static std::map<std::string, std::string> values;
    return values;
}
std::map<std::string, std::vector<std::string>>& InfoArrays()
{
    static std::map<std::string, std::vector<std::string>> values;
    return values;
}
} // namespace

void SetBundlePath(const std::string& path) { BundleSlot() = path; }
void SetContainerPath(const std::string& path) { ContainerSlot() = path; }
const std::string& BundlePath() { return BundleSlot(); }

std::string ContainerPath()
{
    if (!ContainerSlot().empty())
        return ContainerSlot();
    if (const char* dataHome = getenv("XDG_DATA_HOME"); dataHome != nullptr && dataHome[0] == '/')
        return std::string(dataHome) + "/orvel";
    const char* home = getenv("HOME");
    return std::string(home != nullptr ? home : "/tmp") + "/.local/share/orvel";
}

void SetInfoDictionaryValue(const std::string& key, const std::string& value) { InfoDictionary()[key] = value; }
void RemoveInfoDictionaryValue(const std::string& key)
{
    InfoDictionary().erase(key);
    InfoArrays().erase(key);
}

void SetInfoDictionaryArray(const std::string& key, std::vector<std::string> items) { InfoArrays()[key] = std::move(items); }

bool GetInfoDictionaryArray(const std::string& key, std::vector<std::string>& items)
{
    auto found = InfoArrays().find(key);
    if (found == InfoArrays().end())
        return false;
    items = found->second;
    return true;
}

std::string PathForResource(const std::string& name, const std::string& type)
{
    // Resource names are plain file names: a path separator or a parent step would leave the bundle.
    if (name.empty() || name.find('/') != std::string::npos || name == ".." || type.find('/') != std::string::npos ||
        BundlePath().empty())
        return std::string();
    const std::string path = BundlePath() + "/" + name + (type.empty() ? "" : "." + type);
    struct stat info = {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? path : std::string();
}

bool GetInfoDictionaryValue(const std::string& key, std::string& value)
{
    auto found = InfoDictionary().find(key);
    if (found == InfoDictionary().end())
        return false;
    value = found->second;
    return true;
}
} // namespace host
