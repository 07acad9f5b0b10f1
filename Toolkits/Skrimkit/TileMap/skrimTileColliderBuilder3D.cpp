#include <algorithm>
#include <cmath>
#include <array>
#include <numeric>
#include <vector>

#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"
#include "Toolkits/Skrimkit/Sprites/skrimBuildTools.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileColliderBuilder.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileMapBuilder.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileWeld.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileRenderMeshBuilder.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Vector3;

namespace tilecollider
{
Ref<skrimSpriteInfo> CellSprite(skrimTileMap* map, skrimSpriteCollectionData* collection, int32_t raw)
{
    const int32_t id = skrimTileMapBuilder::GetTileFromRawTile(raw);
    Ref<Array<skrimSpriteInfo>> sprites = collection->sprites;
    if (id < 0 || sprites == nullptr || id >= sprites->get_Length())
        return nullptr;
    Ref<Array<OrvelEngine::GameObject>> prefabs = map->data->tilePrefabs;
    if (prefabs != nullptr && id < prefabs->get_Length() && (*prefabs)[id] != nullptr)
        return nullptr;
    return (*sprites)[id];
}

// Left (x lo), right (x hi), top (y hi) and bottom (y lo) walls, two triangles each; the side walls split along
// (lo y, lo z)-(hi y, hi z), the top and bottom along (lo x, lo z)-(hi x, hi z).
const int32_t kBoxWalls[24] = {0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3, 4, 5, 7, 4, 7, 6, 0, 2, 3, 0, 3, 1};
} // namespace tilecollider

namespace
{
constexpr float kWeldTolerance = 0.01f;

int32_t Collider3DLength(System::Array* values)
{
    return values != nullptr ? values->get_Length() : 0;
}

// -1, 0 or 1: the sign of the first axis whose difference passes the tolerance.
int32_t CompareWelded(const Vector3& a, const Vector3& b)
{
    const float d[3] = {a.x - b.x, a.y - b.y, a.z - b.z};
    for (float v : d)
        if (std::fabs(v) > kWeldTolerance)
            return v > 0.0f ? 1 : -1;
    return 0;
}

} // namespace

ORVEL_DEFINE_CLASS(skrimTileColliderBuilder3D, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimTileColliderBuilder3D")
{
    c.Abstract();
    c.Sealed();
}

void skrimTileColliderBuilder3D::Build(skrimTileMap* map, bool force)
{
    tilecollider::ForEachColliderChunk(map, force, [map](skrimTileSpriteChunk* chunk, skrimTileLayerInfo* info, int32_t baseY) {
        BuildForChunk(map, chunk, baseY);
        if (chunk->meshCollider != nullptr)
            chunk->meshCollider->set_sharedMaterial(info->physicMaterial.Get());
    });
}

void skrimTileColliderBuilder3D::BuildForChunk(skrimTileMap* map, skrimTileSpriteChunk* chunk, int32_t baseY)
{
    managed::NullCheck(chunk);
    Ref<Points> points = managed::New<Points>();
    Ref<Indices> triangles = managed::New<Indices>();
    BuildLocalMeshForChunk(map, chunk, baseY, points.Get(), triangles.Get());
    Ref<Array<Vector3>> v = points->ToArray();
    Ref<Array<int32_t>> t = triangles->ToArray();
    if (t->get_Length() > 6)
    {
        v = WeldVertices(v.Get(), t.Get());
        t = RemoveDuplicateFaces(t.Get());
    }
    if (chunk->edgeColliders != nullptr)
    {
        for (Ref<OrvelEngine::EdgeCollider2D> edge : *chunk->edgeColliders)
            skrimTileMap::DestroyMesh(edge.Get());
        chunk->edgeColliders->Clear();
    }
    if (v->get_Length() == 0 || v->get_Length() > skrimTileRenderMeshBuilder::kMaxChunkVertices)
    {
        if (v->get_Length() > 0)
            OrvelEngine::Debug::LogError(
                bcl::Format(ORVEL_STR("A tile map chunk's collider needs {0} points, more than a mesh holds; it gets no collider"),
                            v->get_Length())
                    .Get());
        chunk->DestroyColliderData(map);
        return;
    }
    skrimTileMap::DestroyMesh(chunk->colliderMesh.Get());
    chunk->colliderMesh = nullptr;
    if (chunk->meshCollider == nullptr)
    {
        OrvelEngine::GameObject* owner = managed::NullCheck(chunk->chunkObject.Get());
        chunk->meshCollider = owner->GetComponent<OrvelEngine::MeshCollider>();
        if (chunk->meshCollider == nullptr)
            chunk->meshCollider = skrimBuildTools::AddComponent<OrvelEngine::MeshCollider>(owner);
    }
    chunk->colliderMesh = managed::New<OrvelEngine::Mesh>();
    chunk->colliderMesh->set_hideFlags(4);
    chunk->colliderMesh->set_vertices(v.Get());
    chunk->colliderMesh->set_triangles(t.Get());
    chunk->colliderMesh->RecalculateBounds();
    chunk->meshCollider->set_sharedMesh(chunk->colliderMesh.Get());
}

void skrimTileColliderBuilder3D::BuildLocalMeshForChunk(skrimTileMap* map, skrimTileSpriteChunk* chunk, int32_t baseY,
                                                        Points* vertices, Indices* indices)
{
    tilecollider::ForEachColliderCell(map, chunk, baseY, [&](const tilecollider::ColliderCell& cell) {
        skrimSpriteInfo* sprite = cell.sprite;
        const bool flipX = cell.flipX, flipY = cell.flipY, rot90 = cell.rot90, mirrored = cell.mirrored;
        const Vector3 at = cell.at;
        const int32_t base = vertices->get_Count();
        Ref<Array<Vector3>> source = sprite->colliderVertices;
        const int32_t n = Collider3DLength(source.Get());
        if (sprite->colliderKind == skrimColliderKind::Box && n >= 2)
        {
            const Vector3 c = (*source)[0], e = (*source)[1];
            const Vector3 lo = c - e, hi = c + e;
            const std::array<Vector3, 8> corners = {Vector3(lo.x, lo.y, lo.z), Vector3(lo.x, lo.y, hi.z), Vector3(hi.x, lo.y, lo.z),
                                                    Vector3(hi.x, lo.y, hi.z), Vector3(lo.x, hi.y, lo.z), Vector3(lo.x, hi.y, hi.z),
                                                    Vector3(hi.x, hi.y, lo.z), Vector3(hi.x, hi.y, hi.z)};
            for (const Vector3& corner : corners)
                vertices->Add(at + skrimTileMapBuilder::ApplySpriteVertexTileFlags(map, flipX, flipY, rot90, corner));
            for (int32_t j = 0; j < 24; ++j)
                indices->Add(base + tilecollider::kBoxWalls[mirrored ? 23 - j : j]);
        }
        else if (sprite->colliderKind == skrimColliderKind::Mesh)
        {
            for (int32_t k = 0; k < n; ++k)
                vertices->Add(at + skrimTileMapBuilder::ApplySpriteVertexTileFlags(map, flipX, flipY, rot90, (*source)[k]));
            Ref<Array<int32_t>> front = sprite->colliderIndicesFront;
            const int32_t m = Collider3DLength(front.Get()) / 3 * 3;
            for (int32_t j = 0; j < m; ++j)
            {
                const int32_t index = (*front)[mirrored ? m - 1 - j : j];
                indices->Add(index >= 0 && index < n ? base + index : base);
            }
        }
    });
}

Ref<Array<Vector3>> skrimTileColliderBuilder3D::WeldVertices(Array<Vector3>* vertices, Array<int32_t>* indices)
{
    return tileweld::WeldPoints(vertices, indices, &CompareWelded);
}

Ref<Array<int32_t>> skrimTileColliderBuilder3D::RemoveDuplicateFaces(Array<int32_t>* indices)
{
    return tileweld::RemoveSharedGroups<3>(indices);
}
} // namespace Skrimkit
