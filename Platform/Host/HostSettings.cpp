#include "Platform/Host/HostSettings.h"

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
void RemoveInfoDictionaryValue(const std::string& key) { InfoDictionary().erase(key); }

bool GetInfoDictionaryValue(const std::string& key, std::string& value)
{
    auto found = InfoDictionary().find(key);
    if (found == InfoDictionary().end())
        return false;
    value = found->second;
    return true;
}
} // namespace host
