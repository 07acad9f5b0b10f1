#include "Runtime/Navigation/TileMesh/PathRequestQueue.h"

#include <cstring>

#include "Runtime/Navigation/TileMesh/NavAlloc.h"
#include "Runtime/Navigation/TileMesh/NavGeometry.h"

PathRequestQueue::PathRequestQueue() : m_Slots(), m_NextHandle(1), m_MaxPath(0), m_QueueHead(0), m_Query(nullptr) {}

PathRequestQueue::~PathRequestQueue() { Release(); }

void PathRequestQueue::Release()
{
    if (m_Query)
        destroyNavMeshQuery(m_Query);
    m_Query = nullptr;
    for (PathRequestSlot& slot : m_Slots)
    {
        if (slot.path)
            dtFree(slot.path);
        slot = PathRequestSlot();
    }
}

bool PathRequestQueue::Init(int maxPath, int nodeCapacity, const dtNavMesh* mesh)
{
    Release();
    m_Query = createNavMeshQuery(mesh, nodeCapacity);
    if (!m_Query || maxPath <= 0)
        return false;
    m_MaxPath = maxPath;
    for (PathRequestSlot& slot : m_Slots)
    {
        slot.handle = 0;
        slot.path = static_cast<dtPolygonRef*>(dtAlloc(sizeof(dtPolygonRef) * size_t(maxPath)));
        if (!slot.path)
            return false;
    }
    m_QueueHead = 0;
    return true;
}

uint32_t PathRequestQueue::Request(dtPolygonRef startRef, dtPolygonRef endRef, const float* startPos,
                                   const float* endPos, const dtQueryFilter* filter)
{
    for (PathRequestSlot& slot : m_Slots)
    {
        if (slot.handle != 0 || !slot.path)
            continue;
        slot.handle = m_NextHandle++;
        if (m_NextHandle == 0)
            m_NextHandle = 1;
        slot.startRef = startRef;
        slot.endRef = endRef;
        navCopy(slot.startPos, startPos);
        navCopy(slot.endPos, endPos);
        slot.pathCount = 0;
        slot.status = 0;
        slot.keepAlive = 0;
        slot.filter = *filter;
        return slot.handle;
    }
    return 0;
}

void PathRequestQueue::Update(int budget)
{
    if (!m_Query)
        return;
    for (int step = 0; step < kSlotCount; ++step)
    {
        PathRequestSlot& slot = m_Slots[m_QueueHead % kSlotCount];
        if (slot.handle != 0)
        {
            if (slot.status < kNavSuccess)
            {
                if (slot.status == 0)
                {
                    slot.status =
                        m_Query->beginPathSearch(slot.startRef, slot.endRef, slot.startPos, slot.endPos, &slot.filter);
                    const dtNavMesh* mesh = m_Query->mesh();
                    slot.linkVersion = mesh ? mesh->linkVersion() : 0;
                }
                if (dtStatusInProgress(slot.status))
                {
                    int done = 0;
                    slot.status = m_Query->continuePathSearch(budget, &done);
                    budget -= done;
                }
                if (dtStatusSucceeded(slot.status))
                    slot.status = m_Query->endPathSearch(slot.path, &slot.pathCount, m_MaxPath);
                if (budget <= 0)
                    return;
            }
            else if (slot.keepAlive++ > 1)
            {
                slot.handle = 0;
                slot.status = 0;
            }
        }
        m_QueueHead = (m_QueueHead + 1) % kSlotCount;
    }
}

PathRequestSlot* PathRequestQueue::SlotOf(uint32_t handle)
{
    if (handle == 0)
        return nullptr;
    for (PathRequestSlot& slot : m_Slots)
        if (slot.handle == handle)
            return &slot;
    return nullptr;
}

dtStatusCode PathRequestQueue::GetStatus(uint32_t handle) const
{
    PathRequestSlot* slot = const_cast<PathRequestQueue*>(this)->SlotOf(handle);
    return slot ? slot->status : kNavFailure;
}

void PathRequestQueue::MarkStale(uint32_t handle)
{
    if (PathRequestSlot* slot = SlotOf(handle); slot && dtStatusInProgress(slot->status))
        slot->linkVersion = 0;
}

dtStatusCode PathRequestQueue::TakeResult(uint32_t handle, dtPolygonRef* path, int* count, uint32_t* linkVersion,
                                          int capacity)
{
    PathRequestSlot* slot = SlotOf(handle);
    if (!slot)
        return kNavFailure;
    slot->handle = 0;
    slot->status = 0;
    const int n = slot->pathCount < capacity ? slot->pathCount : capacity;
    if (n > 0)
        std::memcpy(path, slot->path, sizeof(dtPolygonRef) * size_t(n));
    *count = n > 0 ? n : 0;
    *linkVersion = slot->linkVersion;
    return kNavSuccess;
}
