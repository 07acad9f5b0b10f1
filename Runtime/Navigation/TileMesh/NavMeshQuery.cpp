// The query object, its filter rules, nearest polygons, closest points, heights and portals.
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Navigation/TileMesh/NavAlloc.h"
#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavNodePool.h"

namespace
{
int queryNextPow2(int v)
{
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

class QueryNearest : public dtQueryCallback
{
public:
    QueryNearest(const dtNavMeshQuery& query, const float* center, const dtQueryFilter* filter)
        : m_query(query), m_center(center), m_filter(filter)
    {
    }
    void process(const dtMeshTile*, const dtPolygonRef* refs, const dtPoly* const*, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            if (!m_query.refPassesFilter(refs[i], m_filter))
                continue;
            float closest[3];
            if (dtStatusFailed(m_query.closestPointOnPolyWithHeight(refs[i], m_center, closest)))
                continue;
            const float d = navDistSqr(m_center, closest);
            if (d < m_bestDistance)
            {
                m_bestDistance = d;
                m_best = refs[i];
                navCopy(m_point, closest);
            }
        }
    }
    dtPolygonRef m_best = 0;
    float m_point[3] = {0, 0, 0};

private:
    const dtNavMeshQuery& m_query;
    const float* m_center;
    const dtQueryFilter* m_filter;
    float m_bestDistance = kNavFloatMax;
};
} // namespace

dtNavMeshQuery* createNavMeshQuery(const dtNavMesh* mesh, int nodeCapacity)
{
    if (nodeCapacity < 0 || nodeCapacity > 65535)
        return nullptr;
    void* block = dtAlloc(sizeof(dtNavMeshQuery));
    if (!block)
        return nullptr;
    std::memset(block, 0, sizeof(dtNavMeshQuery));
    dtNavMeshQuery* query = static_cast<dtNavMeshQuery*>(block);
    query->m_mesh = mesh;
    query->m_status = kNavFailure;
    query->m_smallPool = dtPathNodePool::create(64, 32);
    if (!query->m_smallPool)
    {
        destroyNavMeshQuery(query);
        return nullptr;
    }
    if (nodeCapacity == 0)
        return query;
    // At least one bucket, whatever the capacity.
    const int buckets = nodeCapacity / 4 > 0 ? queryNextPow2(nodeCapacity / 4) : 1;
    query->m_mainPool = dtPathNodePool::create(nodeCapacity, buckets);
    query->m_openList = dtPathNodeHeap::create(nodeCapacity);
    if (!query->m_mainPool || !query->m_openList)
    {
        destroyNavMeshQuery(query);
        return nullptr;
    }
    return query;
}

void destroyNavMeshQuery(dtNavMeshQuery* query)
{
    if (!query)
        return;
    dtPathNodePool::destroy(query->m_smallPool);
    dtPathNodePool::destroy(query->m_mainPool);
    dtPathNodeHeap::destroy(query->m_openList);
    dtFree(query);
}

bool dtNavMeshQuery::refNamesTile(dtPolygonRef ref) const
{
    return m_mesh->tileFromRef(ref) != nullptr;
}

bool dtNavMeshQuery::refPassesFilter(dtPolygonRef ref, const dtQueryFilter* filter) const
{
    const dtMeshTile* tile;
    const dtPoly* poly;
    if (!dtStatusFailed(m_mesh->resolvePolyRef(ref, &tile, &poly)))
        return (poly->flags & filter->includeMask) != 0;
    const dtDynamicLink* link = m_mesh->dynamicLinkOf(ref);
    return link && ((1u << (link->area & 31)) & filter->includeMask) && link->firstLink != -1;
}

float dtNavMeshQuery::areaCostOf(dtPolygonRef ref, const dtQueryFilter* filter) const
{
    const dtMeshTile* tile;
    const dtPoly* poly;
    if (!dtStatusFailed(m_mesh->resolvePolyRef(ref, &tile, &poly)))
    {
        if (poly->type() == kNavPolyOffMesh)
        {
            const dtOffMeshConnection* record;
            if (!dtStatusFailed(m_mesh->offMeshRecordOf(ref, &record, nullptr)) && record->costOverride != -1.0f)
                return record->costOverride;
        }
        return filter->areaCosts[poly->area() & 31];
    }
    if (const dtDynamicLink* link = m_mesh->dynamicLinkOf(ref))
        return link->costOverride != -1.0f ? link->costOverride : filter->areaCosts[link->area & 31];
    return kNavFloatMax;
}

int dtNavMeshQuery::polyVertsOf(const dtMeshTile* tile, const dtPoly* poly, float* verts) const
{
    for (int i = 0; i < poly->vertCount; ++i)
        navCopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
    return poly->vertCount;
}

dtStatusCode dtNavMeshQuery::findNearestPoly(const float* center, const float* halfExtents, const dtQueryFilter* filter,
                                             dtPolygonRef* ref, float* point) const
{
    QueryNearest nearest(*this, center, filter);
    m_mesh->collectPolys(center, halfExtents, nearest);
    if (ref)
        *ref = nearest.m_best;
    if (point && nearest.m_best)
        navCopy(point, nearest.m_point);
    return kNavSuccess;
}

dtStatusCode dtNavMeshQuery::closestPointOnPolyEdge(dtPolygonRef ref, const float* pos, float* closest) const
{
    const dtMeshTile* tile;
    const dtPoly* poly;
    if (dtStatusFailed(m_mesh->resolvePolyRef(ref, &tile, &poly)))
        return kNavFailure | kNavInvalidParam;
    float verts[kNavMaxPolyVerts * 3];
    const int n = polyVertsOf(tile, poly, verts);
    if (poly->type() == kNavPolyOffMesh)
    {
        const bool first = navDistSqr(pos, &verts[0]) < navDistSqr(pos, &verts[3]);
        navCopy(closest, first ? &verts[0] : &verts[3]);
        return kNavSuccess;
    }
    float edgeDist[kNavMaxPolyVerts], edgeT[kNavMaxPolyVerts];
    if (navPointAgainstPolyEdges(pos, verts, n, edgeDist, edgeT))
    {
        navCopy(closest, pos);
        return kNavSuccess;
    }
    int best = 0;
    for (int i = 1; i < n; ++i)
        if (edgeDist[i] < edgeDist[best])
            best = i;
    navLerp(closest, &verts[best * 3], &verts[((best + 1) % n) * 3], edgeT[best]);
    return kNavSuccess;
}

dtStatusCode dtNavMeshQuery::closestPointOnPolyWithHeight(dtPolygonRef ref, const float* pos, float* closest) const
{
    const dtMeshTile* tile;
    const dtPoly* poly;
    if (dtStatusFailed(m_mesh->resolvePolyRef(ref, &tile, &poly)))
        return kNavFailure | kNavInvalidParam;
    closestPointOnPolyEdge(ref, pos, closest);
    if (poly->type() == kNavPolyOffMesh)
        return kNavSuccess;
    float h;
    if (!dtStatusFailed(polyHeightAt(ref, closest, &h)))
    {
        closest[1] = h;
        return kNavSuccess;
    }
    if (tile->header->flags & kNavHeightMeshFlag)
    {
        const float* v0 = &tile->verts[poly->verts[0] * 3];
        for (int i = 0; i + 2 < poly->vertCount; ++i)
        {
            if (heightInTriangle(closest, v0, &tile->verts[poly->verts[i + 1] * 3],
                                 &tile->verts[poly->verts[i + 2] * 3], h))
            {
                closest[1] = h;
                break;
            }
        }
    }
    return kNavSuccess;
}

dtStatusCode dtNavMeshQuery::polyHeightAt(dtPolygonRef ref, const float* pos, float* height) const
{
    const dtMeshTile* tile;
    const dtPoly* poly;
    if (dtStatusFailed(m_mesh->resolvePolyRef(ref, &tile, &poly)))
        return kNavFailure | kNavInvalidParam;
    if (poly->type() == kNavPolyOffMesh)
    {
        const float* v0 = &tile->verts[poly->verts[0] * 3];
        const float* v1 = &tile->verts[poly->verts[1] * 3];
        const float d0 = navDist(pos, v0), d1 = navDist(pos, v1);
        *height = d0 + d1 > 0 ? v0[1] + d0 / (d0 + d1) * (v1[1] - v0[1]) : v0[1];
        return kNavSuccess;
    }
    if (m_heightQuery)
        return m_heightQuery->getHeight(tile, poly, pos, height);
    if (tile->header->flags & kNavHeightMeshFlag)
        return kNavFailure;
    const int index = int(poly - tile->polys);
    if (index >= tile->header->detailMeshCount || tile->detailMeshes[index].triCount == 0)
        return kNavFailure | kNavInvalidParam;
    const dtPolyDetail& detail = tile->detailMeshes[index];
    for (int j = 0; j < detail.triCount; ++j)
    {
        const float* v[3];
        detailTriangleOf(tile, poly, detail, j, v);
        if (heightInTriangle(pos, v[0], v[1], v[2], *height))
            return kNavSuccess;
    }
    return kNavFailure | kNavInvalidParam;
}

dtStatusCode dtNavMeshQuery::portalPointsOf(dtPolygonRef from, dtPolygonRef to, float* left, float* right,
                                            uint8_t* fromType, uint8_t* toType) const
{
    const dtMeshTile *fromTile = nullptr, *toTile = nullptr;
    const dtPoly *fromPoly = nullptr, *toPoly = nullptr;
    const bool fromIsPoly = !dtStatusFailed(m_mesh->resolvePolyRef(from, &fromTile, &fromPoly));
    const bool toIsPoly = !dtStatusFailed(m_mesh->resolvePolyRef(to, &toTile, &toPoly));
    if ((!fromIsPoly && !refNamesTile(from)) || (!toIsPoly && !refNamesTile(to)))
        return kNavFailure | kNavInvalidParam;
    if (fromType)
        *fromType = fromIsPoly ? fromPoly->type() : uint8_t(kNavPolyOffMesh);
    if (toType)
        *toType = toIsPoly ? toPoly->type() : uint8_t(kNavPolyOffMesh);
    if (!fromIsPoly || !toIsPoly)
    {
        const dtPolygonRef linkRef = fromIsPoly ? to : from;
        const dtDynamicLink* record = m_mesh->dynamicLinkOf(linkRef);
        if (!record)
            return kNavFailure;
        const dtMeshTile* tile = m_mesh->tileFromRef(from);
        for (const dtLink* link = m_mesh->firstDynamicLink(tile, from); link; link = m_mesh->nextDynamicLink(tile, link))
        {
            if (link->ref != to)
                continue;
            const float* p = link->edge == 0 ? record->pointA : record->pointB;
            navCopy(left, p);
            navCopy(right, p);
            return kNavSuccess;
        }
        return kNavFailure;
    }
    const dtLink* found = nullptr;
    for (uint32_t j = fromPoly->firstLink; j != kNavNullLink; j = fromTile->links[j].next)
        if (fromTile->links[j].ref == to)
        {
            found = &fromTile->links[j];
            break;
        }
    if (!found)
        return kNavFailure | kNavInvalidParam;
    if (fromPoly->type() == kNavPolyOffMesh)
    {
        const float* v = &fromTile->verts[fromPoly->verts[found->edge & 1] * 3];
        navCopy(left, v);
        navCopy(right, v);
        return kNavSuccess;
    }
    if (toPoly->type() == kNavPolyOffMesh)
    {
        for (uint32_t j = toPoly->firstLink; j != kNavNullLink; j = toTile->links[j].next)
            if (toTile->links[j].ref == from)
            {
                const float* v = &toTile->verts[toPoly->verts[toTile->links[j].edge & 1] * 3];
                navCopy(left, v);
                navCopy(right, v);
                return kNavSuccess;
            }
        return kNavFailure | kNavInvalidParam;
    }
    const float* a = &fromTile->verts[fromPoly->verts[found->edge] * 3];
    const float* b = &fromTile->verts[fromPoly->verts[(found->edge + 1) % fromPoly->vertCount] * 3];
    if (found->side == kNavInternalSide || (found->bmin == 0 && found->bmax == 255))
    {
        navCopy(left, a);
        navCopy(right, b);
    }
    else
    {
        navLerp(left, a, b, std::max(found->bmin / 255.0f, 0.0f));
        navLerp(right, a, b, std::min(found->bmax / 255.0f, 1.0f));
    }
    return kNavSuccess;
}
