#include "Tools/SampleBundle/SampleJoints.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "Tools/SampleBundle/SampleContacts2D.h"
#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleStack2D.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplejoints
{
namespace
{
constexpr int32_t kGameObjectClass = 1, kTransformClass = 4, kCameraClass = 20, kMaterialClass = 21,
                  kMeshRendererClass = 23, kMeshFilterClass = 33, kMeshClass = 43, kShaderClass = 48,
                  kRigidbody2DClass = 50, kRigidbodyClass = 54, kCircleCollider2DClass = 58,
                  kBoxCollider2DClass = 61, kBoxColliderClass = 65, kConstantForceClass = 75, kBehaviourClass = 114, kScriptClass = 115,
                  kCharacterJointClass = 144, kConfigurableJointClass = 153, kSpringJoint2DClass = 231,
                  kSliderJoint2DClass = 234, kWheelJoint2DClass = 235;
constexpr float kDegrees = 0.017453292f;

// The level's objects in ascending local IDs. A look is a game object, its transform, mesh filter, renderer,
// material and mesh; a body's physics components follow its look's (kPhysics on).
constexpr int32_t kPhysics = 6;
enum : int32_t
{
    kCameraObject = kFirstLocalID,  // its transform, camera and the report follow
    kUnlitShader = kCameraObject + 4,
    kReportScript,
    kRail = kFirstLocalID + 10,
    kSliderBox = kRail + 10,
    kSpringHook = kSliderBox + 10,
    kSpringBall = kSpringHook + 10,
    kWheelMount = kSpringBall + 10,
    kWheel = kWheelMount + 10,
    kSpoke = kWheel + 10,
    kConfigurableAnchor = kSpoke + 10,
    kConfigurableBox = kConfigurableAnchor + 10,
    kLimbPivot = kConfigurableBox + 10,
    kLimb = kLimbPivot + 10,
    kLastLocalID = kLimb + kPhysics + 3,
};

bool Failed(const char* what, const std::string& error)
{
    fprintf(stderr, "orvel-sample-bundle: the joints level's %s: %s\n", what, error.c_str());
    return false;
}

// Faces -z, towards the camera, drawn from both sides.
std::string FlatMeshText(const char* name, const std::vector<std::pair<float, float>>& rim, bool fan)
{
    std::string text = std::string("name ") + name + "\ncompression 0\n";
    char line[96];
    std::vector<std::pair<float, float>> points = rim;
    if (fan)
        points.insert(points.begin(), {0.0f, 0.0f});
    for (const auto& [x, y] : points)
    {
        std::snprintf(line, sizeof line, "v %g %g 0\nn 0 0 -1\nuv 0 0\n", double(x), double(y));
        text += line;
    }
    for (size_t i = 1; i + 1 < points.size() + (fan ? 1 : 0); ++i)
    {
        const size_t b = i, c = i + 1 < points.size() ? i + 1 : 1;
        text += "tri 0 " + std::to_string(b) + " " + std::to_string(c) + "\ntri 0 " + std::to_string(c) + " " +
                std::to_string(b) + "\n";
    }
    return text;
}

// A w x h rectangle about (0, cy).
std::string RectangleText(const char* name, float w, float h, float cy = 0.0f)
{
    const float x = 0.5f * w, y = 0.5f * h;
    return FlatMeshText(name, {{-x, cy - y}, {x, cy - y}, {x, cy + y}, {-x, cy + y}}, false);
}

std::string DiscText(const char* name, float radius)
{
    std::vector<std::pair<float, float>> rim;
    for (int i = 0; i < 32; ++i)
        rim.push_back({radius * std::cos(float(i) * 6.2831853f / 32.0f), radius * std::sin(float(i) * 6.2831853f / 32.0f)});
    return FlatMeshText(name, rim, true);
}

struct Look
{
    int32_t id;
    const char* name;
    float x, y, z;
    std::string mesh;
    const float* colour;
    std::vector<std::pair<int32_t, int32_t>> physics;  // (class ID, local ID) after the renderer's
    std::vector<int32_t> children;
    int32_t parent = 0;
    float degrees = 0.0f;  // about z; a turned look takes no children
};

bool AddLook(SerializedFileWriter& file, const Look& look, int32_t unlitShader)
{
    std::vector<std::pair<int32_t, int32_t>> components = {
        {kTransformClass, look.id + 1}, {kMeshFilterClass, look.id + 2}, {kMeshRendererClass, look.id + 3}};
    components.insert(components.end(), look.physics.begin(), look.physics.end());
    file.AddObject(look.id, kGameObjectClass, samplesprites::GameObjectBodyWith(look.name, components));
    file.AddObject(look.id + 1, kTransformClass,
                   look.degrees != 0.0f
                       ? samplestack2d::Transform2DBody(look.id, look.x, look.y, look.degrees, 1.0f, look.z)
                       : samplesprites::PlacedTransformBody(look.id, look.x, look.y, look.z, look.children,
                                                            look.parent));
    file.AddObject(look.id + 2, kMeshFilterClass, samplemesh::MeshFilterBody(look.id, look.id + 5));
    file.AddObject(look.id + 3, kMeshRendererClass, samplesprites::UnlitRendererBody(look.id, look.id + 4));
    file.AddObject(look.id + 4, kMaterialClass, samplemesh::ColorMaterialBody(look.name, unlitShader, look.colour));
    std::vector<uint8_t> mesh;
    std::string error;
    if (!MeshFixtureBody(look.mesh, -1, mesh, error))
        return Failed(look.name, error);
    file.AddObject(look.id + 5, kMeshClass, mesh);
    return true;
}

// No motor; limits from its start to the slider's limit along its axis. The joint's translation is the world
// point's from the box, so the box moving along the axis makes it negative.
std::vector<uint8_t> SliderJoint2DBody(int32_t gameObject)
{
    ObjectBodyWriter body = samplecontacts2d::AnchoredJoint2DPart(gameObject, 0.0f, 0.0f, kSliderX, kSliderY);
    body.Float(kSliderAngle).Bool(false).Align().Float(0.0f).Float(10000.0f);
    body.Bool(true).Align().Float(-kSliderLimit).Float(0.0f);
    return body.Bytes();
}

std::vector<uint8_t> SpringJoint2DBody(int32_t gameObject)
{
    ObjectBodyWriter body = samplecontacts2d::AnchoredJoint2DPart(gameObject, 0.0f, 0.0f, kSpringX, kSpringHookY);
    body.Float(kSpringDistance).Float(kSpringDamping).Float(kSpringFrequency);
    return body.Bytes();
}

// A vertical suspension and a motor; connected to the kinematic mount (a wheel joint needs a body on both
// sides), the axle kWheelMountHeight below it.
std::vector<uint8_t> WheelJoint2DBody(int32_t gameObject)
{
    ObjectBodyWriter body = samplecontacts2d::AnchoredJoint2DPart(gameObject, 0.0f, 0.0f, 0.0f, -kWheelMountHeight,
                                                                kWheelMount + kPhysics);
    body.Float(kWheelDamping).Float(kWheelFrequency).Float(90.0f);
    body.Bool(true).Align().Float(kWheelMotorSpeed).Float(10000.0f);
    return body.Bytes();
}

// Mass 1, no drag but a little angular drag, under gravity, not kinematic, no constraints.
std::vector<uint8_t> RigidbodyBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Float(1.0f).Float(0.0f).Float(0.05f);
    body.Bool(true).Bool(false).UInt8Value(0).Align().Int32(0).Int32(0);
    return body.Bytes();
}

// Not a trigger, enabled, no material: gives the body its mass's spread.
std::vector<uint8_t> BoxColliderBody(int32_t gameObject, float width, float height)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(0, 0).Bool(false).Bool(true).Align();
    body.Float(width).Float(height).Float(width).Float(0).Float(0).Float(0);
    return body.Bytes();
}

// To the world at the anchor, the connected anchor configured where the anchor starts.
void AddJointAnchors(ObjectBodyWriter& body, int32_t gameObject, float anchorY, const float axis[3])
{
    body.PPtr(0, gameObject).PPtr(0, 0);
    body.Float(0).Float(anchorY).Float(0).Float(axis[0]).Float(axis[1]).Float(axis[2]);
    body.Bool(true).Align().Float(0).Float(0).Float(0);
}

void AddSoftLimit(ObjectBodyWriter& body, float limit) { body.Float(limit).Float(0).Float(0).Float(0); }
void AddUnbrokenAndApart(ObjectBodyWriter& body) { body.Float(INFINITY).Float(INFINITY).Bool(false).Align(); }

// Locked everywhere but along y, where the linear limit holds the anchor; no drives, no projection.
std::vector<uint8_t> ConfigurableJointBody(int32_t gameObject)
{
    const float axis[3] = {1, 0, 0};
    ObjectBodyWriter body;
    AddJointAnchors(body, gameObject, 0.5f * kConfigurableSize, axis);
    body.Float(0).Float(1).Float(0);  // the secondary axis
    const int32_t locked = 0, limited = 1;
    body.Int32(locked).Int32(limited).Int32(locked).Int32(locked).Int32(locked).Int32(locked);
    AddSoftLimit(body, kConfigurableLimit);
    for (int i = 0; i < 4; ++i)
        AddSoftLimit(body, 0.0f);  // the angular limits
    for (int i = 0; i < 6; ++i)
        body.Float(0);  // target position and velocity
    auto drive = [&body] { body.Int32(0).Float(0).Float(0).Float(INFINITY); };
    drive(), drive(), drive();
    body.Float(0).Float(0).Float(0).Float(1).Float(0).Float(0).Float(0);  // target rotation and angular velocity
    body.Int32(0);
    drive(), drive(), drive();
    body.Int32(0).Float(0.1f).Float(5.0f).Bool(false).Bool(false).Align();
    AddUnbrokenAndApart(body);
    return body.Bytes();
}

// Hung from the limb's top end, its twist axis along the limb, swinging about z within the swing limit.
std::vector<uint8_t> CharacterJointBody(int32_t gameObject)
{
    const float axis[3] = {0, 1, 0};
    ObjectBodyWriter body;
    AddJointAnchors(body, gameObject, 0.5f * kLimbLength, axis);
    body.Float(0).Float(0).Float(1);  // the swing axis
    AddSoftLimit(body, -20.0f);
    AddSoftLimit(body, 20.0f);
    AddSoftLimit(body, kLimbSwingLimit);
    AddSoftLimit(body, kLimbSwingLimit);
    AddUnbrokenAndApart(body);
    return body.Bytes();
}

std::vector<uint8_t> ConstantForceBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).UInt8Value(1).Align();
    body.Float(kLimbPush).Float(0).Float(0);
    for (int i = 0; i < 9; i++)
        body.Float(0);
    return body.Bytes();
}

bool AddReport(SerializedFileWriter& file)
{
    ObjectBodyWriter report;
    samplesprites::AddBehaviourHeader(report, kCameraObject, kReportScript);
    using namespace samplescript;
    if (!WriteScriptFields(report, "SampleJointsReport",
                           {{"reportAfter", Float(kReportAfter)},
                            {"slider", Reference(kSliderBox + 1)},
                            {"sliderStart", Vector(kSliderX, kSliderY, 0)},
                            {"sliderAngle", Float(kSliderAngle)},
                            {"springBall", Reference(kSpringBall + 1)},
                            {"springHook", Vector(kSpringX, kSpringHookY, 0)},
                            {"wheel", Reference(kWheel + 1)},
                            {"wheelAxle", Vector(kWheelX, kWheelY, 0)},
                            {"configurable", Reference(kConfigurableBox + 1)},
                            {"configurableStart", Vector(kConfigurableX, kConfigurableY, 0)},
                            {"limb", Reference(kLimb + 1)}}))
        return Failed("report", "its script's fields");
    file.AddObject(kCameraObject + 3, kBehaviourClass, report.Bytes());
    return true;
}
} // namespace

bool WriteJointsLevel(const std::string& path, const std::vector<uint8_t>& unlitShaderBody)
{
    if (unlitShaderBody.empty())
        return false;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    file.AddObject(kCameraObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Joints Camera", {{kTransformClass, kCameraObject + 1},
                                                                       {kCameraClass, kCameraObject + 2},
                                                                       {kBehaviourClass, kCameraObject + 3}}));
    file.AddObject(kCameraObject + 1, kTransformClass, samplesprites::PlacedTransformBody(kCameraObject, 0, 0, -10));
    file.AddObject(kCameraObject + 2, kCameraClass,
                   samplesprites::LevelCameraBody(kCameraObject, kClearColor, true, kViewHalfHeight));
    if (!AddReport(file))
        return false;
    file.AddObject(kUnlitShader, kShaderClass, unlitShaderBody);
    file.AddObject(kReportScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleJointsReport"));

    const float railLength = kSliderLimit + kSliderBoxWidth;
    const float railMiddle = 0.5f * kSliderLimit, angle = kSliderAngle * kDegrees;
    const float spoke = 0.9f * kWheelRadius;
    const Look looks[] = {
        {kRail, "Slider Rail", kSliderX + railMiddle * std::cos(angle), kSliderY + railMiddle * std::sin(angle),
         0.1f, RectangleText("Rail", railLength, 0.06f), kRailColor, {}, {}, 0, kSliderAngle},
        {kSliderBox, "Slider Box", kSliderX, kSliderY, 0, RectangleText("Slider Box", kSliderBoxWidth, kSliderBoxHeight),
         kSliderColor,
         {{kRigidbody2DClass, kSliderBox + kPhysics},
          {kBoxCollider2DClass, kSliderBox + kPhysics + 1},
          {kSliderJoint2DClass, kSliderBox + kPhysics + 2}}},
        {kSpringHook, "Spring Hook", kSpringX, kSpringHookY, 0, RectangleText("Hook", 0.3f, 0.15f), kHookColor},
        {kSpringBall, "Spring Ball", kSpringX, kSpringHookY - kSpringDistance, 0, DiscText("Ball", kSpringBallRadius),
         kSpringBallColor,
         {{kRigidbody2DClass, kSpringBall + kPhysics},
          {kCircleCollider2DClass, kSpringBall + kPhysics + 1},
          {kSpringJoint2DClass, kSpringBall + kPhysics + 2}}},
        {kWheelMount, "Wheel Mount", kWheelX, kWheelY + kWheelMountHeight, 0.1f,
         RectangleText("Mount", 0.16f, kWheelMountHeight, -0.5f * kWheelMountHeight), kHookColor,
         {{kRigidbody2DClass, kWheelMount + kPhysics}}},
        {kWheel, "Wheel", kWheelX, kWheelY, 0, DiscText("Wheel", kWheelRadius), kWheelColor,
         {{kRigidbody2DClass, kWheel + kPhysics},
          {kCircleCollider2DClass, kWheel + kPhysics + 1},
          {kWheelJoint2DClass, kWheel + kPhysics + 2}},
         {kSpoke + 1}},
        {kSpoke, "Spoke", 0.5f * spoke, 0, -0.01f, RectangleText("Spoke", spoke, 0.12f), kSpokeColor, {}, {},
         kWheel + 1},
        {kConfigurableAnchor, "Configurable Anchor", kConfigurableX, kConfigurableY + 0.5f * kConfigurableSize, 0.1f,
         RectangleText("Anchor", 0.3f, 0.1f), kHookColor},
        {kConfigurableBox, "Configurable Box", kConfigurableX, kConfigurableY, 0,
         RectangleText("Configurable Box", kConfigurableSize, kConfigurableSize), kConfigurableColor,
         {{kRigidbodyClass, kConfigurableBox + kPhysics},
          {kBoxColliderClass, kConfigurableBox + kPhysics + 1},
          {kConfigurableJointClass, kConfigurableBox + kPhysics + 2}}},
        {kLimbPivot, "Limb Pivot", kLimbX, kLimbTopY, -0.01f, DiscText("Pivot", 0.1f), kHookColor},
        {kLimb, "Limb", kLimbX, kLimbTopY - 0.5f * kLimbLength, 0, RectangleText("Limb", kLimbWidth, kLimbLength),
         kLimbColor,
         {{kRigidbodyClass, kLimb + kPhysics},
          {kBoxColliderClass, kLimb + kPhysics + 1},
          {kCharacterJointClass, kLimb + kPhysics + 2},
          {kConstantForceClass, kLimb + kPhysics + 3}}},
    };
    for (const Look& look : looks)
    {
        if (!AddLook(file, look, kUnlitShader))
            return false;
        const int32_t at = look.id + kPhysics;
        switch (look.id)
        {
        case kSliderBox:
            file.AddObject(at, kRigidbody2DClass, samplestack2d::Rigidbody2DBody(look.id));
            file.AddObject(at + 1, kBoxCollider2DClass,
                           samplestack2d::BoxCollider2DBody(look.id, kSliderBoxWidth, kSliderBoxHeight, false));
            file.AddObject(at + 2, kSliderJoint2DClass, SliderJoint2DBody(look.id));
            break;
        case kSpringBall:
        case kWheel:
        {
            const bool ball = look.id == kSpringBall;
            file.AddObject(at, kRigidbody2DClass, samplestack2d::Rigidbody2DBody(look.id));
            file.AddObject(at + 1, kCircleCollider2DClass,
                           samplestack2d::CircleCollider2DBody(look.id, ball ? kSpringBallRadius : kWheelRadius));
            file.AddObject(at + 2, ball ? kSpringJoint2DClass : kWheelJoint2DClass,
                           ball ? SpringJoint2DBody(look.id) : WheelJoint2DBody(look.id));
            break;
        }
        case kWheelMount:
            file.AddObject(at, kRigidbody2DClass, samplestack2d::Rigidbody2DBody(look.id, true));
            break;
        case kConfigurableBox:
            file.AddObject(at, kRigidbodyClass, RigidbodyBody(look.id));
            file.AddObject(at + 1, kBoxColliderClass, BoxColliderBody(look.id, kConfigurableSize, kConfigurableSize));
            file.AddObject(at + 2, kConfigurableJointClass, ConfigurableJointBody(look.id));
            break;
        case kLimb:
            file.AddObject(at, kRigidbodyClass, RigidbodyBody(look.id));
            file.AddObject(at + 1, kBoxColliderClass, BoxColliderBody(look.id, kLimbWidth, kLimbLength));
            file.AddObject(at + 2, kCharacterJointClass, CharacterJointBody(look.id));
            file.AddObject(at + 3, kConstantForceClass, ConstantForceBody(look.id));
            break;
        default: break;
        }
    }
    static_assert(kLastLocalID == kLimb + kPhysics + 3);
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace samplejoints
