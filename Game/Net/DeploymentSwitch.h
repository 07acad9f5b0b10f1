#pragma once
// An on/off deployment setting: "on", "1", "true" or "yes" is on; empty, "off", "0", "false" and "no"
// are off; anything else is off with one warning naming the setting and what it switches.
#include <cstdarg>

#include "Game/Net/DeploymentSettings.h"

namespace DeploymentSwitch
{
bool Read(const DeploymentSettings::Setting& setting, const char* what);
// One information line of a trace: the prefix, then the formatted text (cut at 255 bytes).
void LogTraceLine(const char* prefix, const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));
} // namespace DeploymentSwitch
