#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

#include "Toolkits/Skrimkit/Sprites/skrimBuildTools.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileColliderBuilder.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileMapBuilder.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileWeld.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using OrvelEngine::EdgeCollider2D;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;

namespace tilecollider
{
const int32_t kBoxEdges[8] = {0, 1, 1, 2, 2, 3, 3, 0};
const int32_t kBoxEdgesMirrored[8] = {0, 3, 3, 2, 2, 1, 1, 0};
} // namespace tilecollider

namespace
{
constexpr float kWeldTolerance2D = 0.01f;
constexpr float kStraightDot = 0.999f;

int32_t Collider2DLength(System::Array* values)
{
    return values != nullptr ? values->get_Length() : 0;
}

int32_t CompareWelded2D(const Vector2& a, const Vector2& b)
{
    const float d[2] = {a.x - b.x, a.y - b.y};
    for (float v : d)
        if (std::fabs(v) > kWeldTolerance2D)
            return v > 0.0f ? 1 : -1;
    return 0;
}


Vector2 Normalised(Vector2 v)
{
    return v.get_normalized();
}
} // namespace

ORVEL_DEFINE_CLASS(skrimTileColliderBuilder2D, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimTileColliderBuilder2D")
{
    c.Abstract();
    c.Sealed();
}

void skrimTileColliderBuilder2D::Build(skrimTileMap* map, bool force)
{
    tilecollider::ForEachColliderChunk(map, force, [map](skrimTileSpriteChunk* chunk, skrimTileLayerInfo* info, int32_t baseY) {
        BuildForChunk(map, chunk, baseY);
        for (Ref<EdgeCollider2D> edge : *chunk->edgeColliders)
            if (edge != nullptr)
                edge->set_sharedMaterial(info->physicsMaterial2D.Get());
    });
}

void skrimTileColliderBuilder2D::BuildForChunk(skrimTileMap* map, skrimTileSpriteChunk* chunk, int32_t baseY)
{
    managed::NullCheck(chunk);
    Ref<Points> points = managed::New<Points>();
    Ref<Indices> edgeList = managed::New<Indices>();
    BuildLocalMeshForChunk(map, chunk, baseY, points.Get(), edgeList.Get());
    Ref<Array<Vector2>> v = points->ToArray();
    Ref<Array<int32_t>> e = edgeList->ToArray();
    if (e->get_Length() > 4)
    {
        v = WeldVertices(v.Get(), e.Get());
        e = RemoveDuplicateEdges(e.Get());
    }
    Ref<Paths> paths = CreateEdges(v.Get(), e.Get());
    if (chunk->meshCollider != nullptr)
    {
        skrimTileMap::DestroyMesh(chunk->meshCollider.Get());
        chunk->meshCollider = nullptr;
    }
    if (chunk->edgeColliders == nullptr)
        chunk->edgeColliders = managed::New<System::Collections::Generic::List<EdgeCollider2D>>();
    Ref<System::Collections::Generic::List<EdgeCollider2D>> colliders = chunk->edgeColliders;
    const int32_t n = paths->get_Count();
    if (n == 0)
    {
        for (Ref<EdgeCollider2D> edge : *colliders)
            skrimTileMap::DestroyMesh(edge.Get());
        colliders->Clear();
        return;
    }
    while (colliders->get_Count() > n)
    {
        const int32_t last = colliders->get_Count() - 1;
        Ref<EdgeCollider2D> edge = colliders->get_Item(last);
        skrimTileMap::DestroyMesh(edge.Get());
        colliders->RemoveAt(last);
    }
    OrvelEngine::GameObject* owner = managed::NullCheck(chunk->chunkObject.Get());
    for (int32_t j = 0; j < colliders->get_Count(); ++j)
    {
        Ref<EdgeCollider2D> edge = colliders->get_Item(j);
        if (edge == nullptr || !OrvelEngine::Object::op_Implicit(edge.Get()))
            colliders->set_Item(j, skrimBuildTools::AddComponent<EdgeCollider2D>(owner).Get());
    }
    while (colliders->get_Count() < n)
        colliders->Add(skrimBuildTools::AddComponent<EdgeCollider2D>(owner).Get());
    for (int32_t j = 0; j < n; ++j)
    {
        Ref<Array<Vector2>> path = paths->get_Item(j);
        colliders->get_Item(j)->set_points(path.Get());
    }
}

void skrimTileColliderBuilder2D::BuildLocalMeshForChunk(skrimTileMap* map, skrimTileSpriteChunk* chunk, int32_t baseY,
                                                        Points* vertices, Indices* edges)
{
    tilecollider::ForEachColliderCell(map, chunk, baseY, [&](const tilecollider::ColliderCell& cell) {
        skrimSpriteInfo* sprite = cell.sprite;
        const bool flipX = cell.flipX, flipY = cell.flipY, rot90 = cell.rot90, mirrored = cell.mirrored;
        const Vector2 at(cell.at.x, cell.at.y);
        auto add = [&](Vector2 p) { vertices->Add(at + skrimTileMapBuilder::ApplySpriteVertexTileFlags(map, flipX, flipY, rot90, p)); };
        if (sprite->colliderKind == skrimColliderKind::Mesh)
        {
            if (sprite->edgeOutlines != nullptr)
                for (Ref<skrimColliderOutline> outline : *sprite->edgeOutlines)
                {
                    const int32_t len = outline != nullptr ? Collider2DLength(outline->points.Get()) : 0;
                    const int32_t start = vertices->get_Count();
                    for (int32_t k = 0; k < len; ++k)
                        add((*outline->points)[k]);
                    for (int32_t m = 0; m + 1 < len; ++m)
                    {
                        const int32_t a = mirrored ? len - 2 - m : m;
                        edges->Add(start + (mirrored ? a + 1 : a));
                        edges->Add(start + (mirrored ? a : a + 1));
                    }
                }
            if (sprite->polygonOutlines != nullptr)
                for (Ref<skrimColliderOutline> outline : *sprite->polygonOutlines)
                {
                    const int32_t len = outline != nullptr ? Collider2DLength(outline->points.Get()) : 0;
                    const int32_t start = vertices->get_Count();
                    for (int32_t k = 0; k < len; ++k)
                        add((*outline->points)[k]);
                    for (int32_t step = 1; step <= len; ++step)
                    {
                        const int32_t m = mirrored ? len + 1 - step : step;
                        edges->Add(start + (mirrored ? m % len : m - 1));
                        edges->Add(start + (mirrored ? m - 1 : m % len));
                    }
                }
        }
        else if (sprite->colliderKind == skrimColliderKind::Box && Collider2DLength(sprite->colliderVertices.Get()) >= 2)
        {
            const Vector3 c = (*sprite->colliderVertices)[0], e = (*sprite->colliderVertices)[1];
            const Vector3 lo = c - e, hi = c + e;
            const int32_t base = vertices->get_Count();
            add(Vector2(lo.x, lo.y));
            add(Vector2(hi.x, lo.y));
            add(Vector2(hi.x, hi.y));
            add(Vector2(lo.x, hi.y));
            const int32_t* table = mirrored ? tilecollider::kBoxEdgesMirrored : tilecollider::kBoxEdges;
            for (int32_t j = 0; j < 8; ++j)
                edges->Add(base + table[j]);
        }
    });
}

Ref<Array<Vector2>> skrimTileColliderBuilder2D::WeldVertices(Array<Vector2>* vertices, Array<int32_t>* edges)
{
    return tileweld::WeldPoints(vertices, edges, &CompareWelded2D);
}

Ref<Array<int32_t>> skrimTileColliderBuilder2D::RemoveDuplicateEdges(Array<int32_t>* edges)
{
    return tileweld::RemoveSharedGroups<2>(edges);
}

Ref<skrimTileColliderBuilder2D::Paths> skrimTileColliderBuilder2D::CreateEdges(Array<Vector2>* vertices, Array<int32_t>* edges)
{
    managed::NullCheck(vertices);
    managed::NullCheck(edges);
    const int32_t count = edges->get_Length() / 2, n = vertices->get_Length();
    Ref<Paths> paths = managed::New<Paths>();
    std::vector<char> taken(static_cast<size_t>(count), 0);
    auto point = [&](int32_t index) { return index >= 0 && index < n ? (*vertices)[index] : Vector2(0.0f, 0.0f); };
    std::vector<int32_t> chain;
    for (int32_t i = 0; i < count; ++i)
    {
        if (taken[size_t(i)])
            continue;
        taken[size_t(i)] = 1;
        chain.assign({(*edges)[2 * i], (*edges)[2 * i + 1]});
        Vector2 dir = Normalised(point(chain[1]) - point(chain[0]));
        for (int32_t k = i + 1; k < count; ++k)
        {
            if (taken[size_t(k)] || (*edges)[2 * k] != chain.back())
                continue;
            const int32_t f = (*edges)[2 * k + 1];
            const Vector2 d2 = Normalised(point(f) - point(chain.back()));
            if (Vector2::Dot(d2, dir) > kStraightDot)
                chain.pop_back();  // a straight continuation replaces the middle point
            chain.push_back(f);
            taken[size_t(k)] = 1;
            dir = d2;
            k = i;  // scan again from just after the first edge
        }
        Ref<Array<Vector2>> path = Array<Vector2>::New(int32_t(chain.size()));
        for (size_t j = 0; j < chain.size(); ++j)
            (*path)[int32_t(j)] = point(chain[j]);
        paths->Add(path.Get());
    }
    return paths;
}
} // namespace Skrimkit
