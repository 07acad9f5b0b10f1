#pragma once
// The smooth curve of a path tween: a uniform Catmull-Rom spline over its own copy of the control
// points (a phantom point at each end, the path points between).
#include "Platform/Managed/Array.h"
#include "ScriptAPI/Math/Vector3.h"

namespace HashTweenKit
{
class PathSpline : public System::Object
{
    ORVEL_CLASS(PathSpline)
public:
    ORVEL_DECLARE_FIELD(controlPoints, managed::Ref<managed::Array<OrvelEngine::Vector3>>);

    // Copies the caller's points; a null array raises the null-reference error.
    void Ctor(managed::Array<OrvelEngine::Vector3>* points);
    // The point at t: 0 is the first path point, 1 the last; t below 0 raises the index error.
    OrvelEngine::Vector3 Interpolate(float t);
    // The same curve over any control array (no copy, no allocation).
    static OrvelEngine::Vector3 Evaluate(managed::Array<OrvelEngine::Vector3>* controls, float t);
};
} // namespace HashTweenKit
