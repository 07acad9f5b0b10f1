#include "Platform/Host/HostSettings.h"

#include <cstdlib>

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
} // namespace host
