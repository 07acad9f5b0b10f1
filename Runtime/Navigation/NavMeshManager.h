#pragma once
// Ties the scene's navigation together: lists the agents, owns the crowd while a mesh is loaded and runs the
// navigation frame from the player loop (carving and link upkeep, the crowd update, the agents' write-back).
#include <cstdint>
#include <vector>

#include "Runtime/Navigation/TileMesh/NavContext.h"

class Crowd;
class NavMeshAgent;
class NavMeshObstacle;
class OffMeshLink;
struct CarveObstacleSet;
class dtNavMesh;
class dtNavMeshQuery;
class dtHeightQuery;
class JobScheduler;

// The profiling context the crowd update reports to; it records nothing.
class CrowdProfiler : public dtContext
{
public:
    CrowdProfiler() : dtContext(true, true) {}
};

class NavMeshManager
{
public:
    NavMeshManager();
    virtual ~NavMeshManager();
    NavMeshManager(const NavMeshManager&) = delete;
    NavMeshManager& operator=(const NavMeshManager&) = delete;

    void RegisterAgent(NavMeshAgent* agent, int32_t* index);
    void UnregisterAgent(int32_t* index);
    void RegisterObstacle(NavMeshObstacle* obstacle, int32_t* index);
    void UnregisterObstacle(int32_t* index);
    void RegisterLink(OffMeshLink* link, int32_t* index);
    void UnregisterLink(int32_t* index);
    void LoadData(dtNavMesh* mesh, const dtHeightQuery* heights);
    void CleanupCrowd();
    void OnNavMeshDestroyed(const dtNavMesh* mesh);
    dtNavMeshQuery* GetNavMeshQuery() const;
    const dtNavMesh* GetNavMesh() const;
    virtual void Update();
    // The frame's step with an explicit delta time (Update reads the time manager's).
    void UpdateWith(float dt);

    Crowd* GetCrowd() const { return m_Crowd; }
    const std::vector<NavMeshAgent*>& Agents() const { return m_Agents; }
    const std::vector<NavMeshObstacle*>& Obstacles() const { return m_Obstacles; }
    // The off-mesh links kept up per frame (runtime links and auto-updating ones).
    const std::vector<OffMeshLink*>& Links() const { return m_Links; }
    // The carving obstacles; created when the first navigation mesh is loaded.
    CarveObstacleSet* GetCarveSet() const { return m_CarveSet; }
    // Restores and carves the tiles carving obstacles touched since the last frame; true when a tile changed.
    bool ApplyCarving();
    // Rebuilds the listed links that are marked or whose ends moved (all of them while the world is not playing).
    void UpdateOffMeshLinks();
    // Agents crossing an off-mesh link keep it across the carving and link rebuilds of one update.
    void RememberAgentsOnLinks();
    void RestoreAgentsOnLinks();
    // Tests run the crowd on their own scheduler; kept across crowd rebuilds.
    void SetJobScheduler(JobScheduler* scheduler);

private:
    struct AgentLinkRecord
    {
        int32_t agentIndex;
        int32_t tileSlot;
        int32_t connectionIndex;
        uint32_t userId;
    };

    bool EnsureCrowd(dtNavMesh* mesh, const dtHeightQuery* heights);

    std::vector<NavMeshAgent*> m_Agents;
    std::vector<NavMeshObstacle*> m_Obstacles;
    std::vector<OffMeshLink*> m_Links;
    std::vector<AgentLinkRecord> m_AgentsOnLinks;
    CarveObstacleSet* m_CarveSet;
    Crowd* m_Crowd;
    CrowdProfiler* m_Profiler;
    JobScheduler* m_Scheduler;
    bool m_OwnScheduler;
};

void CreateNavMeshManager();
void DestroyNavMeshManager();
NavMeshManager* GetNavMeshManager();
