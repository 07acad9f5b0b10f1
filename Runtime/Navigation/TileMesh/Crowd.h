#pragma once
// Moves every navigation agent of the scene as one crowd: target requests become paths through the request
// queue, then once a frame agents steer toward their corners, avoid each other, obstacles and walls, integrate,
// are pushed apart, cross off-mesh links and are put back on the mesh. The phases that touch one agent at a time
// run in batches on the job workers; the others run on the calling thread between them.
#include "Runtime/Navigation/TileMesh/CrowdTypes.h"
#include "Runtime/Navigation/TileMesh/NavContext.h"
#include "Runtime/Navigation/TileMesh/NeighbourGrid.h"
#include "Runtime/Navigation/TileMesh/PathRequestQueue.h"
#include "Runtime/Navigation/TileMesh/VelocitySampler.h"

class JobScheduler;

class Crowd
{
public:
    static constexpr int kMaxBatches = 16;
    static constexpr int kAgentsPerBatch = 50;
    static constexpr int kAvoidanceSets = 5;
    static constexpr int kMaxPath = 256;

    Crowd();
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    bool Init(int agentCapacity, int pathIterations);
    bool SetNavMesh(const dtNavMesh* mesh, float extentScale);
    void SetHeightQuery(const dtHeightQuery* heights);
    void SetAvoidanceParams(int index, const AvoidanceParams& params);
    const AvoidanceParams& GetAvoidanceParams(int index) const { return m_AvoidanceParams[index]; }
    void Purge();
    bool GrowAgents(int capacity);
    bool GrowObstacles(int capacity);
    // The scheduler the batches run on; null runs everything on the calling thread. Defaults to the engine's.
    void SetJobScheduler(JobScheduler* scheduler)
    {
        m_Scheduler = scheduler;
        m_UseDefaultScheduler = false;
    }

    // Agents; a slot handle is the slot index, -1 for none.
    int AddAgent(const float* position, const AgentSteerParams& params);
    void RemoveAgent(int* slot);
    void UpdateAgentParams(int slot, const AgentSteerParams& params);
    void InvalidateAgentPath(int slot);
    void SetAgentAreaCosts(int slot, const float* costs, int count);
    void MoveAgent(int slot, const float* point);
    bool RelocateAgent(int slot);
    bool RequestMoveTarget(int slot, dtPolygonRef ref, const float* point);
    bool AdjustMoveTarget(int slot, dtPolygonRef ref, const float* point);
    void ResetMoveTarget(int slot);
    void CompleteLinkTraversal(int slot);
    void SetAgentStopped(int slot, bool stopped) { m_Agents[slot].stopped = stopped ? 1 : 0; }
    float GetRemainingDistance(int slot);
    void SetLinkTraversalRef(int slot, dtPolygonRef ref) { m_Traversals[slot].linkRef = ref; }
    bool IsLinkBusy(dtPolygonRef ref) const { return m_BusyLinks.Contains(ref); }
    void MarkLinkBusy(dtPolygonRef ref) { m_BusyLinks.Add(ref); }

    CrowdAgentSlot& GetAgent(int slot) { return m_Agents[slot]; }
    const CrowdAgentSlot& GetAgent(int slot) const { return m_Agents[slot]; }
    dtQueryFilter& GetAgentFilter(int slot) { return m_Filters[slot]; }
    LinkTraversal& GetLinkTraversal(int slot) { return m_Traversals[slot]; }
    int AgentCapacity() const { return m_AgentCapacity; }

    // Crowd obstacles.
    bool AddObstacle(int* index);
    void RemoveObstacle(int* index);
    void SetObstaclePosition(int index, const float* p);
    void SetObstacleVelocity(int index, const float* v);
    void SetObstacleSize(int index, float radius, float height);

    // Once a frame, never with dt 0 (the finishing phase divides by it).
    void Tick(dtContext* context, float dt);

    dtNavMeshQuery* Query() const { return m_Query; }
    PathRequestQueue& PathQueue() { return m_PathQueue; }
    const float* HalfExtents() const { return m_HalfExtents; }
    int ActiveAgentCount() const { return m_ActiveAgentCount; }
    // The batch split of the last update, for checks: count and agents per batch.
    int LastBatchCount() const { return m_LastBatchCount; }
    int LastBatchSize(int batch) const { return m_Batches[batch].count; }

private:
    struct Batch
    {
        const int32_t* agents;
        int32_t count;
    };

    void Prepare(dtContext* context, float dt);
    void ProcessTargetRequests();
    void OptimizeTopology(float dt);
    void RebuildGrid();
    void Update(float dt);
    bool RecreateGrid();
    void RunGroup(void* (*job)(void*));
    TargetRequest* RequestOf(int slot);
    TargetRequest* AppendRequest(int slot);
    void TriggerLinks();
    void ResolveCollisions();
    void TraverseLinks(float dt);
    int SplitBatches();
    static void* NeighboursJob(void* batch);
    static void* DesiredVelocityJob(void* batch);
    static void* AvoidanceJob(void* batch);
    static void* FinishJob(void* batch);
    void NeighboursBatch(int batch);
    void DesiredVelocityBatch(int batch, float dt);
    void AvoidanceBatch(int batch, float dt);
    void FinishBatch(int batch, float dt);
    void SteerAlongCorridor(int slot, dtNavMeshQuery* query);
    void UpdateBoundary(int slot, dtNavMeshQuery* query);

    // Where the agents stood and how fast they went when the velocity phases began: the jobs read their
    // neighbours here, never the slots other jobs of the same group write.
    struct NeighbourView
    {
        float position[3];
        float velocity[3];
        float desiredVelocity[3];
    };
    void TakeNeighbourViews();

    int32_t m_AgentCapacity;
    int32_t m_FreeHead;
    int32_t m_PathIterations;
    CrowdAgentSlot* m_Agents;
    LinkTraversal* m_Traversals;
    NeighbourView* m_Views;
    dtQueryFilter* m_Filters;
    PathRequestQueue m_PathQueue;
    AvoidanceParams m_AvoidanceParams[kAvoidanceSets];
    NeighbourGrid* m_Grid;
    dtPolygonRef* m_PathResult;
    BusyLinkSet m_BusyLinks;
    int32_t* m_ActiveAgents;
    int32_t* m_ActiveObstacles;
    int32_t m_ActiveAgentCount;
    int32_t m_ActiveObstacleCount;
    int32_t m_ObstacleCapacity;
    int32_t m_ObstacleCount;
    uint8_t* m_ObstacleUsed;
    CrowdObstacle* m_Obstacles;
    float m_HalfExtents[3];
    TargetRequest* m_Requests;
    int32_t m_RequestCount;
    dtNavMeshQuery* m_Query;
    dtNavMeshQuery* m_BatchQueries[kMaxBatches];
    Batch m_Batches[kMaxBatches];
    int32_t m_LastBatchCount;
    JobScheduler* m_Scheduler;
    bool m_UseDefaultScheduler;
};

// The remaining path length over the agent's stored corners (+infinity when they do not reach the end).
float CrowdRemainingDistance(const CrowdAgentSlot& agent);

// Fills agent `agent`'s neighbour list from the grid (ids index the frame's active agents, then obstacles).
void CollectNeighbours(CrowdAgentSlot& agent, const NeighbourGrid& grid, const CrowdAgentSlot* agents,
                       const int32_t* activeAgents, int activeAgentCount, const CrowdObstacle* obstacles,
                       const int32_t* activeObstacles, int activeObstacleCount);
