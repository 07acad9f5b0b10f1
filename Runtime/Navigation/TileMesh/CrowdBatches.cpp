// The per-agent work of the four job groups: each batch touches only its own agents and uses its own query.
#include <cmath>
#include <limits>

#include "Runtime/Navigation/TileMesh/Crowd.h"
#include "Runtime/Navigation/TileMesh/NavGeometry.h"

namespace
{
constexpr float kBatchInfinity = std::numeric_limits<float>::infinity();
constexpr float kBatchResetCenter = 3.402823e38f;
constexpr int kBatchSteerCorners = 3;

float BatchLength2D(const float* v) { return std::sqrt(v[0] * v[0] + v[2] * v[2]); }
float BatchLength3(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Moves v toward target by at most step (the whole way when it is within step).
void BatchApproach(float* v, const float* target, float step)
{
    const float d[3] = {target[0] - v[0], target[1] - v[1], target[2] - v[2]};
    const float length = BatchLength3(d);
    if (length <= step)
    {
        navCopy(v, target);
        return;
    }
    const float f = step / length;
    v[0] += d[0] * f;
    v[1] += d[1] * f;
    v[2] += d[2] * f;
}

float BatchPriorityWeight(int own, int other, float equal, float moreImportant)
{
    return other == own ? equal : (other > own ? moreImportant : 0.0f);
}
} // namespace

void Crowd::UpdateBoundary(int slot, dtNavMeshQuery* query)
{
    CrowdAgentSlot& agent = m_Agents[slot];
    const PolyCorridor& corridor = agent.corridor;
    const float range = agent.params.radius + 2 * BatchLength3(agent.velocity);
    if (corridor.PathCount() == 0 || corridor.FirstPoly() == corridor.LastPoly() ||
        (agent.cornerCount > 0 && (agent.cornerFlags[0] & (kNavStraightPathEnd | kNavStraightPathOffMesh))))
    {
        agent.boundary.Reset();
        return;
    }
    const float* center = agent.boundary.Center();
    const bool wasReset = center[0] == kBatchResetCenter;
    if (wasReset || navDist2DSqr(center, agent.position) >= (range * 0.25f) * (range * 0.25f))
        agent.boundary.Update(corridor.FirstPoly(), agent.position, range, query, &m_Filters[slot]);
}

void Crowd::SteerAlongCorridor(int slot, dtNavMeshQuery* query)
{
    CrowdAgentSlot& agent = m_Agents[slot];
    PolyCorridor& corridor = agent.corridor;
    const dtQueryFilter* filter = &m_Filters[slot];
    const dtStatusCode status =
        corridor.FindCorners(agent.cornerPoints, agent.cornerFlags, agent.cornerRefs, &agent.cornerCount,
                             kBatchSteerCorners, query);
    if (agent.cornerCount == 0)
        return;
    const float* position = corridor.Position();
    if (agent.cornerCount == 1)
    {
        if (status & kNavPartialResult)
            corridor.SetValid(false);
        else if (navDist2DSqr(agent.cornerPoints, position) >= 0.0001f)
            corridor.OptimizeVisibility(agent.cornerPoints, query, filter);
        return;
    }
    const float* first = agent.cornerPoints;
    const float* second = agent.cornerPoints + 3;
    if (navDist2DSqr(second, position) < 0.0001f)
        return;
    float t = 0, direct = 0, toFirst = 0, onward = 0, height;
    uint32_t lastFlags;
    if (dtStatusFailed(query->castRayWithCost(corridor.FirstPoly(), position, second, filter, &t, nullptr, &lastFlags,
                                              &direct, &height)) ||
        t != 1.0f)
        return;
    float firstT = 0, onwardT = 0;
    query->castRayWithCost(corridor.FirstPoly(), position, first, filter, &firstT, nullptr, &lastFlags, &toFirst,
                           &height);
    query->castRayWithCost(agent.cornerRefs[0], first, second, filter, &onwardT, nullptr, &lastFlags, &onward, &height);
    if (direct < toFirst + onward)
        corridor.OptimizeVisibility(second, query, filter);
}

void Crowd::NeighboursBatch(int batch)
{
    dtNavMeshQuery* query = m_BatchQueries[batch];
    const Batch& part = m_Batches[batch];
    for (int i = 0; i < part.count; ++i)
    {
        const int slot = part.agents[i];
        CrowdAgentSlot& agent = m_Agents[slot];
        const bool avoids = agent.state != kCrowdAgentOnLink && (agent.params.updateFlags & kCrowdObstacleAvoidance);
        if (avoids && m_Grid)
        {
            CollectNeighbours(agent, *m_Grid, m_Agents, m_ActiveAgents, m_ActiveAgentCount, m_Obstacles,
                              m_ActiveObstacles, m_ActiveObstacleCount);
            UpdateBoundary(slot, query);
        }
        else
            agent.neighbourCount = 0;
        if (agent.state == kCrowdAgentMoving)
            SteerAlongCorridor(slot, query);
        agent.corridor.CheckValidity(agent.cornerCount ? agent.cornerRefs[0] : 0, query, &m_Filters[slot]);
    }
}

namespace
{
// The distance to the goal within r: the end corner when the corners reach it, else the corridor target.
float BatchGoalDistanceWithin(const CrowdAgentSlot& agent, float r)
{
    if (agent.cornerCount > 0)
    {
        const int last = agent.cornerCount - 1;
        if (agent.cornerFlags[last] & kNavStraightPathEnd)
            return std::fmin(std::sqrt(navDist2DSqr(agent.cornerPoints + last * 3, agent.position)), r);
        return r;
    }
    return std::fmin(std::sqrt(navDist2DSqr(agent.corridor.Target(), agent.position)), r);
}
} // namespace

void Crowd::DesiredVelocityBatch(int batch, float dt)
{
    const Batch& part = m_Batches[batch];
    for (int i = 0; i < part.count; ++i)
    {
        const int slot = part.agents[i];
        CrowdAgentSlot& agent = m_Agents[slot];
        agent.braking = 0;
        if (agent.state == kCrowdAgentIdle || agent.state == kCrowdAgentOnLink)
        {
            agent.desiredSpeed = 0;
            navSet(agent.desiredVelocity, 0, 0, 0);
            continue;
        }
        float direction[3] = {0, 0, 0};
        if (agent.state == kCrowdAgentMoving && agent.cornerCount > 0)
            navSet(direction, agent.cornerPoints[0] - agent.position[0], 0, agent.cornerPoints[2] - agent.position[2]);
        else if (agent.state == kCrowdAgentMoving && agent.corridor.PathCount() > 0)
            navSet(direction, agent.corridor.Target()[0] - agent.position[0], 0,
                   agent.corridor.Target()[2] - agent.position[2]);
        const float directionLength = BatchLength2D(direction);
        if (directionLength > 0)
        {
            direction[0] /= directionLength;
            direction[2] /= directionLength;
        }
        float speed = agent.stopped || agent.state == kCrowdAgentWaitingAtLink ? 0.0f : agent.params.maxSpeed;
        if (agent.params.updateFlags & kCrowdAutoBraking)
        {
            const float range = 2 * agent.params.radius;
            const float distance = BatchGoalDistanceWithin(agent, range);
            const float current = BatchLength3(agent.velocity);
            const float step = current * dt;
            if ((distance < step + 0.0001f && distance < range) ||
                (range < step && BatchGoalDistanceWithin(agent, step) < step))
            {
                speed = 0;
                agent.corridor.SnapToTarget();
                navCopy(agent.position, agent.corridor.Position());
                navSet(agent.velocity, 0, 0, 0);
                agent.boundary.Reset();
                agent.braking = 1;
            }
            else if (distance < range && distance * agent.params.maxSpeed < range * current)
            {
                speed = current - current * current * dt / (2 * distance);
                agent.boundary.Reset();
                agent.braking = 1;
            }
        }
        agent.desiredSpeed = speed;
        navSet(agent.desiredVelocity, direction[0] * speed, 0, direction[2] * speed);
        // Separation from neighbouring agents.
        const float reach = 2.5f * agent.params.radius;
        float push[2] = {0, 0}, counted = 0;
        for (int n = 0; n < agent.neighbourCount; ++n)
        {
            const int id = agent.neighbours[n].id;
            if (id >= m_ActiveAgentCount)
                continue;
            const CrowdAgentSlot& other = m_Agents[m_ActiveAgents[id]];
            const float* otherPosition = m_Views[m_ActiveAgents[id]].position;
            const float d[2] = {agent.position[0] - otherPosition[0], agent.position[2] - otherPosition[2]};
            const float distSqr = d[0] * d[0] + d[1] * d[1];
            if (distSqr < 0.00001f || distSqr > reach * reach)
                continue;
            const float distance = std::sqrt(distSqr);
            const float f = BatchPriorityWeight(agent.params.priority, other.params.priority, 1.0f, 2.0f);
            const float ratio = distance / reach;
            const float weight = (1 - ratio * ratio) * 0.7f * f / distance;
            push[0] += d[0] * weight;
            push[1] += d[1] * weight;
            counted += 1;
        }
        if (counted > 0.0001f)
        {
            agent.desiredVelocity[0] += push[0] / counted;
            agent.desiredVelocity[2] += push[1] / counted;
            const float lengthSqr = agent.desiredVelocity[0] * agent.desiredVelocity[0] +
                                    agent.desiredVelocity[2] * agent.desiredVelocity[2];
            if (lengthSqr > speed * speed)
            {
                // Scaled by speed^2 / |result|^2 as the steering has always done (not speed / |result|).
                const float scale = speed * speed / lengthSqr;
                agent.desiredVelocity[0] *= scale;
                agent.desiredVelocity[2] *= scale;
            }
        }
    }
}

void Crowd::AvoidanceBatch(int batch, float dt)
{
    const Batch& part = m_Batches[batch];
    VelocitySampler sampler;
    for (int i = 0; i < part.count; ++i)
    {
        const int slot = part.agents[i];
        CrowdAgentSlot& agent = m_Agents[slot];
        if (agent.state == kCrowdAgentOnLink)
        {
            navCopy(agent.previousPosition, agent.position);
            continue;
        }
        if (!(agent.params.updateFlags & kCrowdObstacleAvoidance))
            navCopy(agent.newVelocity, agent.desiredVelocity);
        else
        {
            sampler.Reset();
            for (int n = 0; n < agent.neighbourCount; ++n)
            {
                const int id = agent.neighbours[n].id;
                if (id < m_ActiveAgentCount)
                {
                    const CrowdAgentSlot& other = m_Agents[m_ActiveAgents[id]];
                    const NeighbourView& seen = m_Views[m_ActiveAgents[id]];
                    sampler.AddCircle(seen.position, seen.velocity, seen.desiredVelocity, other.params.radius,
                                      BatchPriorityWeight(agent.params.priority, other.params.priority, 0.5f, 1.0f));
                }
                else
                {
                    const CrowdObstacle& other = m_Obstacles[m_ActiveObstacles[id - m_ActiveAgentCount]];
                    sampler.AddCircle(other.position, other.velocity, other.velocity, other.radius, 1.0f);
                }
            }
            const float* p = agent.position;
            for (int s = 0; s < agent.boundary.SegmentCount(); ++s)
            {
                const WallSegment& wall = agent.boundary.Segment(s);
                const float* a = wall.start;
                const float* b = wall.end;
                if ((b[0] - p[0]) * (a[2] - p[2]) - (a[0] - p[0]) * (b[2] - p[2]) >= 0)
                    sampler.AddSegment(a, b);
            }
            const int quality = agent.params.avoidanceQuality < kAvoidanceSets ? agent.params.avoidanceQuality : 0;
            sampler.SampleAdaptive(agent.position, agent.velocity, agent.desiredVelocity, agent.newVelocity,
                                   m_AvoidanceParams[quality], agent.params.radius, agent.desiredSpeed);
        }
        navCopy(agent.previousPosition, agent.position);
        agent.position[0] += agent.velocity[0] * dt;
        agent.position[1] += agent.velocity[1] * dt;
        agent.position[2] += agent.velocity[2] * dt;
        const float step = agent.params.maxAcceleration * dt;
        if (agent.braking)
        {
            if (BatchLength3(agent.desiredVelocity) > BatchLength3(agent.velocity))
            {
                BatchApproach(agent.velocity, agent.desiredVelocity, step);
                navCopy(agent.desiredVelocity, agent.velocity);
                navCopy(agent.newVelocity, agent.velocity);
            }
            else
            {
                navCopy(agent.velocity, agent.desiredVelocity);
                navCopy(agent.newVelocity, agent.desiredVelocity);
            }
        }
        else
            BatchApproach(agent.velocity, agent.newVelocity, step);
    }
}

void Crowd::FinishBatch(int batch, float dt)
{
    dtNavMeshQuery* query = m_BatchQueries[batch];
    const Batch& part = m_Batches[batch];
    for (int i = 0; i < part.count; ++i)
    {
        const int slot = part.agents[i];
        CrowdAgentSlot& agent = m_Agents[slot];
        for (int k = 0; k < 3; ++k)
            agent.previousPosition[k] = (agent.position[k] - agent.previousPosition[k]) / dt;
        if (agent.state == kCrowdAgentOnLink)
        {
            agent.remainingDistance = kBatchInfinity;
            continue;
        }
        agent.corridor.MovePosition(agent.position, query, &m_Filters[slot]);
        navCopy(agent.position, agent.corridor.Position());
        agent.corridor.FindCorners(agent.cornerPoints, agent.cornerFlags, agent.cornerRefs, &agent.cornerCount,
                                   CrowdAgentSlot::kMaxCorners, query);
        agent.remainingDistance = CrowdRemainingDistance(agent);
    }
}
