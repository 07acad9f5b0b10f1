// The A* polygon path search, run in slices over ground polygons, baked off-mesh connections and dynamic links.
#include <algorithm>
#include <cmath>

#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/NavNodePool.h"

float dtNavMeshQuery::heuristicOf(dtPolygonRef ref) const
{
    if (const dtDynamicLink* link = m_mesh->dynamicLinkOf(ref))
        return std::min(navDist(link->pointA, m_endPos), navDist(link->pointB, m_endPos));
    float closest[3];
    if (dtStatusFailed(closestPointOnPolyWithHeight(ref, m_endPos, closest)))
        return kNavFloatMax;
    return navDist(m_endPos, closest) * 0.999f;
}

dtStatusCode dtNavMeshQuery::beginPathSearch(dtPolygonRef startRef, dtPolygonRef endRef, const float* startPos,
                                             const float* endPos, const dtQueryFilter* filter)
{
    m_status = kNavFailure;
    m_bestNode = nullptr;
    m_bestHeuristic = 0;
    m_startRef = startRef;
    m_endRef = endRef;
    navCopy(m_startPos, startPos);
    navCopy(m_endPos, endPos);
    m_filter = filter;
    if (!m_mainPool || !m_mesh->polyRefIsValid(startRef) || !m_mesh->polyRefIsValid(endRef))
        return kNavFailure | kNavInvalidParam;
    if (!refPassesFilter(startRef, filter))
        return kNavFailure;
    if (startRef == endRef)
    {
        m_status = kNavSuccess;
        return kNavSuccess;
    }
    m_mainPool->clear();
    m_openList->clear();
    dtPathNode* start = m_mainPool->get(startRef);
    navCopy(start->pos, startPos);
    start->cost = 0;
    start->total = heuristicOf(startRef);
    start->state = kNavNodeOpen;
    m_openList->push(start);
    m_bestNode = start;
    m_bestHeuristic = start->total;
    m_status = kNavInProgress;
    return m_status;
}

void dtNavMeshQuery::relaxNeighbour(dtPathNode* current, dtPolygonRef parentRef, dtPolygonRef target)
{
    if (!target || target == parentRef || !refPassesFilter(target, m_filter))
        return;
    dtPathNode* node = m_mainPool->get(target);
    if (!node)
    {
        m_status |= kNavOutOfNodes;
        return;
    }
    const bool known = (node->state & (kNavNodeOpen | kNavNodeClosed)) != 0;
    float pos[3];
    if (known)
        navCopy(pos, node->pos);
    else
    {
        float left[3], right[3];
        if (dtStatusFailed(portalPointsOf(current->ref, target, left, right, nullptr, nullptr)))
            return;
        const float d[3] = {right[0] - left[0], right[1] - left[1], right[2] - left[2]};
        const float len2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        if (len2 > 0.0001f)
        {
            float t = ((current->pos[0] - left[0]) * d[0] + (current->pos[1] - left[1]) * d[1] +
                       (current->pos[2] - left[2]) * d[2]) /
                      len2;
            t = t < 0.05f ? 0.05f : (t > 0.95f ? 0.95f : t);
            navLerp(pos, left, right, t);
        }
        else
            navCopy(pos, left);
    }
    float cost = current->cost + navDist(pos, current->pos) * areaCostOf(current->ref, m_filter);
    float heuristic;
    if (target == m_endRef)
    {
        heuristic = 0;
        cost += navDist(m_endPos, pos) * areaCostOf(target, m_filter);
    }
    else
        heuristic = heuristicOf(target);
    if (heuristic < m_bestHeuristic)
    {
        m_bestHeuristic = heuristic;
        m_bestNode = node;
    }
    const float total = cost + heuristic;
    if (known && !(total < node->total))
        return;
    if (!known)
        navCopy(node->pos, pos);
    node->state = (node->state & ~(kNavNodeParentMask | kNavNodeClosed)) | m_mainPool->indexOf(current);
    node->ref = target;
    node->cost = cost;
    node->total = total;
    if (node->state & kNavNodeOpen)
        m_openList->modify(node);
    else
    {
        node->state |= kNavNodeOpen;
        m_openList->push(node);
    }
}

dtStatusCode dtNavMeshQuery::continuePathSearch(int budget, int* done)
{
    int iterations = 0;
    if (!dtStatusInProgress(m_status))
    {
        if (done)
            *done = 0;
        return m_status;
    }
    if (!m_mesh->polyRefIsValid(m_startRef) || !m_mesh->polyRefIsValid(m_endRef))
    {
        m_status = kNavFailure;
        if (done)
            *done = 0;
        return kNavFailure;
    }
    while (iterations < budget && !m_openList->empty())
    {
        dtPathNode* node = m_openList->pop();
        node->state = (node->state & ~kNavNodeOpen) | kNavNodeClosed;
        ++iterations;
        if (node->ref == m_endRef)
        {
            m_bestNode = node;
            m_status = kNavSuccess | (m_status & kNavDetailMask);
            break;
        }
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        const bool isPoly = !dtStatusFailed(m_mesh->resolvePolyRef(node->ref, &tile, &poly));
        if (!isPoly && !(tile = m_mesh->tileFromRef(node->ref)))
        {
            m_status = kNavFailure;
            break;
        }
        dtPathNode* parent = m_mainPool->atIndex(node->state & kNavNodeParentMask);
        const dtPolygonRef parentRef = parent ? parent->ref : 0;
        if (parent && (!refNamesTile(parentRef) ||
                       (!m_mesh->dynamicLinkOf(parentRef) && !m_mesh->polyRefIsValid(parentRef))))
        {
            m_status = kNavFailure;
            break;
        }
        // A dynamic link that stopped resolving between slices is stale data, not a node to expand.
        if (!isPoly && !m_mesh->dynamicLinkOf(node->ref))
        {
            m_status = kNavFailure;
            break;
        }
        for (const dtLink* link = m_mesh->firstDynamicLink(tile, node->ref); link;
             link = m_mesh->nextDynamicLink(tile, link))
            relaxNeighbour(node, parentRef, link->ref);
        if (isPoly)
            for (uint32_t j = poly->firstLink; j != kNavNullLink; j = tile->links[j].next)
                relaxNeighbour(node, parentRef, tile->links[j].ref);
    }
    if (!dtStatusFailed(m_status) && dtStatusInProgress(m_status) && m_openList->empty())
        m_status = kNavSuccess | (m_status & kNavDetailMask);
    if (done)
        *done = iterations;
    return m_status;
}

dtStatusCode dtNavMeshQuery::writePathTo(dtPathNode* last, dtPolygonRef* path, int* count, int capacity) const
{
    dtStatusCode details = m_status & kNavDetailMask;
    if (last->ref != m_endRef)
        details |= kNavPartialResult;
    // Reverse the parent chain in place, then walk it from the start.
    dtPathNode* prev = nullptr;
    dtPathNode* node = last;
    do
    {
        dtPathNode* next = m_mainPool->atIndex(node->state & kNavNodeParentMask);
        node->state = (node->state & ~kNavNodeParentMask) | m_mainPool->indexOf(prev);
        prev = node;
        node = next;
    } while (node);
    int n = 0;
    for (node = prev; node; node = m_mainPool->atIndex(node->state & kNavNodeParentMask))
    {
        if (n >= capacity)
        {
            details |= kNavBufferTooSmall;
            break;
        }
        path[n++] = node->ref;
    }
    *count = n;
    return kNavSuccess | details;
}

dtStatusCode dtNavMeshQuery::endPathSearch(dtPolygonRef* path, int* count, int capacity)
{
    *count = 0;
    if (dtStatusFailed(m_status))
    {
        m_status = kNavFailure;
        return kNavFailure;
    }
    dtStatusCode result;
    if (m_startRef == m_endRef)
    {
        if (capacity > 0)
        {
            path[0] = m_startRef;
            *count = 1;
            result = kNavSuccess;
        }
        else
            result = kNavSuccess | kNavBufferTooSmall;
    }
    else
        result = writePathTo(m_bestNode, path, count, capacity);
    m_status = kNavFailure;
    m_bestNode = nullptr;
    return result;
}

dtStatusCode dtNavMeshQuery::endPathSearchNear(const dtPolygonRef* existing, int existingCount, dtPolygonRef* path,
                                               int* count, int capacity)
{
    *count = 0;
    if (existingCount <= 0 || dtStatusFailed(m_status))
    {
        m_status = kNavFailure;
        return kNavFailure;
    }
    dtStatusCode result = kNavFailure;
    if (m_startRef == m_endRef)
    {
        if (capacity > 0)
        {
            path[0] = m_startRef;
            *count = 1;
        }
        result = kNavSuccess | (capacity > 0 ? 0 : kNavBufferTooSmall);
    }
    else
    {
        dtPathNode* node = nullptr;
        for (int i = existingCount - 1; i >= 0 && !node; --i)
            node = m_mainPool->find(existing[i]);
        if (node)
            result = writePathTo(node, path, count, capacity);
    }
    m_status = kNavFailure;
    m_bestNode = nullptr;
    return result;
}
