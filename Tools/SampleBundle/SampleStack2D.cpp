#include "Tools/SampleBundle/SampleStack2D.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Tools/SampleBundle/SampleContacts2D.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplestack2d
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kRigidbody2DClass = 50;
constexpr int32_t kCircleCollider2DClass = 58;
constexpr int32_t kPolygonCollider2DClass = 60;
constexpr int32_t kBoxCollider2DClass = 61;
constexpr int32_t kEdgeCollider2DClass = 68;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;

// A flat line ten wide through the ground's origin.
std::vector<uint8_t> EdgeCollider2D(int32_t gameObject)
{
    ObjectBodyWriter body;
    AddCollider2DPart(body, gameObject, false);
    body.Int32(2).Float(-5.0f).Float(0).Float(5.0f).Float(0);
    return body.Bytes();
}

// One path: the regular pentagon of radius 0.6.
std::vector<uint8_t> PentagonCollider2D(int32_t gameObject)
{
    ObjectBodyWriter body;
    AddCollider2DPart(body, gameObject, false);
    body.Int32(1).Int32(5);
    for (int i = 0; i < 5; i++)
    {
        const float angle = 6.2831853f * static_cast<float>(i) / 5.0f;
        body.Float(0.6f * std::cos(angle)).Float(0.6f * std::sin(angle));
    }
    return body.Bytes();
}

std::vector<uint8_t> ReportScript(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kScriptLocalID);
    body.Float(kReportAfter);
    return body.Bytes();
}
} // namespace

std::vector<uint8_t> GameObjectBody(const std::vector<std::pair<int32_t, int32_t>>& components, const std::string& name)
{
    ObjectBodyWriter body;
    body.Int32(static_cast<int32_t>(components.size()));
    for (const auto& [classID, pathID] : components)
        body.Int32(classID).PPtr(0, pathID);
    body.UInt32Value(0).String(name).Int16(0).Bool(true);
    return body.Bytes();
}

std::vector<std::pair<int32_t, int32_t>> WithLook(std::vector<std::pair<int32_t, int32_t>> components, int32_t look)
{
    constexpr int32_t kMeshFilterClass = 33;
    constexpr int32_t kMeshRendererClass = 23;
    components.push_back({kMeshFilterClass, LookFilterLocalID(look)});
    components.push_back({kMeshRendererClass, LookRendererLocalID(look)});
    return components;
}

std::vector<uint8_t> Transform2DBody(int32_t gameObject, float x, float y, float degrees, float scaleX, float z)
{
    const float half = 0.5f * degrees * 0.017453292f;
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(0).Float(0).Float(std::sin(half)).Float(std::cos(half));
    body.Float(x).Float(y).Float(z);
    body.Float(scaleX).Float(1).Float(1);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

void AddCollider2DPart(ObjectBodyWriter& body, int32_t gameObject, bool trigger)
{
    body.PPtr(0, gameObject).Bool(true).Align().PPtr(0, 0).Bool(trigger).Align();
}

std::vector<uint8_t> BoxCollider2DBody(int32_t gameObject, float width, float height, bool trigger)
{
    ObjectBodyWriter body;
    AddCollider2DPart(body, gameObject, trigger);
    body.Float(width).Float(height).Float(0).Float(0);
    return body.Bytes();
}

std::vector<uint8_t> CircleCollider2DBody(int32_t gameObject, float radius)
{
    ObjectBodyWriter body;
    AddCollider2DPart(body, gameObject, false);
    body.Float(radius).Float(0).Float(0);
    return body.Bytes();
}

std::vector<uint8_t> Rigidbody2DBody(int32_t gameObject, bool kinematic)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Float(1.0f).Float(0.0f).Float(0.05f).Float(1.0f);
    body.Bool(false).Bool(kinematic).UInt8Value(0).UInt8Value(1).UInt8Value(0).Align();
    return body.Bytes();
}

void AddStack2D(SerializedFileWriter& file)
{
    file.AddObject(kScriptLocalID, kScriptClass, sampleuiscene::UISceneScriptBody("SampleStack2DReport"));
    int32_t id = kFirstLocalID;
    // The ground: a static 2D edge ten wide at kGroundTop, carrying the report script.
    file.AddObject(id + 0, kGameObjectClass,
                   GameObjectBody(WithLook({{kTransformClass, id + 1}, {kEdgeCollider2DClass, id + 2}, {kBehaviourClass, id + 3}},
                                           kGroundLook),
                              "Ground 2D"));
    file.AddObject(id + 1, kTransformClass, Transform2DBody(id + 0, kStackX, kGroundTop, 0.0f, 1.0f));
    file.AddObject(id + 2, kEdgeCollider2DClass, EdgeCollider2D(id + 0));
    file.AddObject(id + 3, kBehaviourClass, ReportScript(id + 0));
    id += 4;
    // The boxes, each dropped with a little gap above the one below.
    for (int32_t box = 0; box < kBoxCount; box++, id += 4)
    {
        const std::string name = "Stack Box " + std::to_string(box + 1);
        std::vector<std::pair<int32_t, int32_t>> components = {
            {kTransformClass, id + 1}, {kRigidbody2DClass, id + 2}, {kBoxCollider2DClass, id + 3}};
        // The top box reports its first touch (and the joints beside the stack).
        if (box == kBoxCount - 1)
            components.push_back({kBehaviourClass, samplecontacts2d::kTopBoxReportLocalID});
        file.AddObject(id + 0, kGameObjectClass, GameObjectBody(WithLook(components, kFirstBoxLook + box), name));
        file.AddObject(id + 1, kTransformClass, Transform2DBody(id + 0, kStackX, 1.0f + 1.2f * static_cast<float>(box), 0.0f, 1.0f));
        file.AddObject(id + 2, kRigidbody2DClass, Rigidbody2DBody(id + 0));
        file.AddObject(id + 3, kBoxCollider2DClass, BoxCollider2DBody(id + 0, kBoxSize, kBoxSize, false));
    }
    // The ball, beside the stack.
    file.AddObject(id + 0, kGameObjectClass,
                   GameObjectBody(WithLook({{kTransformClass, id + 1}, {kRigidbody2DClass, id + 2}, {kCircleCollider2DClass, id + 3}},
                                           kBallLook),
                              "Ball 2D"));
    file.AddObject(id + 1, kTransformClass, Transform2DBody(id + 0, kStackX + 3.0f, samplecontacts2d::kBallStartY, 0.0f, 1.0f));
    file.AddObject(id + 2, kRigidbody2DClass, Rigidbody2DBody(id + 0));
    file.AddObject(id + 3, kCircleCollider2DClass, CircleCollider2DBody(id + 0, kBallRadius));
    id += 4;
    // The pentagon, on the other side.
    file.AddObject(id + 0, kGameObjectClass,
                   GameObjectBody(WithLook({{kTransformClass, id + 1}, {kRigidbody2DClass, id + 2}, {kPolygonCollider2DClass, id + 3}},
                                           kPentagonLook),
                              "Pentagon 2D"));
    file.AddObject(id + 1, kTransformClass, Transform2DBody(id + 0, kStackX - 3.0f, 2.0f, 0.0f, 1.0f));
    file.AddObject(id + 2, kRigidbody2DClass, Rigidbody2DBody(id + 0));
    file.AddObject(id + 3, kPolygonCollider2DClass, PentagonCollider2D(id + 0));
}
} // namespace samplestack2d
