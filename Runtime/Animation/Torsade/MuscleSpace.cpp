#include "Runtime/Animation/Torsade/MuscleSpace.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Animation/Torsade/VectorMath.h"

namespace Torsade
{
namespace
{
constexpr float kHalfPi = 1.57079637f;

// A rotation of exactly half a turn has w 0: its half-angle ratios stay finite through a tiny w.
float GuardW(float w) { return w == 0.0f ? 2.25554795e-05f : w; }

float SignOf(float value) { return value < 0.0f ? -1.0f : 1.0f; }

float LimitToMuscle(float angle, float minimum, float maximum)
{
    if (angle < 0.0f)
        return minimum < 0.0f ? angle / -minimum : (minimum > 0.0f ? angle : 0.0f);
    return maximum > 0.0f ? angle / maximum : (maximum < 0.0f ? angle : 0.0f);
}

float MuscleToLimit(float muscle, float minimum, float maximum)
{
    if (muscle < 0.0f)
        return minimum < 0.0f ? -muscle * minimum : (minimum > 0.0f ? muscle : 0.0f);
    return maximum > 0.0f ? muscle * maximum : (maximum < 0.0f ? muscle : 0.0f);
}

// tan of a half angle by a rational approximation, the argument clamped just inside ±π/2.
float TanHalfAngle(float halfAngle)
{
    static const float kLowest = -1.57079542f;
    static const float kHighest = 1.57079732f;
    const float y = std::clamp(halfAngle, kLowest, kHighest);
    const float a = 0.00970993657f, b = -0.429116189f, c = -0.0957823023f;
    const float y2 = y * y;
    return (y + c * y2 * y) / (1.0f + b * y2 + a * y2 * y2);
}

float4 AxisAngle(float x, float y, float z, float angle)
{
    const float half = angle * 0.5f;
    const float s = std::sin(half);
    return {x * s, y * s, z * s, std::cos(half)};
}

float4 EulerAngles(const float4& q)
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const float s = x * z - y * w;
    if (s >= 0.499998987f)
        return {std::atan2(x * w - y * z, -x * z - y * w), -kHalfPi, 0.0f, 0.0f};
    if (s <= -0.499998987f)
        return {std::atan2(x * y - w * z, y * y + w * w - 0.5f), kHalfPi, 0.0f, 0.0f};
    return {std::atan2(x * w + y * z, z * z + w * w - 0.5f), float(-std::asin(2.0 * double(s))),
            std::atan2(x * y + w * z, x * x + w * w - 0.5f), 0.0f};
}

float4 SwingTwistAngles(const float4& q, const Axes& axes)
{
    const float g = GuardW(q.w);
    const float a = q.x / g, hy = q.y / g, hz = q.z / g;
    float b = hy, c = hz;
    if (axes.m_Type == 1 || axes.m_Type == 2)
    {
        const float sign = axes.m_Type == 1 ? 1.0f : -1.0f;
        const float inverse = 1.0f / (1.0f + a * a);
        b = (hy - sign * a * hz) * inverse;
        c = (hz + sign * a * hy) * inverse;
    }
    return {2.0f * std::atan(a * SignOf(axes.m_Sgn.x)), 2.0f * std::atan(b * SignOf(axes.m_Sgn.y)),
            2.0f * std::atan(c * SignOf(axes.m_Sgn.z)), 0.0f};
}
} // namespace

const Axes* NodeAxes(const Skeleton& skeleton, int32_t node)
{
    const int32_t axes = skeleton.m_Node.Get()[node].m_AxesId;
    return axes < 0 ? nullptr : &skeleton.m_AxesArray[size_t(axes)];
}

float4 RotationToMuscle(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node)
{
    const float4& q = pose.m_X[size_t(node)].q;
    const Axes* axes = NodeAxes(skeleton, node);
    if (axes == nullptr)
    {
        const float g = GuardW(q.w);
        return {q.x / g, q.y / g, q.z / g, 0.0f};
    }
    const float4 qq = normalize(quatMul(quatMul(conj(axes->m_PreQ), q), axes->m_PostQ));
    const float4 angles = axes->m_Type == 3 ? EulerAngles(qq) : SwingTwistAngles(qq, *axes);
    const Limit& limit = axes->m_Limit;
    return {LimitToMuscle(angles.x, limit.m_Min.x, limit.m_Max.x), LimitToMuscle(angles.y, limit.m_Min.y, limit.m_Max.y),
            LimitToMuscle(angles.z, limit.m_Min.z, limit.m_Max.z), 0.0f};
}

float4 MuscleToRotation(const Axes* axes, const float4& m)
{
    if (axes == nullptr)
        return normalize(float4(m.x, m.y, m.z, 1.0f));
    float4 qq;
    if (axes->m_Type == 3)
        qq = quatMul(quatMul(AxisAngle(0, 0, 1, m.z), AxisAngle(0, 1, 0, m.y)), AxisAngle(1, 0, 0, m.x));
    else
    {
        const Limit& limit = axes->m_Limit;
        const float a = TanHalfAngle(MuscleToLimit(m.x, limit.m_Min.x, limit.m_Max.x) * 0.5f) * SignOf(axes->m_Sgn.x);
        const float b = TanHalfAngle(MuscleToLimit(m.y, limit.m_Min.y, limit.m_Max.y) * 0.5f) * SignOf(axes->m_Sgn.y);
        const float c = TanHalfAngle(MuscleToLimit(m.z, limit.m_Min.z, limit.m_Max.z) * 0.5f) * SignOf(axes->m_Sgn.z);
        if (axes->m_Type == 1)
            qq = normalize(float4(a, b + c * a, c - b * a, 1.0f));
        else if (axes->m_Type == 2)
            qq = normalize(float4(a, b - c * a, c + b * a, 1.0f));
        else
            qq = normalize(float4(a, b, c, 1.0f));
    }
    return quatMul(quatMul(axes->m_PreQ, qq), conj(axes->m_PostQ));
}

void MuscleToRotation(const Skeleton& skeleton, SkeletonPose& pose, const float4& muscles, int32_t node)
{
    pose.m_X[size_t(node)].q = MuscleToRotation(NodeAxes(skeleton, node), muscles);
}

void AlignBoneAxis(const Skeleton& skeleton, const float4& reference, float4& rotation, int32_t node)
{
    const Axes* axes = NodeAxes(skeleton, node);
    if (axes == nullptr)
        return;
    const float4 xAxis{1.0f, 0.0f, 0.0f, 0.0f};
    const float4 u = quatRotate(normalize(quatMul(reference, axes->m_PostQ)), xAxis);
    const float4 v = quatRotate(normalize(quatMul(rotation, axes->m_PostQ)), xAxis);
    rotation = normalize(quatMul(ShortestArc(v, u), rotation));
}
} // namespace Torsade
