#include "Tools/SampleBundle/SampleContacts2D.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplecontacts2d
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kRigidbody2DClass = 50;
constexpr int32_t kCircleCollider2DClass = 58;
constexpr int32_t kBoxCollider2DClass = 61;
constexpr int32_t kDistanceJoint2DClass = 232;
constexpr int32_t kHingeJoint2DClass = 233;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
constexpr float kDegrees = 0.017453292f;

using samplestack2d::BoxCollider2DBody;
using samplestack2d::CircleCollider2DBody;
using samplestack2d::GameObjectBody;
using samplestack2d::Rigidbody2DBody;
using samplestack2d::Transform2DBody;

// No motor; limits on, ±30°.
std::vector<uint8_t> HingeJoint2D(int32_t gameObject)
{
    ObjectBodyWriter body = AnchoredJoint2DPart(gameObject, 0.0f, 0.5f * kRodLength, kPivotX, kPivotY);
    body.Bool(false).Align().Float(0.0f).Float(10000.0f);
    body.Bool(true).Align().Float(-kHingeLimit).Float(kHingeLimit);
    return body.Bytes();
}

std::vector<uint8_t> RopeJoint2D(int32_t gameObject)
{
    ObjectBodyWriter body = AnchoredJoint2DPart(gameObject, 0.0f, 0.0f, kRopeTopX, kRopeTopY);
    body.Float(kRopeLength).Bool(true).Align();
    return body.Bytes();
}

std::vector<uint8_t> ReportScript(int32_t gameObject, float reportAfter)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kScriptLocalID);
    body.Float(reportAfter).Float(kPendulumStartAngle).Float(kRopeTopX).Float(kRopeTopY);
    return body.Bytes();
}
} // namespace

ObjectBodyWriter AnchoredJoint2DPart(int32_t gameObject, float anchorX, float anchorY, float connectedX,
                                     float connectedY, int32_t connectedBody)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.Bool(false).Align().PPtr(0, connectedBody);
    body.Float(anchorX).Float(anchorY).Float(connectedX).Float(connectedY);
    return body;
}

void AddContacts2D(SerializedFileWriter& file)
{
    file.AddObject(kScriptLocalID, kScriptClass, sampleuiscene::UISceneScriptBody("SampleContacts2DReport"));
    file.AddObject(kTopBoxReportLocalID, kBehaviourClass,
                   ReportScript(samplestack2d::kTopBoxGameObjectLocalID, kReportAfter));
    int32_t id = kFirstLocalID;
    // The trigger strip: a thin static trigger box across the ball's fall, above where the ball comes to rest.
    file.AddObject(id + 0, kGameObjectClass,
                   GameObjectBody(samplestack2d::WithLook({{kTransformClass, id + 1}, {kBoxCollider2DClass, id + 2}, {kBehaviourClass, id + 3}},
                                                          samplestack2d::kStripLook),
                              "Trigger Strip 2D"));
    file.AddObject(id + 1, kTransformClass, Transform2DBody(id + 0, samplestack2d::kStackX + 3.0f, kStripY, 0.0f, 1.0f));
    file.AddObject(id + 2, kBoxCollider2DClass, BoxCollider2DBody(id + 0, 1.6f, kStripHeight, true));
    file.AddObject(id + 3, kBehaviourClass, ReportScript(id + 0, 0.0f));
    id += 4;
    // The pendulum: a rod hung from its top end, raised 60° to the side, free within ±30° of that.
    const float startAngle = kPendulumStartAngle * kDegrees;
    const float rodX = kPivotX + 0.5f * kRodLength * std::sin(startAngle);
    const float rodY = kPivotY - 0.5f * kRodLength * std::cos(startAngle);
    file.AddObject(id + 0, kGameObjectClass,
                   GameObjectBody(samplestack2d::WithLook({{kTransformClass, id + 1},
                                                           {kRigidbody2DClass, id + 2},
                                                           {kBoxCollider2DClass, id + 3},
                                                           {kHingeJoint2DClass, id + 4}},
                                                          samplestack2d::kRodLook),
                              "Pendulum 2D"));
    file.AddObject(id + 1, kTransformClass, Transform2DBody(id + 0, rodX, rodY, kPendulumStartAngle, 1.0f));
    file.AddObject(id + 2, kRigidbody2DClass, Rigidbody2DBody(id + 0));
    file.AddObject(id + 3, kBoxCollider2DClass, BoxCollider2DBody(id + 0, 0.2f, kRodLength, false));
    file.AddObject(id + 4, kHingeJoint2DClass, HingeJoint2D(id + 0));
    id += 5;
    // The bob: a ball let go inside the rope's reach, out to the side of its top, so it falls and swings.
    file.AddObject(id + 0, kGameObjectClass,
                   GameObjectBody(samplestack2d::WithLook({{kTransformClass, id + 1},
                                                           {kRigidbody2DClass, id + 2},
                                                           {kCircleCollider2DClass, id + 3},
                                                           {kDistanceJoint2DClass, id + 4}},
                                                          samplestack2d::kBobLook),
                              "Bob 2D"));
    file.AddObject(id + 1, kTransformClass, Transform2DBody(id + 0, kRopeTopX - 1.5f, kRopeTopY - 1.0f, 0.0f, 1.0f));
    file.AddObject(id + 2, kRigidbody2DClass, Rigidbody2DBody(id + 0));
    file.AddObject(id + 3, kCircleCollider2DClass, CircleCollider2DBody(id + 0, 0.3f));
    file.AddObject(id + 4, kDistanceJoint2DClass, RopeJoint2D(id + 0));
}
} // namespace samplecontacts2d
