// The main-thread start of a crowd frame: the active lists, busy links, target requests, one topology
// optimisation and the neighbour grid.
#include <cmath>
#include <cstring>

#include "Runtime/Navigation/TileMesh/Crowd.h"
#include "Runtime/Navigation/TileMesh/NavGeometry.h"

namespace
{
constexpr int kTimerRequests = 6;
constexpr int kTimerGrid = 4;
constexpr float kTopologyInterval = 0.5f;
} // namespace

void Crowd::Tick(dtContext* context, float dt)
{
    Prepare(context, dt);
    Update(dt);
}

void Crowd::Prepare(dtContext* context, float dt)
{
    m_ActiveAgentCount = 0;
    for (int i = 0; i < m_AgentCapacity; ++i)
        if (m_Agents[i].active)
            m_ActiveAgents[m_ActiveAgentCount++] = i;
    if (m_ActiveAgentCount == 0)
        return;
    m_ActiveObstacleCount = 0;
    for (int i = 0; i < m_ObstacleCapacity; ++i)
        if (m_ObstacleUsed[i])
            m_ActiveObstacles[m_ActiveObstacleCount++] = i;
    m_BusyLinks.Reserve(m_ActiveAgentCount);
    m_BusyLinks.Clear();
    for (int i = 0; i < m_ActiveAgentCount; ++i)
        if (const dtPolygonRef link = m_Traversals[m_ActiveAgents[i]].linkRef)
            m_BusyLinks.Add(link);
    const bool timers = context && context->TimerEnabled();
    if (timers)
        context->StartTimer(kTimerRequests);
    ProcessTargetRequests();
    OptimizeTopology(dt);
    if (timers)
    {
        context->StopTimer(kTimerRequests);
        context->StartTimer(kTimerGrid);
    }
    RebuildGrid();
    if (timers)
        context->StopTimer(kTimerGrid);
}

void Crowd::ProcessTargetRequests()
{
    for (int r = 0; r < m_RequestCount; ++r)
    {
        TargetRequest& request = m_Requests[r];
        CrowdAgentSlot& agent = m_Agents[request.slot];
        if (!agent.active || !agent.requestPending)
        {
            request.state = kTargetFailed;
            continue;
        }
        if (request.adjustedRef)
        {
            if (request.state == kTargetAdjustOnly)
            {
                agent.corridor.MoveTarget(request.adjustedPosition, m_Query, &m_Filters[request.slot]);
                request.state = kTargetDone;
                continue;
            }
            float result[3];
            dtPolygonRef visited[16];
            int visitedCount = 0;
            if (!dtStatusFailed(m_Query->slideAlongSurface(request.provisional[request.provisionalCount - 1],
                                                           request.targetPosition, request.adjustedPosition,
                                                           &m_Filters[request.slot], result, visited, &visitedCount,
                                                           16)))
            {
                request.provisionalCount = MergeEndMoved(request.provisional, request.provisionalCount,
                                                         TargetRequest::kMaxProvisional, visited, visitedCount);
                navCopy(request.targetPosition, result);
            }
            request.adjustedRef = 0;
            navSet(request.adjustedPosition, 0, 0, 0);
        }
        if (request.state == kTargetRequesting)
        {
            request.queueHandle =
                m_PathQueue.Request(agent.corridor.FirstPoly(), request.targetRef, agent.corridor.Position(),
                                    request.targetPosition, &m_Filters[request.slot]);
            if (request.queueHandle)
            {
                const dtPolygonRef first = agent.corridor.FirstPoly();
                agent.corridor.SetCorridor(agent.corridor.Position(), &first, 1, false, m_Query);
                request.state = kTargetWaitingForPath;
            }
        }
    }
    m_PathQueue.Update(m_PathIterations);
    for (int r = 0; r < m_RequestCount; ++r)
    {
        TargetRequest& request = m_Requests[r];
        if (request.state != kTargetWaitingForPath)
            continue;
        CrowdAgentSlot& agent = m_Agents[request.slot];
        const dtStatusCode status = m_PathQueue.GetStatus(request.queueHandle);
        if (dtStatusFailed(status))
        {
            request.queueHandle = 0;
            request.state = kTargetFailed;
            agent.corridor.SetValid(false);
            continue;
        }
        if (!dtStatusSucceeded(status))
            continue;
        int count = 0;
        uint32_t linkVersion = 0;
        const bool taken = !dtStatusFailed(
            m_PathQueue.TakeResult(request.queueHandle, m_PathResult, &count, &linkVersion, kMaxPath));
        agent.corridor.SetLinkVersion(linkVersion);
        if (request.provisionalCount >= 2)
            count = MergeEndMoved(m_PathResult, count, kMaxPath, request.provisional, request.provisionalCount);
        bool usable = taken && count > 0 && m_PathResult[0] == agent.corridor.LastPoly();
        const int held = agent.corridor.PathCount();
        if (usable && held > 1)
        {
            int front = held - 1;
            if (front + count > kMaxPath)
                count = kMaxPath - front;
            if (count > 0)
                std::memmove(m_PathResult + front, m_PathResult, sizeof(dtPolygonRef) * size_t(count));
            std::memcpy(m_PathResult, agent.corridor.Path(), sizeof(dtPolygonRef) * size_t(front));
            count += front;
        }
        float target[3];
        navCopy(target, request.targetPosition);
        if (usable && m_PathResult[count - 1] != request.targetRef)
        {
            float closest[3];
            if (!dtStatusFailed(m_Query->closestPointOnPolyWithHeight(m_PathResult[count - 1], target, closest)))
                navCopy(target, closest);
            if (status != kNavSuccess)
                usable = false;
        }
        if (usable)
        {
            agent.corridor.SetCorridor(target, m_PathResult, count, (status & kNavPartialResult) != 0, m_Query);
            request.state = kTargetDone;
        }
        else
            request.state = kTargetFailed;
    }
    int kept = 0;
    for (int r = 0; r < m_RequestCount; ++r)
    {
        TargetRequest& request = m_Requests[r];
        if (request.state == kTargetFailed || request.state == kTargetDone)
        {
            m_Agents[request.slot].requestPending = 0;
            continue;
        }
        if (kept != r)
            m_Requests[kept] = request;
        ++kept;
    }
    m_RequestCount = kept;
}

void Crowd::OptimizeTopology(float dt)
{
    int best = -1;
    float bestTime = kTopologyInterval;
    for (int i = 0; i < m_ActiveAgentCount; ++i)
    {
        CrowdAgentSlot& agent = m_Agents[m_ActiveAgents[i]];
        if (agent.state != kCrowdAgentMoving || agent.corridor.PathCount() < 3)
            continue;
        agent.topologyTimer += dt;
        if (agent.topologyTimer > bestTime)
        {
            bestTime = agent.topologyTimer;
            best = m_ActiveAgents[i];
        }
    }
    if (best < 0)
        return;
    m_Agents[best].corridor.OptimizeTopology(m_Query, &m_Filters[best]);
    m_Agents[best].topologyTimer = 0;
}

namespace
{
void CrowdSweptBox(const float* p, const float* v, float r, float* box)
{
    const float ex = p[0] + 2 * v[0], ez = p[2] + 2 * v[2];
    box[0] = std::fmin(p[0], ex) - r;
    box[1] = std::fmin(p[2], ez) - r;
    box[2] = std::fmax(p[0], ex) + r;
    box[3] = std::fmax(p[2], ez) + r;
}
} // namespace

void Crowd::RebuildGrid()
{
    if (!m_Grid)
        return;
    float widthX = 0, widthZ = 0;
    for (int i = 0; i < m_ActiveAgentCount; ++i)
    {
        const CrowdAgentSlot& agent = m_Agents[m_ActiveAgents[i]];
        widthX = std::fmax(widthX, 2 * agent.params.radius + 2 * std::fabs(agent.velocity[0]));
        widthZ = std::fmax(widthZ, 2 * agent.params.radius + 2 * std::fabs(agent.velocity[2]));
    }
    for (int i = 0; i < m_ActiveObstacleCount; ++i)
    {
        const CrowdObstacle& obstacle = m_Obstacles[m_ActiveObstacles[i]];
        widthX = std::fmax(widthX, 2 * obstacle.radius + 2 * std::fabs(obstacle.velocity[0]));
        widthZ = std::fmax(widthZ, 2 * obstacle.radius + 2 * std::fabs(obstacle.velocity[2]));
    }
    m_Grid->Clear(widthX, widthZ);
    const int agents = m_ActiveAgentCount < 0xFFFF ? m_ActiveAgentCount : 0xFFFF;
    const int obstacles = m_ActiveObstacleCount < 0xFFFF - agents ? m_ActiveObstacleCount : 0xFFFF - agents;
    float box[4];
    for (int i = 0; i < agents; ++i)
    {
        const CrowdAgentSlot& agent = m_Agents[m_ActiveAgents[i]];
        CrowdSweptBox(agent.position, agent.velocity, agent.params.radius, box);
        m_Grid->AddItem(uint16_t(i), box);
    }
    for (int i = 0; i < obstacles; ++i)
    {
        const CrowdObstacle& obstacle = m_Obstacles[m_ActiveObstacles[i]];
        CrowdSweptBox(obstacle.position, obstacle.velocity, obstacle.radius, box);
        m_Grid->AddItem(uint16_t(agents + i), box);
    }
}

void CollectNeighbours(CrowdAgentSlot& agent, const NeighbourGrid& grid, const CrowdAgentSlot* agents,
                       const int32_t* activeAgents, int activeAgentCount, const CrowdObstacle* obstacles,
                       const int32_t* activeObstacles, int activeObstacleCount)
{
    constexpr int kQueryMax = 64;
    agent.neighbourCount = 0;
    float box[4];
    CrowdSweptBox(agent.position, agent.velocity, agent.params.radius, box);
    uint16_t ids[kQueryMax];
    const int bits = (agent.velocity[0] < 0 ? 1 : 0) | (agent.velocity[2] < 0 ? 2 : 0);
    const int found = grid.QueryItems(box, ids, kQueryMax, bits);
    const int agentIds = activeAgentCount < 0xFFFF ? activeAgentCount : 0xFFFF;
    for (int k = 0; k < found; ++k)
    {
        const int id = ids[k];
        const float* position;
        const float* velocity;
        float radius, height;
        if (id < agentIds)
        {
            const CrowdAgentSlot& other = agents[activeAgents[id]];
            if (&other == &agent || other.params.priority < agent.params.priority)
                continue;
            position = other.position;
            velocity = other.velocity;
            radius = other.params.radius;
            height = other.params.height;
        }
        else
        {
            if (id - agentIds >= activeObstacleCount)
                continue;
            const CrowdObstacle& other = obstacles[activeObstacles[id - agentIds]];
            position = other.position;
            velocity = other.velocity;
            radius = other.radius;
            height = other.height;
        }
        if (position[1] > agent.position[1] + agent.params.height || agent.position[1] > position[1] + height)
            continue;
        const float dx = position[0] - agent.position[0], dz = position[2] - agent.position[2];
        const float distance = std::sqrt(dx * dx + dz * dz);
        const float gap = distance - radius - agent.params.radius;
        float time = 0;
        if (gap > 0.00001f)
        {
            const float closing = (agent.velocity[0] - velocity[0]) * dx + (agent.velocity[2] - velocity[2]) * dz;
            if (!(closing > 0))
                continue;
            time = distance * gap / closing;
            if (!(time >= 0 && time <= 2))
                continue;
        }
        // Insert by ascending time, keeping the eight soonest.
        int at = agent.neighbourCount;
        while (at > 0 && agent.neighbours[at - 1].time > time)
            --at;
        if (at >= CrowdAgentSlot::kMaxNeighbours)
            continue;
        const int last = agent.neighbourCount < CrowdAgentSlot::kMaxNeighbours ? agent.neighbourCount
                                                                               : CrowdAgentSlot::kMaxNeighbours - 1;
        for (int m = last; m > at; --m)
            agent.neighbours[m] = agent.neighbours[m - 1];
        agent.neighbours[at] = {id, time};
        if (agent.neighbourCount < CrowdAgentSlot::kMaxNeighbours)
            ++agent.neighbourCount;
    }
}
