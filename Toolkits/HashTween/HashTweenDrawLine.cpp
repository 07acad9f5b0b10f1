#include <vector>

#include "ScriptAPI/Gizmos.h"
#include "Toolkits/HashTween/HashTween.h"

namespace HashTweenKit
{
using OrvelEngine::Vector3;

void HashTween::DrawLine(managed::Array<OrvelEngine::Transform>* path, OrvelEngine::Color color)
{
    if (path == nullptr)
        managed::RaiseNullReference();
    if (path->get_Length() == 0)
        return;
    // Positions are read once, in order, before any line goes out.
    std::vector<Vector3> points;
    points.reserve(static_cast<size_t>(path->get_Length()));
    for (managed::Ref<OrvelEngine::Transform> waypoint : *path)
        points.push_back(waypoint->get_position());
    OrvelEngine::Gizmos::set_color(color);
    for (size_t i = 0; i + 1 < points.size(); ++i)
        OrvelEngine::Gizmos::DrawLine(points[i], points[i + 1]);
}

void HashTween::DrawLine(managed::Array<OrvelEngine::Transform>* path)
{
    DrawLine(path, OrvelEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}
} // namespace HashTweenKit
