#include "Toolkits/Waypoints/WaypointPath.h"

#include <algorithm>
#include <cmath>

#include "Platform/Tween/TweenPath.h"
#include "ScriptAPI/Gizmos.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/Waypoints/WaypointTexts.h"

namespace WaypointKit
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::Gizmos;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
namespace texts = WaypointTexts;

ORVEL_DEFINE_CLASS(WaypointPath, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "WaypointPath")
{
    c.Serializable();
}

void WaypointPath::Ctor()
{
    drawStraightLines = true;
    drawCurve = true;
    cubeMarkerColour = Color(1.0f, 0.0f, 1.0f, 0.5f);
    sphereMarkerColour = Color(1.0f, 0.92156863f, 0.015686275f, 0.5f);
    curveColour = Color(1.0f, 0.92156863f, 0.015686275f, 0.5f);
    sphereMarkerRadius = 0.4f;
    cubeMarkerSize = Vector3(0.7f, 0.7f, 0.7f);
}

void WaypointPath::OnDrawGizmos()
{
    Ref<WaypointPath> keep(this);
    DrawMarkers();
    if (drawStraightLines && waypoints != nullptr)
        HashTweenKit::HashTween::DrawLine(waypoints.Get(), sphereMarkerColour);
    if (drawCurve)
        DrawCurve();
}

void WaypointPath::DrawMarkers()
{
    Ref<Transform> own = get_transform();
    const int32_t count = own->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<Transform> child = own->GetChild(i);
        Ref<System::String> name = child->get_name();
        if (name->EqualsUtf8(texts::kSphereMarkerName))
        {
            Gizmos::set_color(sphereMarkerColour);
            Gizmos::DrawWireSphere(child->get_position(), sphereMarkerRadius);
        }
        else if (name->EqualsUtf8(texts::kCubeMarkerNameA) || name->EqualsUtf8(texts::kCubeMarkerNameB))
        {
            Gizmos::set_color(cubeMarkerColour);
            Gizmos::DrawWireCube(child->get_position(), cubeMarkerSize);
        }
    }
}

Vector3 WaypointPath::CurvePoint(managed::Array<Vector3>* points, float t)
{
    const int32_t m = managed::NullCheck(points)->get_Length();
    const int32_t sections = m - 3;
    const int32_t s = std::min(static_cast<int32_t>(std::floor(t * static_cast<float>(sections))), m - 4);
    const float u = t * static_cast<float>(sections) - static_cast<float>(s);
    const auto at = [points](int32_t i) {
        const Vector3 p = (*points)[i];
        return tween::Vec3{p.x, p.y, p.z};
    };
    const tween::Vec3 point = tween::CatmullRom(at(s), at(s + 1), at(s + 2), at(s + 3), u);
    return Vector3(point.x, point.y, point.z);
}

void WaypointPath::DrawCurve()
{
    if (waypoints == nullptr || waypoints->get_Length() < 2)
        return;
    const int32_t count = waypoints->get_Length();
    curvePoints = managed::Array<Vector3>::New(count + 2);
    for (int32_t i = 0; i < count; ++i)
        (*curvePoints)[i + 1] = managed::NullCheck((*waypoints)[i].Get())->get_position();
    (*curvePoints)[0] = (*curvePoints)[1];
    (*curvePoints)[count + 1] = (*curvePoints)[count];

    Ref<managed::Array<Vector3>> points = curvePoints;
    const int32_t samples = kCurveSamplesPerPoint * points->get_Length();
    Gizmos::set_color(curveColour);
    Vector3 previous = CurvePoint(points.Get(), 0.0f);
    for (int32_t j = 1; j <= samples; ++j)
    {
        const Vector3 current = CurvePoint(points.Get(), static_cast<float>(j) / static_cast<float>(samples));
        Gizmos::DrawLine(previous, current);
        previous = current;
    }
}
} // namespace WaypointKit
