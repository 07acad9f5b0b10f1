#include "Runtime/Math/Intersection.h"

#include <cmath>
#include <limits>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Sphere.h"

namespace
{
constexpr float kParallelEpsilon = 1e-6F;

// The box lies entirely behind the plane: its extent projected on the absolute normal does not reach it.
inline bool IsBoxBehindPlane(const AABB& box, const Plane& plane)
{
    const Vector3f& n = plane.normal;
    const float distance = Dot(n, box.m_Center) + plane.d;
    const float radius = std::fabs(n.x) * box.m_Extent.x + std::fabs(n.y) * box.m_Extent.y +
                         std::fabs(n.z) * box.m_Extent.z;
    return distance + radius < 0.0F;
}
} // namespace

bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(b.m_Center[i] - a.m_Center[i]) < a.m_Extent[i] + b.m_Extent[i]))
            return false;
    return true;
}

bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(b.m_Center[i] - a.m_Center[i]) <= a.m_Extent[i] + b.m_Extent[i]))
            return false;
    return true;
}

bool IntersectSphereAABB(const Sphere& sphere, const AABB& box)
{
    return PointAABBSqrDistance(sphere.m_Center, box) < sphere.m_Radius * sphere.m_Radius;
}

bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int count)
{
    for (int i = 0; i < count; ++i)
        if (IsBoxBehindPlane(box, planes[i]))
            return false;
    return true;
}

bool IntersectAABBFrustum(const AABB& box, const Plane* frustumPlanes)
{
    return IntersectAABBPlanes(box, frustumPlanes, 6);
}

bool IntersectAABBPlaneMask(const AABB& box, const Plane* planes, uint32_t mask)
{
    for (int i = 0; mask != 0; ++i, mask >>= 1)
        if ((mask & 1U) != 0 && IsBoxBehindPlane(box, planes[i]))
            return false;
    return true;
}

float PointOutsidePlanesDistance(const Vector3f& point, const Plane* planes, int count)
{
    float nearest = -std::numeric_limits<float>::infinity();
    bool outside = false;
    for (int i = 0; i < count; ++i)
    {
        const float distance = planes[i].GetDistanceToPoint(point);
        if (distance < 0.0F && distance > nearest)
        {
            nearest = distance;
            outside = true;
        }
    }
    return outside ? -nearest : 0.0F;
}

bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& outT)
{
    const float denominator = Dot(ray.m_Direction, plane.normal);
    if (std::fabs(denominator) < kParallelEpsilon)
        return false;
    outT = (-Dot(ray.m_Origin, plane.normal) - plane.d) / denominator;
    return outT > 0.0F;
}

bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Plane& plane, Vector3f& outPoint)
{
    const Vector3f v = p1 - p0;
    const float denominator = Dot(v, plane.normal);
    if (std::fabs(denominator) < kParallelEpsilon)
        return false;
    const float t = (-Dot(p0, plane.normal) - plane.d) / denominator;
    if (t < 0.0F || t > 1.0F)
        return false;
    outPoint = p0 + v * t;
    return true;
}

bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& outT)
{
    const Vector3f e1 = b - a;
    const Vector3f e2 = c - a;
    const Vector3f p = Cross(ray.m_Direction, e2);
    const float det = Dot(e1, p);
    if (std::fabs(det) < kParallelEpsilon)
        return false;
    const Vector3f s = ray.m_Origin - a;
    const float u = Dot(s, p) / det;
    if (u < 0.0F || u > 1.0F)
        return false;
    const Vector3f q = Cross(s, e1);
    const float v = Dot(ray.m_Direction, q) / det;
    if (v < 0.0F || u + v > 1.0F)
        return false;
    const float t = Dot(e2, q) / det;
    if (t < 0.0F)
        return false;
    outT = t;
    return true;
}

bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    float t;
    return IntersectRayTriangle(ray, a, b, c, t);
}

bool IntersectRayAABB(const Ray& ray, const AABB& box, float& outNear, float& outFar)
{
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    const Vector3f d = box.m_Center - ray.m_Origin;
    for (int axis = 0; axis < 3; ++axis)
    {
        // A zero direction component gives an infinite inverse: that slab either holds the whole ray or none.
        const float inverse = 1.0F / ray.m_Direction[axis];
        float t1 = inverse * (d[axis] + box.m_Extent[axis]);
        float t2 = inverse * (d[axis] - box.m_Extent[axis]);
        if (t1 > t2)
        {
            const float swap = t1;
            t1 = t2;
            t2 = swap;
        }
        if (t1 > tNear)
            tNear = t1;
        if (t2 < tFar)
            tFar = t2;
        if (tNear > tFar || tFar < 0.0F)
            return false;
    }
    outNear = tNear;
    outFar = tFar;
    return true;
}

bool IntersectRayAABB(const Ray& ray, const AABB& box, float& outNear)
{
    float tFar;
    return IntersectRayAABB(ray, box, outNear, tFar);
}

float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return 0.5F * Magnitude(Cross(b - a, c - a));
}
