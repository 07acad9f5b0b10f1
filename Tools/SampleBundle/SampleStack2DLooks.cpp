// The 2D stack's looks, its camera and the toolkit button on the 2D world (see SampleStack2D.h).
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Tools/SampleBundle/SampleContacts2D.h"
#include "Tools/SampleBundle/SampleStack2D.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIButton.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplestack2d
{
namespace
{
constexpr int32_t kTransformClass = 4;
constexpr int32_t kCameraClass = 20;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kMeshFilterClass = 33;
constexpr int32_t kMeshClass = 43;
constexpr int32_t kBoxCollider2DClass = 61;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kGameObjectClass = 1;

struct Point2D
{
    float x, y;
};

// A flat convex outline in the z = 0 plane, one colour, as a triangle fan.
std::string FanMeshText(const char* name, const std::vector<Point2D>& outline, const uint8_t color[3])
{
    std::string text = std::string("name ") + name + "\ncompression 0\n";
    char line[96];
    for (const Point2D& p : outline)
    {
        std::snprintf(line, sizeof line, "v %g %g 0\ncolor %d %d %d 255\n", double(p.x), double(p.y), color[0], color[1],
                      color[2]);
        text += line;
    }
    for (size_t i = 1; i + 1 < outline.size(); i++)
    {
        std::snprintf(line, sizeof line, "tri 0 %zu %zu\n", i, i + 1);
        text += line;
    }
    return text;
}

std::vector<Point2D> Rectangle(float left, float bottom, float right, float top)
{
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

std::vector<Point2D> RegularPolygon(float radius, int corners)
{
    std::vector<Point2D> outline;
    for (int i = 0; i < corners; i++)
    {
        const double angle = 2.0 * M_PI * i / corners;
        outline.push_back({float(radius * std::cos(angle)), float(radius * std::sin(angle))});
    }
    return outline;
}

std::vector<uint8_t> LookMesh(const char* name, const std::vector<Point2D>& outline, const uint8_t color[3])
{
    std::vector<uint8_t> mesh;
    std::string error;
    if (!MeshFixtureBody(FanMeshText(name, outline, color), 0, mesh, error))
        std::fprintf(stderr, "orvel-sample-bundle: the 2D look %s: %s\n", name, error.c_str());
    return mesh;
}

std::vector<uint8_t> LookMaterial(int32_t shader)
{
    ObjectBodyWriter body;
    body.String("Physics 2D Looks").PPtr(0, shader).Int32(0).Int32(-1); // no keywords, the shader's own queue
    body.Int32(0).Int32(0).Int32(0);                                     // no textures, floats or colours
    return body.Bytes();
}

std::vector<uint8_t> MeshFilter(int32_t gameObject, int32_t mesh)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(0, mesh);
    return body.Bytes();
}

// Enabled, no shadows, no lightmap, the looks' material.
std::vector<uint8_t> MeshRenderer(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Bool(true).Bool(false).Bool(false).UInt8Value(255);
    body.Float(1).Float(1).Float(0).Float(0);
    body.Int32(1).PPtr(0, kLookMaterialLocalID);
    body.Int32(0);
    body.PPtr(0, 0).Bool(false).Align().PPtr(0, 0).Align();
    body.UInt32Value(0).Int16(0).Align();
    return body.Bytes();
}

// Orthographic along +z, clearing its viewport to a dark blue and drawing layer 0, after the level's cameras.
std::vector<uint8_t> ViewCamera(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.UInt32Value(2);
    body.Float(kViewClearColor[0] / 255.0f).Float(kViewClearColor[1] / 255.0f).Float(kViewClearColor[2] / 255.0f).Float(1.0f);
    body.Float(kViewport[0]).Float(kViewport[1]).Float(kViewport[2]).Float(kViewport[3]);
    body.Float(0.3f).Float(100.0f).Float(60.0f).Bool(true).Align();
    body.Float(kViewHalfHeight).Float(kViewDepth).UInt32Value(1u); // ortho size, depth, culling mask
    body.Int32(-1).PPtr(0, 0).UInt32Value(0);
    body.Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

// The toolkit camera on the view's camera: a 2D overlap where a touch's ray meets z = 0, on every layer the camera
// draws; the input settings of the UI screen's event camera.
std::vector<uint8_t> ViewToolkitCamera(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, sampleuiscene::kCameraScriptLocalID);
    body.Int32(2).Int32(-1);
    for (bool flag : {false, true, true, true, true, true, true})
        body.Bool(flag).Align();
    body.Float(1.0f).Float(4.0f).Float(10.0f).Float(40.0f).Float(40.0f).Float(-1.0f);
    body.String("Mouse ScrollWheel").String("Vertical").String("Horizontal");
    body.Int32(13).Int32(330).Int32(27).Int32(331);
    return body.Bytes();
}
} // namespace

void AddStack2DLooks(SerializedFileWriter& file, int32_t vertexColorShader)
{
    file.AddObject(kLookMaterialLocalID, kMaterialClass, LookMaterial(vertexColorShader));
    const float half = 0.5f * kBoxSize;
    file.AddObject(LookMeshLocalID(kGroundLook), kMeshClass,
                   LookMesh("Ground 2D Look", Rectangle(-5.0f, -0.2f, 5.0f, 0.0f), kGroundColor));
    for (int32_t box = 0; box < kBoxCount; box++)
    {
        const std::string name = "Stack Box " + std::to_string(box + 1) + " Look";
        file.AddObject(LookMeshLocalID(kFirstBoxLook + box), kMeshClass,
                       LookMesh(name.c_str(), Rectangle(-half, -half, half, half), kBoxColors[box]));
    }
    file.AddObject(LookMeshLocalID(kBallLook), kMeshClass, LookMesh("Ball 2D Look", RegularPolygon(kBallRadius, 32), kBallColor));
    file.AddObject(LookMeshLocalID(kPentagonLook), kMeshClass,
                   LookMesh("Pentagon 2D Look", RegularPolygon(0.6f, 5), kPentagonColor));
    const float strip = 0.5f * samplecontacts2d::kStripHeight;
    file.AddObject(LookMeshLocalID(kStripLook), kMeshClass,
                   LookMesh("Trigger Strip 2D Look", Rectangle(-0.8f, -strip, 0.8f, strip), kStripColor));
    const float rod = 0.5f * samplecontacts2d::kRodLength;
    file.AddObject(LookMeshLocalID(kRodLook), kMeshClass, LookMesh("Pendulum 2D Look", Rectangle(-0.1f, -rod, 0.1f, rod), kRodColor));
    file.AddObject(LookMeshLocalID(kBobLook), kMeshClass, LookMesh("Bob 2D Look", RegularPolygon(0.3f, 24), kBobColor));
    file.AddObject(LookMeshLocalID(kButtonLook), kMeshClass,
                   LookMesh("Button 2D Look",
                            Rectangle(-0.5f * kButtonWidth, -0.5f * kButtonHeight, 0.5f * kButtonWidth, 0.5f * kButtonHeight),
                            kButtonColor));

    // Each look on its object (the button's on the button, below).
    const int32_t boxObject = kFirstLocalID + 4;
    const int32_t owners[kLookCount] = {kFirstLocalID,
                                        boxObject,
                                        boxObject + 4,
                                        boxObject + 8,
                                        boxObject + 12,
                                        boxObject + 16,
                                        boxObject + 4 * kBoxCount,
                                        boxObject + 4 * kBoxCount + 4,
                                        samplecontacts2d::kFirstLocalID,
                                        samplecontacts2d::kFirstLocalID + 4,
                                        samplecontacts2d::kFirstLocalID + 9,
                                        kButtonLocalID};
    for (int32_t look = 0; look < kLookCount; look++)
    {
        file.AddObject(LookFilterLocalID(look), kMeshFilterClass, MeshFilter(owners[look], LookMeshLocalID(look)));
        file.AddObject(LookRendererLocalID(look), kMeshRendererClass, MeshRenderer(owners[look]));
    }

    const int32_t camera = kCameraLocalID;
    file.AddObject(camera + 0, kGameObjectClass,
                   GameObjectBody({{kTransformClass, camera + 1}, {kCameraClass, camera + 2}, {kBehaviourClass, camera + 3}},
                                  "Physics 2D Camera"));
    file.AddObject(camera + 1, kTransformClass, Transform2DBody(camera + 0, kViewCentreX, kViewCentreY, 0.0f, 1.0f, -10.0f));
    file.AddObject(camera + 2, kCameraClass, ViewCamera(camera + 0));
    file.AddObject(camera + 3, kBehaviourClass, ViewToolkitCamera(camera + 0));

    // The button: static, so its 2D box sits on the world's ground body; a click reaches the stack's report script.
    const int32_t button = kButtonLocalID;
    file.AddObject(button + 0, kGameObjectClass,
                   GameObjectBody({{kTransformClass, button + 1},
                                   {kBoxCollider2DClass, button + 2},
                                   {kBehaviourClass, button + 3},
                                   {kMeshFilterClass, LookFilterLocalID(kButtonLook)},
                                   {kMeshRendererClass, LookRendererLocalID(kButtonLook)}},
                                  "Button 2D"));
    file.AddObject(button + 1, kTransformClass, Transform2DBody(button + 0, kButtonX, kButtonY, 0.0f, 1.0f));
    file.AddObject(button + 2, kBoxCollider2DClass, BoxCollider2DBody(button + 0, kButtonWidth, kButtonHeight, false));
    const sampleuibutton::ButtonLook look{{0.8f, 0.8f, 0.8f}, {0.6f, 0.6f, 0.6f}, "", ""};
    file.AddObject(button + 3, kBehaviourClass,
                   sampleuibutton::ButtonBody(button + 0, look, {{kFirstLocalID + 3, "OnButtonClicked"}}));
}
} // namespace samplestack2d
