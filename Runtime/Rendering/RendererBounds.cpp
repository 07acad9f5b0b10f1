// Bounds of a game object for scripts and tools: its active renderer's when it has one. The mesh-filter and sprite
// branches join with those classes.
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace
{
Renderer* BoundsRenderer(Orvel::GameObject& gameObject)
{
    Renderer* renderer = gameObject.QueryComponent<Renderer>();
    if (renderer == nullptr || !gameObject.IsActive() || !renderer->GetVisibleToScene())
        return nullptr;
    return renderer;
}
} // namespace

bool CalculateWorldAABB(Orvel::GameObject& gameObject, AABB& out)
{
    if (Renderer* renderer = BoundsRenderer(gameObject))
    {
        out = renderer->GetWorldAABB();
        return true;
    }
    out = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    return false;
}

bool CalculateLocalAABB(Orvel::GameObject& gameObject, AABB& out)
{
    Renderer* renderer = BoundsRenderer(gameObject);
    Orvel::Transform* transform = gameObject.GetTransform();
    if (renderer != nullptr && transform != nullptr)
    {
        renderer->GetWorldAABB(); // refreshes the transform info when dirty
        const TransformInfo& info = renderer->GetTransformInfo();
        const Matrix4x4f toLocal = transform->GetWorldToLocalMatrix() * info.worldMatrix;
        out = TransformAABB(info.localAABB, toLocal);
        return true;
    }
    out = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    return false;
}
