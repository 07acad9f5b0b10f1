#include "Tools/SampleBundle/SamplePhysicsObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplephysics
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kRigidbodyClass = 54;
constexpr int32_t kBoxColliderClass = 65;
constexpr int32_t kCapsuleColliderClass = 136;
constexpr int32_t kSphereColliderClass = 135;
constexpr int32_t kRaycastColliderClass = 140;
constexpr int32_t kMeshClass = 43;
constexpr int32_t kMeshColliderClass = 64;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
constexpr int32_t kCharacterControllerClass = 143;
constexpr int32_t kFreezeRotations = 16 | 32 | 64;
constexpr int32_t kHingeJointClass = 59;
constexpr int32_t kFixedJointClass = 138;
constexpr int32_t kConstantForceClass = 75;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kMeshFilterClass = 33;
constexpr int32_t kCameraClass = 20;
constexpr int32_t kInteractiveClothClass = 160;
constexpr int32_t kClothRendererClass = 161;
constexpr int32_t kSpringJointClass = 145;
constexpr int32_t kSkinnedMeshRendererClass = 137;
constexpr int32_t kSkinnedClothClass = 163;
constexpr int32_t kWheelColliderClass = 146;
// The corner's looks, by local ID from kCameraFirstLocalID.
constexpr int32_t kBallMaterial = kCameraFirstLocalID + 0;
constexpr int32_t kFloorMaterial = kCameraFirstLocalID + 1;
constexpr int32_t kBallMesh = kCameraFirstLocalID + 2;
constexpr int32_t kBallFilter = kCameraFirstLocalID + 3;
constexpr int32_t kBallRenderer = kCameraFirstLocalID + 4;
constexpr int32_t kFloorMesh = kCameraFirstLocalID + 5;
constexpr int32_t kFloorLook = kCameraFirstLocalID + 6; // its transform, filter and renderer follow
constexpr int32_t kCornerCamera = kCameraFirstLocalID + 10; // its transform and camera follow

struct Vec
{
    float x, y, z;
};

std::vector<uint8_t> GameObject(const std::vector<std::pair<int32_t, int32_t>>& components, const std::string& name,
                                uint32_t layer = 0)
{
    ObjectBodyWriter body;
    body.Int32(static_cast<int32_t>(components.size()));
    for (const auto& [classID, pathID] : components)
        body.Int32(classID).PPtr(0, pathID);
    body.UInt32Value(layer).String(name).Int16(0).Bool(true);
    return body.Bytes();
}

std::vector<uint8_t> Transform(int32_t gameObject, Vec position, Vec scale, const float* rotation = nullptr)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    if (rotation != nullptr)
        body.Float(rotation[0]).Float(rotation[1]).Float(rotation[2]).Float(rotation[3]);
    else
        body.Float(0).Float(0).Float(0).Float(1);
    body.Float(position.x).Float(position.y).Float(position.z);
    body.Float(scale.x).Float(scale.y).Float(scale.z);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

// The collider part: no material, not a trigger, enabled.
ObjectBodyWriter ColliderPart(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(0, 0).Bool(false).Bool(true).Align();
    return body;
}

std::vector<uint8_t> BoxCollider(int32_t gameObject, Vec size)
{
    ObjectBodyWriter body = ColliderPart(gameObject);
    body.Float(size.x).Float(size.y).Float(size.z).Float(0).Float(0).Float(0);
    return body.Bytes();
}

std::vector<uint8_t> CapsuleCollider(int32_t gameObject, float radius, float height)
{
    ObjectBodyWriter body = ColliderPart(gameObject);
    body.Float(radius).Float(height).Int32(1).Float(0).Float(0).Float(0);
    return body.Bytes();
}

std::vector<uint8_t> SphereCollider(int32_t gameObject, float radius)
{
    ObjectBodyWriter body = ColliderPart(gameObject);
    body.Float(radius).Float(0).Float(0).Float(0);
    return body.Bytes();
}

std::vector<uint8_t> RaycastCollider(int32_t gameObject, float length)
{
    ObjectBodyWriter body = ColliderPart(gameObject);
    body.Float(0).Float(0).Float(0).Float(length);
    return body.Bytes();
}

// Triangle meshes, not smoothed, over the mesh.
std::vector<uint8_t> MeshCollider(int32_t gameObject, int32_t mesh)
{
    ObjectBodyWriter body = ColliderPart(gameObject);
    body.Bool(false).Bool(false).Align().PPtr(0, mesh);
    return body.Bytes();
}

// The wedge in its own frame: the foot edge at x = 0, the high edge at x = -length; triangles 0 and 1 are the
// slope, both facing up the slope's normal.
std::string RampMeshText()
{
    const float l = kRampLength, h = kRampHeight;
    const float corners[6][3] = {{-l, 0, -1}, {0, 0, -1}, {-l, h, -1}, {-l, 0, 1}, {0, 0, 1}, {-l, h, 1}};
    std::string text = "name Ramp\ncompression 0\n";
    char line[64];
    for (const auto& c : corners)
    {
        std::snprintf(line, sizeof line, "v %g %g %g\n", double(c[0]), double(c[1]), double(c[2]));
        text += line;
    }
    // Slope (C F E, C E B), the two sides, the back wall and the bottom.
    text += "tri 2 5 4\ntri 2 4 1\ntri 0 2 1\ntri 3 4 5\ntri 0 3 5\ntri 0 5 2\ntri 0 1 4\ntri 0 4 3\n";
    return text;
}

std::vector<uint8_t> Rigidbody(int32_t gameObject, bool kinematic = false, int32_t constraints = 0, float mass = 1.0f)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Float(mass).Float(0.0f).Float(0.05f);
    body.Bool(true).Bool(kinematic).UInt8Value(0).Align();
    body.Int32(constraints).Int32(0);
    return body.Bytes();
}

// A trigger box: the collider part with m_IsTrigger set.
std::vector<uint8_t> TriggerBox(int32_t gameObject, Vec size)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(0, 0).Bool(true).Bool(true).Align();
    body.Float(size.x).Float(size.y).Float(size.z).Float(0).Float(0).Float(0);
    return body.Bytes();
}

// A hinge to the world about the axis through the anchor, limits, spring and motor off.
std::vector<uint8_t> HingeJoint(int32_t gameObject, Vec anchor, Vec axis)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(0, 0);
    body.Float(anchor.x).Float(anchor.y).Float(anchor.z).Float(axis.x).Float(axis.y).Float(axis.z);
    body.Bool(true).Align().Float(0).Float(0).Float(0);
    body.Bool(false).Align().Float(0).Float(0).Float(0);           // spring
    body.Bool(false).Align().Float(0).Float(0).Int32(0);           // motor
    body.Bool(false).Align().Float(0).Float(0).Float(0).Float(0);  // limits
    body.Float(INFINITY).Float(INFINITY).Bool(false).Align();
    return body.Bytes();
}

std::vector<uint8_t> FixedJoint(int32_t gameObject, float breakForce)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(0, 0).Float(breakForce).Float(INFINITY).Bool(false).Align();
    return body.Bytes();
}

std::vector<uint8_t> ConstantForce(int32_t gameObject, Vec force)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).UInt8Value(1).Align();
    body.Float(force.x).Float(force.y).Float(force.z);
    for (int i = 0; i < 9; i++)
        body.Float(0);
    return body.Bytes();
}

// The contacts corner's camera: a dark solid clear over its viewport, every layer but the UI screen's and the
// physics corner's looks, drawn after the main camera.
std::vector<uint8_t> ContactsCamera(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.UInt32Value(2);
    body.Float(0.12f).Float(0.12f).Float(0.16f).Float(1.0f);
    body.Float(kContactsViewport[0]).Float(kContactsViewport[1]).Float(kContactsViewport[2]).Float(kContactsViewport[3]);
    body.Float(0.3f).Float(100.0f).Float(60.0f).Bool(false).Align();
    body.Float(5.0f).Float(0.0f).UInt32Value(~((1u << sampleuiscene::kUILayer) | (1u << kCornerLayer)));
    body.Int32(-1).PPtr(0, 0).UInt32Value(0);
    body.Bool(false).Bool(true).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

std::vector<uint8_t> BobMaterial(int32_t shader)
{
    ObjectBodyWriter body;
    body.String("Pendulum Bob").PPtr(0, shader).Int32(0).Int32(-1);
    body.Int32(0).Int32(0);
    body.Int32(1).String("_Color").Float(kBobColor[0]).Float(kBobColor[1]).Float(kBobColor[2]).Float(1.0f);
    return body.Bytes();
}

std::vector<uint8_t> MeshFilter(int32_t gameObject, int32_t mesh)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(0, mesh);
    return body.Bytes();
}

// Enabled, no shadows, no lightmap, one material.
std::vector<uint8_t> MeshRenderer(int32_t gameObject, int32_t material)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Bool(true).Bool(false).Bool(false).UInt8Value(255);
    body.Float(1).Float(1).Float(0).Float(0);
    body.Int32(1).PPtr(0, material);
    body.Int32(0);
    body.PPtr(0, 0).Bool(false).Align().PPtr(0, 0).Align();
    body.UInt32Value(0).Int16(0).Align();
    return body.Bytes();
}

std::vector<uint8_t> ContactsScript(int32_t gameObject, bool reportsBalloon)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kContactsScriptLocalID);
    body.Float(kReportAfter).Int32(reportsBalloon ? 1 : 0);
    return body.Bytes();
}

std::vector<uint8_t> PusherScript(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kCornerScriptLocalID);
    body.Float(kPushSpeed).Float(kPushSeconds).Float(kReportAfter).Float(kFloorTop);
    return body.Bytes();
}

// The corner's looks: vertex colours through the given shader, its texture the default white.
std::vector<uint8_t> LookMaterial(const char* name, int32_t shader, int32_t queue)
{
    ObjectBodyWriter body;
    body.String(name).PPtr(0, shader).Int32(0).Int32(queue); // no keywords; -1 is the shader's own queue
    body.Int32(0).Int32(0).Int32(0);                          // no textures, floats or colours
    return body.Bytes();
}

std::vector<uint8_t> LookMesh(const std::string& text)
{
    std::vector<uint8_t> mesh;
    std::string error;
    if (!MeshFixtureBody(text, 0, mesh, error))
        std::fprintf(stderr, "orvel-sample-bundle: a physics corner mesh: %s\n", error.c_str());
    return mesh;
}

void AppendVertex(std::string& text, float x, float y, float z, const uint8_t color[3], float shade)
{
    char line[96];
    std::snprintf(line, sizeof line, "v %g %g %g\ncolor %d %d %d 255\n", double(x), double(y), double(z),
                  int(std::lround(color[0] * shade)), int(std::lround(color[1] * shade)),
                  int(std::lround(color[2] * shade)));
    text += line;
}

// A sphere of the ball's radius in rings and segments, its colour shaded by a light from above the camera's
// side: full colour where it faces the light, a little over half where it faces away.
std::string BallMeshText()
{
    constexpr int kRings = 16, kSegments = 24;
    const float light[3] = {-0.35f, 0.8f, -0.48f};
    const float length = std::sqrt(light[0] * light[0] + light[1] * light[1] + light[2] * light[2]);
    std::string text = "name Physics Corner Ball\ncompression 0\n";
    for (int ring = 0; ring <= kRings; ++ring)
    {
        const double polar = M_PI * ring / kRings;
        for (int segment = 0; segment <= kSegments; ++segment)
        {
            const double around = 2.0 * M_PI * segment / kSegments;
            const float n[3] = {float(std::sin(polar) * std::cos(around)), float(std::cos(polar)),
                                float(std::sin(polar) * std::sin(around))};
            const float facing = (n[0] * light[0] + n[1] * light[1] + n[2] * light[2]) / length;
            AppendVertex(text, n[0] * kBallRadius, n[1] * kBallRadius, n[2] * kBallRadius, kBallColor,
                         0.55f + 0.45f * std::max(facing, 0.0f));
        }
    }
    // The look's shader neither culls nor writes depth, so the quads facing away from the corner camera (from the
    // ball at rest) go first and those facing it are drawn over them: on a convex body that is the right order.
    const float toCamera[3] = {kCameraPosition[0] - kBallStartX, kCameraPosition[1] - (kFloorTop + kBallRadius),
                               kCameraPosition[2] - kBallStartZ};
    std::string away, facingCamera;
    char line[64];
    for (int ring = 0; ring < kRings; ++ring)
        for (int segment = 0; segment < kSegments; ++segment)
        {
            const int a = ring * (kSegments + 1) + segment, b = a + kSegments + 1;
            std::snprintf(line, sizeof line, "tri %d %d %d\ntri %d %d %d\n", a, b, a + 1, a + 1, b, b + 1);
            const double polar = M_PI * (ring + 0.5) / kRings, around = 2.0 * M_PI * (segment + 0.5) / kSegments;
            const double towards = std::sin(polar) * std::cos(around) * toCamera[0] + std::cos(polar) * toCamera[1] +
                                   std::sin(polar) * std::sin(around) * toCamera[2];
            (towards > 0.0 ? facingCamera : away) += line;
        }
    return text + away + facingCamera;
}

// The floor box's top as a chequer of 2-unit tiles in two greens, each tile its own four corners.
std::string FloorMeshText()
{
    constexpr int kTiles = 10;
    constexpr float kTile = 2.0f, kHalf = kTiles * kTile / 2.0f;
    std::string text = "name Physics Corner Floor\ncompression 0\n";
    std::string triangles;
    char line[64];
    for (int row = 0; row < kTiles; ++row)
        for (int column = 0; column < kTiles; ++column)
        {
            const float x = -kHalf + column * kTile, z = -kHalf + row * kTile;
            const uint8_t* color = kFloorColors[(row + column) % 2];
            AppendVertex(text, x, 0, z, color, 1.0f);
            AppendVertex(text, x, 0, z + kTile, color, 1.0f);
            AppendVertex(text, x + kTile, 0, z + kTile, color, 1.0f);
            AppendVertex(text, x + kTile, 0, z, color, 1.0f);
            const int first = (row * kTiles + column) * 4;
            std::snprintf(line, sizeof line, "tri %d %d %d\ntri %d %d %d\n", first, first + 1, first + 2, first,
                          first + 2, first + 3);
            triangles += line;
        }
    return text + triangles;
}

std::vector<uint8_t> PitchedTransform(int32_t gameObject)
{
    const double half = kCameraPitchDegrees * M_PI / 360.0;
    const float rotation[4] = {float(std::sin(half)), 0.0f, 0.0f, float(std::cos(half))};
    return Transform(gameObject, {kCameraPosition[0], kCameraPosition[1], kCameraPosition[2]}, {1, 1, 1}, rotation);
}

// Clears its viewport to a dark slate and draws the corner's layer only, after the main camera.
std::vector<uint8_t> CornerCamera(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.UInt32Value(2);
    body.Float(kCornerClearColor[0] / 255.0f).Float(kCornerClearColor[1] / 255.0f).Float(kCornerClearColor[2] / 255.0f).Float(1.0f);
    body.Float(kCornerViewport[0]).Float(kCornerViewport[1]).Float(kCornerViewport[2]).Float(kCornerViewport[3]);
    body.Float(0.3f).Float(100.0f).Float(kCameraFieldOfView).Bool(false).Align();
    body.Float(5.0f).Float(-0.5f).UInt32Value(1u << kCornerLayer); // ortho size, depth, culling mask
    body.Int32(-1).PPtr(0, 0).UInt32Value(0);
    body.Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}
// A controller standing upright, its centre at the Transform: height, radius, slope limit, step offset, skin width,
// minimum move distance and centre, after the component part alone.
std::vector<uint8_t> CharacterController(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(kWalkerHeight).Float(kWalkerRadius).Float(45.0f).Float(0.3f).Float(kWalkerSkin).Float(0.0f);
    body.Float(0).Float(0).Float(0);
    return body.Bytes();
}

std::vector<uint8_t> WalkerScript(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kWalkerScriptLocalID);
    body.Float(kWalkAfter).Float(kWalkSpeed).Float(kWalkSeconds).Float(kStepTop).Float(kWalkerHeight * 0.5f);
    return body.Bytes();
}
// The hammock's cloth as a flat grid in its own frame, centred on it, normals up and uvs over the grid.
std::string HammockMeshText()
{
    std::string text = "name Hammock\ncompression 0\n";
    char line[96];
    const int n = kHammockGrid;
    for (int z = 0; z < n; z++)
        for (int x = 0; x < n; x++)
        {
            const float u = float(x) / float(n - 1), v = float(z) / float(n - 1);
            std::snprintf(line, sizeof line, "v %g 0 %g\nn 0 1 0\nuv %g %g\n", double(kHammockWidth * (u - 0.5f)),
                          double(kHammockWidth * (v - 0.5f)), double(u), double(v));
            text += line;
            // Stripes across the hammock, two columns of particles wide.
            const uint8_t* stripe = kHammockStripes[(x / 2) % 2];
            std::snprintf(line, sizeof line, "color %d %d %d 255\n", stripe[0], stripe[1], stripe[2]);
            text += line;
        }
    for (int z = 0; z + 1 < n; z++)
        for (int x = 0; x + 1 < n; x++)
        {
            const int a = z * n + x, b = a + 1, c = a + n, d = c + 1;
            std::snprintf(line, sizeof line, "tri %d %d %d\ntri %d %d %d\n", a, c, b, b, c, d);
            text += line;
        }
    return text;
}

// An interactive cloth with the defaults but thickness 0.05 and the collision response, hung from the colliders.
std::vector<uint8_t> HammockCloth(int32_t gameObject, int32_t mesh, const std::vector<int32_t>& posts)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).UInt8Value(1).Align();
    body.Float(0.0f).Float(1.0f).Float(0.0f).Float(0.05f).Bool(true).Bool(false).Align();
    body.Float(0).Float(0).Float(0).Float(0).Float(0).Float(0);
    body.PPtr(0, mesh).Float(0.5f).Float(1.0f).Float(0.0f).Float(kHammockResponse).Float(0.5f).Float(0.2f).Float(0.0f);
    body.Int32(static_cast<int32_t>(posts.size()));
    for (int32_t post : posts)
        body.PPtr(0, post).Bool(false).Bool(false);
    return body.Bytes();
}

std::vector<uint8_t> HammockScript(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kHammockScriptLocalID);
    body.Float(kReportAfter).Float(kFloorTop);
    body.Float(kSpringX).Float(kSpringHookY).Float(kSpringZ).Float(kSpringMin).Float(kSpringMax);
    return body.Bytes();
}

// To the world, anchored at the body's centre; the connected anchor configured from it: the hook is where it starts.
std::vector<uint8_t> SpringJoint(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(0, 0);
    body.Float(0).Float(0).Float(0).Bool(true).Align().Float(0).Float(0).Float(0);
    body.Float(kSpringStiffness).Float(kSpringDamper).Float(kSpringMin).Float(kSpringMax);
    body.Float(INFINITY).Float(INFINITY).Bool(false).Align();
    return body.Bytes();
}

// The cape in its own space (the top edge's middle at the origin, hanging down -y, facing -z), the top row on bone 0.
std::string CapeMeshText()
{
    std::string text = "name Cape\ncompression 0\n";
    char line[160];
    for (int y = 0; y < kCapeRows; y++)
        for (int x = 0; x < kCapeColumns; x++)
        {
            std::snprintf(line, sizeof line, "v %g %g 0\nn 0 0 -1\ncolor %d %d %d 255\nskin 1 0 0 0 %d 0 0 0\n",
                          double(kCapeWidth * (float(x) / float(kCapeColumns - 1) - 0.5f)),
                          double(-kCapeLength * float(y) / float(kCapeRows - 1)), kCapeColor[0], kCapeColor[1],
                          kCapeColor[2], y == 0 ? 0 : 1);
            text += line;
        }
    for (int y = 0; y + 1 < kCapeRows; y++)
        for (int x = 0; x + 1 < kCapeColumns; x++)
        {
            const int a = y * kCapeColumns + x, b = a + 1, c = a + kCapeColumns, d = c + 1;
            // Both windings: the cape is seen from either side.
            std::snprintf(line, sizeof line, "tri %d %d %d\ntri %d %d %d\ntri %d %d %d\ntri %d %d %d\n", a, b, c, b,
                          d, c, a, c, b, b, c, d);
            text += line;
        }
    // The bones stand at the cape's own origin: their bind poses are the identity.
    text += "bind 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\nbind 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n";
    return text;
}

// Updated when offscreen, its two bones, its own transform as root.
std::vector<uint8_t> CapeRenderer(int32_t gameObject, int32_t mesh, int32_t top, int32_t bottom, int32_t material)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Bool(true).Bool(false).Bool(false).UInt8Value(255);
    body.Float(1).Float(1).Float(0).Float(0);
    body.Int32(1).PPtr(0, material).Int32(0);
    body.PPtr(0, 0).Bool(false).Align().PPtr(0, 0).Align();
    body.UInt32Value(0).Int16(0).Align();
    body.Int32(0).Bool(true).Align();
    body.PPtr(0, mesh).Int32(2).PPtr(0, top).PPtr(0, bottom).Align();
    body.Int32(0); // no blend shapes
    body.PPtr(0, 0);
    for (int i = 0; i < 6; ++i)
        body.Float(0.0f);
    body.Bool(true).Align();
    return body.Bytes();
}

// Bending, full stretching, some damping, gravity; the top row pinned, each row below free to swing a little more.
std::vector<uint8_t> CapeCloth(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).UInt8Value(1).Align();
    body.Float(0.5f).Float(1.0f).Float(0.2f).Float(0.02f).Bool(true).Bool(false).Align();
    body.Float(0).Float(0).Float(0).Float(0).Float(0).Float(0);
    body.Float(0.5f).Float(1.0f); // world velocity and acceleration scales
    body.Int32(kCapeRows * kCapeColumns);
    for (int y = 0; y < kCapeRows; y++)
        for (int x = 0; x < kCapeColumns; x++)
            body.Float(kCapeReachPerRow * float(y)).Float(0.0f).Float(0.0f).Float(0.0f);
    return body.Bytes();
}

// The component part, the centre, radius, travel, spring, mass, both tyre curves and the enabled flag.
std::vector<uint8_t> WheelCollider(int32_t gameObject, Vec center)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(center.x).Float(center.y).Float(center.z);
    body.Float(kCartWheelRadius).Float(kCartTravel);
    body.Float(kCartSpring).Float(kCartDamper).Float(kCartTarget);
    body.Float(1.0f);
    for (int curve = 0; curve < 2; curve++)
        body.Float(1.0f).Float(20000.0f).Float(2.0f).Float(10000.0f).Float(1.0f);
    body.Bool(true).Align();
    return body.Bytes();
}
} // namespace

std::vector<uint8_t> PhysicsManagerBody()
{
    ObjectBodyWriter body;
    body.Float(0.0f).Float(-9.81f).Float(0.0f); // gravity
    body.PPtr(0, 0);                            // no default material
    body.Float(2.0f).Float(0.15f).Float(0.14f).Float(7.0f).Float(0.01f);
    body.Int32(6).Bool(true).Align();
    body.Int32(32);
    for (int row = 0; row < 32; row++)
        body.UInt32Value(0xFFFFFFFFu);
    return body.Bytes();
}

void AddPhysicsObjects(SerializedFileWriter& file, int32_t id)
{
    file.AddObject(id + 0, kGameObjectClass,
                   GameObject({{kTransformClass, id + 1}, {kBoxColliderClass, id + 2}}, "Floor"));
    file.AddObject(id + 1, kTransformClass, Transform(id + 0, {0, 0, 0}, {20, 1, 20}));
    file.AddObject(id + 2, kBoxColliderClass, BoxCollider(id + 0, {1, 1, 1}));
    file.AddObject(id + 3, kGameObjectClass,
                   GameObject({{kTransformClass, id + 4},
                               {kRigidbodyClass, id + 5},
                               {kBoxColliderClass, id + 6},
                               {kBehaviourClass, kCrateScriptLocalID}},
                              "Crate"));
    file.AddObject(id + 4, kTransformClass, Transform(id + 3, {0, kCrateStartY, 0}, {1, 1, 1}));
    file.AddObject(id + 5, kRigidbodyClass, Rigidbody(id + 3));
    file.AddObject(id + 6, kBoxColliderClass, BoxCollider(id + 3, {1, 1, 1}));
    file.AddObject(id + 7, kGameObjectClass,
                   GameObject({{kTransformClass, id + 8}, {kCapsuleColliderClass, id + 9}}, "Capsule"));
    file.AddObject(id + 8, kTransformClass, Transform(id + 7, {3, kFloorTop + 1.0f, 0}, {1, 1, 1}));
    file.AddObject(id + 9, kCapsuleColliderClass, CapsuleCollider(id + 7, 0.5f, 2.0f));
}

void AddContactsCorner(SerializedFileWriter& file, int32_t crate, int32_t cubeMesh, int32_t shader)
{
    file.AddObject(kContactsScriptLocalID, kScriptClass, sampleuiscene::UISceneScriptBody("SampleContactsReport"));
    file.AddObject(kCrateScriptLocalID, kBehaviourClass, ContactsScript(crate, true));
    const int32_t id = kContactsFirstLocalID;
    file.AddObject(id + 0, kGameObjectClass,
                   GameObject({{kTransformClass, id + 1}, {kBoxColliderClass, id + 2}}, "Trigger Zone"));
    file.AddObject(id + 1, kTransformClass, Transform(id + 0, {kTriggerZoneX, kTriggerZoneY, 0}, {1, 1, 1}));
    file.AddObject(id + 2, kBoxColliderClass, TriggerBox(id + 0, {1.0f, 0.5f, 2.0f}));
    // The pendulum: a bob on a hinge to the world, anchored one length towards -X, swinging about Z. Its
    // transform is scaled to the bob's size, so its sphere (radius 1) and its anchor are in those units.
    const int32_t view = id + 23;
    file.AddObject(id + 3, kGameObjectClass,
                   GameObject({{kTransformClass, id + 4}, {kRigidbodyClass, id + 5}, {kSphereColliderClass, id + 6},
                               {kHingeJointClass, id + 7}, {kMeshFilterClass, view + 4},
                               {kMeshRendererClass, view + 5}},
                              "Pendulum Bob"));
    file.AddObject(id + 4, kTransformClass,
                   Transform(id + 3, {kPendulumPivotX + kPendulumLength, kPendulumPivotY, kPendulumZ},
                             {kBobRadius, kBobRadius, kBobRadius}));
    file.AddObject(id + 5, kRigidbodyClass, Rigidbody(id + 3));
    file.AddObject(id + 6, kSphereColliderClass, SphereCollider(id + 3, 1.0f));
    file.AddObject(id + 7, kHingeJointClass, HingeJoint(id + 3, {-kPendulumLength / kBobRadius, 0, 0}, {0, 0, 1}));
    // The held box on a weak fixed joint, with its script, and the weight that falls onto it.
    file.AddObject(id + 8, kGameObjectClass,
                   GameObject({{kTransformClass, id + 9}, {kRigidbodyClass, id + 10}, {kBoxColliderClass, id + 11},
                               {kFixedJointClass, id + 12}, {kBehaviourClass, id + 13}},
                              "Held Box"));
    file.AddObject(id + 9, kTransformClass, Transform(id + 8, {kHeldBoxX, kHeldBoxY, kHeldBoxZ}, {1, 1, 1}));
    file.AddObject(id + 10, kRigidbodyClass, Rigidbody(id + 8));
    file.AddObject(id + 11, kBoxColliderClass, BoxCollider(id + 8, {1, 1, 1}));
    file.AddObject(id + 12, kFixedJointClass, FixedJoint(id + 8, kHeldBreakForce));
    file.AddObject(id + 13, kBehaviourClass, ContactsScript(id + 8, false));
    file.AddObject(id + 14, kGameObjectClass,
                   GameObject({{kTransformClass, id + 15}, {kRigidbodyClass, id + 16}, {kBoxColliderClass, id + 17}},
                              "Weight"));
    file.AddObject(id + 15, kTransformClass, Transform(id + 14, {kHeldBoxX, kWeightY, kHeldBoxZ}, {1, 1, 1}));
    file.AddObject(id + 16, kRigidbodyClass, Rigidbody(id + 14, false, 0, kWeightMass));
    file.AddObject(id + 17, kBoxColliderClass, BoxCollider(id + 14, {1, 1, 1}));
    // The balloon: a ball a constant force lifts.
    file.AddObject(id + 18, kGameObjectClass,
                   GameObject({{kTransformClass, id + 19}, {kRigidbodyClass, id + 20}, {kSphereColliderClass, id + 21},
                               {kConstantForceClass, id + 22}},
                              "Balloon"));
    file.AddObject(id + 19, kTransformClass, Transform(id + 18, {kBalloonX, kBalloonY, kBalloonZ}, {1, 1, 1}));
    file.AddObject(id + 20, kRigidbodyClass, Rigidbody(id + 18));
    file.AddObject(id + 21, kSphereColliderClass, SphereCollider(id + 18, 0.5f));
    file.AddObject(id + 22, kConstantForceClass, ConstantForce(id + 18, {0, kBalloonLift, 0}));
    // "Contacts Camera" in front of the pendulum, turned half a turn about Y to look along -Z; the bob's drawing.
    const float turned[4] = {0.0f, 1.0f, 0.0f, 0.0f};
    file.AddObject(view + 0, kGameObjectClass,
                   GameObject({{kTransformClass, view + 1}, {kCameraClass, view + 2}}, "Contacts Camera"));
    file.AddObject(view + 1, kTransformClass,
                   Transform(view + 0,
                             {kPendulumPivotX, kPendulumPivotY - kPendulumLength * 0.5f,
                              kPendulumZ + kContactsCameraDistance},
                             {1, 1, 1}, turned));
    file.AddObject(view + 2, kCameraClass, ContactsCamera(view + 0));
    file.AddObject(view + 3, kMaterialClass, BobMaterial(shader));
    file.AddObject(view + 4, kMeshFilterClass, MeshFilter(id + 3, cubeMesh));
    file.AddObject(view + 5, kMeshRendererClass, MeshRenderer(id + 3, view + 3));
}

void AddPhysicsCorner(SerializedFileWriter& file)
{
    file.AddObject(kCornerScriptLocalID, kScriptClass, sampleuiscene::UISceneScriptBody("SamplePhysicsReport"));
    const int32_t id = kCornerFirstLocalID;
    const float floorY = kFloorTop;
    file.AddObject(id + 0, kGameObjectClass,
                   GameObject({{kTransformClass, id + 1}, {kRigidbodyClass, id + 2}, {kSphereColliderClass, id + 3},
                               {kMeshFilterClass, kBallFilter}, {kMeshRendererClass, kBallRenderer}},
                              "Ball", kCornerLayer));
    file.AddObject(id + 1, kTransformClass, Transform(id + 0, {kBallStartX, kBallStartY, kBallStartZ}, {1, 1, 1}));
    file.AddObject(id + 2, kRigidbodyClass, Rigidbody(id + 0));
    file.AddObject(id + 3, kSphereColliderClass, SphereCollider(id + 0, kBallRadius));
    file.AddObject(id + 4, kGameObjectClass,
                   GameObject({{kTransformClass, id + 5}, {kRigidbodyClass, id + 6}, {kBoxColliderClass, id + 7},
                               {kBehaviourClass, id + 8}},
                              "Pusher"));
    file.AddObject(id + 5, kTransformClass, Transform(id + 4, {kPusherStartX, floorY + 0.5f, 0}, {1, 1, 1}));
    file.AddObject(id + 6, kRigidbodyClass, Rigidbody(id + 4, true));
    file.AddObject(id + 7, kBoxColliderClass, BoxCollider(id + 4, {1, 1, 1}));
    file.AddObject(id + 8, kBehaviourClass, PusherScript(id + 4));
    file.AddObject(id + 9, kGameObjectClass,
                   GameObject({{kTransformClass, id + 10}, {kRigidbodyClass, id + 11}, {kBoxColliderClass, id + 12}},
                              "Loose Box"));
    file.AddObject(id + 10, kTransformClass, Transform(id + 9, {kLooseBoxStartX, floorY + 0.5f, 0}, {1, 1, 1}));
    file.AddObject(id + 11, kRigidbodyClass, Rigidbody(id + 9));
    file.AddObject(id + 12, kBoxColliderClass, BoxCollider(id + 9, {1, 1, 1}));
    file.AddObject(id + 13, kGameObjectClass,
                   GameObject({{kTransformClass, id + 14}, {kRigidbodyClass, id + 15},
                               {kRaycastColliderClass, id + 16}},
                              "Leg Body"));
    file.AddObject(id + 14, kTransformClass, Transform(id + 13, {kLegBodyStartX, kLegBodyStartY, 0}, {1, 1, 1}));
    file.AddObject(id + 15, kRigidbodyClass, Rigidbody(id + 13, false, kFreezeRotations));
    file.AddObject(id + 16, kRaycastColliderClass, RaycastCollider(id + 13, kLegLength));

    std::vector<uint8_t> rampMesh;
    std::string error;
    if (!MeshFixtureBody(RampMeshText(), 0, rampMesh, error))
        std::fprintf(stderr, "orvel-sample-bundle: the ramp mesh: %s\n", error.c_str());
    file.AddObject(kRampMeshLocalID, kMeshClass, rampMesh);
    const int32_t ramp = kRampMeshLocalID + 1;
    file.AddObject(ramp + 0, kGameObjectClass,
                   GameObject({{kTransformClass, ramp + 1}, {kMeshColliderClass, ramp + 2}}, "Ramp"));
    file.AddObject(ramp + 1, kTransformClass, Transform(ramp + 0, {kRampFootX, floorY, kRampZ}, {1, 1, 1}));
    file.AddObject(ramp + 2, kMeshColliderClass, MeshCollider(ramp + 0, kRampMeshLocalID));
    file.AddObject(ramp + 3, kGameObjectClass,
                   GameObject({{kTransformClass, ramp + 4}, {kRigidbodyClass, ramp + 5}, {kSphereColliderClass, ramp + 6}},
                              "Ramp Ball"));
    file.AddObject(ramp + 4, kTransformClass, Transform(ramp + 3, {kRampBallStartX, kRampBallStartY, kRampZ}, {1, 1, 1}));
    file.AddObject(ramp + 5, kRigidbodyClass, Rigidbody(ramp + 3));
    file.AddObject(ramp + 6, kSphereColliderClass, SphereCollider(ramp + 3, kBallRadius));
    file.AddObject(ramp + 7, kGameObjectClass,
                   GameObject({{kTransformClass, ramp + 8}, {kBoxColliderClass, ramp + 9}}, "Ramp Stop"));
    file.AddObject(ramp + 8, kTransformClass, Transform(ramp + 7, {kRampStopX, floorY + 0.5f, kRampZ}, {1, 1, 1}));
    file.AddObject(ramp + 9, kBoxColliderClass, BoxCollider(ramp + 7, {1, 1, 2}));
}

void AddPhysicsCornerCamera(SerializedFileWriter& file, int32_t vertexColorShader)
{
    file.AddObject(kBallMaterial, kMaterialClass, LookMaterial("Physics Corner Ball", vertexColorShader, -1));
    // The floor before anything standing on it: the shader blends without writing depth.
    file.AddObject(kFloorMaterial, kMaterialClass, LookMaterial("Physics Corner Floor", vertexColorShader, 2999));
    file.AddObject(kBallMesh, kMeshClass, LookMesh(BallMeshText()));
    file.AddObject(kBallFilter, kMeshFilterClass, MeshFilter(kCornerFirstLocalID, kBallMesh));
    file.AddObject(kBallRenderer, kMeshRendererClass, MeshRenderer(kCornerFirstLocalID, kBallMaterial));
    file.AddObject(kFloorMesh, kMeshClass, LookMesh(FloorMeshText()));
    file.AddObject(kFloorLook + 0, kGameObjectClass,
                   GameObject({{kTransformClass, kFloorLook + 1}, {kMeshFilterClass, kFloorLook + 2},
                               {kMeshRendererClass, kFloorLook + 3}},
                              "Floor Look", kCornerLayer));
    // Just above the floor box's top, so that the chequer is what the corner camera sees of it.
    file.AddObject(kFloorLook + 1, kTransformClass, Transform(kFloorLook + 0, {0.0f, kFloorTop + 0.002f, 0.0f}, {1, 1, 1}));
    file.AddObject(kFloorLook + 2, kMeshFilterClass, MeshFilter(kFloorLook + 0, kFloorMesh));
    file.AddObject(kFloorLook + 3, kMeshRendererClass, MeshRenderer(kFloorLook + 0, kFloorMaterial));
    file.AddObject(kCornerCamera + 0, kGameObjectClass,
                   GameObject({{kTransformClass, kCornerCamera + 1}, {kCameraClass, kCornerCamera + 2}}, "Physics Camera"));
    file.AddObject(kCornerCamera + 1, kTransformClass, PitchedTransform(kCornerCamera + 0));
    file.AddObject(kCornerCamera + 2, kCameraClass, CornerCamera(kCornerCamera + 0));
}

void AddControllerWalk(SerializedFileWriter& file)
{
    file.AddObject(kWalkerScriptLocalID, kScriptClass, sampleuiscene::UISceneScriptBody("SampleControllerWalk"));
    const int32_t id = kWalkerScriptLocalID + 1;
    file.AddObject(id + 0, kGameObjectClass,
                   GameObject({{kTransformClass, id + 1}, {kBoxColliderClass, id + 2}}, "Step"));
    file.AddObject(id + 1, kTransformClass,
                   Transform(id + 0, {kStepX, kFloorTop + kStepHeight * 0.5f, kWalkZ}, {1, 1, 1}));
    file.AddObject(id + 2, kBoxColliderClass, BoxCollider(id + 0, {kStepWidth, kStepHeight, 2}));
    file.AddObject(id + 3, kGameObjectClass,
                   GameObject({{kTransformClass, id + 4}, {kCharacterControllerClass, id + 5}, {kBehaviourClass, id + 6}},
                              "Walker"));
    file.AddObject(id + 4, kTransformClass,
                   Transform(id + 3, {kWalkerStartX, kFloorTop + kWalkerHeight * 0.5f + kWalkerSkin, kWalkZ}, {1, 1, 1}));
    file.AddObject(id + 5, kCharacterControllerClass, CharacterController(id + 3));
    file.AddObject(id + 6, kBehaviourClass, WalkerScript(id + 3));
}

void AddHammock(SerializedFileWriter& file, int32_t vertexColorShader)
{
    file.AddObject(kHammockScriptLocalID, kScriptClass, sampleuiscene::UISceneScriptBody("SampleHammockReport"));
    file.AddObject(kHammockMeshLocalID, kMeshClass, LookMesh(HammockMeshText()));
    const int32_t id = kHammockFirstLocalID;
    const float half = kHammockWidth * 0.5f;
    for (int side = 0; side < 2; side++)
    {
        const int32_t post = id + side * 3;
        file.AddObject(post + 0, kGameObjectClass,
                       GameObject({{kTransformClass, post + 1}, {kBoxColliderClass, post + 2}},
                                  side == 0 ? "Hammock Post Left" : "Hammock Post Right"));
        file.AddObject(post + 1, kTransformClass,
                       Transform(post + 0, {kHammockX + (side == 0 ? -half : half), kFloorTop + kHammockPostHeight * 0.5f,
                                            kHammockZ},
                                 {1, 1, 1}));
        file.AddObject(post + 2, kBoxColliderClass, BoxCollider(post + 0, {0.2f, kHammockPostHeight, kHammockWidth * 1.2f}));
    }
    // The cloth after its posts, so that their colliders are loaded when it attaches to them.
    file.AddObject(id + 6, kGameObjectClass,
                   GameObject({{kTransformClass, id + 7}, {kInteractiveClothClass, id + 8}, {kClothRendererClass, id + 15}},
                              "Hammock", kCornerLayer));
    file.AddObject(id + 7, kTransformClass, Transform(id + 6, {kHammockX, kFloorTop + kHammockHeight, kHammockZ}, {1, 1, 1}));
    file.AddObject(id + 8, kInteractiveClothClass, HammockCloth(id + 6, kHammockMeshLocalID, {id + 2, id + 5}));
    file.AddObject(id + 9, kGameObjectClass,
                   GameObject({{kTransformClass, id + 10}, {kRigidbodyClass, id + 11}, {kBoxColliderClass, id + 12},
                               {kBehaviourClass, id + 13}},
                              "Hammock Box"));
    file.AddObject(id + 10, kTransformClass,
                   Transform(id + 9, {kHammockX, kFloorTop + kHammockBoxStartHeight, kHammockZ}, {1, 1, 1}));
    file.AddObject(id + 11, kRigidbodyClass, Rigidbody(id + 9));
    file.AddObject(id + 12, kBoxColliderClass, BoxCollider(id + 9, {kHammockBoxSize, kHammockBoxSize, kHammockBoxSize}));
    file.AddObject(id + 13, kBehaviourClass, HammockScript(id + 9));
    file.AddObject(id + 14, kMaterialClass, LookMaterial("Hammock", vertexColorShader, -1));
    // The renderer part of a mesh renderer, then: pause while no camera sees it.
    std::vector<uint8_t> renderer = MeshRenderer(id + 6, id + 14);
    renderer.push_back(1);
    file.AddObject(id + 15, kClothRendererClass, renderer);

    const int32_t spring = kSpringFirstLocalID;
    file.AddObject(spring + 0, kGameObjectClass,
                   GameObject({{kTransformClass, spring + 1}, {kRigidbodyClass, spring + 2}, {kBoxColliderClass, spring + 3},
                               {kSpringJointClass, spring + 4}},
                              "Spring Body"));
    file.AddObject(spring + 1, kTransformClass, Transform(spring + 0, {kSpringX, kSpringHookY, kSpringZ}, {1, 1, 1}));
    file.AddObject(spring + 2, kRigidbodyClass, Rigidbody(spring + 0));
    file.AddObject(spring + 3, kBoxColliderClass, BoxCollider(spring + 0, {0.3f, 0.3f, 0.3f}));
    file.AddObject(spring + 4, kSpringJointClass, SpringJoint(spring + 0));
}

void AddCape(SerializedFileWriter& file, int32_t vertexColorShader)
{
    const int32_t id = kCapeFirstLocalID;
    file.AddObject(id + 0, kMeshClass, LookMesh(CapeMeshText()));
    file.AddObject(id + 1, kMaterialClass, LookMaterial("Cape", vertexColorShader, -1));
    file.AddObject(id + 2, kGameObjectClass,
                   GameObject({{kTransformClass, id + 3}, {kSkinnedMeshRendererClass, id + 4}, {kSkinnedClothClass, id + 5}},
                              "Cape", kCornerLayer));
    file.AddObject(id + 3, kTransformClass, Transform(id + 2, {kCapeX, kCapeTopY, kCapeZ}, {1, 1, 1}));
    file.AddObject(id + 4, kSkinnedMeshRendererClass, CapeRenderer(id + 2, id + 0, id + 7, id + 9, id + 1));
    file.AddObject(id + 5, kSkinnedClothClass, CapeCloth(id + 2));
    for (int bone = 0; bone < 2; bone++)
    {
        const int32_t at = id + 6 + 2 * bone;
        file.AddObject(at, kGameObjectClass, GameObject({{kTransformClass, at + 1}}, bone == 0 ? "Cape Top" : "Cape Hem"));
        file.AddObject(at + 1, kTransformClass, Transform(at, {kCapeX, kCapeTopY, kCapeZ}, {1, 1, 1}));
    }
}

// A transform in a family: its children's transforms and its parent's (0 for none).
std::vector<uint8_t> FamilyTransform(int32_t gameObject, Vec position, const float* rotation,
                                     const std::vector<int32_t>& children, int32_t parent)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(rotation[0]).Float(rotation[1]).Float(rotation[2]).Float(rotation[3]);
    body.Float(position.x).Float(position.y).Float(position.z).Float(1).Float(1).Float(1);
    body.Int32(static_cast<int32_t>(children.size()));
    for (int32_t child : children)
        body.PPtr(0, child);
    body.PPtr(0, parent);
    return body.Bytes();
}

// The cart's body, its faces shaded as lit from above: the faces the corner camera cannot see go first, since the
// look's shader writes no depth (turned a quarter, its -x, -y and -z faces look away from the camera).
std::string CartBodyMeshText()
{
    const float h[3] = {kCartSize[0] * 0.5f, kCartSize[1] * 0.5f, kCartSize[2] * 0.5f};
    // Per face: the axis, its side and its shade.
    const struct
    {
        int axis;
        float side, shade;
    } faces[6] = {{0, -1, 0.6f}, {1, -1, 0.45f}, {2, -1, 0.6f}, {0, 1, 0.8f}, {1, 1, 1.0f}, {2, 1, 0.7f}};
    std::string text = "name Cart Body\ncompression 0\n", triangles;
    char line[64];
    int vertex = 0;
    for (const auto& face : faces)
    {
        const int u = (face.axis + 1) % 3, v = (face.axis + 2) % 3;
        const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& sign : signs)
        {
            float p[3];
            p[face.axis] = face.side * h[face.axis];
            p[u] = sign[0] * h[u];
            p[v] = sign[1] * h[v];
            AppendVertex(text, p[0], p[1], p[2], kCartBodyColor, face.shade);
        }
        std::snprintf(line, sizeof line, "tri %d %d %d\ntri %d %d %d\n", vertex, vertex + 1, vertex + 2, vertex,
                      vertex + 2, vertex + 3);
        triangles += line;
        vertex += 4;
    }
    return text + triangles;
}

// A wheel turning about its x axis: the inner face, the tread from below up, the outer face and a pale hub on it,
// in that order for a camera outside and above it.
std::string CartWheelMeshText()
{
    constexpr int kSegments = 20;
    const float r = kCartWheelRadius, w = kCartWheelWidth * 0.5f, hub = r * 0.4f;
    std::string text = "name Cart Wheel\ncompression 0\n", triangles;
    char line[64];
    int vertex = 0;
    // A disc at x of the radius and colour: its centre, then its rim.
    auto disc = [&](float x, float radius, const uint8_t color[3], float shade) {
        const int centre = vertex;
        AppendVertex(text, x, 0, 0, color, shade);
        vertex++;
        for (int i = 0; i <= kSegments; i++)
        {
            const double a = 2.0 * M_PI * i / kSegments;
            AppendVertex(text, x, float(std::sin(a)) * radius, float(std::cos(a)) * radius, color, shade);
            vertex++;
        }
        for (int i = 0; i < kSegments; i++)
        {
            std::snprintf(line, sizeof line, "tri %d %d %d\n", centre, centre + 1 + i, centre + 2 + i);
            triangles += line;
        }
    };
    disc(-w, r, kCartTyreColor, 0.8f);
    std::vector<std::pair<double, std::string>> tread;
    for (int i = 0; i < kSegments; i++)
    {
        const double a0 = 2.0 * M_PI * i / kSegments, a1 = 2.0 * M_PI * (i + 1) / kSegments;
        const float shade = 0.7f + 0.3f * float(std::max(0.0, std::sin((a0 + a1) * 0.5)));
        AppendVertex(text, -w, float(std::sin(a0)) * r, float(std::cos(a0)) * r, kCartTyreColor, shade);
        AppendVertex(text, w, float(std::sin(a0)) * r, float(std::cos(a0)) * r, kCartTyreColor, shade);
        AppendVertex(text, w, float(std::sin(a1)) * r, float(std::cos(a1)) * r, kCartTyreColor, shade);
        AppendVertex(text, -w, float(std::sin(a1)) * r, float(std::cos(a1)) * r, kCartTyreColor, shade);
        std::snprintf(line, sizeof line, "tri %d %d %d\ntri %d %d %d\n", vertex, vertex + 1, vertex + 2, vertex,
                      vertex + 2, vertex + 3);
        tread.push_back({std::sin((a0 + a1) * 0.5), line});
        vertex += 4;
    }
    std::sort(tread.begin(), tread.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& quad : tread)
        triangles += quad.second;
    disc(w, r, kCartTyreColor, 1.0f);
    disc(w + 0.005f, hub, kCartHubColor, 1.0f);
    return text + triangles;
}

void AddCart(SerializedFileWriter& file, int32_t vertexColorShader)
{
    const int32_t id = kCartFirstLocalID, looks = kCartLooksFirstLocalID;
    const int32_t bodyMesh = looks + 0, wheelMesh = looks + 1, bodyMaterial = looks + 2, wheelMaterial = looks + 3;
    const int32_t firstWheel = looks + 6; // each wheel's look: game object, transform, filter, renderer
    std::vector<std::pair<int32_t, int32_t>> components = {
        {kTransformClass, id + 1}, {kRigidbodyClass, id + 2}, {kBoxColliderClass, id + 3}};
    for (int wheel = 0; wheel < 4; wheel++)
        components.push_back({kWheelColliderClass, id + 4 + wheel});
    components.push_back({kMeshFilterClass, looks + 4});
    components.push_back({kMeshRendererClass, looks + 5});
    components.push_back({kBehaviourClass, kCartWheelsScriptLocalID + 1});
    file.AddObject(id + 0, kGameObjectClass, GameObject(components, "Cart", kCornerLayer));
    // A quarter turn about Y: it rolls along X, across the corner camera's view.
    const float quarter[4] = {0.0f, float(M_SQRT1_2), 0.0f, float(M_SQRT1_2)};
    std::vector<int32_t> wheelTransforms;
    for (int wheel = 0; wheel < 4; wheel++)
        wheelTransforms.push_back(firstWheel + 4 * wheel + 1);
    file.AddObject(id + 1, kTransformClass,
                   FamilyTransform(id + 0, {kCartX, kFloorTop + kCartStartHeight, kCartZ}, quarter, wheelTransforms, 0));
    file.AddObject(id + 2, kRigidbodyClass, Rigidbody(id + 0, false, 0, kCartMass));
    file.AddObject(id + 3, kBoxColliderClass, BoxCollider(id + 0, {kCartSize[0], kCartSize[1], kCartSize[2]}));
    // Each suspension's top at a lower corner, a little inside the box.
    const float x = kCartSize[0] * 0.5f - 0.1f, y = -kCartSize[1] * 0.5f, z = kCartSize[2] * 0.5f - 0.1f;
    const Vec corners[4] = {{-x, y, -z}, {x, y, -z}, {-x, y, z}, {x, y, z}};
    for (int wheel = 0; wheel < 4; wheel++)
        file.AddObject(id + 4 + wheel, kWheelColliderClass, WheelCollider(id + 0, corners[wheel]));

    file.AddObject(bodyMesh, kMeshClass, LookMesh(CartBodyMeshText()));
    file.AddObject(wheelMesh, kMeshClass, LookMesh(CartWheelMeshText()));
    file.AddObject(bodyMaterial, kMaterialClass, LookMaterial("Cart Body", vertexColorShader, -1));
    file.AddObject(wheelMaterial, kMaterialClass, LookMaterial("Cart Wheel", vertexColorShader, -1));
    file.AddObject(looks + 4, kMeshFilterClass, MeshFilter(id + 0, bodyMesh));
    file.AddObject(looks + 5, kMeshRendererClass, MeshRenderer(id + 0, bodyMaterial));
    // Each wheel's look where its collider's wheel rests, just outside the body along its axle: the cart's child, so
    // it goes wherever the body and its wheel colliders go.
    const float restY = kCartWheelRadius - kCartRestHeight, outside = kCartSize[0] * 0.5f + kCartWheelWidth * 0.5f + 0.01f;
    const float unturned[4] = {0, 0, 0, 1};
    // Near and far from the corner camera, left and right as it sees them.
    static const char* const kNames[4] = {"Cart Wheel Far Left", "Cart Wheel Near Left", "Cart Wheel Far Right",
                                          "Cart Wheel Near Right"};
    for (int wheel = 0; wheel < 4; wheel++)
    {
        const int32_t at = firstWheel + 4 * wheel;
        const float side = corners[wheel].x < 0 ? -1.0f : 1.0f;
        file.AddObject(at + 0, kGameObjectClass,
                       GameObject({{kTransformClass, at + 1}, {kMeshFilterClass, at + 2}, {kMeshRendererClass, at + 3}},
                                  kNames[wheel], kCornerLayer));
        file.AddObject(at + 1, kTransformClass,
                       FamilyTransform(at + 0, {side * outside, restY, corners[wheel].z}, unturned, {}, id + 1));
        file.AddObject(at + 2, kMeshFilterClass, MeshFilter(at + 0, wheelMesh));
        file.AddObject(at + 3, kMeshRendererClass, MeshRenderer(at + 0, wheelMaterial));
    }
    // The script that keeps each look on its wheel's pose, out along the axle by as much as it is placed here.
    file.AddObject(kCartWheelsScriptLocalID, kScriptClass, sampleuiscene::UISceneScriptBody("SampleCartWheels"));
    ObjectBodyWriter script;
    samplesprites::AddBehaviourHeader(script, id + 0, kCartWheelsScriptLocalID);
    script.Float(outside - x);
    file.AddObject(kCartWheelsScriptLocalID + 1, kBehaviourClass, script.Bytes());
}
} // namespace samplephysics
