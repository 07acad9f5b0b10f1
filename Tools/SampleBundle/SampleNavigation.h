#pragma once
// The demo level "Navigation" (opened with --level "Navigation"): a 24 x 12 floor baked as a navigation mesh of
// 2 x 2 tiles with a hole round a pillar and a raised platform with a height mesh, reached by one baked off-mesh
// connection (Tools/NavTileWriter/NavSampleFloor.h). A top-down orthographic camera sees the grey floor, the dark
// pillar and the orange platform; "Navigation Report" asks for a path from the floor's west end to its east end
// and logs it. The level holds the NavMesh asset and the navigation settings that name it. Local IDs 4240 to 4289.
// Two agents wear a capsule: the blue "Walker" at the west end, and the first green "Crowd Agent" at the north
// side, from which the report clones a crowd of kCrowdColumns x kCrowdRows crossing to the south side while
// Walker walks east. Local IDs 4440 to 4479. The red "Gate" is a carving obstacle waiting west of the floor;
// the report moves it across Walker's way (kGateAcross) at frame kGateFrame. Local IDs 4480 to 4485. The "Ledge
// Link" is an off-mesh link on layer "Jump" from the floor east of the orange ledge in the north-west up onto it
// (kLedgeStart to kLedgeEnd), the only way onto the ledge; the report asks for a path from the floor onto the
// ledge that takes it, and sends the yellow "Jumper" that way. Local IDs 4486 to 4499, the ledge's block 4850 to
// 4853.
#include <cstdint>
#include <string>
#include <vector>

namespace samplenavigation
{
constexpr const char* kLevelName = "Navigation";
constexpr int32_t kFirstLocalID = 4240;
constexpr int32_t kFirstAgentLocalID = 4440;
constexpr int32_t kFirstGateLocalID = 4480;
constexpr int32_t kFirstLedgeLocalID = 4486;

constexpr float kWalkerSpeed = 3.5f;
constexpr float kCrowdSpeed = 2.5f;
constexpr float kCrowdScale = 0.5f; // radius 0.25, height 1
// The crowd's grid: columns from west to east, rows from north to south, each agent walking straight south to
// the row mirrored about the floor's middle band.
constexpr int kCrowdColumns = 10;
constexpr int kCrowdRows = 6;
constexpr float kCrowdStart[3] = {10.5f, 0, 10.8f}; // the north-west member, the one the level holds
constexpr float kCrowdSpacing = 0.66f;
constexpr float kCrowdSouthRow = 0.8f; // z of the southmost target row

// The gate: a block scaled to these half sizes, centred first off the floor, then across Walker's way.
constexpr float kGateHalfSize[3] = {0.25f, 1.0f, 1.75f};
constexpr float kGateWaiting[3] = {-4.0f, 1.0f, 9.5f};
constexpr float kGateAcross[3] = {19.0f, 1.0f, 1.75f};
constexpr int kGateFrame = 60;

constexpr int32_t kFirstLedgeBlockLocalID = 4850;
// The ledge link's ends: on the floor east of the ledge, and on the ledge's top.
constexpr float kLedgeStart[3] = {4.8f, 0.0f, 9.5f};
constexpr float kLedgeEnd[3] = {3.2f, 1.0f, 9.5f};
constexpr uint32_t kLedgeLayer = 2; // "Jump"
// The yellow agent "Jumper" starts on the floor east of the ledge and climbs onto it by the ledge link.
constexpr float kJumperStart[3] = {6.0f, 0.0f, 11.0f};
constexpr float kJumperTarget[3] = {2.5f, 1.0f, 9.5f};

// The navigation layers manager of the main data: the built-in table, "Jump" costing 2.
std::vector<uint8_t> NavMeshLayersBody();
bool WriteNavigationLevel(const std::string& path, const std::vector<uint8_t>& unlitShaderBody);
} // namespace samplenavigation
