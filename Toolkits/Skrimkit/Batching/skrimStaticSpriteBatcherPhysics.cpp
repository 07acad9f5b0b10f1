// The batch's combined collider: one 3D mesh collider over every entry's collider, or, as soon as one entry is
// a 2D sprite, one 2D edge collider per outline and box.
#include <vector>

#include "ScriptAPI/GameObject.h"
#include "Toolkits/Skrimkit/Batching/skrimStaticSpriteBatcher.h"
#include "Toolkits/Skrimkit/Sprites/skrimOwnMesh.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Matrix4x4;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Builder = skrimSpriteMeshBuilder;

namespace
{
bool PhysicsBoxed(skrimBatchEntry* e)
{
    const bool shaped = e->kind == skrimBatchEntryKind::TiledSprite || e->kind == skrimBatchEntryKind::SlicedSprite ||
                        e->kind == skrimBatchEntryKind::ClippedSprite;
    return shaped && e->CheckFlag(int32_t(skrimBatchEntryFlags::BoxCollider));
}

int32_t PhysicsLength(System::Array* values)
{
    return values != nullptr ? values->get_Length() : 0;
}

Vector2 PhysicsPoint(const Matrix4x4& m, Vector2 p)
{
    const Vector3 moved = m.MultiplyPoint3x4(Vector3(p.x, p.y, 0.0f));
    return Vector2(moved.x, moved.y);
}

Ref<Array<Vector2>> PhysicsPath(const Matrix4x4& m, Array<Vector2>* points, bool closed)
{
    const int32_t n = PhysicsLength(points);
    Ref<Array<Vector2>> path = Array<Vector2>::New(closed && n > 0 ? n + 1 : n);
    for (int32_t k = 0; k < n; ++k)
        (*path)[k] = PhysicsPoint(m, (*points)[k]);
    if (closed && n > 0)
        (*path)[n] = (*path)[0];
    return path;
}

Ref<Array<Vector2>> PhysicsRectangle(const Matrix4x4& m, Vector3 c, Vector3 e)
{
    Ref<Array<Vector2>> corners = Array<Vector2>::New(4);
    (*corners)[0] = Vector2(c.x - e.x, c.y - e.y);
    (*corners)[1] = Vector2(c.x + e.x, c.y - e.y);
    (*corners)[2] = Vector2(c.x + e.x, c.y + e.y);
    (*corners)[3] = Vector2(c.x - e.x, c.y + e.y);
    return PhysicsPath(m, corners.Get(), true);
}

void DestroyAll(Array<OrvelEngine::Component>* colliders)
{
    for (int32_t i = 0; i < PhysicsLength(colliders); ++i)
        OrvelEngine::Object::DestroyImmediate((*colliders)[i].Get());
}
} // namespace

void skrimStaticSpriteBatcher::BuildPhysics()
{
    Ref<skrimStaticSpriteBatcher> keep(this);
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    Ref<OrvelEngine::MeshCollider> meshCollider = owner->GetComponent<OrvelEngine::MeshCollider>();
    const bool generate = CheckFlag(int32_t(skrimBatcherFlags::GenerateCollider));
    if (meshCollider != nullptr)
    {
        Ref<OrvelEngine::Collider> first = owner->GetComponent<OrvelEngine::Collider>();
        if (first.Get() != meshCollider.Get())
            return;  // the object's own colliders are left alone
        if (!generate)
        {
            OrvelEngine::Object::DestroyImmediate(meshCollider.Get());
            meshCollider = nullptr;
        }
    }
    Ref<Array<OrvelEngine::Component>> edges = owner->GetComponents(managed::TypeOfClass<OrvelEngine::EdgeCollider2D>());
    if (!generate)
    {
        DestroyAll(edges.Get());
        return;
    }
    Ref<Array<skrimBatchEntry>> list = entries;
    const int32_t drawn = DrawnCount();
    int32_t vertexCount = 0, indexCount = 0, edgeCount = 0;
    bool uses3D = true;
    for (int32_t i = 0; i < drawn; ++i)
    {
        Ref<skrimBatchEntry> e = (*list)[i];
        Ref<skrimSpriteInfo> def = e->kind == skrimBatchEntryKind::TextMesh ? nullptr : e->GetDefinition();
        if (def == nullptr)
            continue;
        if (def->physicsKind == skrimPhysicsKind::Physics2D)
            uses3D = false;
        if (e->kind == skrimBatchEntryKind::Sprite && def->colliderKind == skrimColliderKind::Box)
        {
            vertexCount += 8;
            indexCount += 36;
            edgeCount += 1;
        }
        else if (e->kind == skrimBatchEntryKind::Sprite && def->colliderKind == skrimColliderKind::Mesh)
        {
            vertexCount += PhysicsLength(def->colliderVertices.Get());
            indexCount += PhysicsLength(def->colliderIndicesFront.Get());
            edgeCount += PhysicsLength(def->edgeOutlines.Get()) + PhysicsLength(def->polygonOutlines.Get());
        }
        else if (PhysicsBoxed(e.Get()))
        {
            vertexCount += 8;
            indexCount += 36;
            edgeCount += 1;
        }
    }
    if ((uses3D && indexCount == 0) || (!uses3D && edgeCount == 0))
    {
        if (colliderMesh != nullptr)
            OrvelEngine::Object::Destroy(colliderMesh.Get());
        colliderMesh = nullptr;
        if (meshCollider != nullptr)
            OrvelEngine::Object::DestroyImmediate(meshCollider.Get());
        DestroyAll(edges.Get());
        return;
    }
    if (uses3D)
    {
        DestroyAll(edges.Get());
        BuildMeshCollider(meshCollider.Get(), CheckFlag(int32_t(skrimBatcherFlags::FlattenDepth)), vertexCount, indexCount);
        return;
    }
    if (colliderMesh != nullptr)
        OrvelEngine::Object::Destroy(colliderMesh.Get());
    colliderMesh = nullptr;
    if (meshCollider != nullptr)
        OrvelEngine::Object::DestroyImmediate(meshCollider.Get());
    BuildEdgeColliders(edges.Get(), edgeCount);
}

void skrimStaticSpriteBatcher::BuildMeshCollider(OrvelEngine::MeshCollider* existing, bool flatten, int32_t vertexCount,
                                                 int32_t indexCount)
{
    Ref<OrvelEngine::MeshCollider> meshCollider(existing);
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    if (meshCollider == nullptr)
        meshCollider = owner->AddComponent<OrvelEngine::MeshCollider>();
    if (colliderMesh == nullptr)
        colliderMesh = ownmesh::NewMesh();
    else
        colliderMesh->Clear(false);
    Ref<Array<Vector3>> positions = Array<Vector3>::New(vertexCount);
    Ref<Array<int32_t>> indices = Array<int32_t>::New(indexCount);
    int32_t v = 0, i = 0;
    Ref<Array<skrimBatchEntry>> list = entries;
    const int32_t drawn = DrawnCount();
    for (int32_t n = 0; n < drawn; ++n)
    {
        Ref<skrimBatchEntry> e = (*list)[n];
        Ref<skrimSpriteInfo> def = e->kind == skrimBatchEntryKind::TextMesh ? nullptr : e->GetDefinition();
        if (def == nullptr)
            continue;
        Matrix4x4 M = BatchMatrix(e.Get());
        if (flatten)
            M.m23 = 0.0f;
        if (e->kind == skrimBatchEntryKind::Sprite && def->colliderKind == skrimColliderKind::Mesh)
        {
            Builder::FillDefinitionColliderMesh(positions.Get(), indices.Get(), v, i, v, def.Get(), M, e->meshScale);
            v += PhysicsLength(def->colliderVertices.Get());
            i += PhysicsLength(def->colliderIndicesFront.Get());
        }
        else if (e->kind == skrimBatchEntryKind::Sprite && def->colliderKind == skrimColliderKind::Box)
        {
            Ref<Array<Vector3>> box = managed::NullCheck(def->colliderVertices.Get());
            Builder::FillBoxColliderMesh(positions.Get(), indices.Get(), v, i, v, M, (*box)[0], (*box)[1], e->meshScale);
            v += 8;
            i += 36;
        }
        else if (PhysicsBoxed(e.Get()))
        {
            Builder::FillBoxColliderMesh(positions.Get(), indices.Get(), v, i, v, M, e->cachedBoxCenter, e->cachedBoxExtents,
                                         e->meshScale);
            v += 8;
            i += 36;
        }
    }
    colliderMesh->set_vertices(positions.Get());
    colliderMesh->set_triangles(indices.Get());
    meshCollider->set_sharedMesh(colliderMesh.Get());
}

void skrimStaticSpriteBatcher::BuildEdgeColliders(Array<OrvelEngine::Component>* existing, int32_t count)
{
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    std::vector<Ref<OrvelEngine::EdgeCollider2D>> colliders;
    for (int32_t k = 0; k < PhysicsLength(existing); ++k)
    {
        if (k >= count)
            OrvelEngine::Object::DestroyImmediate((*existing)[k].Get());
        else
            colliders.push_back(managed::Cast<OrvelEngine::EdgeCollider2D>((*existing)[k]));
    }
    while (static_cast<int32_t>(colliders.size()) < count)
        colliders.push_back(owner->AddComponent<OrvelEngine::EdgeCollider2D>());
    size_t next = 0;
    Ref<Array<skrimBatchEntry>> list = entries;
    const int32_t drawn = DrawnCount();
    for (int32_t n = 0; n < drawn; ++n)
    {
        Ref<skrimBatchEntry> e = (*list)[n];
        Ref<skrimSpriteInfo> def = e->kind == skrimBatchEntryKind::TextMesh ? nullptr : e->GetDefinition();
        if (def == nullptr)
            continue;
        const Matrix4x4 M = BatchMatrix(e.Get());
        if (e->kind == skrimBatchEntryKind::Sprite && def->colliderKind == skrimColliderKind::Mesh)
        {
            for (int32_t k = 0; k < PhysicsLength(def->edgeOutlines.Get()); ++k)
            {
                Ref<Array<Vector2>> path = PhysicsPath(M, managed::NullCheck((*def->edgeOutlines)[k].Get())->points.Get(), false);
                colliders[next++]->set_points(path.Get());
            }
            for (int32_t k = 0; k < PhysicsLength(def->polygonOutlines.Get()); ++k)
            {
                Ref<Array<Vector2>> path =
                    PhysicsPath(M, managed::NullCheck((*def->polygonOutlines)[k].Get())->points.Get(), true);
                colliders[next++]->set_points(path.Get());
            }
        }
        else if (e->kind == skrimBatchEntryKind::Sprite && def->colliderKind == skrimColliderKind::Box)
        {
            Ref<Array<Vector3>> box = managed::NullCheck(def->colliderVertices.Get());
            Ref<Array<Vector2>> path = PhysicsRectangle(M, (*box)[0], (*box)[1]);
            colliders[next++]->set_points(path.Get());
        }
        else if (PhysicsBoxed(e.Get()))
        {
            Ref<Array<Vector2>> path = PhysicsRectangle(M, e->cachedBoxCenter, e->cachedBoxExtents);
            colliders[next++]->set_points(path.Get());
        }
    }
}
} // namespace Skrimkit
