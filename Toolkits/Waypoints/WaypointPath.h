#pragma once
// A waypoint path: the transforms a mover visits, in order, drawn as gizmos (markers by child name,
// straight lines through the waypoints, and the doubled-end curve through them).
#include "Platform/Managed/Array.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace WaypointKit
{
class WaypointPath : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(WaypointPath)
public:
    ORVEL_DECLARE_FIELD(waypoints, managed::Ref<managed::Array<OrvelEngine::Transform>>);
    ORVEL_DECLARE_FIELD(drawStraightLines, bool);
    ORVEL_DECLARE_FIELD(drawCurve, bool);
    ORVEL_DECLARE_FIELD(cubeMarkerColour, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(sphereMarkerColour, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(curveColour, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(sphereMarkerRadius, float);
    ORVEL_DECLARE_FIELD(cubeMarkerSize, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(curvePoints, (.NotSerialized()), managed::Ref<managed::Array<OrvelEngine::Vector3>>);

    void Ctor();
    ORVEL_DECLARE_METHOD(OnDrawGizmos, void());

    // Curve samples per control point (10 m + 1 samples over m control points).
    static constexpr int kCurveSamplesPerPoint = 10;
    // The doubled-end curve through `points` (control points, ends doubled) at t in 0..1.
    static OrvelEngine::Vector3 CurvePoint(managed::Array<OrvelEngine::Vector3>* points, float t);

private:
    void DrawMarkers();
    void DrawCurve();
};
} // namespace WaypointKit
