#pragma once
// Full path searches for the crowd, run in slices on the queue's own query with an iteration budget per frame;
// finished results wait in their slot until collected, or are dropped on the third update after finishing.
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"

struct PathRequestSlot
{
    uint32_t handle;
    float startPos[3];
    float endPos[3];
    dtPolygonRef startRef;
    dtPolygonRef endRef;
    dtPolygonRef* path;
    int32_t pathCount;
    dtStatusCode status;
    int32_t keepAlive;
    uint32_t linkVersion;
    dtQueryFilter filter;
};

class PathRequestQueue
{
public:
    static constexpr int kSlotCount = 8;

    PathRequestQueue();
    ~PathRequestQueue();
    PathRequestQueue(const PathRequestQueue&) = delete;
    PathRequestQueue& operator=(const PathRequestQueue&) = delete;

    bool Init(int maxPath, int nodeCapacity, const dtNavMesh* mesh);
    uint32_t Request(dtPolygonRef startRef, dtPolygonRef endRef, const float* startPos, const float* endPos,
                     const dtQueryFilter* filter);
    void Update(int budget);
    dtStatusCode GetStatus(uint32_t handle) const;
    void MarkStale(uint32_t handle);
    dtStatusCode TakeResult(uint32_t handle, dtPolygonRef* path, int* count, uint32_t* linkVersion, int capacity);

    dtNavMeshQuery* Query() const { return m_Query; }
    // Tests start the handles near their wrap.
    void SetNextHandle(uint32_t handle) { m_NextHandle = handle ? handle : 1; }

private:
    void Release();
    PathRequestSlot* SlotOf(uint32_t handle);

    PathRequestSlot m_Slots[kSlotCount];
    uint32_t m_NextHandle;
    int32_t m_MaxPath;
    int32_t m_QueueHead;
    dtNavMeshQuery* m_Query;
};
