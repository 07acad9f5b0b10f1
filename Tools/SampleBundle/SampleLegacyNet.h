#pragma once
// The legacy networking demo levels "Net Server" and "Net Client" (opened with --level NAME): one scene, a
// camera, a sun and "Net Report" carrying the report script, whose role field makes it start a server on
// 127.0.0.1:25000 or connect to it, and the orange "Mover" cube with a network view observing its Transform
// (reliable delta) and the mover script: the server moves it on a circle, the client sees it follow. Also the
// stored network manager of the bundles' global managers, with the "Marker" network prefab it lists, and the
// master server's client beside it. The report registers the server on the master server; the client asks for
// the host list and connects to the listed host (directly when no master server is set), pings 127.0.0.1 and
// runs a connection test.
#include <cstdint>
#include <string>

class SerializedFileWriter;

namespace samplelegacynet
{
constexpr const char* kServerLevelName = "Net Server";
constexpr const char* kClientLevelName = "Net Client";
constexpr int32_t kPort = 25000;
// The network manager in the main data: debug level 1, send rate 15, the "Marker" prefab as its one network prefab.
constexpr int32_t kNetworkManagerLocalID = 2850;
// The master server's client among the global managers (no fields of its own).
constexpr int32_t kMasterServerInterfaceLocalID = 2851;
// What the "Net Server" level registers on the master server and "Net Client" asks for.
constexpr const char* kGameType = "OrvelFishLoopback";
constexpr const char* kGameName = "Reef Server";
// The "Marker" prefab (an inactive template: game object, transform, network view, marker script, its script
// asset), local IDs 3070..3074 of the main data.
constexpr int32_t kMarkerLocalID = 3070;
// The Mover's circle in front of the camera (which looks along +z from the origin), and its scene view ID.
constexpr float kMoverDistance = 8.0f;
constexpr float kMoverRadius = 1.0f;
constexpr uint32_t kMoverSceneViewID = 1;
// The level's sun (3050..3053), the Mover's material, game object and components and its script asset (3054..3061).
constexpr int32_t kNetLevelFirstLocalID = 3050;

void AddNetworkManager(SerializedFileWriter& file);
// role 0: server, 1: client.
bool WriteLegacyNetLevel(const std::string& path, int32_t role);
} // namespace samplelegacynet
