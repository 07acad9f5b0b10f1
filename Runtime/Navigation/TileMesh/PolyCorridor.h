#pragma once
// An agent's route over the mesh: the polygons from the one under its position to the one of its target, kept
// consistent while the agent walks, its target moves, shortcuts are taken and off-mesh links are crossed.
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"

// Merges of a visited polygon list into a path of capacity `capacity`; each returns the new path count.
int MergeStartMoved(dtPolygonRef* path, int count, int capacity, const dtPolygonRef* visited, int visitedCount);
int MergeEndMoved(dtPolygonRef* path, int count, int capacity, const dtPolygonRef* visited, int visitedCount);
int MergeStartShortcut(dtPolygonRef* path, int count, int capacity, const dtPolygonRef* visited, int visitedCount);

class PolyCorridor
{
public:
    static constexpr uint8_t kValid = 1;
    static constexpr uint8_t kPartial = 2;

    bool Init(const dtNavMesh* mesh, int capacity);
    void Free();
    void Reset(dtPolygonRef ref, const float* point);
    void SetCorridor(const float* target, const dtPolygonRef* refs, int count, bool partial,
                     const dtNavMeshQuery* query);
    void MovePosition(const float* point, dtNavMeshQuery* query, const dtQueryFilter* filter);
    void MoveTarget(const float* point, dtNavMeshQuery* query, const dtQueryFilter* filter);
    void SnapToTarget();
    dtStatusCode FindCorners(float* points, uint8_t* flags, dtPolygonRef* refs, int* count, int maximum,
                             const dtNavMeshQuery* query) const;
    void OptimizeVisibility(const float* point, const dtNavMeshQuery* query, const dtQueryFilter* filter);
    bool OptimizeTopology(dtNavMeshQuery* query, const dtQueryFilter* filter);
    bool MoveOverLink(dtPolygonRef link, float* start, float* end);
    void CheckValidity(dtPolygonRef firstCorner, const dtNavMeshQuery* query, const dtQueryFilter* filter);

    void SetValid(bool on) { m_Flags = on ? (m_Flags | kValid) : (m_Flags & ~kValid); }
    void SetPartial(bool on) { m_Flags = on ? (m_Flags | kPartial) : (m_Flags & ~kPartial); }
    bool IsValid() const { return (m_Flags & kValid) != 0; }
    bool IsPartial() const { return (m_Flags & kPartial) != 0; }
    bool IsStale() const;
    void SetStale(bool stale);
    void SetLinkVersion(uint32_t version) { m_LinkVersion = version; }

    const float* Position() const { return m_Position; }
    const float* Target() const { return m_Target; }
    const dtPolygonRef* Path() const { return m_Path; }
    int PathCount() const { return m_PathCount; }
    int Capacity() const { return m_Capacity; }
    dtPolygonRef FirstPoly() const { return m_PathCount ? m_Path[0] : 0; }
    dtPolygonRef LastPoly() const { return m_PathCount ? m_Path[m_PathCount - 1] : 0; }
    const dtNavMesh* Mesh() const { return m_Mesh; }
    uint8_t Flags() const { return m_Flags; }

private:
    float m_Position[3];
    float m_Target[3];
    const dtNavMesh* m_Mesh;
    dtPolygonRef* m_Path;
    int m_PathCount;
    int m_Capacity;
    uint8_t m_Flags;
    uint32_t m_LinkVersion;
};
