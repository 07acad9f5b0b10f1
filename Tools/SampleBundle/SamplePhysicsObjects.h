#pragma once
// The sample level's physics: the physics manager's settings, a static floor box, a box on a Rigidbody
// that falls onto it, and a capsule standing beside it; then the physics corner: a ball dropped beside the crate,
// a kinematic pusher its script carries into a loose box, and a body standing on a raycast-collider leg.
#include <cstdint>
#include <vector>

class SerializedFileWriter;

namespace samplephysics
{
// Where the sample puts things; tests read the same numbers.
constexpr float kFloorTop = 0.5f;     // the floor box is 20 x 1 x 20, centred at the origin
constexpr float kCrateStartY = 4.0f;  // the crate is a unit box
constexpr float kCrateRestY = kFloorTop + 0.5f;

// The physics corner (local IDs 1700 to 1719 of the main data, after everything else: the pusher's script asset
// first).
constexpr int32_t kCornerScriptLocalID = 1700;
constexpr int32_t kCornerFirstLocalID = 1701;
constexpr float kBallRadius = 0.5f;
constexpr float kBallStartX = 0.0f;
constexpr float kBallStartY = 5.0f;
constexpr float kBallStartZ = -2.0f; // beside the crate, off the pusher's line
constexpr float kPusherStartX = -7.0f;
constexpr float kLooseBoxStartX = -5.5f;
constexpr float kPushSpeed = 1.5f;    // units a second, along X
constexpr float kPushSeconds = 2.0f;  // then the pusher stops
constexpr float kReportAfter = 3.0f;  // seconds of game time before the corner is reported
constexpr float kLegLength = 1.0f;
constexpr float kLegBodyStartX = 6.0f;
constexpr float kLegBodyStartY = 3.0f;

std::vector<uint8_t> PhysicsManagerBody();
// Adds the three game objects with their components from the local ID on (12 IDs).
void AddPhysicsObjects(SerializedFileWriter& file, int32_t firstID);
void AddPhysicsCorner(SerializedFileWriter& file);
} // namespace samplephysics
