#include "Runtime/Math/AABB.h"

#include <limits>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Extent of a box whose axes are the columns of the 3x3 block scaled by the old extent.
template <class Matrix>
Vector3f RotateExtent(const Matrix& m, const Vector3f& extent)
{
    Vector3f result;
    for (int i = 0; i < 3; ++i)
        result[i] = std::fabs(m.Get(i, 0) * extent.x) + std::fabs(m.Get(i, 1) * extent.y) +
                    std::fabs(m.Get(i, 2) * extent.z);
    return result;
}
} // namespace

void AABB::GetCorners(Vector3f outCorners[8]) const
{
    const Vector3f min = GetMin();
    const Vector3f max = GetMax();
    for (int i = 0; i < 8; ++i)
        outCorners[i] = Vector3f((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
}

bool AABB::Contains(const Vector3f& point) const
{
    for (int i = 0; i < 3; ++i)
        if (point[i] < m_Center[i] - m_Extent[i] || point[i] > m_Center[i] + m_Extent[i])
            return false;
    return true;
}

void AABB::Encapsulate(const Vector3f& point)
{
    const Vector3f min = Min(GetMin(), point);
    const Vector3f max = Max(GetMax(), point);
    m_Center = (max + min) * 0.5F;
    m_Extent = (max - min) * 0.5F;
}

void MinMaxBox::Init()
{
    m_Min = Vector3f(kInfinity, kInfinity, kInfinity);
    m_Max = Vector3f(-kInfinity, -kInfinity, -kInfinity);
}

bool MinMaxBox::IsEmpty() const
{
    return m_Min == Vector3f(kInfinity, kInfinity, kInfinity) || m_Max == Vector3f(-kInfinity, -kInfinity, -kInfinity);
}

void MinMaxBox::GetCorners(Vector3f outCorners[8]) const
{
    static const int kX[4] = {0, 1, 1, 0};
    static const int kY[4] = {0, 0, 1, 1};
    for (int i = 0; i < 8; ++i)
    {
        const int face = i & 3;
        outCorners[i] = Vector3f(kX[face] ? m_Max.x : m_Min.x, kY[face] ? m_Max.y : m_Min.y, i >= 4 ? m_Max.z : m_Min.z);
    }
}

MinMaxBox MinMaxBox::Union(const MinMaxBox& a, const MinMaxBox& b)
{
    MinMaxBox result;
    if (!a.IsEmpty())
        result = a;
    if (!b.IsEmpty())
    {
        result.Encapsulate(b.m_Max);
        result.Encapsulate(b.m_Min);
    }
    return result;
}

AABB TransformAABB(const AABB& box, const Matrix4x4f& m)
{
    return AABB(m.MultiplyPoint3(box.m_Center), RotateExtent(m, box.m_Extent));
}

AABB TransformAABBCorners(const AABB& box, const Matrix4x4f& m)
{
    Vector3f corners[8];
    box.GetCorners(corners);
    Vector3f min(kInfinity, kInfinity, kInfinity);
    Vector3f max(-kInfinity, -kInfinity, -kInfinity);
    for (const Vector3f& corner : corners)
    {
        const Vector3f p = m.MultiplyPoint3(corner);
        min = Min(min, p);
        max = Max(max, p);
    }
    return AABB((max + min) * 0.5F, (max - min) * 0.5F);
}

AABB RotateTranslateAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation)
{
    Matrix3x3f r;
    QuaternionToMatrix3x3f(rotation, r);
    return AABB(r.MultiplyVector3(box.m_Center) + position, RotateExtent(r, box.m_Extent));
}

AABB InverseRotateTranslateAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation)
{
    Matrix3x3f r;
    QuaternionToMatrix3x3f(Conjugate(rotation), r);
    return AABB(r.MultiplyVector3(box.m_Center - position), RotateExtent(r, box.m_Extent));
}

float PointAABBSqrDistance(const Vector3f& point, const AABB& box)
{
    const Vector3f d = point - box.m_Center;
    float sum = 0.0F;
    for (int i = 0; i < 3; ++i)
    {
        if (d[i] < -box.m_Extent[i])
        {
            const float delta = d[i] + box.m_Extent[i];
            sum += delta * delta;
        }
        else if (d[i] > box.m_Extent[i])
        {
            const float delta = d[i] - box.m_Extent[i];
            sum += delta * delta;
        }
    }
    return sum;
}
