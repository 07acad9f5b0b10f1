#pragma once
// The sample level's 2D messages and joints, beside the 2D stack: a report script on the stack's top box, a
// trigger strip across the ball's fall with its own copy of the script, a hinge pendulum limited to ±30° and
// a bob hanging on a rope (a distance joint that only keeps it from going further than its length).
#include <cstdint>

#include "Tools/SampleBundle/SampleStack2D.h"

class ObjectBodyWriter;
class SerializedFileWriter;

namespace samplecontacts2d
{
constexpr int32_t kScriptLocalID = 2200;
constexpr int32_t kTopBoxReportLocalID = 2201; // on "Stack Box 5", listed by the stack
constexpr int32_t kFirstLocalID = 2202;
constexpr float kBallStartY = 5.0f; // high enough that the ball reaches the strip after the top box lands
constexpr float kStripY = 1.1f;
constexpr float kStripHeight = 0.1f;
constexpr float kPivotX = samplestack2d::kStackX + 4.0f;
constexpr float kPivotY = 4.0f;
constexpr float kRodLength = 2.0f;
constexpr float kPendulumStartAngle = 60.0f;
constexpr float kHingeLimit = 30.0f;
constexpr float kRopeTopX = samplestack2d::kStackX - 4.5f;
constexpr float kRopeTopY = 4.0f;
constexpr float kRopeLength = 2.0f;
constexpr float kReportAfter = 3.0f;

void AddContacts2D(SerializedFileWriter& file);
// An enabled 2D joint not colliding with what it joins, its anchor at (anchorX, anchorY) on its own body,
// connected at (connectedX, connectedY) to the world or, when given, to the 2D body of that local ID (a point in
// that body's frame): the part every anchored 2D joint's body starts with.
ObjectBodyWriter AnchoredJoint2DPart(int32_t gameObject, float anchorX, float anchorY, float connectedX,
                                     float connectedY, int32_t connectedBody = 0);
} // namespace samplecontacts2d
