// Local queries around a known polygon: sliding moves, rays over the polygons, the neighbourhood and the walls.
#include <algorithm>
#include <cmath>
#include <utility>

#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/NavNodePool.h"

namespace
{
constexpr int kLocalQueueSize = 48;
constexpr int kLocalMaxNeighbours = 8;
constexpr int kLocalMaxIntervals = 16;

struct LocalInterval
{
    dtPolygonRef ref;
    int16_t tmin;
    int16_t tmax;
};

void localInsertInterval(LocalInterval* list, int& count, int16_t tmin, int16_t tmax, dtPolygonRef ref)
{
    if (count + 1 > kLocalMaxIntervals + 2)
        return;
    int at = 0;
    while (at < count && tmin > list[at].tmin)
        ++at;
    for (int i = count; i > at; --i)
        list[i] = list[i - 1];
    list[at] = {ref, tmin, tmax};
    ++count;
}

bool localWriteSegment(float* segments, dtPolygonRef* refs, int& n, int capacity, const float* a, const float* b,
                       float t0, float t1, dtPolygonRef ref)
{
    if (n >= capacity)
        return false;
    navLerp(&segments[n * 6], a, b, t0);
    navLerp(&segments[n * 6 + 3], a, b, t1);
    if (refs)
        refs[n] = ref;
    ++n;
    return true;
}
} // namespace

dtStatusCode dtNavMeshQuery::slideAlongSurface(dtPolygonRef startRef, const float* startPos, const float* endPos,
                                               const dtQueryFilter* filter, float* resultPos, dtPolygonRef* visited,
                                               int* count, int capacity)
{
    *count = 0;
    if (!startRef || !m_mesh->polyRefIsValid(startRef))
        return kNavFailure | kNavInvalidParam;
    if (!refPassesFilter(startRef, filter))
        return kNavFailure;
    m_smallPool->clear();
    dtPathNode* queue[kLocalQueueSize];
    int head = 0, tail = 0;
    dtPathNode* start = m_smallPool->get(startRef);
    start->state = kNavNodeClosed;
    queue[tail++] = start;
    float best[3];
    navCopy(best, startPos);
    float bestDist = kNavFloatMax;
    dtPathNode* bestNode = nullptr;
    float center[3];
    navLerp(center, startPos, endPos, 0.5f);
    const float radius = navDist(startPos, endPos) * 0.5f + 0.001f;
    const float radiusSqr = radius * radius;
    float verts[kNavMaxPolyVerts * 3];
    while (head < tail)
    {
        dtPathNode* current = queue[head++];
        const dtMeshTile* tile;
        const dtPoly* poly;
        m_mesh->resolvePolyRefFast(current->ref, &tile, &poly);
        const int nv = polyVertsOf(tile, poly, verts);
        if (navPointInConvexPoly(endPos, verts, nv))
        {
            bestNode = current;
            navCopy(best, endPos);
            break;
        }
        for (int i = 0, j = nv - 1; i < nv; j = i++)
        {
            dtPolygonRef neighbours[kLocalMaxNeighbours];
            int nn = 0;
            if (poly->neis[j] & kNavBorderEdge)
            {
                for (uint32_t k = poly->firstLink; k != kNavNullLink; k = tile->links[k].next)
                {
                    const dtLink& link = tile->links[k];
                    if (link.edge == j && link.ref && refPassesFilter(link.ref, filter) && nn < kLocalMaxNeighbours)
                        neighbours[nn++] = link.ref;
                }
            }
            else if (poly->neis[j])
            {
                const dtPolygonRef ref = m_mesh->tileBaseRef(tile) | dtPolygonRef(poly->neis[j] - 1);
                if (refPassesFilter(ref, filter))
                    neighbours[nn++] = ref;
            }
            const float* vj = &verts[j * 3];
            const float* vi = &verts[i * 3];
            float t;
            const float d = navDistPtSegSqr2D(endPos, vj, vi, t);
            if (d < bestDist)
            {
                bestDist = d;
                navLerp(best, vj, vi, t);
                bestNode = current;
            }
            for (int k = 0; k < nn; ++k)
            {
                dtPathNode* node = m_smallPool->get(neighbours[k]);
                if (!node || (node->state & kNavNodeClosed))
                    continue;
                float tt;
                if (navDistPtSegSqr2D(center, vj, vi, tt) > radiusSqr || tail >= kLocalQueueSize)
                    continue;
                node->state = kNavNodeClosed | m_smallPool->indexOf(current);
                queue[tail++] = node;
            }
        }
    }
    dtStatusCode status = kNavSuccess;
    navCopy(resultPos, best);
    if (bestNode)
    {
        // The parent chain runs from the best node back to the start: count it, then write it start first.
        int length = 0;
        for (dtPathNode* n = bestNode; n; n = m_smallPool->atIndex(n->state & kNavNodeParentMask))
            ++length;
        int skip = length > capacity ? length - capacity : 0;
        if (skip)
            status |= kNavBufferTooSmall;
        const int written = length - skip;
        int at = length - 1;
        for (dtPathNode* n = bestNode; n; n = m_smallPool->atIndex(n->state & kNavNodeParentMask), --at)
            if (at < written)
                visited[at] = n->ref;
        *count = written;
    }
    return status;
}

dtStatusCode dtNavMeshQuery::castRay(dtPolygonRef startRef, const float* startPos, const float* endPos,
                                     const dtQueryFilter* filter, float* t, float* hitNormal, float* hitPos,
                                     dtPolygonRef* visited, int* count, int capacity) const
{
    *t = 0;
    if (count)
        *count = 0;
    if (!startRef || !m_mesh->polyRefIsValid(startRef))
        return kNavFailure | kNavInvalidParam;
    navSet(hitNormal, 0, 0, 0);
    if (hitPos)
        navCopy(hitPos, startPos);
    dtStatusCode status = kNavSuccess;
    int n = 0;
    dtPolygonRef current = startRef;
    float verts[kNavMaxPolyVerts * 3];
    // A polygon walk cannot visit more polygons than the mesh holds; the guard stops rings of bad links.
    for (int guard = 0; current && guard < 65536; ++guard)
    {
        const dtMeshTile* tile;
        const dtPoly* poly;
        m_mesh->resolvePolyRefFast(current, &tile, &poly);
        const int nv = polyVertsOf(tile, poly, verts);
        float tmin, tmax;
        int enterEdge, leaveEdge;
        if (!navClipSegmentByPoly(startPos, endPos, verts, nv, tmin, tmax, enterEdge, leaveEdge))
            break;
        if (tmax > *t)
            *t = tmax;
        if (n < capacity)
            visited[n++] = current;
        else
            status |= kNavBufferTooSmall;
        if (leaveEdge == -1)
        {
            *t = kNavFloatMax;
            break;
        }
        dtPolygonRef next = 0;
        for (uint32_t k = poly->firstLink; k != kNavNullLink && !next; k = tile->links[k].next)
        {
            const dtLink& link = tile->links[k];
            if (link.edge != leaveEdge)
                continue;
            const dtMeshTile* nt;
            const dtPoly* np;
            if (dtStatusFailed(m_mesh->resolvePolyRef(link.ref, &nt, &np)) || np->type() != kNavPolyGround ||
                !refPassesFilter(link.ref, filter))
                continue;
            if (link.side == kNavInternalSide || (link.bmin == 0 && link.bmax == 255))
            {
                next = link.ref;
                continue;
            }
            const float* va = &verts[leaveEdge * 3];
            const float* vb = &verts[((leaveEdge + 1) % nv) * 3];
            const int axis = (link.side == 0 || link.side == 4) ? 2 : (link.side == 2 || link.side == 6) ? 0 : -1;
            if (axis < 0)
                continue;
            float lo = va[axis] + (vb[axis] - va[axis]) * (link.bmin / 255.0f);
            float hi = va[axis] + (vb[axis] - va[axis]) * (link.bmax / 255.0f);
            if (lo > hi)
                std::swap(lo, hi);
            const float at = startPos[axis] + (endPos[axis] - startPos[axis]) * tmax;
            if (at >= lo && at <= hi)
                next = link.ref;
        }
        if (!next)
        {
            const float* va = &verts[leaveEdge * 3];
            const float* vb = &verts[((leaveEdge + 1) % nv) * 3];
            const float dx = vb[0] - va[0], dz = vb[2] - va[2];
            const float len = std::sqrt(dx * dx + dz * dz);
            if (len > 0)
                navSet(hitNormal, dz / len, 0, -dx / len);
            if (hitPos)
            {
                navLerp(hitPos, startPos, endPos, *t);
                float s;
                navDistPtSegSqr2D(hitPos, va, vb, s);
                hitPos[1] = va[1] + (vb[1] - va[1]) * s;
            }
            break;
        }
        current = next;
    }
    if (count)
        *count = n;
    return status;
}

dtStatusCode dtNavMeshQuery::castRayWithCost(dtPolygonRef startRef, const float* startPos, const float* endPos,
                                             const dtQueryFilter* filter, float* t, float* hitNormal,
                                             uint32_t* lastFlags, float* cost, float* hitHeight) const
{
    if (!startRef || !m_mesh->polyRefIsValid(startRef))
        return kNavFailure | kNavInvalidParam;
    const float d[3] = {endPos[0] - startPos[0], 0, endPos[2] - startPos[2]};
    const float lenSqr = d[0] * d[0] + d[2] * d[2];
    const float len = std::sqrt(lenSqr);
    float prevT = 0, sum = 0;
    dtPolygonRef current = startRef, lastWalkable = startRef;
    if (hitNormal)
        navSet(hitNormal, 0, 0, 0);
    *t = 0;
    *lastFlags = 0;
    float verts[kNavMaxPolyVerts * 3];
    for (int guard = 0; guard < 65536; ++guard)
    {
        const dtMeshTile* tile;
        const dtPoly* poly;
        m_mesh->resolvePolyRefFast(current, &tile, &poly);
        if (!refPassesFilter(current, filter))
        {
            *t = prevT;
            sum = kNavFloatMax;
            *lastFlags = poly->flags;
            break;
        }
        lastWalkable = current;
        const int nv = polyVertsOf(tile, poly, verts);
        for (int i = 0; i < nv; ++i)
        {
            verts[i * 3] -= startPos[0];
            verts[i * 3 + 2] -= startPos[2];
        }
        float bestT = 1;
        int bestEdge = -1;
        dtPolygonRef neighbour = 0;
        for (int i = 0, j = nv - 1; i < nv; j = i++)
        {
            const float* vj = &verts[j * 3];
            const float* vi = &verts[i * 3];
            const float sj = vj[2] * d[0] - vj[0] * d[2];
            const float si = vi[2] * d[0] - vi[0] * d[2];
            if (!((sj > 0.0001f && si <= 0) || (sj >= 0 && si < -0.0001f)) || lenSqr == 0)
                continue;
            const float et = (sj * (d[0] * vi[0] + d[2] * vi[2]) - si * (d[0] * vj[0] + d[2] * vj[2])) / (sj - si) /
                             lenSqr;
            if (et < bestT || (et == bestT && !neighbour))
            {
                bestT = et;
                bestEdge = j;
                neighbour = 0;
                for (uint32_t k = poly->firstLink; k != kNavNullLink; k = tile->links[k].next)
                    if (tile->links[k].edge == j)
                    {
                        neighbour = tile->links[k].ref;
                        break;
                    }
            }
        }
        sum += len * ((bestEdge == -1 ? 1.0f : bestT) - prevT) * areaCostOf(current, filter);
        if (bestEdge == -1 || bestT > 0.9999f)
        {
            *t = 1;
            *lastFlags = poly->flags;
            break;
        }
        prevT = std::max(bestT, 0.0f);
        if (!neighbour)
        {
            *t = prevT;
            *lastFlags = 0;
            if (hitNormal)
            {
                const float* vj = &verts[bestEdge * 3];
                const float* vi = &verts[((bestEdge + 1) % nv) * 3];
                const float nx = vi[2] - vj[2], nz = vj[0] - vi[0];
                const float nl = std::sqrt(nx * nx + nz * nz);
                if (nl > 0)
                    navSet(hitNormal, nx / nl, 0, nz / nl);
            }
            break;
        }
        current = neighbour;
    }
    if (cost)
        *cost = sum;
    if (hitHeight)
    {
        float p[3];
        navLerp(p, startPos, endPos, *t);
        float h;
        *hitHeight = dtStatusFailed(polyHeightAt(lastWalkable, p, &h)) ? p[1] : h;
    }
    return kNavSuccess;
}

dtStatusCode dtNavMeshQuery::collectNeighbourhood(dtPolygonRef startRef, const float* center,
                                                  const dtQueryFilter* filter, dtPolygonRef* refs,
                                                  dtPolygonRef* parents, int* count, int capacity, float radius)
{
    *count = 0;
    if (!startRef || !m_mesh->polyRefIsValid(startRef))
        return kNavFailure | kNavInvalidParam;
    m_smallPool->clear();
    dtPathNode* start = m_smallPool->get(startRef);
    start->state = kNavNodeClosed;
    dtStatusCode status = kNavSuccess;
    int n = 0;
    if (n < capacity)
    {
        refs[n] = startRef;
        if (parents)
            parents[n] = 0;
        ++n;
    }
    else
        status |= kNavBufferTooSmall;
    dtPathNode* queue[kLocalQueueSize];
    int head = 0, tail = 0;
    queue[tail++] = start;
    const float radiusSqr = radius * radius;
    float candidate[kNavMaxPolyVerts * 3], other[kNavMaxPolyVerts * 3];
    while (head < tail)
    {
        dtPathNode* current = queue[head++];
        const dtMeshTile* tile;
        const dtPoly* poly;
        m_mesh->resolvePolyRefFast(current->ref, &tile, &poly);
        for (uint32_t k = poly->firstLink; k != kNavNullLink; k = tile->links[k].next)
        {
            const dtPolygonRef target = tile->links[k].ref;
            if (!target)
                continue;
            dtPathNode* node = m_smallPool->get(target);
            if (!node || (node->state & kNavNodeClosed))
                continue;
            const dtMeshTile* nt;
            const dtPoly* np;
            if (dtStatusFailed(m_mesh->resolvePolyRef(target, &nt, &np)) || np->type() != kNavPolyGround ||
                !refPassesFilter(target, filter))
                continue;
            float left[3], right[3];
            if (dtStatusFailed(portalPointsOf(current->ref, target, left, right, nullptr, nullptr)))
                continue;
            float tt;
            if (navDistPtSegSqr2D(center, left, right, tt) > radiusSqr)
                continue;
            node->state = kNavNodeClosed | m_smallPool->indexOf(current);
            const int nc = polyVertsOf(nt, np, candidate);
            bool overlaps = false;
            for (int r = 0; r < n && !overlaps; ++r)
            {
                bool linked = false;
                for (uint32_t q = poly->firstLink; q != kNavNullLink && !linked; q = tile->links[q].next)
                    linked = tile->links[q].ref == refs[r];
                if (linked || refs[r] == current->ref)
                    continue;
                const dtMeshTile* rt;
                const dtPoly* rp;
                m_mesh->resolvePolyRefFast(refs[r], &rt, &rp);
                const int no = polyVertsOf(rt, rp, other);
                overlaps = navConvexPolysOverlap(candidate, nc, other, no);
            }
            if (overlaps)
                continue;
            if (n < capacity)
            {
                refs[n] = target;
                if (parents)
                    parents[n] = current->ref;
                ++n;
            }
            else
                status |= kNavBufferTooSmall;
            if (tail < kLocalQueueSize)
                queue[tail++] = node;
        }
    }
    *count = n;
    return status;
}

dtStatusCode dtNavMeshQuery::collectWallSegments(dtPolygonRef ref, const dtQueryFilter* filter, float* segments,
                                                 dtPolygonRef* segmentRefs, int* count, int capacity) const
{
    *count = 0;
    const dtMeshTile* tile;
    const dtPoly* poly;
    if (dtStatusFailed(m_mesh->resolvePolyRef(ref, &tile, &poly)))
        return kNavFailure | kNavInvalidParam;
    dtStatusCode status = kNavSuccess;
    int n = 0;
    const int nv = poly->vertCount;
    for (int i = 0, j = nv - 1; i < nv; j = i++)
    {
        const float* vj = &tile->verts[poly->verts[j] * 3];
        const float* vi = &tile->verts[poly->verts[i] * 3];
        if (poly->neis[j] & kNavBorderEdge)
        {
            LocalInterval list[kLocalMaxIntervals + 2];
            int ni = 0;
            for (uint32_t k = poly->firstLink; k != kNavNullLink; k = tile->links[k].next)
            {
                const dtLink& link = tile->links[k];
                if (link.edge == j && link.ref && refPassesFilter(link.ref, filter) && ni < kLocalMaxIntervals)
                    localInsertInterval(list, ni, link.bmin, link.bmax, link.ref);
            }
            localInsertInterval(list, ni, -1, 0, 0);
            localInsertInterval(list, ni, 255, 256, 0);
            for (int k = 1; k < ni; ++k)
            {
                if (segmentRefs && list[k].ref &&
                    !localWriteSegment(segments, segmentRefs, n, capacity, vj, vi, list[k].tmin / 255.0f,
                                       list[k].tmax / 255.0f, list[k].ref))
                    status |= kNavBufferTooSmall;
                const int16_t gapStart = list[k - 1].tmax, gapEnd = list[k].tmin;
                if (gapStart != gapEnd &&
                    !localWriteSegment(segments, segmentRefs, n, capacity, vj, vi, gapStart / 255.0f, gapEnd / 255.0f,
                                       0))
                    status |= kNavBufferTooSmall;
            }
            continue;
        }
        const dtPolygonRef neighbour = poly->neis[j] ? m_mesh->tileBaseRef(tile) | dtPolygonRef(poly->neis[j] - 1) : 0;
        if (segmentRefs)
        {
            if (!localWriteSegment(segments, segmentRefs, n, capacity, vj, vi, 0, 1, neighbour))
                status |= kNavBufferTooSmall;
        }
        else if (!(neighbour && refPassesFilter(neighbour, filter)) &&
                 !localWriteSegment(segments, nullptr, n, capacity, vj, vi, 0, 1, 0))
            status |= kNavBufferTooSmall;
    }
    *count = n;
    return status;
}
