#pragma once
// The sample level's physics: the physics manager's settings, a static floor box, a box on a Rigidbody
// that falls onto it, and a capsule standing beside it.
#include <cstdint>
#include <vector>

class SerializedFileWriter;

namespace samplephysics
{
// Where the sample puts things; tests read the same numbers.
constexpr float kFloorTop = 0.5f;     // the floor box is 20 x 1 x 20, centred at the origin
constexpr float kCrateStartY = 4.0f;  // the crate is a unit box
constexpr float kCrateRestY = kFloorTop + 0.5f;

std::vector<uint8_t> PhysicsManagerBody();
// Adds the three game objects with their components from the local ID on (12 IDs).
void AddPhysicsObjects(SerializedFileWriter& file, int32_t firstID);
} // namespace samplephysics
