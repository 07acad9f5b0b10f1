#pragma once
// Queries over a navigation mesh that need search state: the sliced polygon path search, nearest polygons,
// closest points and heights, and the corridor and local queries agents use.
#include "Runtime/Navigation/TileMesh/NavMesh.h"

class dtPathNodePool;
class dtPathNodeHeap;
struct dtPathNode;

struct dtQueryFilter
{
    float areaCosts[32];
    uint32_t includeMask;
};

// Exact ground heights from outside the tiles (height meshes, terrains).
class dtHeightQuery
{
public:
    virtual ~dtHeightQuery() = default;
    virtual dtStatusCode getHeight(const dtMeshTile* tile, const dtPoly* poly, const float* pos,
                                   float* height) const = 0;
};

constexpr uint8_t kNavStraightPathStart = 1;
constexpr uint8_t kNavStraightPathEnd = 2;
constexpr uint8_t kNavStraightPathOffMesh = 4;

class dtNavMeshQuery
{
public:
    const dtNavMesh* mesh() const { return m_mesh; }
    void setHeightQuery(const dtHeightQuery* query) { m_heightQuery = query; }
    const dtHeightQuery* heightQuery() const { return m_heightQuery; }

    // Path search in slices.
    dtStatusCode beginPathSearch(dtPolygonRef startRef, dtPolygonRef endRef, const float* startPos, const float* endPos,
                                 const dtQueryFilter* filter);
    dtStatusCode continuePathSearch(int budget, int* done);
    dtStatusCode endPathSearch(dtPolygonRef* path, int* count, int capacity);
    dtStatusCode endPathSearchNear(const dtPolygonRef* existing, int existingCount, dtPolygonRef* path, int* count,
                                   int capacity);

    // Points and heights.
    dtStatusCode findNearestPoly(const float* center, const float* halfExtents, const dtQueryFilter* filter,
                                 dtPolygonRef* ref, float* point) const;
    dtStatusCode closestPointOnPolyWithHeight(dtPolygonRef ref, const float* pos, float* closest) const;
    dtStatusCode closestPointOnPolyEdge(dtPolygonRef ref, const float* pos, float* closest) const;
    dtStatusCode polyHeightAt(dtPolygonRef ref, const float* pos, float* height) const;
    bool refPassesFilter(dtPolygonRef ref, const dtQueryFilter* filter) const;
    float areaCostOf(dtPolygonRef ref, const dtQueryFilter* filter) const;
    dtStatusCode portalPointsOf(dtPolygonRef from, dtPolygonRef to, float* left, float* right, uint8_t* fromType,
                                uint8_t* toType) const;

    // Corridor and local queries.
    dtStatusCode buildStraightPath(const float* startPos, const float* endPos, const dtPolygonRef* path, int pathCount,
                                   float* points, uint8_t* flags, dtPolygonRef* refs, int* count, int capacity) const;
    dtStatusCode slideAlongSurface(dtPolygonRef startRef, const float* startPos, const float* endPos,
                                   const dtQueryFilter* filter, float* resultPos, dtPolygonRef* visited, int* count,
                                   int capacity);
    dtStatusCode castRay(dtPolygonRef startRef, const float* startPos, const float* endPos, const dtQueryFilter* filter,
                         float* t, float* hitNormal, float* hitPos, dtPolygonRef* visited, int* count,
                         int capacity) const;
    dtStatusCode castRayWithCost(dtPolygonRef startRef, const float* startPos, const float* endPos,
                                 const dtQueryFilter* filter, float* t, float* hitNormal, uint32_t* lastFlags,
                                 float* cost, float* hitHeight) const;
    dtStatusCode collectNeighbourhood(dtPolygonRef startRef, const float* center, const dtQueryFilter* filter,
                                      dtPolygonRef* refs, dtPolygonRef* parents, int* count, int capacity,
                                      float radius);
    dtStatusCode collectWallSegments(dtPolygonRef ref, const dtQueryFilter* filter, float* segments,
                                     dtPolygonRef* segmentRefs, int* count, int capacity) const;

private:
    friend dtNavMeshQuery* createNavMeshQuery(const dtNavMesh* mesh, int nodeCapacity);
    friend void destroyNavMeshQuery(dtNavMeshQuery* query);

    float heuristicOf(dtPolygonRef ref) const;
    bool refNamesTile(dtPolygonRef ref) const;
    int polyVertsOf(const dtMeshTile* tile, const dtPoly* poly, float* verts) const;
    void relaxNeighbour(dtPathNode* current, dtPolygonRef parentRef, dtPolygonRef target);
    dtStatusCode writePathTo(dtPathNode* last, dtPolygonRef* path, int* count, int capacity) const;

    const dtNavMesh* m_mesh;
    const dtHeightQuery* m_heightQuery;
    dtStatusCode m_status;
    dtPathNode* m_bestNode;
    float m_bestHeuristic;
    dtPolygonRef m_startRef;
    dtPolygonRef m_endRef;
    float m_startPos[3];
    float m_endPos[3];
    const dtQueryFilter* m_filter;
    dtPathNodePool* m_smallPool;
    dtPathNodePool* m_mainPool;
    dtPathNodeHeap* m_openList;
};

// Null when memory is short or the capacity cannot be indexed (above 65535).
dtNavMeshQuery* createNavMeshQuery(const dtNavMesh* mesh, int nodeCapacity);
void destroyNavMeshQuery(dtNavMeshQuery* query);
