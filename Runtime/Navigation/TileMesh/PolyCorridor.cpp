#include "Runtime/Navigation/TileMesh/PolyCorridor.h"

#include <cstring>

#include "Runtime/Navigation/TileMesh/NavAlloc.h"
#include "Runtime/Navigation/TileMesh/NavGeometry.h"

namespace
{
// The furthest path entry (scanning from the end) that the visited list holds, with the smallest visited index
// that matches it; false when the two share no polygon.
bool CorridorFindFurthestCommon(const dtPolygonRef* path, int count, const dtPolygonRef* visited, int visitedCount, int* pathAt,
                        int* visitedAt)
{
    for (int i = count - 1; i >= 0; --i)
    {
        bool found = false;
        for (int j = visitedCount - 1; j >= 0; --j)
        {
            if (path[i] == visited[j])
            {
                *pathAt = i;
                *visitedAt = j;
                found = true;
            }
        }
        if (found)
            return true;
    }
    return false;
}
} // namespace

int MergeStartMoved(dtPolygonRef* path, int count, int capacity, const dtPolygonRef* visited, int visitedCount)
{
    int i = -1, j = -1;
    if (!CorridorFindFurthestCommon(path, count, visited, visitedCount, &i, &j))
        return count;
    const int req = visitedCount - j;
    const int orig = i + 1 < count ? i + 1 : count;
    int size = count - orig > 0 ? count - orig : 0;
    if (req + size > capacity)
        size = capacity - req;
    if (size > 0)
        std::memmove(path + req, path + orig, size_t(size) * sizeof(dtPolygonRef));
    for (int k = 0; k < req; ++k)
        path[k] = visited[visitedCount - 1 - k];
    return req + size;
}

int MergeEndMoved(dtPolygonRef* path, int count, int capacity, const dtPolygonRef* visited, int visitedCount)
{
    for (int i = 0; i < count; ++i)
    {
        int j = -1;
        for (int v = visitedCount - 1; v >= 0; --v)
            if (path[i] == visited[v])
                j = v;
        if (j < 0)
            continue;
        int n = visitedCount - (j + 1);
        if (n > capacity - (i + 1))
            n = capacity - (i + 1);
        if (n > 0)
            std::memcpy(path + i + 1, visited + j + 1, size_t(n) * sizeof(dtPolygonRef));
        return i + 1 + (n > 0 ? n : 0);
    }
    return count;
}

int MergeStartShortcut(dtPolygonRef* path, int count, int capacity, const dtPolygonRef* visited, int visitedCount)
{
    int i = -1, j = -1;
    if (!CorridorFindFurthestCommon(path, count, visited, visitedCount, &i, &j))
        return count;
    const int req = j;
    if (req <= 0)
        return count;
    int size = count - i > 0 ? count - i : 0;
    if (req + size > capacity)
        size = capacity - req;
    if (size > 0)
        std::memmove(path + req, path + i, size_t(size) * sizeof(dtPolygonRef));
    for (int k = 0; k < req; ++k)
        path[k] = visited[k];
    return req + size;
}

bool PolyCorridor::Init(const dtNavMesh* mesh, int capacity)
{
    dtPolygonRef* buffer = capacity > 0 ? static_cast<dtPolygonRef*>(dtAlloc(sizeof(dtPolygonRef) * size_t(capacity)))
                                        : nullptr;
    if (!buffer)
        return false;
    if (m_Path)
        dtFree(m_Path);
    m_Mesh = mesh;
    m_Path = buffer;
    m_Capacity = capacity;
    m_PathCount = 0;
    m_Flags = kValid;
    m_LinkVersion = mesh ? mesh->linkVersion() : 0;
    return true;
}

void PolyCorridor::Free()
{
    if (m_Path)
        dtFree(m_Path);
    m_Path = nullptr;
    m_PathCount = 0;
    m_Capacity = 0;
}

void PolyCorridor::Reset(dtPolygonRef ref, const float* point)
{
    navCopy(m_Position, point);
    navCopy(m_Target, point);
    m_PathCount = 0;
    if (m_Capacity > 0)
    {
        m_Path[0] = ref;
        m_PathCount = 1;
    }
    m_Flags = kValid;
    m_LinkVersion = m_Mesh ? m_Mesh->linkVersion() : 0;
}

void PolyCorridor::SetCorridor(const float* target, const dtPolygonRef* refs, int count, bool partial,
                               const dtNavMeshQuery* query)
{
    navCopy(m_Target, target);
    if (count > m_Capacity)
        count = m_Capacity;
    if (count > 0)
        std::memmove(m_Path, refs, size_t(count) * sizeof(dtPolygonRef));
    m_PathCount = count > 0 ? count : 0;
    m_Flags = uint8_t((m_PathCount ? kValid : 0) | (partial ? kPartial : 0));
    float height;
    if (query && m_PathCount && !dtStatusFailed(query->polyHeightAt(LastPoly(), m_Target, &height)))
        m_Target[1] = height;
}

void PolyCorridor::MovePosition(const float* point, dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    if (navDist2DSqr(point, m_Position) == 0 || !m_PathCount)
        return;
    float result[3];
    dtPolygonRef visited[16];
    int visitedCount = 0;
    if (dtStatusFailed(query->slideAlongSurface(m_Path[0], m_Position, point, filter, result, visited, &visitedCount, 16)))
    {
        SetValid(false);
        return;
    }
    m_PathCount = MergeStartMoved(m_Path, m_PathCount, m_Capacity, visited, visitedCount);
    float height;
    result[1] = dtStatusFailed(query->polyHeightAt(m_Path[0], result, &height)) ? m_Position[1] : height;
    navCopy(m_Position, result);
}

void PolyCorridor::MoveTarget(const float* point, dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    if (!m_PathCount)
        return;
    float result[3];
    dtPolygonRef visited[16];
    int visitedCount = 0;
    if (dtStatusFailed(
            query->slideAlongSurface(LastPoly(), m_Target, point, filter, result, visited, &visitedCount, 16)))
    {
        SetValid(false);
        return;
    }
    m_PathCount = MergeEndMoved(m_Path, m_PathCount, m_Capacity, visited, visitedCount);
    float height;
    result[1] = dtStatusFailed(query->polyHeightAt(LastPoly(), result, &height)) ? m_Target[1] : height;
    navCopy(m_Target, result);
}

void PolyCorridor::SnapToTarget()
{
    navCopy(m_Position, m_Target);
    if (m_PathCount)
    {
        m_Path[0] = m_Path[m_PathCount - 1];
        m_PathCount = 1;
    }
}

dtStatusCode PolyCorridor::FindCorners(float* points, uint8_t* flags, dtPolygonRef* refs, int* count, int maximum,
                                       const dtNavMeshQuery* query) const
{
    int n = 0;
    const dtStatusCode straight =
        query->buildStraightPath(m_Position, m_Target, m_Path, m_PathCount, points, flags, refs, &n, maximum);
    if (n <= 0)
    {
        *count = 0;
        return kNavSuccess;
    }
    // Corners the agent already stands on are passed, except off-mesh ones: those it still has to take.
    int first = 0;
    while (first < n && !(flags[first] & kNavStraightPathOffMesh) && navDist2DSqr(points + first * 3, m_Position) <= 0.0001f)
        ++first;
    if (first > 0)
    {
        std::memmove(points, points + first * 3, sizeof(float) * 3 * size_t(n - first));
        std::memmove(flags, flags + first, size_t(n - first));
        std::memmove(refs, refs + first, sizeof(dtPolygonRef) * size_t(n - first));
        n -= first;
    }
    for (int i = 0; i < n; ++i)
    {
        if (flags[i] & kNavStraightPathOffMesh)
        {
            n = i + 1;
            break;
        }
    }
    *count = n;
    return kNavSuccess | (straight & kNavPartialResult);
}

void PolyCorridor::OptimizeVisibility(const float* point, const dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    if (!m_PathCount)
        return;
    float t = 0, normal[3], hit[3];
    dtPolygonRef visited[32];
    int visitedCount = 0;
    query->castRay(m_Path[0], m_Position, point, filter, &t, normal, hit, visited, &visitedCount, 32);
    if (visitedCount > 1 && t > 0.99f)
        m_PathCount = MergeStartShortcut(m_Path, m_PathCount, m_Capacity, visited, visitedCount);
}

bool PolyCorridor::OptimizeTopology(dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    if (m_PathCount < 3)
        return false;
    dtStatusCode status = query->beginPathSearch(m_Path[0], LastPoly(), m_Position, m_Target, filter);
    if (!dtStatusFailed(status))
        status = query->continuePathSearch(8, nullptr);
    if (!dtStatusSucceeded(status))
        return false;
    dtPolygonRef result[8];
    int resultCount = 0;
    status = query->endPathSearchNear(m_Path, m_PathCount, result, &resultCount, 8);
    if (!dtStatusSucceeded(status) || resultCount <= 0)
        return false;
    m_PathCount = MergeStartShortcut(m_Path, m_PathCount, m_Capacity, result, resultCount);
    return true;
}

bool PolyCorridor::MoveOverLink(dtPolygonRef link, float* start, float* end)
{
    int k = -1;
    for (int i = 0; i < m_PathCount - 1; ++i)
    {
        if (m_Path[i] == link)
        {
            k = i;
            break;
        }
    }
    if (k < 0)
        return false;
    const dtPolygonRef previous = k > 0 ? m_Path[k - 1] : 0;
    if (k >= 1)
    {
        std::memmove(m_Path, m_Path + k + 1, sizeof(dtPolygonRef) * size_t(m_PathCount - (k + 1)));
        m_PathCount -= k + 1;
    }
    if (!m_Mesh || dtStatusFailed(m_Mesh->offMeshEndPoints(previous, link, start, end)))
        return false;
    navCopy(m_Position, end);
    return true;
}

void PolyCorridor::CheckValidity(dtPolygonRef firstCorner, const dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    if (!IsValid() || !m_PathCount)
        return;
    const dtPolygonRef check = firstCorner ? firstCorner : (m_PathCount > 1 ? m_Path[1] : m_Path[0]);
    if (!check)
        return;
    for (int i = 0; i < m_PathCount; ++i)
    {
        if (!query->refPassesFilter(m_Path[i], filter))
        {
            SetValid(false);
            return;
        }
        if (m_Path[i] == check)
        {
            SetValid(i == 0 || m_Mesh->isLinkedToDynamicLink(m_Path[i - 1], check));
            return;
        }
    }
}

bool PolyCorridor::IsStale() const { return m_LinkVersion == 0 || !m_Mesh || m_LinkVersion != m_Mesh->linkVersion(); }

void PolyCorridor::SetStale(bool stale) { m_LinkVersion = stale || !m_Mesh ? 0 : m_Mesh->linkVersion(); }
