#pragma once
// Deployment settings of the host layer: values that belong to an installation, never to the code, and
// that are empty unless set. Each is read from its environment variable, or else from the settings file
// "Library/Preferences/host.settings" in the application's container (lines "name=value"; blank lines and
// lines starting with "#" are skipped; the last line of a name wins).
#include <string>

namespace host
{
struct HostSettingName
{
    const char* name;
    const char* environmentVariable;
};

// Where the hardware statistics report is posted (a full URL); empty: no report.
inline constexpr HostSettingName kHardwareStatisticsURL = {"hw-statistics-url", "ORVEL_HW_STATISTICS_URL"};
// The report digest's salt: 28 ASCII characters; absent: no report. Never logged.
inline constexpr HostSettingName kHardwareStatisticsSalt = {"hw-statistics-salt", "ORVEL_HW_STATISTICS_SALT"};
// The program that opens URLs, run with the URL as its one argument; empty: URLs are only recorded.
inline constexpr HostSettingName kURLOpener = {"url-opener", "ORVEL_URL_OPENER"};

// "on" (or "1", "true", "yes"): one log line each time a particle system starts or stops being updated.
inline constexpr HostSettingName kTraceParticles = {"trace-particles", "ORVEL_TRACE_PARTICLES"};
// "on" (or "1", "true", "yes"): one log line after each terrain asset's after-load.
inline constexpr HostSettingName kTraceTerrain = {"trace-terrain", "ORVEL_TRACE_TERRAIN"};

// "on" (or "1", "true", "yes"): one log line per procedural packing batch, generation (computed, cached or
// nothing) and integration.
inline constexpr HostSettingName kTraceProcedural = {"trace-procedural", "ORVEL_TRACE_PROCEDURAL"};

// "on" (or "1", "true", "yes"): one log line for each packet the network manager takes from its peer.
inline constexpr HostSettingName kTraceNetwork = {"trace-network", "ORVEL_TRACE_NETWORK"};

// "on" (or "1", "true", "yes"): one log line per immediate-mode GUI pass: the event type, the receivers
// whose passes ran in order, "used" or "unused" for input events, and the windows whose functions ran.
inline constexpr HostSettingName kTraceGUI = {"trace-gui", "ORVEL_TRACE_GUI"};

// "on" (or "1", "true", "yes"): a script's failed Animator parameter call logs its reason as a warning.
inline constexpr HostSettingName kAnimatorParameterWarnings = {"animator-parameter-warnings",
                                                               "ORVEL_ANIMATOR_PARAMETER_WARNINGS"};

// The outside services of the legacy network layer, "host[:port]"; empty: none is reached (connects to
// them fail with their resolve message). Without a port: 23466, 50005, 10737 and 10746.
inline constexpr HostSettingName kNetMasterServer = {"net-master-server", "ORVEL_NET_MASTER_SERVER"};
inline constexpr HostSettingName kNetFacilitator = {"net-facilitator", "ORVEL_NET_FACILITATOR"};
inline constexpr HostSettingName kNetConnectionTester = {"net-connection-tester", "ORVEL_NET_CONNECTION_TESTER"};
inline constexpr HostSettingName kNetProxy = {"net-proxy", "ORVEL_NET_PROXY"};

inline constexpr char kHostSettingsFile[] = "Library/Preferences/host.settings";

// The setting's value; empty when it is set nowhere.
std::string GetHostSetting(const HostSettingName& setting);
} // namespace host
