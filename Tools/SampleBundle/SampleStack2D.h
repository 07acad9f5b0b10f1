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

// What the 2D objects look like, seen by their own orthographic camera "Physics 2D Camera" in a small viewport at
// the screen's upper right, below the tinted button (local IDs 2500 to 2544): flat vertex-coloured shapes, each box of the stack its own
// colour, and the UI toolkit button whose 2D box the camera's toolkit camera finds where a touch meets z = 0.
constexpr int32_t kLooksFirstLocalID = 2500;
// The looks' meshes, each with a mesh filter and a renderer on its object, in this order.
enum Look2D : int32_t
{
    kGroundLook,
    kFirstBoxLook,
    kBallLook = kFirstBoxLook + kBoxCount,
    kPentagonLook,
    kStripLook,
    kRodLook,
    kBobLook,
    kButtonLook,
    kLookCount
};
constexpr int32_t kLookMaterialLocalID = kLooksFirstLocalID;
constexpr int32_t LookMeshLocalID(int32_t look) { return kLooksFirstLocalID + 1 + look; }
constexpr int32_t LookFilterLocalID(int32_t look) { return LookMeshLocalID(kLookCount) + 2 * look; }
constexpr int32_t LookRendererLocalID(int32_t look) { return LookFilterLocalID(look) + 1; }
constexpr int32_t kCameraLocalID = LookFilterLocalID(kLookCount);     // game object, transform, camera, toolkit camera
constexpr int32_t kButtonLocalID = kCameraLocalID + 4;                 // game object, transform, 2D box, button
static_assert(kButtonLocalID + 3 < 2550, "the looks stay in their range");
// The stack's boxes from the bottom up, and the other shapes.
constexpr uint8_t kBoxColors[kBoxCount][3] = {
    {220, 60, 50}, {240, 160, 40}, {230, 220, 60}, {70, 190, 90}, {70, 120, 230}};
constexpr uint8_t kGroundColor[3] = {150, 150, 150};
constexpr uint8_t kBallColor[3] = {235, 235, 235};
constexpr uint8_t kPentagonColor[3] = {170, 90, 210};
constexpr uint8_t kStripColor[3] = {120, 200, 220};
constexpr uint8_t kRodColor[3] = {200, 140, 90};
constexpr uint8_t kBobColor[3] = {250, 120, 180};
constexpr uint8_t kButtonColor[3] = {40, 40, 40};
constexpr uint8_t kViewClearColor[3] = {24, 28, 40};
// The camera looks along +z at the view's centre; the view is kViewHalfHeight * 2 units high.
constexpr float kViewCentreX = kStackX;
constexpr float kViewCentreY = 3.3f;
constexpr float kViewHalfHeight = 3.8f;
constexpr float kViewport[4] = {0.62f, 0.859f, 0.36f, 0.084f}; // x, y (from the bottom), width, height
constexpr float kViewDepth = 1.0f; // drawn after the level's and the UI screen's cameras, and asked for touches first
// The button, above the stack and out of every fall: a static 2D box the toolkit camera finds.
constexpr float kButtonX = kStackX;
constexpr float kButtonY = 6.7f;
constexpr float kButtonWidth = 2.0f;
constexpr float kButtonHeight = 0.6f;

void AddStack2D(SerializedFileWriter& file);
// The looks, the camera and the button (2500 on), drawing vertex colours through the shader of that local ID.
void AddStack2DLooks(SerializedFileWriter& file, int32_t vertexColorShader);

// Bodies of the 2D objects, shared with the 2D contacts beside the stack.
std::vector<uint8_t> GameObjectBody(const std::vector<std::pair<int32_t, int32_t>>& components, const std::string& name);
// Turned by degrees about z, scaled by scaleX along x.
std::vector<uint8_t> Transform2DBody(int32_t gameObject, float x, float y, float degrees, float scaleX, float z = 0.0f);
// The object's components with its look's mesh filter and renderer after them.
std::vector<std::pair<int32_t, int32_t>> WithLook(std::vector<std::pair<int32_t, int32_t>> components, int32_t look);
// Enabled, no material.
void AddCollider2DPart(ObjectBodyWriter& body, int32_t gameObject, bool trigger);
std::vector<uint8_t> BoxCollider2DBody(int32_t gameObject, float width, float height, bool trigger);
std::vector<uint8_t> CircleCollider2DBody(int32_t gameObject, float radius);
// Mass 1, no linear drag, angular drag 0.05, gravity scale 1, dynamic (or kinematic), starting awake.
std::vector<uint8_t> Rigidbody2DBody(int32_t gameObject, bool kinematic = false);
} // namespace samplestack2d
