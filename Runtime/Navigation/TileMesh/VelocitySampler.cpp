#include "Runtime/Navigation/TileMesh/VelocitySampler.h"

#include <cmath>

#include "Runtime/Navigation/TileMesh/NavGeometry.h"

namespace
{
constexpr float kSamplerTwoPi = 6.28318530718f;
constexpr float kSamplerNoPenalty = 3.402823e38f;

float SamplerLength2D(float x, float z) { return std::sqrt(x * x + z * z); }
} // namespace

AvoidanceParams DefaultAvoidanceParams()
{
    AvoidanceParams params{};
    params.velocityBias = 0.7f;
    params.desiredVelocityWeight = 0.2f;
    params.currentVelocityWeight = 0.1f;
    params.sideWeight = 0.8f;
    params.timeOfImpactWeight = 1.0f;
    params.horizonTime = 2.0f;
    params.divisions = 7;
    params.rings = 3;
    params.depth = 3;
    return params;
}

void VelocitySampler::AddCircle(const float* position, const float* velocity, const float* desiredVelocity,
                                float radius, float weight)
{
    if (m_CircleCount >= kMaxCircles)
        return;
    Circle& circle = m_Circles[m_CircleCount++];
    navCopy(circle.position, position);
    navCopy(circle.velocity, velocity);
    navCopy(circle.desiredVelocity, desiredVelocity);
    circle.radius = radius;
    circle.weight = weight;
}

void VelocitySampler::AddSegment(const float* start, const float* end)
{
    if (m_SegmentCount >= kMaxSegments)
        return;
    Segment& segment = m_Segments[m_SegmentCount++];
    navCopy(segment.start, start);
    navCopy(segment.end, end);
    segment.touch = 0;
}

void VelocitySampler::Prepare(const float* p, const float* dv, const AvoidanceParams& params, float maxSpeed)
{
    for (int i = 0; i < m_CircleCount; ++i)
    {
        Circle& c = m_Circles[i];
        float d[3] = {c.position[0] - p[0], c.position[1] - p[1], c.position[2] - p[2]};
        if (d[0] * d[0] + d[1] * d[1] + d[2] * d[2] < 0.00001f)
            d[0] = 1;
        const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        navSet(c.direction, d[0] / length, d[1] / length, d[2] / length);
        const float w[3] = {c.desiredVelocity[0] - dv[0], 0, c.desiredVelocity[2] - dv[2]};
        const float a = w[0] * c.direction[2] - c.direction[0] * w[2];
        if (a < 0.01f)
            navSet(c.sideNormal, -c.direction[2], 0, c.direction[0]);
        else
            navSet(c.sideNormal, c.direction[2], 0, -c.direction[0]);
    }
    for (int i = 0; i < m_SegmentCount; ++i)
    {
        Segment& s = m_Segments[i];
        float t;
        s.touch = navDistPtSegSqr2D(p, s.start, s.end, t) < 0.0001f ? 1 : 0;
    }
    m_Params = params;
    m_InvHorizonTime = 1.0f / params.horizonTime;
    m_InvMaxSpeed = 1.0f / maxSpeed;
}

float VelocitySampler::ScoreCandidate(const float* p, const float* v, const float* dv, const float* u, float radius,
                                      float* minTime) const
{
    float tc = m_Params.horizonTime, side = 0;
    for (int i = 0; i < m_CircleCount; ++i)
    {
        const Circle& c = m_Circles[i];
        const float r[2] = {u[0] - (v[0] + c.weight * (c.velocity[0] - v[0])),
                            u[2] - (v[2] + c.weight * (c.velocity[2] - v[2]))};
        float sideTerm = std::fmin(0.5f + 0.5f * (c.direction[0] * r[0] + c.direction[2] * r[1]),
                                   2.0f * (c.sideNormal[0] * r[0] + c.sideNormal[2] * r[1]));
        side += sideTerm < 0 ? 0 : (sideTerm > 1 ? 1 : sideTerm);
        const float rr = r[0] * r[0] + r[1] * r[1];
        if (rr < 0.0001f)
            continue;
        const float s[2] = {c.position[0] - p[0], c.position[2] - p[2]};
        const float sumRadius = c.radius + radius;
        const float b = r[0] * s[0] + r[1] * s[1];
        const float disc = b * b - rr * (s[0] * s[0] + s[1] * s[1] - sumRadius * sumRadius);
        if (disc < 0)
            continue;
        const float root = std::sqrt(disc);
        float t0 = (b - root) / rr;
        const float t1 = (b + root) / rr;
        if (t0 < 0 && t1 > 0)
            t0 = -0.5f * t0;
        if (t0 >= 0 && t0 < tc)
            tc = t0;
    }
    if (m_CircleCount)
        side /= float(m_CircleCount);
    float ts = m_Params.horizonTime;
    for (int i = 0; i < m_SegmentCount; ++i)
    {
        const Segment& seg = m_Segments[i];
        const float e[2] = {seg.end[0] - seg.start[0], seg.end[2] - seg.start[2]};
        if (seg.touch)
        {
            if (e[1] * u[0] - e[0] * u[2] > 0)
                continue;
            ts = 0;
            break;
        }
        const float dn = e[0] * u[2] - e[1] * u[0];
        if (std::fabs(dn) < 0.000001f)
            continue;
        const float q[2] = {p[0] - seg.start[0], p[2] - seg.start[2]};
        const float t = (e[1] * q[0] - e[0] * q[1]) / dn;
        const float sp = (q[0] * u[2] - q[1] * u[0]) / dn;
        if (t >= 0 && sp >= 0 && sp <= 1 && t < ts)
            ts = t;
    }
    const float tmin = std::fmin(2.0f * ts, tc);
    if (minTime)
        *minTime = tmin;
    return m_Params.desiredVelocityWeight * SamplerLength2D(u[0] - dv[0], u[2] - dv[2]) * m_InvMaxSpeed +
           m_Params.currentVelocityWeight * SamplerLength2D(u[0] - v[0], u[2] - v[2]) * m_InvMaxSpeed +
           m_Params.sideWeight * side + m_Params.timeOfImpactWeight / (0.1f + tmin * m_InvHorizonTime);
}

int VelocitySampler::SampleAdaptive(const float* p, const float* v, const float* dv, float* nv,
                                    const AvoidanceParams& params, float radius, float vmax)
{
    if (m_CircleCount == 0 && m_SegmentCount == 0)
    {
        navCopy(nv, dv);
        return 0;
    }
    navSet(nv, 0, 0, 0);
    if (!(vmax >= 0.00001f))
        return 0;
    Prepare(p, dv, params, vmax);
    const int divisions = params.divisions == 0 ? 1 : (params.divisions > 32 ? 32 : params.divisions);
    const int rings = params.rings == 0 ? 1 : (params.rings > 4 ? 4 : params.rings);
    float pattern[(1 + 4 * 32) * 2];
    int points = 0;
    pattern[points * 2] = 0;
    pattern[points * 2 + 1] = 0;
    ++points;
    const float base = std::atan2(dv[2], dv[0]);
    const float step = kSamplerTwoPi / float(divisions);
    for (int j = 0; j < rings; ++j)
    {
        const float ringRadius = float(rings - j) / float(rings);
        const float offset = base + ((j & 1) ? step * 0.5f : 0);
        for (int k = 0; k < divisions; ++k)
        {
            const float angle = offset + float(k) * step;
            pattern[points * 2] = std::cos(angle) * ringRadius;
            pattern[points * 2 + 1] = std::sin(angle) * ringRadius;
            ++points;
        }
    }
    float center[2] = {dv[0] * params.velocityBias, dv[2] * params.velocityBias};
    float spread = vmax * (1.0f - params.velocityBias);
    int samples = 0;
    const float limit = (vmax + 0.001f) * (vmax + 0.001f);
    for (int level = 0; level < params.depth; ++level)
    {
        float best[2] = {0, 0};
        float bestPenalty = kSamplerNoPenalty;
        for (int i = 0; i < points; ++i)
        {
            const float u[3] = {center[0] + pattern[i * 2] * spread, 0, center[1] + pattern[i * 2 + 1] * spread};
            if (u[0] * u[0] + u[2] * u[2] > limit)
                continue;
            const float penalty = ScoreCandidate(p, v, dv, u, radius, nullptr);
            ++samples;
            if (penalty < bestPenalty)
            {
                bestPenalty = penalty;
                best[0] = u[0];
                best[1] = u[2];
            }
        }
        center[0] = best[0];
        center[1] = best[1];
        spread *= 0.5f;
    }
    navSet(nv, center[0], 0, center[1]);
    return samples;
}
