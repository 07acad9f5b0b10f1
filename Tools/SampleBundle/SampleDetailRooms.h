#pragma once
// The demo level "Detail and Rooms" (opened with --level "Detail and Rooms"): a camera at the origin looks along
// +z at the "Tower", a LOD group of two levels: level 0 a red block, level 1 a blue stand-in half a unit to its
// right.
// The tower's script reports it kNearDistance away, then moves it kFarDistance away at frame 30, past its first
// switch distance, so the camera draws the blue level there. Local IDs from 4860.
// Left of the hall a grey wall runs from z 12 into the distance; before it an open doorway leads into a side room
// whose green cube shows through it. The doorway's portal is stored closed, so the side room is culled until
// the script deactivates the "Doorway" at frame 60; a second cube stands hidden behind the wall. The level's scene
// settings carry the rooms baked from DetailRooms.rooms. Local IDs from 4880.
// A sun shines from the side room across the hall (casting shadows), onto the hall's floor; a pillar in the side
// room throws its shadow through the doorway onto that floor even while the room is culled; a lamp lights the
// front of a pale cube at the side room's far end (see SampleDetailRoomsLighting.h).
#include <cstdint>
#include <string>
#include <vector>

namespace sampledetailrooms
{
constexpr const char* kLevelName = "Detail and Rooms";
constexpr int32_t kFirstLocalID = 4860;
constexpr float kClearColor[3] = {0.1f, 0.1f, 0.12f};
constexpr float kNearColor[3] = {0.85f, 0.15f, 0.15f};
constexpr float kFarColor[3] = {0.2f, 0.35f, 0.9f};
constexpr float kNearDistance = 6.0f;
constexpr float kFarDistance = 30.0f;
constexpr float kFieldOfView = 60.0f;
// The tower's size (the block's 2 units) and its levels' screen-relative heights: level 0 while the tower fills
// more than a quarter of the view's height (within 6.93 units), level 1 down to a fiftieth (86.6 units).
constexpr float kTowerSize = 2.0f;
constexpr float kNearHeight = 0.25f;
constexpr float kFarHeight = 0.02f;
constexpr float kFarOffset = 0.5f; // the blue stand-in's place right of the red block's
constexpr int32_t kRoomsFirstLocalID = 4880;
constexpr float kWallColor[3] = {0.55f, 0.55f, 0.55f};
constexpr float kSideRoomColor[3] = {0.2f, 0.8f, 0.3f};
// Centres of the side room's cubes (2 units wide): one seen through the doorway, one behind the wall.
constexpr float kSideCubeCenter[3] = {-9.0f, 0.0f, 22.0f};
constexpr float kHiddenCubeCenter[3] = {-6.0f, 0.0f, 34.0f};
constexpr int kDoorwayOpenFrame = 60;
// The lit objects: the sun's direction of travel (down and towards +x), the floor's top, the pillar's centre and
// half extents, the lamp-lit cube's centre (2 units wide) and the lamp before its front face.
constexpr float kSunDirection[3] = {0.70710678f, -0.70710678f, 0.0f};
constexpr float kAmbientColor[3] = {0.2f, 0.2f, 0.2f};
constexpr float kFloorTop = -2.0f;
constexpr float kFloorColor[3] = {0.8f, 0.8f, 0.75f};
constexpr float kPillarCenter[3] = {-7.0f, 0.5f, 6.0f};
constexpr float kPillarHalf[3] = {0.5f, 2.5f, 0.5f};
constexpr float kLitCubeCenter[3] = {-10.0f, 0.0f, 16.0f};
constexpr float kLitCubeColor[3] = {0.7f, 0.7f, 0.7f};
constexpr float kLampPosition[3] = {-10.0f, 0.0f, 13.5f};
constexpr float kLampRange = 3.0f;
constexpr float kLampColor[3] = {1.0f, 0.55f, 0.15f};
constexpr float kLampIntensity = 2.0f;

bool WriteDetailRoomsLevel(const std::string& path, const std::vector<uint8_t>& unlitShaderBody,
                           const std::vector<uint8_t>& diffuseShaderBody);
} // namespace sampledetailrooms
