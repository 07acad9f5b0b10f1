#pragma once
// The demo level "Detail and Rooms" (opened with --level "Detail and Rooms"): a camera at the origin looks along
// +z at the "Tower", a LOD group of two levels: level 0 a red block, level 1 a blue stand-in half a unit to its
// right.
// The tower's script reports it kNearDistance away, then moves it kFarDistance away at frame 30, past its first
// switch distance, so the camera draws the blue level there. Local IDs from 4860.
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

bool WriteDetailRoomsLevel(const std::string& path, const std::vector<uint8_t>& unlitShaderBody);
} // namespace sampledetailrooms
