#include "Runtime/Animation/Torsade/LimbSolver.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Animation/Torsade/MuscleSpace.h"
#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/VectorMath.h"

namespace Torsade
{
namespace
{
// Below this a segment or the bending axis has no direction to work with.
constexpr float kDegenerateLength = 1e-6f;

float4 BlendRotation(const float4& from, const float4& to, float w)
{
    return normalize(from + (to * hemisphereSign(to, from) - from) * w);
}
} // namespace

void StretchLimb(int32_t top, int32_t middle, int32_t end, const float4& target, const float4& stretch,
                 SkeletonPose& local, SkeletonPose& global)
{
    const float h = stretch.x;
    const float4& topT = global.m_X[size_t(top)].t;
    const float4& middleT = global.m_X[size_t(middle)].t;
    const float4& endT = global.m_X[size_t(end)].t;
    const float reach = length3(target - topT) * rcpClamped(length3(middleT - topT) + length3(endT - middleT));
    if (!(reach > 1.0f - h))
        return;
    const float t = std::clamp((reach - (1.0f - h)) * rcpClamped(2.0f * h), 0.0f, 1.0f);
    const float grow = 1.0f + h * t * t;
    local.m_X[size_t(middle)].t = local.m_X[size_t(middle)].t * grow;
    local.m_X[size_t(end)].t = local.m_X[size_t(end)].t * grow;
}

void SolveTwoBoneIK(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& target,
                    SkeletonPose& local, SkeletonPose& global, const float4& weight)
{
    const float w = weight.x;
    const float4 topBefore = local.m_X[size_t(top)].q;
    const float4 middleBefore = local.m_X[size_t(middle)].q;

    const float4 muscles = RotationToMuscle(skeleton, local, middle);
    MuscleToRotation(skeleton, local, float4(muscles.x, 0.0f, 0.9f * muscles.z, 0.0f), middle);
    ChainToGlobal(skeleton, local, global, end, middle);

    const float4 a3 = global.m_X[size_t(top)].t, b3 = global.m_X[size_t(middle)].t, c3 = global.m_X[size_t(end)].t;
    const float a = length3(b3 - a3), b = length3(c3 - b3), c = length3(c3 - a3), d = length3(target - a3);
    const float4 bend = cross3(b3 - a3, c3 - b3);
    if (a >= kDegenerateLength && b >= kDegenerateLength && length3(bend) >= kDegenerateLength)
    {
        const float inverse = rcpClamped(2.0f * a * b);
        const float cosNow = std::clamp((a * a + b * b - c * c) * inverse, -1.0f, 1.0f);
        const float cosWant = std::clamp((a * a + b * b - d * d) * inverse, -1.0f, 1.0f);
        const float delta = std::acos(cosNow) - std::acos(cosWant);
        const float4 n = bend * rsqrt(dot3(bend, bend));
        const float s = std::sin(delta * 0.5f);
        const float4 turn{n.x * s, n.y * s, n.z * s, std::cos(delta * 0.5f)};
        global.m_X[size_t(middle)].q = normalize(quatMul(turn, global.m_X[size_t(middle)].q));
        ChainToLocal(skeleton, global, local, middle, middle);
    }
    local.m_X[size_t(middle)].q = BlendRotation(middleBefore, local.m_X[size_t(middle)].q, w);
    ChainToGlobal(skeleton, local, global, end, middle);

    const float4 toTarget = target - global.m_X[size_t(top)].t;
    const float4 toEnd = global.m_X[size_t(end)].t - global.m_X[size_t(top)].t;
    global.m_X[size_t(top)].q = normalize(quatMul(ShortestArc(toEnd, toTarget), global.m_X[size_t(top)].q));
    ChainToLocal(skeleton, global, local, top, top);
    const float back = (1.0f - w) * (1.0f - w) * (1.0f - w) * (1.0f - w);
    local.m_X[size_t(top)].q = BlendRotation(local.m_X[size_t(top)].q, topBefore, back);
}
} // namespace Torsade
