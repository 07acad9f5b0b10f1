#pragma once
// The sample's moving sprites, small squares in two rows above the sign: "SampleTweened" (green), which the
// sample script slides along its row and back with the tween kit, and "SampleMover" (blue), which walks a path of
// four waypoints there and back from start. The waypoints hang under "SamplePath", under the registry
// "SampleWaypoints" that registers the path and starts the tween layer.
#include <cstdint>
#include <utility>
#include <vector>

class SerializedFileWriter;

namespace samplemotion
{
// The mover's row: its waypoints' x in order, their y and distance along the camera's view.
constexpr float kWaypointX[4] = {-1.5f, -0.5f, 0.5f, 1.5f};
constexpr float kWaypointY = 4.2f;
constexpr float kWaypointDistance = 8.0f;
// Units a second along the path: one pass takes 12 s.
constexpr float kMoverSpeed = 0.25f;
// Both squares' side (the atlas squares' unit side scaled), and the atlas squares they show.
constexpr float kMovingSide = 0.4f;
constexpr int32_t kMovingGreenSprite = 0;
constexpr int32_t kMovingBlueSprite = 1;

// Local IDs from 534: the script assets of the registry, the path and the mover (listed by the script manager),
// then the objects.
constexpr int32_t kRegistryScriptLocalID = 534;
constexpr int32_t kPathScriptLocalID = 535;
constexpr int32_t kMoverScriptLocalID = 536;
constexpr int32_t kFirstObjectLocalID = 537; // 25 objects, to 561
// The path's WaypointPath component among them.
constexpr int32_t kPathLocalID = 547;

// The three script assets alone (an empty level still lists them).
void AddMotionScripts(SerializedFileWriter& file);
// A square of the sample atlas from the local ID on: game object, transform at (x, y, z), mesh filter, renderer and
// sprite (5 IDs); the game object also lists `moreComponents` ((class ID, local ID) pairs), which the caller writes.
void AddMovingSquare(SerializedFileWriter& file, int32_t id, const char* name, float x, float y, float z, int32_t sprite,
                     const std::vector<std::pair<int32_t, int32_t>>& moreComponents = {});
// The tweened sprite, the registry with the path and its waypoints, and the mover.
void AddMotionObjects(SerializedFileWriter& file);
} // namespace samplemotion
