#include "Platform/Host/HostDeploymentSettings.h"

#include <cstdlib>
#include <fstream>

#include "Platform/Host/HostSettings.h"

namespace host
{
std::string GetHostSetting(const HostSettingName& setting)
{
    if (const char* value = getenv(setting.environmentVariable); value != nullptr && value[0] != '\0')
        return value;
    std::ifstream file(ContainerPath() + "/" + kHostSettingsFile);
    std::string line, found;
    const std::string prefix = std::string(setting.name) + "=";
    while (std::getline(file, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, prefix.size(), prefix) == 0)
            found = line.substr(prefix.size());
    }
    return found;
}
} // namespace host
