#pragma once
// The hardware statistics report: once per installation, at graphics start-up, a form describing the
// device and its GPU is posted to the service named by the setting "hw-statistics-url", with a digest
// salted by "hw-statistics-salt". Without both settings nothing is sent. The answer is never read.
#include <cstdint>
#include <string>

class WWW;

// The values of the form, unescaped.
struct HardwareStatisticsValues
{
    std::string os, cpu, gfxName, gfxVendor, gfxVersion, gfxDriver;
    int32_t cpuCount = 0, ram = 0, vram = 0;
    std::string screen;
    int32_t platform = 8;
    int32_t flags = 0;
    std::string hash, appId, uuid, model, orvel, build;
};

// Form escaping: space to '+', bytes below 0x20 or above 0x7E and the reserved characters to "%xx".
std::string EscapeHardwareStatisticsValue(const std::string& value);
// The version with the driver text (and the character before it) taken out when it occurs at index 2 or later.
std::string CleanGfxVersion(const std::string& version, const std::string& driver);
// The form in its fixed order, every value escaped (the digest is hexadecimal already).
std::string BuildHardwareStatisticsForm(const HardwareStatisticsValues& values);
// The device's values, with the digest over the salt and the identifying texts.
HardwareStatisticsValues CollectHardwareStatisticsValues(const std::string& salt);

// Sends the report when the engine runs interactively, the player setting enables it, it was not sent
// before and the settings name a service and a salt; the request is kept in the slot.
void SendHardwareStatistics(WWW*& request);
// Fills the engine start-up's report slots (send at graphics start-up, release at shutdown).
void InstallHardwareStatistics();
// The request sent by the start-up slot, while it is kept.
WWW* GetHardwareStatisticsRequest();
