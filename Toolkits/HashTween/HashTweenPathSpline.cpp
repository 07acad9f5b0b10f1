// The path curve and the static path utilities built on it: control points, evaluation, length,
// points on the path and placing objects there.
#include <cmath>

#include "Platform/Managed/Arithmetic.h"
#include "Toolkits/HashTween/HashTween.h"

namespace HashTweenKit
{
using managed::Ref;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(PathSpline, System::Object, "Assembly-CSharp-firstpass.dll", "", "HashTween/PathSpline") {}

namespace
{
Ref<managed::Array<Vector3>> SplineCopy(managed::Array<Vector3>* points)
{
    Ref<managed::Array<Vector3>> copy = managed::Array<Vector3>::New(managed::NullCheck(points)->get_Length());
    for (int32_t i = 0; i < points->get_Length(); ++i)
        (*copy)[i] = (*points)[i];
    return copy;
}

// The samples of length and drawing: 20 per path point.
int32_t SplineSampleCount(int32_t pointCount)
{
    return 20 * pointCount;
}
} // namespace

void PathSpline::Ctor(managed::Array<Vector3>* points)
{
    controlPoints = SplineCopy(points);
}

Vector3 PathSpline::Interpolate(float t)
{
    return Evaluate(controlPoints, t);
}

Vector3 PathSpline::Evaluate(managed::Array<Vector3>* controls, float t)
{
    int32_t sections = managed::NullCheck(controls)->get_Length() - 3;
    // NaN and huge t go through the runtime's conversion; the array read checks the index.
    int32_t floorIndex = managed::ConvToInt32(std::floor(static_cast<double>(t * static_cast<float>(sections))));
    int32_t i = floorIndex < sections - 1 ? floorIndex : sections - 1;
    float u = t * static_cast<float>(sections) - static_cast<float>(i);
    Vector3 a = (*controls)[i];
    Vector3 b = (*controls)[i + 1];
    Vector3 c = (*controls)[i + 2];
    Vector3 d = (*controls)[i + 3];
    // Terms formed in a fixed order so results match to the bit.
    Vector3 cubic = ((-a + 3.0f * b) - 3.0f * c + d) * (u * (u * u));
    Vector3 square = ((2.0f * a - 5.0f * b) + 4.0f * c - d) * (u * u);
    Vector3 linear = (-a + c) * u;
    return 0.5f * (((cubic + square) + linear) + 2.0f * b);
}

Ref<managed::Array<Vector3>> HashTween::PathControlPoints(managed::Array<Vector3>* path)
{
    int32_t count = managed::NullCheck(path)->get_Length();
    Ref<managed::Array<Vector3>> controls = managed::Array<Vector3>::New(count + 2);
    for (int32_t i = 0; i < count; ++i)
        (*controls)[i + 1] = (*path)[i];
    (*controls)[0] = (*controls)[1] + ((*controls)[1] - (*controls)[2]);
    (*controls)[count + 1] = (*controls)[count] + ((*controls)[count] - (*controls)[count - 1]);
    if ((*controls)[1] == (*controls)[count])
    {
        // Closed: the phantoms continue round the joint so the curve passes it smoothly.
        Ref<managed::Array<Vector3>> closed = SplineCopy(controls);
        (*closed)[0] = (*closed)[count - 1];
        (*closed)[count + 1] = (*closed)[2];
        controls = closed;
    }
    return controls;
}

Vector3 HashTween::InterpolatePath(managed::Array<Vector3>* controlPoints, float t)
{
    return PathSpline::Evaluate(controlPoints, t);
}

Ref<managed::Array<Vector3>> HashTween::PathPositions(managed::Array<Transform>* path)
{
    Ref<managed::Array<Vector3>> points = managed::Array<Vector3>::New(managed::NullCheck(path)->get_Length());
    for (int32_t i = 0; i < path->get_Length(); ++i)
        (*points)[i] = managed::NullCheck((*path)[i].Get())->get_position();
    return points;
}

float HashTween::MeasurePath(managed::Array<Vector3>* path)
{
    Ref<managed::Array<Vector3>> controls = PathControlPoints(path);
    int32_t samples = SplineSampleCount(path->get_Length());
    float length = 0.0f;
    Vector3 previous = InterpolatePath(controls, 0.0f);
    for (int32_t i = 1; i <= samples; ++i)
    {
        Vector3 current = InterpolatePath(controls, static_cast<float>(i) / static_cast<float>(samples));
        length += Vector3::Distance(previous, current);
        previous = current;
    }
    return length;
}

float HashTween::MeasurePath(managed::Array<Transform>* path)
{
    Ref<managed::Array<Vector3>> points = PathPositions(path);
    return MeasurePath(points);
}

Vector3 HashTween::PathPointAt(managed::Array<Vector3>* path, float percent)
{
    Ref<managed::Array<Vector3>> controls = PathControlPoints(path);
    return InterpolatePath(controls, percent);
}

Vector3 HashTween::PathPointAt(managed::Array<Transform>* path, float percent)
{
    Ref<managed::Array<Vector3>> points = PathPositions(path);
    return PathPointAt(points, percent);
}

void HashTween::PlaceOnPath(OrvelEngine::GameObject* target, managed::Array<Vector3>* path, float percent)
{
    Ref<Transform> transform = managed::NullCheck(target)->get_transform();
    PlaceOnPath(transform, path, percent);
}

void HashTween::PlaceOnPath(Transform* target, managed::Array<Vector3>* path, float percent)
{
    managed::NullCheck(target)->set_position(PathPointAt(path, percent));
}

void HashTween::PlaceOnPath(OrvelEngine::GameObject* target, managed::Array<Transform>* path, float percent)
{
    Ref<Transform> transform = managed::NullCheck(target)->get_transform();
    PlaceOnPath(transform, path, percent);
}

void HashTween::PlaceOnPath(Transform* target, managed::Array<Transform>* path, float percent)
{
    managed::NullCheck(target)->set_position(PathPointAt(path, percent));
}
} // namespace HashTweenKit
