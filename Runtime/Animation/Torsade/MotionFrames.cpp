#include "Runtime/Animation/Torsade/MotionFrames.h"

#include <cmath>

#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/VectorMath.h"

namespace Torsade
{
xform MotionRelative(const xform& a, const xform& b)
{
    const float4 inverse = conj(a.q);
    xform result;
    result.t = quatRotate(inverse, b.t - a.t);
    result.q = normalize(quatMul(inverse, b.q));
    return result;
}

float4 VerticalRotation(const float4& q)
{
    const float4 up(2.0f * (q.x * q.y - q.z * q.w), 2.0f * (q.y * q.y + q.w * q.w) - 1.0f,
                    2.0f * (q.y * q.z + q.x * q.w), 0.0f);
    const float length = length3(up);
    const float4 arc(-up.z, 0.0f, up.x, up.y + length);
    const float4 product = quatMul(arc, q);
    return normalize(float4(0.0f, product.y, 0.0f, product.w));
}

float4 OrientationOffset(float degrees)
{
    constexpr float kQuarter = 1.5707964f, kLimit = 1.5707954f;
    const float a = degrees * 0.017453292f;
    // Adding and taking away a quarter turn rounds the half angle the way stored clips were made with.
    const volatile float shifted = std::fabs(a) * 0.5f + kQuarter;
    float h = std::copysign(shifted - kQuarter, a);
    h = std::fmin(std::fmax(h, -kLimit), kLimit);
    const float k = std::tan(h);
    const float inverseLength = 1.0f / std::sqrt(1.0f + k * k);
    return {0.0f, k * inverseLength, 0.0f, inverseLength};
}

xform xformInverse(const xform& x)
{
    const float4 inverseScale = rcpClamped(x.s);
    xform result;
    result.q = conj(x.q);
    result.t = inverseScale * quatRotate(result.q, -x.t);
    result.s = inverseScale;
    result.t.w = 0.0f;
    result.s.w = 1.0f;
    return result;
}

float VerticalTangent(const float4& q) { return q.y * rcpClamped(q.w == 0.0f ? 0.000001f : q.w); }

float4 VerticalFromTangent(float k)
{
    const float squared = k * k;
    if (!std::isfinite(squared))
        return {0.0f, std::isnan(k) ? 0.0f : std::copysign(1.0f, k), 0.0f, std::isnan(k) ? 1.0f : 0.0f};
    const float inverseLength = 1.0f / std::sqrt(1.0f + squared);
    return {0.0f, k * inverseLength, 0.0f, inverseLength};
}
} // namespace Torsade
