// Bounds of a game object for scripts and tools: its active renderer's when it has one, else its filtered mesh's,
// else its sprite renderer's sprite's.
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace
{
FilteredMeshBoundsFunction s_FilteredMeshBounds = nullptr;
SpriteBoundsFunction s_SpriteBounds = nullptr;

Renderer* BoundsRenderer(Orvel::GameObject& gameObject)
{
    Renderer* renderer = gameObject.QueryComponent<Renderer>();
    if (renderer == nullptr || !gameObject.IsActive() || !renderer->GetVisibleToScene())
        return nullptr;
    return renderer;
}
} // namespace

void SetFilteredMeshBoundsFunction(FilteredMeshBoundsFunction function) { s_FilteredMeshBounds = function; }
FilteredMeshBoundsFunction GetFilteredMeshBoundsFunction() { return s_FilteredMeshBounds; }
void SetSpriteBoundsFunction(SpriteBoundsFunction function) { s_SpriteBounds = function; }
SpriteBoundsFunction GetSpriteBoundsFunction() { return s_SpriteBounds; }

bool CalculateWorldAABB(Orvel::GameObject& gameObject, AABB& out)
{
    if (Renderer* renderer = BoundsRenderer(gameObject))
    {
        out = renderer->GetWorldAABB();
        return true;
    }
    AABB meshBounds;
    Orvel::Transform* transform = gameObject.GetTransform();
    const bool found =
        transform != nullptr && ((s_FilteredMeshBounds != nullptr && s_FilteredMeshBounds(gameObject, meshBounds)) ||
                                 (s_SpriteBounds != nullptr && s_SpriteBounds(gameObject, meshBounds)));
    if (found)
    {
        Matrix4x4f localToWorld;
        transform->CalculateLocalToWorld(localToWorld);
        out = TransformAABB(meshBounds, localToWorld);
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
    if (s_FilteredMeshBounds != nullptr && s_FilteredMeshBounds(gameObject, out))
        return true;
    out = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    return false;
}
