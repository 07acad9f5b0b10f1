#include "Game/Net/DeploymentSwitch.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Game/Net/NativeFunctions.h"
#include "Platform/Managed/Runtime.h"

bool DeploymentSwitch::Read(const DeploymentSettings::Setting& setting, const char* what)
{
    char* raw = deploymentSetting(setting.name);
    const std::string value = raw != nullptr ? raw : "";
    std::free(raw);
    if (value == "on" || value == "1" || value == "true" || value == "yes")
        return true;
    if (!value.empty() && value != "off" && value != "0" && value != "false" && value != "no")
        managed::LogRuntimeMessage(managed::kLogWarning, "%s is \"%s\", neither on nor off: %s stays off", setting.name,
                                   value.c_str(), what);
    return false;
}

void DeploymentSwitch::LogTraceLine(const char* prefix, const char* format, va_list arguments)
{
    char text[256];
    std::vsnprintf(text, sizeof(text), format, arguments);
    managed::LogRuntimeMessage(managed::kLogInfo, "%s%s", prefix, text);
}
