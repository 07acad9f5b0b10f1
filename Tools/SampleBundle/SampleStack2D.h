#pragma once
// The sample level's 2D stack, placed after the physics corner (IDs ascend): five boxes, a ball and a
// pentagon on 2D bodies dropped onto a 2D edge ground, and a script that reports where the stack came to
// rest and which collider a point overlap inside the top box finds.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ObjectBodyWriter;
class SerializedFileWriter;

namespace samplestack2d
{
// Where the sample puts things; tests read the same numbers.
constexpr int32_t kScriptLocalID = 1740; // after the physics corner (1700 to 1729)
constexpr int32_t kFirstLocalID = 1741;
// The top box's game object (the fifth box, after the ground's four objects).
constexpr int32_t kTopBoxGameObjectLocalID = kFirstLocalID + 4 + 4 * 4;
constexpr float kStackX = 30.0f; // away from the 3D objects (the 2D world is its own)
constexpr float kGroundTop = 0.0f;
constexpr int32_t kBoxCount = 5;
constexpr float kBoxSize = 1.0f;
constexpr float kBallRadius = 0.5f;
// The top box's centre: each of the five contacts holds its two shapes' skins (0.01 each) apart, less the
// overlap Box2D allows (0.005 each side).
constexpr float kContactGap = 0.01f;
constexpr float kTopRestY = kGroundTop + kBoxCount * (kBoxSize + kContactGap) - 0.5f * kBoxSize;
constexpr float kReportAfter = 3.0f;

void AddStack2D(SerializedFileWriter& file);

// Bodies of the 2D objects, shared with the 2D contacts beside the stack.
std::vector<uint8_t> GameObjectBody(const std::vector<std::pair<int32_t, int32_t>>& components, const std::string& name);
// Turned by degrees about z, scaled by scaleX along x.
std::vector<uint8_t> Transform2DBody(int32_t gameObject, float x, float y, float degrees, float scaleX);
// Enabled, no material.
void AddCollider2DPart(ObjectBodyWriter& body, int32_t gameObject, bool trigger);
std::vector<uint8_t> BoxCollider2DBody(int32_t gameObject, float width, float height, bool trigger);
std::vector<uint8_t> CircleCollider2DBody(int32_t gameObject, float radius);
// Mass 1, no linear drag, angular drag 0.05, gravity scale 1, dynamic, starting awake.
std::vector<uint8_t> Rigidbody2DBody(int32_t gameObject);
} // namespace samplestack2d
