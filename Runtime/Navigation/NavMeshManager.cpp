#include "Runtime/Navigation/NavMeshManager.h"

#include <new>

#include "Runtime/Navigation/CarveObstacleSet.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/NavMeshManagerSlots.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/Navigation/TileMesh/Crowd.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/TimeManager.h"

namespace
{
NavMeshManager* s_NavMeshManager = nullptr;

// (divisions, rings, depth) of the avoidance qualities 1 to 4.
constexpr uint8_t kQualityPatterns[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};

void RunNavMeshManager()
{
    if (s_NavMeshManager)
        s_NavMeshManager->Update();
}
void LoadSceneNavMesh(dtNavMesh* mesh, const dtHeightQuery* heights)
{
    if (s_NavMeshManager)
        s_NavMeshManager->LoadData(mesh, heights);
}
void DropSceneCrowd()
{
    if (s_NavMeshManager)
        s_NavMeshManager->CleanupCrowd();
}
// Takes the entry at *index out of the list: the last one moves into its place and learns its new index.
template <class Listed>
void RemoveListed(std::vector<Listed*>& list, int32_t* index)
{
    const int32_t at = *index;
    if (at < 0 || size_t(at) >= list.size())
        return;
    Listed* last = list.back();
    list[size_t(at)] = last;
    last->SetManagerIndex(at);
    list.pop_back();
    *index = -1;
}

void DropCrowdUsing(const dtNavMesh* mesh)
{
    if (s_NavMeshManager)
        s_NavMeshManager->OnNavMeshDestroyed(mesh);
}
} // namespace

NavMeshManager::NavMeshManager()
    : m_CarveSet(nullptr), m_Crowd(nullptr), m_Profiler(new CrowdProfiler()), m_Scheduler(nullptr), m_OwnScheduler(false)
{
}

NavMeshManager::~NavMeshManager()
{
    delete m_Crowd;
    delete m_Profiler;
    delete m_CarveSet;
}

void NavMeshManager::SetJobScheduler(JobScheduler* scheduler)
{
    m_Scheduler = scheduler;
    m_OwnScheduler = true;
    if (m_Crowd)
        m_Crowd->SetJobScheduler(scheduler);
}

void NavMeshManager::RegisterAgent(NavMeshAgent* agent, int32_t* index)
{
    *index = int32_t(m_Agents.size());
    m_Agents.push_back(agent);
}

void NavMeshManager::UnregisterAgent(int32_t* index) { RemoveListed(m_Agents, index); }

void NavMeshManager::RegisterObstacle(NavMeshObstacle* obstacle, int32_t* index)
{
    *index = int32_t(m_Obstacles.size());
    m_Obstacles.push_back(obstacle);
}

void NavMeshManager::UnregisterObstacle(int32_t* index) { RemoveListed(m_Obstacles, index); }

void NavMeshManager::RegisterLink(OffMeshLink* link, int32_t* index)
{
    *index = int32_t(m_Links.size());
    m_Links.push_back(link);
}

void NavMeshManager::UnregisterLink(int32_t* index) { RemoveListed(m_Links, index); }

bool NavMeshManager::ApplyCarving()
{
    NavMeshSettings* settings = GetNavMeshSettings();
    if (!m_CarveSet || !settings || !UpdateCarving(*m_CarveSet, settings->navMesh()))
        return false;
    // The touched tiles have new salts: references into them are stale.
    if (dtNavMesh* mesh = settings->sceneNavMesh())
        mesh->clearDynamicOffMeshLinks();
    for (OffMeshLink* link : std::vector<OffMeshLink*>(m_Links))
        link->MarkForRebuild();
    for (NavMeshAgent* agent : std::vector<NavMeshAgent*>(m_Agents))
        agent->Relocate();
    return true;
}

void NavMeshManager::UpdateOffMeshLinks()
{
    const bool playing = IsScenePlaying();
    for (OffMeshLink* link : std::vector<OffMeshLink*>(m_Links))
    {
        if (playing)
            link->UpdateLink();
        else
            link->RebuildRuntimeLink();
    }
}

void NavMeshManager::RememberAgentsOnLinks()
{
    m_AgentsOnLinks.clear();
    const dtNavMesh* mesh = GetNavMesh();
    if (!m_Crowd || !mesh)
        return;
    for (size_t i = 0; i < m_Agents.size(); ++i)
    {
        const int32_t slot = m_Agents[i]->CrowdSlot();
        if (slot < 0)
            continue;
        const dtPolygonRef ref = m_Crowd->GetLinkTraversal(slot).linkRef;
        if (ref == 0)
            continue;
        const int index = mesh->offMeshIndexOf(ref);
        uint32_t userId = 0;
        if (index == -1 && dtStatusFailed(mesh->getOffMeshUserId(ref, &userId)))
            userId = 0;
        if (index != -1 || userId != 0)
            m_AgentsOnLinks.push_back({int32_t(i), int32_t(mesh->slotOfRef(ref)), index, userId});
    }
}

void NavMeshManager::RestoreAgentsOnLinks()
{
    const dtNavMesh* mesh = GetNavMesh();
    if (!m_Crowd || !mesh)
        return;
    for (const AgentLinkRecord& record : m_AgentsOnLinks)
    {
        dtPolygonRef ref = 0;
        Object* owner = record.userId != 0 ? Object::FindLoadedObject(int32_t(record.userId)) : nullptr;
        if (owner && owner->IsDerivedFromClassID(OffMeshLink::kClassID))
            ref = static_cast<OffMeshLink*>(owner)->RuntimeLink();
        else if (record.connectionIndex >= 0) // a runtime link whose owner is gone has no baked connection
            ref = mesh->offMeshPolyRef(record.tileSlot, record.connectionIndex);
        if (ref == 0 || size_t(record.agentIndex) >= m_Agents.size())
            continue;
        const int32_t slot = m_Agents[size_t(record.agentIndex)]->CrowdSlot();
        if (slot >= 0)
            m_Crowd->SetLinkTraversalRef(slot, ref);
    }
    m_AgentsOnLinks.clear();
}

bool NavMeshManager::EnsureCrowd(dtNavMesh* mesh, const dtHeightQuery* heights)
{
    if (!m_Crowd)
    {
        m_Crowd = new (std::nothrow) Crowd();
        if (!m_Crowd || !m_Crowd->Init(4, 100))
            return false;
        if (m_OwnScheduler)
            m_Crowd->SetJobScheduler(m_Scheduler);
    }
    const dtMeshTile* tile = mesh->tileAtSlot(0);
    if (!m_Crowd->SetNavMesh(mesh, 10 * tile->header->walkableRadius))
        return false;
    m_Crowd->SetHeightQuery(heights);
    return true;
}

void NavMeshManager::LoadData(dtNavMesh* mesh, const dtHeightQuery* heights)
{
    if (mesh && mesh->tileCount() > 0 && mesh->slotCount() > 0 && mesh->tileAtSlot(0)->header &&
        EnsureCrowd(mesh, heights))
    {
        const AvoidanceParams base = m_Crowd->GetAvoidanceParams(0);
        for (int quality = 1; quality <= 4; ++quality)
        {
            AvoidanceParams params = base;
            params.divisions = kQualityPatterns[quality - 1][0];
            params.rings = kQualityPatterns[quality - 1][1];
            params.depth = kQualityPatterns[quality - 1][2];
            m_Crowd->SetAvoidanceParams(quality, params);
        }
        if (!m_CarveSet)
            m_CarveSet = new CarveObstacleSet();
        for (NavMeshAgent* agent : std::vector<NavMeshAgent*>(m_Agents))
            agent->OnNavMeshChanged();
        for (NavMeshObstacle* obstacle : std::vector<NavMeshObstacle*>(m_Obstacles))
            obstacle->OnNavMeshLoaded();
        for (OffMeshLink* link : std::vector<OffMeshLink*>(m_Links))
            link->MarkForRebuild();
        return;
    }
    CleanupCrowd();
}

void NavMeshManager::CleanupCrowd()
{
    for (NavMeshAgent* agent : std::vector<NavMeshAgent*>(m_Agents))
        agent->RemoveFromCrowd();
    for (NavMeshObstacle* obstacle : std::vector<NavMeshObstacle*>(m_Obstacles))
        obstacle->RemoveFromCrowd();
    for (OffMeshLink* link : std::vector<OffMeshLink*>(m_Links))
        link->ForgetRuntimeLink();
    if (m_Crowd)
    {
        m_Crowd->Purge();
        delete m_Crowd;
        m_Crowd = nullptr;
    }
}

void NavMeshManager::OnNavMeshDestroyed(const dtNavMesh* mesh)
{
    if (mesh && GetNavMesh() == mesh)
        CleanupCrowd();
}

dtNavMeshQuery* NavMeshManager::GetNavMeshQuery() const { return m_Crowd ? m_Crowd->Query() : nullptr; }

const dtNavMesh* NavMeshManager::GetNavMesh() const
{
    dtNavMeshQuery* query = GetNavMeshQuery();
    return query ? query->mesh() : nullptr;
}

void NavMeshManager::Update()
{
    TimeManager* time = GetTimeManager();
    UpdateWith(time ? time->GetDeltaTime() : 0.0f);
}

void NavMeshManager::UpdateWith(float dt)
{
    if (!m_Crowd || !m_Crowd->Query())
        return;
    RememberAgentsOnLinks();
    ApplyCarving();
    UpdateOffMeshLinks();
    RestoreAgentsOnLinks();
    if (dt == 0)
        return;
    m_Crowd->Tick(m_Profiler, dt);
    const std::vector<NavMeshAgent*> agents(m_Agents);
    for (NavMeshAgent* agent : agents)
        agent->PostCrowdUpdate();
    for (NavMeshAgent* agent : agents)
        agent->UpdateTransform(dt);
}

void CreateNavMeshManager()
{
    if (s_NavMeshManager)
        return;
    s_NavMeshManager = new NavMeshManager();
    GetPlayerLoopHooks().navMeshUpdate = &RunNavMeshManager;
    NavMeshManagerSlots& slots = GetNavMeshManagerSlots();
    slots.setNavMesh = &LoadSceneNavMesh;
    slots.dropCrowd = &DropSceneCrowd;
    slots.dropCrowdUsing = &DropCrowdUsing;
}

void DestroyNavMeshManager()
{
    delete s_NavMeshManager;
    s_NavMeshManager = nullptr;
}

NavMeshManager* GetNavMeshManager() { return s_NavMeshManager; }
