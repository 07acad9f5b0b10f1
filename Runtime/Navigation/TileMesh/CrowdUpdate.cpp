// The batched phases of a crowd frame. Each job receives only its batch index and reads the frame context set up
// before the first group; between the groups the phases that read other agents' results of the same phase run
// on the calling thread.
#include <cassert>
#include <cmath>

#include "Runtime/Navigation/TileMesh/Crowd.h"
#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Threads/JobScheduler.h"

namespace
{
// One crowd update runs at a time; its jobs find the frame here.
struct CrowdFrame
{
    Crowd* crowd;
    float dt;
} s_Frame;

void UpdateNormalize2D(float* v)
{
    v[1] = 0;
    const float length = std::sqrt(v[0] * v[0] + v[2] * v[2]);
    if (length > 0)
    {
        v[0] /= length;
        v[2] /= length;
    }
}
} // namespace

int Crowd::SplitBatches()
{
    JobScheduler* scheduler = m_UseDefaultScheduler ? GetJobScheduler() : m_Scheduler;
    const int workers = scheduler ? scheduler->GetWorkerCount() : 0;
    int batches = 1;
    if (workers > 0 && m_ActiveAgentCount >= kAgentsPerBatch)
    {
        batches = 4 * workers + 4;
        if (batches > kMaxBatches)
            batches = kMaxBatches;
        if (batches > m_ActiveAgentCount / kAgentsPerBatch)
            batches = m_ActiveAgentCount / kAgentsPerBatch;
    }
    int start = 0;
    for (int k = 0; k < batches; ++k)
    {
        const int count = (m_ActiveAgentCount - start) / (batches - k);
        m_Batches[k].agents = m_ActiveAgents + start;
        m_Batches[k].count = count;
        start += count;
    }
    m_LastBatchCount = batches;
    return batches;
}

void Crowd::RunGroup(void* (*job)(void*))
{
    if (m_LastBatchCount <= 1)
    {
        job(reinterpret_cast<void*>(intptr_t(0)));
        return;
    }
    JobScheduler* scheduler = m_UseDefaultScheduler ? GetJobScheduler() : m_Scheduler;
    const int group = scheduler->BeginGroup(m_LastBatchCount);
    if (group < 0)
    {
        for (int k = 0; k < m_LastBatchCount; ++k)
            job(reinterpret_cast<void*>(intptr_t(k)));
        return;
    }
    for (int k = 0; k < m_LastBatchCount; ++k)
        scheduler->SubmitJob(group, job, reinterpret_cast<void*>(intptr_t(k)), nullptr);
    scheduler->WaitForGroup(group);
}

void Crowd::Update(float dt)
{
    assert(dt != 0 && "the crowd is ticked only with a non-zero delta time");
    if (m_ActiveAgentCount == 0 || dt == 0)
        return;
    SplitBatches();
    s_Frame.crowd = this;
    s_Frame.dt = dt;
    RunGroup(&Crowd::NeighboursJob);
    TriggerLinks();
    TakeNeighbourViews();
    RunGroup(&Crowd::DesiredVelocityJob);
    TakeNeighbourViews();
    RunGroup(&Crowd::AvoidanceJob);
    ResolveCollisions();
    TraverseLinks(dt);
    RunGroup(&Crowd::FinishJob);
    s_Frame.crowd = nullptr;
}

void Crowd::TakeNeighbourViews()
{
    for (int i = 0; i < m_ActiveAgentCount; ++i)
    {
        const int slot = m_ActiveAgents[i];
        navCopy(m_Views[slot].position, m_Agents[slot].position);
        navCopy(m_Views[slot].velocity, m_Agents[slot].velocity);
        navCopy(m_Views[slot].desiredVelocity, m_Agents[slot].desiredVelocity);
    }
}

void Crowd::TriggerLinks()
{
    for (int i = 0; i < m_ActiveAgentCount; ++i)
    {
        const int slot = m_ActiveAgents[i];
        CrowdAgentSlot& agent = m_Agents[slot];
        if (agent.state == kCrowdAgentOnLink)
            continue;
        const int last = agent.cornerCount - 1;
        const bool near = last >= 0 && (agent.cornerFlags[last] & kNavStraightPathOffMesh) &&
                          navDist2DSqr(agent.cornerPoints + last * 3, agent.position) <
                              (2.25f * agent.params.radius) * (2.25f * agent.params.radius);
        if (!near)
        {
            if (agent.state == kCrowdAgentWaitingAtLink)
                agent.state = kCrowdAgentMoving;
            continue;
        }
        agent.state = kCrowdAgentWaitingAtLink;
        const dtPolygonRef link = agent.cornerRefs[last];
        if (m_BusyLinks.Contains(link))
            continue;
        LinkTraversal& traversal = m_Traversals[slot];
        if (!agent.corridor.MoveOverLink(link, traversal.linkStart, traversal.linkEnd))
        {
            agent.corridor.SetValid(false);
            continue;
        }
        m_BusyLinks.Add(link);
        navCopy(traversal.initialPosition, agent.position);
        traversal.linkRef = link;
        traversal.t = 0;
        traversal.length = std::sqrt(navDist2DSqr(traversal.linkStart, traversal.linkEnd));
        agent.state = kCrowdAgentOnLink;
        agent.cornerCount = 0;
        agent.neighbourCount = 0;
    }
}

namespace
{
// Collision weight: how much an agent yields to a neighbour of the given priority.
float UpdateYieldFactor(int own, int other, float equal, float moreImportant)
{
    return other == own ? equal : (other > own ? moreImportant : 0.0f);
}
} // namespace

void Crowd::ResolveCollisions()
{
    for (int iteration = 0; iteration < 4; ++iteration)
    {
        for (int i = 0; i < m_ActiveAgentCount; ++i)
        {
            const int slot = m_ActiveAgents[i];
            CrowdAgentSlot& agent = m_Agents[slot];
            navSet(agent.displacement, 0, 0, 0);
            if (agent.state == kCrowdAgentOnLink)
                continue;
            float weight = 0;
            for (int n = 0; n < agent.neighbourCount; ++n)
            {
                const int id = agent.neighbours[n].id;
                const float* position;
                float radius;
                int priority, otherIndex;
                if (id < m_ActiveAgentCount)
                {
                    const CrowdAgentSlot& other = m_Agents[m_ActiveAgents[id]];
                    position = other.position;
                    radius = other.params.radius;
                    priority = other.params.priority;
                    otherIndex = m_ActiveAgents[id];
                }
                else
                {
                    const CrowdObstacle& other = m_Obstacles[m_ActiveObstacles[id - m_ActiveAgentCount]];
                    position = other.position;
                    radius = other.radius;
                    priority = 255;
                    otherIndex = m_ActiveAgentCount;
                }
                float d[3] = {agent.position[0] - position[0], 0, agent.position[2] - position[2]};
                const float distSqr = d[0] * d[0] + d[2] * d[2];
                const float sum = agent.params.radius + radius;
                if (distSqr >= sum * sum)
                    continue;
                const float distance = std::sqrt(distSqr);
                float push;
                if (distance < 0.0001f)
                {
                    const float sense = slot > otherIndex ? -1.0f : 1.0f;
                    d[0] = agent.desiredVelocity[2] * sense;
                    d[2] = -agent.desiredVelocity[0] * sense;
                    push = 0.01f;
                }
                else
                    push = (sum - distance) * UpdateYieldFactor(agent.params.priority, priority, 0.5f, 1.0f) * 0.7f / distance;
                agent.displacement[0] += d[0] * push;
                agent.displacement[2] += d[2] * push;
                weight += 1.0f;
            }
            if (weight > 0.0001f)
            {
                agent.displacement[0] /= weight;
                agent.displacement[2] /= weight;
            }
        }
        for (int i = 0; i < m_ActiveAgentCount; ++i)
        {
            CrowdAgentSlot& agent = m_Agents[m_ActiveAgents[i]];
            if (agent.state == kCrowdAgentOnLink)
                continue;
            agent.position[0] += agent.displacement[0];
            agent.position[2] += agent.displacement[2];
        }
    }
}

void Crowd::TraverseLinks(float dt)
{
    for (int i = 0; i < m_ActiveAgentCount; ++i)
    {
        const int slot = m_ActiveAgents[i];
        CrowdAgentSlot& agent = m_Agents[slot];
        LinkTraversal& traversal = m_Traversals[slot];
        if (agent.stopped || !traversal.linkRef || !(agent.params.updateFlags & kCrowdAutoTraverseLinks))
            continue;
        traversal.t += 2 * agent.params.maxSpeed * dt;
        const float t = traversal.t;
        const float length = traversal.length;
        const float start[3] = {traversal.linkStart[0], traversal.linkStart[1], traversal.linkStart[2]};
        const float end[3] = {traversal.linkEnd[0], traversal.linkEnd[1], traversal.linkEnd[2]};
        const float initial[3] = {traversal.initialPosition[0], traversal.initialPosition[1],
                                  traversal.initialPosition[2]};
        if (t > length)
            CompleteLinkTraversal(slot);
        const float approach = std::fmin(2.25f * agent.params.radius, 0.15f * length);
        float direction[3];
        if (t < approach)
        {
            navLerp(agent.position, initial, start, t / approach);
            navSet(direction, start[0] - initial[0], 0, start[2] - initial[2]);
        }
        else
        {
            const float span = length - approach;
            navLerp(agent.position, start, end, span > 0 ? (t - approach) / span : 1.0f);
            navSet(direction, end[0] - start[0], 0, end[2] - start[2]);
        }
        UpdateNormalize2D(direction);
        navSet(agent.velocity, direction[0] * agent.params.maxSpeed, 0, direction[2] * agent.params.maxSpeed);
    }
}


void* Crowd::NeighboursJob(void* batch)
{
    s_Frame.crowd->NeighboursBatch(int(reinterpret_cast<intptr_t>(batch)));
    return nullptr;
}

void* Crowd::DesiredVelocityJob(void* batch)
{
    s_Frame.crowd->DesiredVelocityBatch(int(reinterpret_cast<intptr_t>(batch)), s_Frame.dt);
    return nullptr;
}

void* Crowd::AvoidanceJob(void* batch)
{
    s_Frame.crowd->AvoidanceBatch(int(reinterpret_cast<intptr_t>(batch)), s_Frame.dt);
    return nullptr;
}

void* Crowd::FinishJob(void* batch)
{
    s_Frame.crowd->FinishBatch(int(reinterpret_cast<intptr_t>(batch)), s_Frame.dt);
    return nullptr;
}
