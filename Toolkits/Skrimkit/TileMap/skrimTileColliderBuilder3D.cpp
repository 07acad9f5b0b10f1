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
#include "Toolkits/Skrimkit/TileMap/skrimTileRenderMeshBuilder.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Vector3;

namespace tilecollider
{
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

// Whether the cell's sprite is drawn by a collider here: inside the collection, and not a prefab tile.
Ref<skrimSpriteInfo> ColliderSprite(skrimTileMap* map, skrimSpriteCollectionData* collection, int32_t raw)
{
    const int32_t id = skrimTileMapBuilder::GetTileFromRawTile(raw);
    Ref<Array<skrimSpriteInfo>> sprites = collection->sprites;
    if (id < 0 || id >= Collider3DLength(sprites.Get()))
        return nullptr;
    Ref<Array<OrvelEngine::GameObject>> prefabs = map->data->tilePrefabs;
    if (prefabs != nullptr && id < prefabs->get_Length() && (*prefabs)[id] != nullptr)
        return nullptr;
    return (*sprites)[id];
}
} // namespace

ORVEL_DEFINE_CLASS(skrimTileColliderBuilder3D, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimTileColliderBuilder3D")
{
    c.Abstract();
    c.Sealed();
}

void skrimTileColliderBuilder3D::Build(skrimTileMap* map, bool force)
{
    managed::NullCheck(map);
    Ref<Array<skrimTileLayerInfo>> infos = managed::NullCheck(map->data.Get())->get_Layers();
    for (int32_t i = 0; i < map->layers->get_Length() && i < infos->get_Length(); ++i)
    {
        Ref<skrimTileLayer> layer = (*map->layers)[i];
        Ref<skrimTileLayerInfo> info = (*infos)[i];
        if (layer->IsEmpty() || !info->generateCollider || !layer->HasValidTable())
            continue;
        for (int32_t cy = 0; cy < layer->numRows; ++cy)
            for (int32_t cx = 0; cx < layer->numColumns; ++cx)
            {
                Ref<skrimTileSpriteChunk> chunk = layer->GetChunk(cx, cy);
                if (chunk->IsEmpty() || !(chunk->dirty || force))
                    continue;
                BuildForChunk(map, chunk.Get(), cy * layer->divY);
                if (chunk->meshCollider != nullptr)
                    chunk->meshCollider->set_sharedMaterial(info->physicMaterial.Get());
            }
    }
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
    managed::NullCheck(map);
    skrimTileMapData* data = managed::NullCheck(map->data.Get());
    Ref<skrimSpriteCollectionData> collection = managed::NullCheck(map->get_SpriteCollectionInst().Get());
    const int32_t pX = map->partitionSizeX, pY = map->partitionSizeY;
    if (!chunk->HoldsCells(pX * pY))
        return;
    const float h = data->tileType == skrimTileType::Isometric ? 0.5f : 0.0f;
    for (int32_t y = 0; y < pY; ++y)
        for (int32_t x = 0; x < pX; ++x)
        {
            const int32_t raw = (*chunk->spriteIds)[y * pX + x];
            Ref<skrimSpriteInfo> sprite = ColliderSprite(map, collection.Get(), raw);
            if (sprite == nullptr)
                continue;
            const bool flipX = (raw & int32_t(skrimTileFlags::FlipX)) != 0, flipY = (raw & int32_t(skrimTileFlags::FlipY)) != 0;
            const bool rot90 = (raw & int32_t(skrimTileFlags::Rot90)) != 0;
            const bool mirrored = flipX != flipY;
            const Vector3 at(data->tileSize.x * (h * float((y & 1) ^ (baseY & 1)) + float(x)), data->tileSize.y * float(y), 0.0f);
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
        }
}

Ref<Array<Vector3>> skrimTileColliderBuilder3D::WeldVertices(Array<Vector3>* vertices, Array<int32_t>* indices)
{
    managed::NullCheck(vertices);
    managed::NullCheck(indices);
    const int32_t n = vertices->get_Length();
    std::vector<Vector3> points(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        points[size_t(i)] = (*vertices)[i];
    std::vector<int32_t> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // A stable merge sort: the tolerance makes the comparison inexact, which an introsort may not be given.
    std::stable_sort(order.begin(), order.end(),
                     [&points](int32_t a, int32_t b) { return CompareWelded(points[size_t(a)], points[size_t(b)]) < 0; });
    std::vector<int32_t> remap(static_cast<size_t>(n), 0);
    std::vector<Vector3> welded;
    welded.reserve(size_t(n));
    for (int32_t k = 0; k < n; ++k)
    {
        const Vector3& p = points[size_t(order[size_t(k)])];
        if (welded.empty() || CompareWelded(p, welded.back()) != 0)
            welded.push_back(p);
        remap[size_t(order[size_t(k)])] = int32_t(welded.size()) - 1;
    }
    for (int32_t j = 0; j < indices->get_Length(); ++j)
    {
        const int32_t index = (*indices)[j];
        (*indices)[j] = index >= 0 && index < n ? remap[size_t(index)] : 0;
    }
    Ref<Array<Vector3>> out = Array<Vector3>::New(int32_t(welded.size()));
    for (size_t i = 0; i < welded.size(); ++i)
        (*out)[int32_t(i)] = welded[i];
    return out;
}

Ref<Array<int32_t>> skrimTileColliderBuilder3D::RemoveDuplicateFaces(Array<int32_t>* indices)
{
    managed::NullCheck(indices);
    const int32_t count = indices->get_Length() / 3;
    std::vector<std::array<int32_t, 3>> keys(static_cast<size_t>(count));
    for (int32_t f = 0; f < count; ++f)
    {
        keys[size_t(f)] = {(*indices)[3 * f], (*indices)[3 * f + 1], (*indices)[3 * f + 2]};
        std::sort(keys[size_t(f)].begin(), keys[size_t(f)].end());
    }
    std::vector<int32_t> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int32_t a, int32_t b) { return keys[size_t(a)] < keys[size_t(b)]; });
    std::vector<int32_t> kept;
    kept.reserve(size_t(indices->get_Length()));
    for (int32_t k = 0; k < count; ++k)
    {
        const int32_t f = order[size_t(k)];
        if (k + 1 < count && keys[size_t(f)] == keys[size_t(order[size_t(k + 1)])])
        {
            ++k;  // both faces of a shared wall go
            continue;
        }
        for (int32_t j = 0; j < 3; ++j)
            kept.push_back((*indices)[3 * f + j]);
    }
    Ref<Array<int32_t>> out = Array<int32_t>::New(int32_t(kept.size()));
    for (size_t i = 0; i < kept.size(); ++i)
        (*out)[int32_t(i)] = kept[i];
    return out;
}
} // namespace Skrimkit
