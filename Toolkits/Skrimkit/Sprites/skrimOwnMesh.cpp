#include "Toolkits/Skrimkit/Sprites/skrimOwnMesh.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/MeshFilter.h"
#include "ScriptAPI/Renderer.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteMeshBuilder.h"

namespace Skrimkit::ownmesh
{
using managed::Ref;

Ref<OrvelEngine::Mesh> NewMesh()
{
    Ref<OrvelEngine::Mesh> mesh = managed::New<OrvelEngine::Mesh>();
    mesh->set_hideFlags(kHideFlags);
    return mesh;
}

void Attach(OrvelEngine::Component* owner, OrvelEngine::Mesh* mesh)
{
    Ref<OrvelEngine::GameObject> object = owner->get_gameObject();
    Ref<OrvelEngine::MeshFilter> filter = object->GetComponent<OrvelEngine::MeshFilter>();
    if (filter != nullptr)
        filter->set_sharedMesh(mesh);
}

void EnsureMeshHolders(OrvelEngine::Component* onObject)
{
    using namespace managed::literals;
    Ref<OrvelEngine::GameObject> object = onObject->get_gameObject();
    if (object->GetComponent<OrvelEngine::MeshFilter>() == nullptr)
        object->AddComponent("MeshFilter"_s);
    if (onObject->get_renderer() == nullptr)
        object->AddComponent("MeshRenderer"_s);
}

void BoxDepth(OrvelEngine::BoxCollider* box, float& offsetZ, float& halfDepth)
{
    offsetZ = 0.0f;
    halfDepth = 0.5f;
    if (box == nullptr || !OrvelEngine::Object::op_Implicit(box))
        return;
    offsetZ = box->get_center().z;
    halfDepth = box->get_size().z * 0.5f;
}

void ApplySortedBounds(OrvelEngine::Mesh* mesh, int32_t sortingOrder)
{
    mesh->RecalculateBounds();
    OrvelEngine::Bounds bounds = mesh->get_bounds();
    OrvelEngine::Vector3 centre = bounds.get_center();
    centre.z = -static_cast<float>(sortingOrder) * 0.01f;
    bounds.set_center(centre);
    mesh->set_bounds(bounds);
}

void FitBox(skrimBaseSprite* sprite, OrvelEngine::Vector3 centre, OrvelEngine::Vector3 extents)
{
    Ref<skrimSpriteInfo> r = sprite->get_CurrentSprite();
    if (r == nullptr)
        return;
    if (r->physicsKind == skrimPhysicsKind::Physics2D && sprite->boxCollider2D != nullptr)
    {
        sprite->boxCollider2D->set_size(OrvelEngine::Vector2(2.0f * extents.x, 2.0f * extents.y));
        sprite->boxCollider2D->set_center(OrvelEngine::Vector2(centre.x, centre.y));
    }
    else if (r->physicsKind == skrimPhysicsKind::Physics3D && sprite->boxCollider != nullptr)
    {
        sprite->boxCollider->set_size(2.0f * extents);
        sprite->boxCollider->set_center(centre);
    }
}

void ApplyRecordMaterial(OrvelEngine::Renderer* renderer, skrimSpriteInfo* record)
{
    if (renderer == nullptr || record == nullptr)
        return;
    Ref<OrvelEngine::Material> shared = renderer->get_sharedMaterial();
    if (shared.Get() != record->materialInst.Get())
        renderer->set_material(record->materialInst.Get());
}

OrvelEngine::Vector2 AnchorFraction(skrimSpriteAnchor anchor)
{
    const int32_t value = static_cast<int32_t>(anchor);
    if (value < 0 || value > 8)
        return OrvelEngine::Vector2(0.0f, 0.0f);
    return OrvelEngine::Vector2(0.5f * static_cast<float>(value % 3), 0.5f * static_cast<float>(value / 3));
}
OrvelEngine::Vector2 ReshapeDimensions(skrimBaseSprite* sprite, skrimSpriteInfo* record, OrvelEngine::Vector2 dims,
                                       skrimSpriteAnchor anchor, OrvelEngine::Vector3 dMin, OrvelEngine::Vector3 dMax)
{
    using OrvelEngine::Mathf;
    using OrvelEngine::Vector2;
    using OrvelEngine::Vector3;
    const Vector2 texel = record->texelSize;
    const Vector3 s = sprite->scale;
    const Vector2 u(dims.x * texel.x, dims.y * texel.y);
    const Vector3 o(u.x * s.x, u.y * s.y, 0.0f);
    const Vector2 f = AnchorFraction(anchor);
    const Vector3 m(-f.x * o.x, -f.y * o.y, 0.0f);
    const Vector3 n = o + dMax - dMin;
    float rx = n.x / u.x;
    float ry = n.y / u.y;
    // The panel may not shrink below a tenth of a texel.
    if (Mathf::Abs(u.x * rx) < 0.1f * texel.x && Mathf::Abs(rx) < Mathf::Abs(s.x))
    {
        rx = s.x;
        dMin.x = 0.0f;
    }
    if (Mathf::Abs(u.y * ry) < 0.1f * texel.y && Mathf::Abs(ry) < Mathf::Abs(s.y))
    {
        ry = s.y;
        dMin.y = 0.0f;
    }
    rx = Mathf::Approximately(s.x, 0.0f) ? 0.0f : rx / s.x;
    ry = Mathf::Approximately(s.y, 0.0f) ? 0.0f : ry / s.y;
    Vector3 local = dMin + m - Vector3(m.x * rx, m.y * ry, 0.0f);
    local.z = 0.0f;
    Ref<OrvelEngine::Transform> own = sprite->get_transform();
    own->set_position(own->TransformPoint(local));
    return Vector2(rx * dims.x, ry * dims.y);
}
} // namespace Skrimkit::ownmesh
