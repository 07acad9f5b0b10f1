// Box searches over tiles and polygons, the nearest polygon of a tile and the closest point on a polygon.
#include <algorithm>

#include "Runtime/Navigation/TileMesh/NavAlloc.h"
#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"

namespace
{
constexpr int kSearchBatch = 32;

// Gathers found polygons and hands them over 32 at a time.
class SearchBatch
{
public:
    SearchBatch(const dtMeshTile* tile, dtQueryCallback& callback) : m_tile(tile), m_callback(callback) {}
    void add(dtPolygonRef ref, const dtPoly* poly)
    {
        if (m_count == kSearchBatch)
            flush();
        m_refs[m_count] = ref;
        m_polys[m_count++] = poly;
    }
    void flush()
    {
        if (m_count > 0)
            m_callback.process(m_tile, m_refs, m_polys, m_count);
        m_count = 0;
    }

private:
    const dtMeshTile* m_tile;
    dtQueryCallback& m_callback;
    dtPolygonRef m_refs[kSearchBatch];
    const dtPoly* m_polys[kSearchBatch];
    int m_count = 0;
};

// Keeps the nearest of the polygons handed over (the first of equals).
class SearchNearestInTile : public dtQueryCallback
{
public:
    SearchNearestInTile(const dtNavMesh& mesh, const float* center) : m_mesh(mesh), m_center(center) {}
    void process(const dtMeshTile* tile, const dtPolygonRef* refs, const dtPoly* const* polys, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            float closest[3];
            m_mesh.closestPointInPoly(tile, polys[i], m_center, closest);
            const float d = navDistSqr(m_center, closest);
            if (d < m_bestDistance)
            {
                m_bestDistance = d;
                m_best = refs[i];
                navCopy(m_point, closest);
            }
        }
    }
    dtPolygonRef best() const { return m_best; }
    const float* point() const { return m_point; }

private:
    const dtNavMesh& m_mesh;
    const float* m_center;
    dtPolygonRef m_best = 0;
    float m_bestDistance = kNavFloatMax;
    float m_point[3] = {0, 0, 0};
};

float searchClamp(float v, float lo, float hi)
{
    // NaN lands on the low bound, so the quantised values below stay defined.
    return v > lo ? (v < hi ? v : hi) : lo;
}
} // namespace

dtStatusCode dtNavMesh::collectPolys(const float* center, const float* halfExtents, dtQueryCallback& callback) const
{
    collectPolysCounted(center, halfExtents, callback);
    return kNavSuccess;
}

int64_t dtNavMesh::collectPolysCounted(const float* center, const float* halfExtents, dtQueryCallback& callback) const
{
    if (!m_tiles || m_tileCount <= 0)
        return 0;
    const float bmin[3] = {center[0] - halfExtents[0], center[1] - halfExtents[1], center[2] - halfExtents[2]};
    const float bmax[3] = {center[0] + halfExtents[0], center[1] + halfExtents[1], center[2] + halfExtents[2]};
    int minx, miny, maxx, maxy;
    tileCellOf(bmin, minx, miny);
    tileCellOf(bmax, maxx, maxy);
    minx = std::max(minx, m_tileMinX);
    miny = std::max(miny, m_tileMinY);
    maxx = std::min(maxx, m_tileMaxX);
    maxy = std::min(maxy, m_tileMaxY);
    if (maxx < minx || maxy < miny)
        return 0;
    // A box wider than the tiles present (sparse tiles far apart, a huge query) walks the tiles instead of its cells.
    const int64_t cells = (int64_t(maxx) - minx + 1) * (int64_t(maxy) - miny + 1);
    if (cells > 4 * int64_t(m_slotCount) + 64)
        return collectPolysInPresentTiles(minx, miny, maxx, maxy, center, halfExtents, callback);
    const dtMeshTile* tiles[32];
    for (int y = miny; y <= maxy; ++y)
        for (int x = minx; x <= maxx; ++x)
        {
            const int count = findTilesAt(x, y, tiles, 32);
            for (int i = 0; i < count; ++i)
                collectPolysInTile(tiles[i], center, halfExtents, callback);
        }
    return cells;
}

int64_t dtNavMesh::collectPolysInPresentTiles(int minx, int miny, int maxx, int maxy, const float* center,
                                              const float* halfExtents, dtQueryCallback& callback) const
{
    // The occupied cells in the box, in the order the cell walk visits them (rows, then columns), so that ties
    // between tiles resolve as they would there.
    int64_t* keys = static_cast<int64_t*>(dtAlloc(sizeof(int64_t) * size_t(m_slotCount)));
    if (!keys)
        return 0;
    int found = 0;
    for (int i = 0; i < m_slotCount; ++i)
    {
        const dtMeshHeader* h = m_tiles[i].header;
        if (h && h->x >= minx && h->x <= maxx && h->y >= miny && h->y <= maxy)
            keys[found++] = (int64_t(h->y) << 32) | int64_t(uint32_t(h->x));
    }
    std::sort(keys, keys + found);
    found = int(std::unique(keys, keys + found) - keys);
    const dtMeshTile* tiles[32];
    for (int k = 0; k < found; ++k)
    {
        const int count = findTilesAt(int(int32_t(uint32_t(keys[k]))), int(keys[k] >> 32), tiles, 32);
        for (int i = 0; i < count; ++i)
            collectPolysInTile(tiles[i], center, halfExtents, callback);
    }
    dtFree(keys);
    return int64_t(m_slotCount) + found;
}

void dtNavMesh::collectPolysInTile(const dtMeshTile* tile, const float* center, const float* halfExtents,
                                   dtQueryCallback& callback) const
{
    SearchBatch batch(tile, callback);
    const dtPolygonRef base = tileBaseRef(tile);
    const float qmin[3] = {center[0] - halfExtents[0], center[1] - halfExtents[1], center[2] - halfExtents[2]};
    const float qmax[3] = {center[0] + halfExtents[0], center[1] + halfExtents[1], center[2] + halfExtents[2]};
    const dtMeshHeader* h = tile->header;
    if (tile->bvTree)
    {
        uint16_t bmin[3], bmax[3];
        for (int a = 0; a < 3; ++a)
        {
            const float lo = searchClamp(qmin[a], h->bmin[a], h->bmax[a]) - h->bmin[a];
            const float hi = searchClamp(qmax[a], h->bmin[a], h->bmax[a]) - h->bmin[a];
            bmin[a] = uint16_t(uint16_t(h->bvQuantFactor * lo) & 0xFFFE);
            bmax[a] = uint16_t(uint16_t(h->bvQuantFactor * hi + 1) | 1);
        }
        const dtBVNode* node = tile->bvTree;
        const dtBVNode* end = tile->bvTree + h->bvNodeCount;
        while (node < end)
        {
            const bool overlap = bmin[0] <= node->bmax[0] && bmax[0] >= node->bmin[0] && bmin[1] <= node->bmax[1] &&
                                 bmax[1] >= node->bmin[1] && bmin[2] <= node->bmax[2] && bmax[2] >= node->bmin[2];
            const bool leaf = node->i >= 0;
            if (leaf && overlap)
                batch.add(base | dtPolygonRef(node->i), &tile->polys[node->i]);
            if (overlap || leaf)
                ++node;
            else
                node += -node->i;
        }
    }
    else
    {
        for (int i = 0; i < h->polyCount; ++i)
        {
            const dtPoly& poly = tile->polys[i];
            if (poly.type() == kNavPolyOffMesh)
                continue;
            float pmin[3], pmax[3];
            navCopy(pmin, &tile->verts[poly.verts[0] * 3]);
            navCopy(pmax, pmin);
            for (int j = 1; j < poly.vertCount; ++j)
            {
                const float* v = &tile->verts[poly.verts[j] * 3];
                for (int a = 0; a < 3; ++a)
                {
                    pmin[a] = std::min(pmin[a], v[a]);
                    pmax[a] = std::max(pmax[a], v[a]);
                }
            }
            if (qmin[0] <= pmax[0] && qmax[0] >= pmin[0] && qmin[1] <= pmax[1] && qmax[1] >= pmin[1] &&
                qmin[2] <= pmax[2] && qmax[2] >= pmin[2])
                batch.add(base | dtPolygonRef(i), &poly);
        }
    }
    batch.flush();
}

dtPolygonRef dtNavMesh::findNearestPolyInTile(const dtMeshTile* tile, const float* center, const float* halfExtents,
                                              float* nearest) const
{
    SearchNearestInTile query(*this, center);
    collectPolysInTile(tile, center, halfExtents, query);
    if (nearest && query.best())
        navCopy(nearest, query.point());
    return query.best();
}

void dtNavMesh::closestPointInPoly(const dtMeshTile* tile, const dtPoly* poly, const float* pos, float* closest) const
{
    const int index = int(poly - tile->polys);
    float best = kNavFloatMax;
    navSet(closest, kNavFloatMax, kNavFloatMax, kNavFloatMax);
    if (poly->type() == kNavPolyOffMesh)
        return;
    if (tile->header->flags & kNavHeightMeshFlag)
    {
        const float* v0 = &tile->verts[poly->verts[0] * 3];
        for (int i = 1; i + 1 < poly->vertCount; ++i)
        {
            float pt[3];
            navClosestPointOnTriangle(pos, v0, &tile->verts[poly->verts[i] * 3], &tile->verts[poly->verts[i + 1] * 3],
                                      pt);
            const float d = navDistSqr(pos, pt);
            if (d < best)
            {
                best = d;
                navCopy(closest, pt);
            }
        }
        return;
    }
    if (index >= tile->header->detailMeshCount)
        return;
    const dtPolyDetail& detail = tile->detailMeshes[index];
    for (int j = 0; j < detail.triCount; ++j)
    {
        const float* v[3];
        detailTriangleOf(tile, poly, detail, j, v);
        float pt[3];
        navClosestPointOnTriangle(pos, v[0], v[1], v[2], pt);
        const float d = navDistSqr(pos, pt);
        if (d < best)
        {
            best = d;
            navCopy(closest, pt);
        }
    }
}
