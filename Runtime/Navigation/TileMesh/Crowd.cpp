#include "Runtime/Navigation/TileMesh/Crowd.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "Runtime/Navigation/TileMesh/NavAlloc.h"
#include "Runtime/Navigation/TileMesh/NavGeometry.h"

namespace
{
constexpr int kMainQueryNodes = 512;
constexpr int kQueueQueryNodes = 4096;
constexpr float kCrowdInfinity = std::numeric_limits<float>::infinity();

template <class T>
bool CrowdGrowArray(T*& array, int oldCount, int newCount)
{
    T* grown = static_cast<T*>(dtRealloc(array, sizeof(T) * size_t(newCount)));
    if (!grown)
        return false;
    array = grown;
    if (newCount > oldCount)
        std::memset(static_cast<void*>(grown + oldCount), 0, sizeof(T) * size_t(newCount - oldCount));
    return true;
}

void CrowdDefaultFilter(dtQueryFilter& filter, uint32_t mask)
{
    for (float& cost : filter.areaCosts)
        cost = 1.0f;
    filter.includeMask = mask;
}
} // namespace

BusyLinkSet::~BusyLinkSet() { dtFree(m_Refs); }

bool BusyLinkSet::Reserve(int capacity)
{
    if (capacity <= m_Capacity)
        return true;
    dtPolygonRef* grown = static_cast<dtPolygonRef*>(dtRealloc(m_Refs, sizeof(dtPolygonRef) * size_t(capacity)));
    if (!grown)
        return false;
    m_Refs = grown;
    m_Capacity = capacity;
    return true;
}

void BusyLinkSet::Add(dtPolygonRef ref)
{
    if (Contains(ref) || m_Count >= m_Capacity)
        return;
    m_Refs[m_Count++] = ref;
}

void BusyLinkSet::Remove(dtPolygonRef ref)
{
    for (int i = 0; i < m_Count; ++i)
    {
        if (m_Refs[i] == ref)
        {
            m_Refs[i] = m_Refs[--m_Count];
            return;
        }
    }
}

bool BusyLinkSet::Contains(dtPolygonRef ref) const
{
    for (int i = 0; i < m_Count; ++i)
        if (m_Refs[i] == ref)
            return true;
    return false;
}

Crowd::Crowd()
    : m_AgentCapacity(0), m_FreeHead(0), m_PathIterations(0), m_Agents(nullptr), m_Traversals(nullptr), m_Views(nullptr),
      m_Filters(nullptr), m_AvoidanceParams(), m_Grid(nullptr), m_PathResult(nullptr), m_ActiveAgents(nullptr),
      m_ActiveObstacles(nullptr), m_ActiveAgentCount(0), m_ActiveObstacleCount(0), m_ObstacleCapacity(0),
      m_ObstacleCount(0), m_ObstacleUsed(nullptr), m_Obstacles(nullptr), m_HalfExtents{0, 0, 0}, m_Requests(nullptr),
      m_RequestCount(0), m_Query(nullptr), m_BatchQueries(), m_Batches(), m_LastBatchCount(0), m_Scheduler(nullptr),
      m_UseDefaultScheduler(true)
{
}

Crowd::~Crowd() { Purge(); }

void Crowd::Purge()
{
    for (int i = 0; i < m_AgentCapacity; ++i)
        m_Agents[i].corridor.Free();
    dtFree(m_Agents);
    dtFree(m_Traversals);
    dtFree(m_Views);
    dtFree(m_Filters);
    dtFree(m_Requests);
    dtFree(m_ActiveAgents);
    dtFree(m_ActiveObstacles);
    dtFree(m_ObstacleUsed);
    dtFree(m_Obstacles);
    dtFree(m_PathResult);
    m_Agents = nullptr;
    m_Traversals = nullptr;
    m_Views = nullptr;
    m_Filters = nullptr;
    m_Requests = nullptr;
    m_ActiveAgents = nullptr;
    m_ActiveObstacles = nullptr;
    m_ObstacleUsed = nullptr;
    m_Obstacles = nullptr;
    m_PathResult = nullptr;
    if (m_Grid)
    {
        m_Grid->~NeighbourGrid();
        dtFree(m_Grid);
        m_Grid = nullptr;
    }
    if (m_Query)
        destroyNavMeshQuery(m_Query);
    m_Query = nullptr;
    for (dtNavMeshQuery*& query : m_BatchQueries)
    {
        if (query)
            destroyNavMeshQuery(query);
        query = nullptr;
    }
    m_AgentCapacity = m_FreeHead = 0;
    m_ObstacleCapacity = m_ObstacleCount = 0;
    m_ActiveAgentCount = m_ActiveObstacleCount = 0;
    m_RequestCount = 0;
}

bool Crowd::Init(int agentCapacity, int pathIterations)
{
    Purge();
    m_PathIterations = pathIterations;
    for (AvoidanceParams& params : m_AvoidanceParams)
        params = DefaultAvoidanceParams();
    if (!GrowAgents(agentCapacity) || !GrowObstacles(agentCapacity))
        return false;
    m_PathResult = static_cast<dtPolygonRef*>(dtAlloc(sizeof(dtPolygonRef) * kMaxPath));
    return m_PathResult != nullptr;
}

bool Crowd::RecreateGrid()
{
    void* memory = dtAlloc(sizeof(NeighbourGrid));
    if (!memory)
        return false;
    NeighbourGrid* grid = new (memory) NeighbourGrid();
    if (!grid->Init(4 * (m_AgentCapacity + m_ObstacleCapacity)))
    {
        grid->~NeighbourGrid();
        dtFree(memory);
        return false;
    }
    if (m_Grid)
    {
        m_Grid->~NeighbourGrid();
        dtFree(m_Grid);
    }
    m_Grid = grid;
    return true;
}

bool Crowd::GrowAgents(int capacity)
{
    if (capacity <= m_AgentCapacity)
        return false;
    const int old = m_AgentCapacity;
    if (!CrowdGrowArray(m_Agents, old, capacity) || !CrowdGrowArray(m_Traversals, old, capacity) ||
        !CrowdGrowArray(m_Views, old, capacity) ||
        !CrowdGrowArray(m_Filters, old, capacity) || !CrowdGrowArray(m_Requests, old, capacity) ||
        !CrowdGrowArray(m_ActiveAgents, old, capacity))
        return false;
    for (int i = old; i < capacity; ++i)
    {
        CrowdAgentSlot& agent = m_Agents[i];
        agent.boundary.Reset();
        agent.neighbourCount = i + 1;
        CrowdDefaultFilter(m_Filters[i], 0xFFFFFFFFu);
    }
    // The new slots chain in front of whatever was free (the caller grows only when nothing is).
    m_Agents[capacity - 1].neighbourCount = m_FreeHead == old ? capacity : m_FreeHead;
    m_FreeHead = old;
    m_AgentCapacity = capacity;
    RecreateGrid();
    return true;
}

bool Crowd::GrowObstacles(int capacity)
{
    if (capacity <= m_ObstacleCapacity)
        return true;
    const int old = m_ObstacleCapacity;
    if (!CrowdGrowArray(m_ObstacleUsed, old, capacity) || !CrowdGrowArray(m_Obstacles, old, capacity) ||
        !CrowdGrowArray(m_ActiveObstacles, old, capacity))
        return false;
    m_ObstacleCapacity = capacity;
    RecreateGrid();
    return true;
}

bool Crowd::SetNavMesh(const dtNavMesh* mesh, float extentScale)
{
    if (!m_PathQueue.Init(kMaxPath, kQueueQueryNodes, mesh))
        return false;
    dtNavMeshQuery* query = createNavMeshQuery(mesh, kMainQueryNodes);
    if (!query)
        return false;
    if (m_Query)
        destroyNavMeshQuery(m_Query);
    m_Query = query;
    for (dtNavMeshQuery*& batchQuery : m_BatchQueries)
    {
        dtNavMeshQuery* fresh = createNavMeshQuery(mesh, 0);
        if (!fresh)
            return false;
        if (batchQuery)
            destroyNavMeshQuery(batchQuery);
        batchQuery = fresh;
    }
    navSet(m_HalfExtents, 2 * extentScale, 1.5f * extentScale, 2 * extentScale);
    return true;
}

void Crowd::SetHeightQuery(const dtHeightQuery* heights)
{
    if (m_Query)
        m_Query->setHeightQuery(heights);
    for (dtNavMeshQuery* query : m_BatchQueries)
        if (query)
            query->setHeightQuery(heights);
    if (m_PathQueue.Query())
        m_PathQueue.Query()->setHeightQuery(heights);
}

void Crowd::SetAvoidanceParams(int index, const AvoidanceParams& params)
{
    if (index >= 0 && index < kAvoidanceSets)
        m_AvoidanceParams[index] = params;
}

int Crowd::AddAgent(const float* position, const AgentSteerParams& params)
{
    if (!m_Query)
        return -1;
    if (m_FreeHead >= m_AgentCapacity && !GrowAgents(m_AgentCapacity > 0 ? 2 * m_AgentCapacity : 1))
        return -1;
    const int slot = m_FreeHead;
    dtQueryFilter filter;
    CrowdDefaultFilter(filter, params.walkableMask);
    dtPolygonRef ref = 0;
    float nearest[3];
    m_Query->findNearestPoly(position, m_HalfExtents, &filter, &ref, nearest);
    if (!ref)
        return -1;
    CrowdAgentSlot& agent = m_Agents[slot];
    if (!agent.corridor.Init(m_Query->mesh(), kMaxPath))
        return -1;
    m_FreeHead = agent.neighbourCount;
    agent.corridor.Reset(ref, nearest);
    agent.boundary.Reset();
    UpdateAgentParams(slot, params);
    agent.neighbourCount = 0;
    agent.cornerCount = 0;
    navSet(agent.displacement, 0, 0, 0);
    navSet(agent.desiredVelocity, 0, 0, 0);
    navSet(agent.velocity, 0, 0, 0);
    navSet(agent.newVelocity, 0, 0, 0);
    navSet(agent.previousPosition, 0, 0, 0);
    navCopy(agent.position, nearest);
    agent.topologyTimer = 0;
    agent.desiredSpeed = 0;
    agent.remainingDistance = -1;
    agent.state = kCrowdAgentIdle;
    agent.active = 1;
    agent.stopped = 0;
    agent.braking = 0;
    agent.requestPending = 0;
    m_Traversals[slot].linkRef = 0;
    return slot;
}

void Crowd::RemoveAgent(int* slot)
{
    if (*slot < 0 || *slot >= m_AgentCapacity)
        return;
    CompleteLinkTraversal(*slot);
    CrowdAgentSlot& agent = m_Agents[*slot];
    agent.active = 0;
    agent.corridor.Free();
    agent.neighbourCount = m_FreeHead;
    m_FreeHead = *slot;
    *slot = -1;
}

void Crowd::UpdateAgentParams(int slot, const AgentSteerParams& params)
{
    m_Agents[slot].params = params;
    if (m_Filters[slot].includeMask != params.walkableMask)
    {
        m_Filters[slot].includeMask = params.walkableMask;
        InvalidateAgentPath(slot);
    }
}

void Crowd::InvalidateAgentPath(int slot)
{
    CrowdAgentSlot& agent = m_Agents[slot];
    if (agent.cornerCount > 0 || agent.corridor.PathCount() > 1 || agent.corridor.IsPartial())
        agent.corridor.SetStale(true);
    if (agent.requestPending)
        if (TargetRequest* request = RequestOf(slot))
            m_PathQueue.MarkStale(request->queueHandle);
}

void Crowd::SetAgentAreaCosts(int slot, const float* costs, int count)
{
    if (count <= 0)
        return;
    for (int i = 0; i < count && i < 32; ++i)
        m_Filters[slot].areaCosts[i] = costs[i];
}

void Crowd::MoveAgent(int slot, const float* point)
{
    CrowdAgentSlot& agent = m_Agents[slot];
    navCopy(agent.position, point);
    agent.remainingDistance = -1;
    if (agent.state != kCrowdAgentIdle)
        return;
    agent.corridor.MovePosition(point, m_Query, &m_Filters[slot]);
    agent.corridor.Reset(agent.corridor.FirstPoly(), agent.corridor.Position());
    navCopy(agent.position, agent.corridor.Position());
    agent.cornerCount = 0;
}

bool Crowd::RelocateAgent(int slot)
{
    CrowdAgentSlot& agent = m_Agents[slot];
    dtPolygonRef ref = 0;
    float nearest[3];
    m_Query->findNearestPoly(agent.corridor.Position(), m_HalfExtents, &m_Filters[slot], &ref, nearest);
    if (!ref)
    {
        ResetMoveTarget(slot);
        agent.corridor.SetValid(false);
        agent.cornerCount = 0;
        return false;
    }
    navCopy(agent.position, nearest);
    agent.corridor.Reset(ref, nearest);
    agent.corridor.SetStale(true);
    agent.corridor.SetPartial(true);
    if (agent.cornerCount == 0)
        return true;
    agent.cornerCount = 1;
    float t = 0, normal[3], hit[3];
    dtPolygonRef visited[32];
    int visitedCount = 0;
    m_Query->castRay(ref, nearest, agent.cornerPoints, &m_Filters[slot], &t, normal, hit, visited, &visitedCount, 32);
    if (visitedCount == 0)
    {
        navCopy(agent.cornerPoints, nearest);
        agent.cornerRefs[0] = ref;
    }
    else
    {
        const float f = t < 1 ? t : 1;
        const float point[3] = {nearest[0] + f * (agent.cornerPoints[0] - nearest[0]),
                                nearest[1] + f * (agent.cornerPoints[1] - nearest[1]),
                                nearest[2] + f * (agent.cornerPoints[2] - nearest[2])};
        agent.corridor.SetCorridor(point, visited, visitedCount, true, m_Query);
        navCopy(agent.cornerPoints, point);
        agent.cornerRefs[0] = visited[visitedCount - 1];
    }
    agent.cornerFlags[0] = kNavStraightPathEnd;
    return true;
}

TargetRequest* Crowd::RequestOf(int slot)
{
    for (int i = 0; i < m_RequestCount; ++i)
        if (m_Requests[i].slot == slot)
            return &m_Requests[i];
    return nullptr;
}

TargetRequest* Crowd::AppendRequest(int slot)
{
    if (m_RequestCount >= m_AgentCapacity)
        return nullptr;
    TargetRequest* request = &m_Requests[m_RequestCount++];
    std::memset(static_cast<void*>(request), 0, sizeof(TargetRequest));
    request->slot = slot;
    return request;
}

bool Crowd::RequestMoveTarget(int slot, dtPolygonRef ref, const float* point)
{
    TargetRequest* request = RequestOf(slot);
    if (!request)
        request = AppendRequest(slot);
    if (!request)
        return false;
    request->targetRef = ref;
    navCopy(request->targetPosition, point);
    request->queueHandle = 0;
    request->state = kTargetRequesting;
    request->provisional[0] = ref;
    request->provisionalCount = 1;
    CrowdAgentSlot& agent = m_Agents[slot];
    if (agent.state != kCrowdAgentOnLink)
        agent.state = kCrowdAgentMoving;
    agent.requestPending = 1;
    return true;
}

bool Crowd::AdjustMoveTarget(int slot, dtPolygonRef ref, const float* point)
{
    TargetRequest* request = RequestOf(slot);
    if (!request)
    {
        request = AppendRequest(slot);
        if (!request)
            return false;
        request->state = kTargetAdjustOnly;
    }
    request->adjustedRef = ref;
    navCopy(request->adjustedPosition, point);
    CrowdAgentSlot& agent = m_Agents[slot];
    if (agent.state != kCrowdAgentOnLink)
        agent.state = kCrowdAgentMoving;
    agent.requestPending = 1;
    return true;
}

void Crowd::ResetMoveTarget(int slot)
{
    CompleteLinkTraversal(slot);
    CrowdAgentSlot& agent = m_Agents[slot];
    agent.cornerCount = 0;
    agent.requestPending = 0;
    agent.corridor.Reset(agent.corridor.FirstPoly(), agent.position);
    agent.state = kCrowdAgentIdle;
    agent.remainingDistance = -1;
    navSet(agent.desiredVelocity, 0, 0, 0);
}

void Crowd::CompleteLinkTraversal(int slot)
{
    LinkTraversal& traversal = m_Traversals[slot];
    if (!traversal.linkRef)
        return;
    m_BusyLinks.Remove(traversal.linkRef);
    traversal.linkRef = 0;
    CrowdAgentSlot& agent = m_Agents[slot];
    agent.state = kCrowdAgentMoving;
    navCopy(agent.position, traversal.linkEnd);
}

namespace
{
float CrowdMeasureCorners(const CrowdAgentSlot& agent, const float* points, const uint8_t* flags, int count)
{
    if (count == 0)
        return agent.corridor.PathCount() == 1 ? navDist(agent.position, agent.corridor.Target()) : kCrowdInfinity;
    if (!(flags[count - 1] & kNavStraightPathEnd))
        return kCrowdInfinity;
    float length = navDist(agent.position, points);
    for (int i = 1; i < count; ++i)
        length += navDist(points + (i - 1) * 3, points + i * 3);
    return length;
}
} // namespace

float CrowdRemainingDistance(const CrowdAgentSlot& agent)
{
    return CrowdMeasureCorners(agent, agent.cornerPoints, agent.cornerFlags, agent.cornerCount);
}

float Crowd::GetRemainingDistance(int slot)
{
    CrowdAgentSlot& agent = m_Agents[slot];
    if (agent.remainingDistance >= 0)
        return agent.remainingDistance;
    if (agent.state == kCrowdAgentOnLink)
        return kCrowdInfinity;
    float points[CrowdAgentSlot::kMaxCorners * 3];
    uint8_t flags[CrowdAgentSlot::kMaxCorners];
    dtPolygonRef refs[CrowdAgentSlot::kMaxCorners];
    int count = 0;
    agent.corridor.FindCorners(points, flags, refs, &count, CrowdAgentSlot::kMaxCorners, m_Query);
    return CrowdMeasureCorners(agent, points, flags, count);
}

bool Crowd::AddObstacle(int* index)
{
    *index = -1;
    int found = -1;
    if (m_ObstacleCount < m_ObstacleCapacity)
    {
        for (int i = 0; i < m_ObstacleCapacity && found < 0; ++i)
            if (!m_ObstacleUsed[i])
                found = i;
    }
    else
    {
        const int old = m_ObstacleCapacity;
        if (!GrowObstacles(old > 0 ? 2 * old : 1))
            return false;
        found = old;
    }
    if (found < 0)
        return false;
    m_ObstacleUsed[found] = 1;
    std::memset(&m_Obstacles[found], 0, sizeof(CrowdObstacle));
    ++m_ObstacleCount;
    *index = found;
    return true;
}

void Crowd::RemoveObstacle(int* index)
{
    if (*index < 0 || *index >= m_ObstacleCapacity || !m_ObstacleUsed[*index])
        return;
    m_ObstacleUsed[*index] = 0;
    --m_ObstacleCount;
    *index = -1;
}

void Crowd::SetObstaclePosition(int index, const float* p) { navCopy(m_Obstacles[index].position, p); }
void Crowd::SetObstacleVelocity(int index, const float* v) { navCopy(m_Obstacles[index].velocity, v); }

void Crowd::SetObstacleSize(int index, float radius, float height)
{
    m_Obstacles[index].radius = radius;
    m_Obstacles[index].height = height;
}
