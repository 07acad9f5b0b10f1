#pragma once
// The legacy networking demo levels "Net Server" and "Net Client" (Data/level1 and Data/level2 of the sample
// bundle, opened with --level NAME): one scene, a camera and "Net Report" carrying the report script, whose role
// field makes it start a server on 127.0.0.1:25000 or connect to it. Also the stored network manager of the
// bundles' global managers.
#include <cstdint>
#include <string>

class SerializedFileWriter;

namespace samplelegacynet
{
constexpr const char* kServerLevelName = "Net Server";
constexpr const char* kClientLevelName = "Net Client";
constexpr int32_t kPort = 25000;
// The network manager in the main data: debug level 1, send rate 15, no network prefabs.
constexpr int32_t kNetworkManagerLocalID = 2850;

void AddNetworkManager(SerializedFileWriter& file);
// role 0: server, 1: client.
bool WriteLegacyNetLevel(const std::string& path, int32_t role);
} // namespace samplelegacynet
