#include "Runtime/Platform/HardwareStatistics/HardwareStatistics.h"

#include <cstdio>
#include <cstring>

#include "Platform/Host/HostDeploymentSettings.h"
#include "Platform/Host/HostURLConnection.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Networking/WWW.h"
#include "Runtime/Platform/ComputeMD5.h"
#include "Runtime/Platform/DeviceInfo.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Serialize/SerializedFileFormat.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/Log.h"
#include "Runtime/Utilities/YesNoPreferences.h"

namespace
{
const char kStatsDone[] = "StatsDone";
const size_t kSaltLength = 28;
// The depth format among the device's render-texture formats.
const int kRTFormatDepth = 1;

WWW* s_Request = nullptr;

bool IsReserved(unsigned char c)
{
    return std::strchr("@&;:<>=?\"'/\\!#%+", c) != nullptr;
}

std::string Decimal(int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%i", value);
    return text;
}

// A salt of printable ASCII of the expected length; its text never reaches the log.
bool IsUsableSalt(const std::string& salt)
{
    if (salt.size() != kSaltLength)
        return false;
    for (const unsigned char c : salt)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

void StartRequest() { SendHardwareStatistics(s_Request); }

// How long shutdown waits for a report still on its way: it is marked sent before it leaves, so a quit
// right after start-up would otherwise drop it for good.
const double kHardwareReportShutdownWaitSeconds = 2.0;

bool HardwareReportLeft(void* request) { return static_cast<WWW*>(request)->IsDownloadingDone(); }

void ReleaseRequest()
{
    if (s_Request != nullptr)
    {
        host::WaitForURLConnections(HardwareReportLeft, s_Request, kHardwareReportShutdownWaitSeconds);
        s_Request->Release();
    }
    s_Request = nullptr;
}
} // namespace

std::string EscapeHardwareStatisticsValue(const std::string& value)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(value.size());
    for (const unsigned char c : value)
    {
        if (c == ' ')
            out += '+';
        else if (c < 0x20 || c > 0x7E || (c != 0 && IsReserved(c)))
        {
            out += '%';
            out += kDigits[c >> 4];
            out += kDigits[c & 15];
        }
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::string CleanGfxVersion(const std::string& version, const std::string& driver)
{
    if (driver.empty())
        return version;
    const size_t at = version.find(driver);
    if (at == std::string::npos || at < 2)
        return version;
    return version.substr(0, at - 1) + version.substr(at + driver.size());
}

std::string BuildHardwareStatisticsForm(const HardwareStatisticsValues& v)
{
    const std::pair<const char*, std::string> fields[] = {
        {"os=", v.os},
        {"&cpu=", v.cpu},
        {"&gfxname=", v.gfxName},
        {"&gfxvendor=", v.gfxVendor},
        {"&gfxversion=", v.gfxVersion},
        {"&gfxdriver=", v.gfxDriver},
        {"&cpucount=", Decimal(v.cpuCount)},
        {"&ram=", Decimal(v.ram)},
        {"&vram=", Decimal(v.vram)},
        {"&screen=", v.screen},
        {"&platform=", Decimal(v.platform)},
        {"&flags=", Decimal(v.flags)},
        {"&hash=", v.hash},
        {"&appId=", v.appId},
        {"&uuid=", v.uuid},
        {"&model=", v.model},
        {"&orvel=", v.orvel},
        {"&build=", v.build},
    };
    std::string form;
    for (const auto& [key, value] : fields)
    {
        form += key;
        form += EscapeHardwareStatisticsValue(value);
    }
    return form;
}

HardwareStatisticsValues CollectHardwareStatisticsValues(const std::string& salt)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    HardwareStatisticsValues v;
    v.os = GetOperatingSystemText();
    v.cpu = GetProcessorTypeName();
    v.gfxName = caps.rendererString;
    v.gfxVendor = caps.vendorString;
    v.gfxDriver = caps.driverVersionString;
    v.gfxVersion = CleanGfxVersion(caps.versionString, v.gfxDriver);
    v.cpuCount = GetProcessorCount();
    v.ram = PhysicalMemoryMB();
    v.vram = static_cast<int32_t>(caps.videoMemoryMB);
    if (const ScreenManager* screen = GetScreenManagerPtr())
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%u x %u", static_cast<unsigned>(screen->GetWidth()),
                      static_cast<unsigned>(screen->GetHeight()));
        v.screen = text;
    }
    uint32_t flags = 0xC0000000u | 0x800u | 0xC0u;
    if (caps.supportsRenderTextureFormat[kRTFormatDepth])
        flags |= 0x1000000u;
    if (caps.hasNativeShadowMaps)
        flags |= 0x2000000u;
    const BuildSettings* build = FindBuildSettings();
    if (build != nullptr)
    {
        // Bits 0 to 3 describe the build.
        flags |= (build->isDebugBuild ? 1u : 0u) | (build->hasShadows ? 2u : 0u) | (build->hasSoftShadows ? 4u : 0u) |
                 (build->enableDynamicBatching ? 8u : 0u);
    }
    v.flags = static_cast<int32_t>(flags);
    const char* vendorIdentifier = GetVendorIdentifier();
    v.uuid = vendorIdentifier != nullptr ? vendorIdentifier : "";
    v.hash = MD5HexDigest(salt + v.uuid + v.os + v.cpu + v.gfxName + v.gfxVendor + v.gfxVersion);
    if (const PlayerSettings* settings = FindPlayerSettings())
        v.appId = settings->iPhoneBundleIdentifier;
    v.model = GetDeviceModel();
    v.orvel = kOrvelVersionText;
    v.build = build != nullptr ? build->GetVersion() : "0.0.0";
    return v;
}

void SendHardwareStatistics(WWW*& request)
{
    const PlayerSettings* settings = FindPlayerSettings();
    if (!IsInteractiveMode() || settings == nullptr || !settings->enableHWStatistics ||
        GetYesNoPreference(kStatsDone, false))
        return;
    // The service and the salt belong to the installation: without them there is no report.
    const std::string url = host::GetHostSetting(host::kHardwareStatisticsURL);
    const std::string salt = host::GetHostSetting(host::kHardwareStatisticsSalt);
    if (url.empty() || salt.empty())
        return;
    if (!IsUsableSalt(salt))
    {
        ErrorString("The setting hw-statistics-salt must hold 28 printable ASCII characters; no hardware report is sent");
        return;
    }
    // Stored before sending: a failed report is not tried again.
    SetYesNoPreference(kStatsDone, true);
    const std::string form = BuildHardwareStatisticsForm(CollectHardwareStatisticsValues(salt));
    WWW::WWWHeaders headers;
    headers["Content-Type"] = "application/x-www-form-urlencoded";
    if (request != nullptr)
        request->Release();
    request = WWW::Create(url.c_str(), form.data(), static_cast<int32_t>(form.size()), headers);
}

void InstallHardwareStatistics()
{
    EngineStartupSlots& slots = GetEngineStartupSlots();
    slots.startHardwareStatistics = StartRequest;
    slots.releaseHardwareStatistics = ReleaseRequest;
}

WWW* GetHardwareStatisticsRequest() { return s_Request; }
