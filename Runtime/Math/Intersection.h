#pragma once
// Intersection and containment tests between boxes, spheres, planes, rays, segments and triangles.
// Pure functions over the caller's values: no state, no allocation, no failure reporting.
#include <cstdint>

#include "Runtime/Math/Vector3.h"

class AABB;
struct Plane;
struct Ray;
struct Sphere;

// Strict on every axis: boxes that only touch do not intersect.
bool IntersectAABBAABB(const AABB& a, const AABB& b);
// Touching boxes intersect.
bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b);
// Strict: a sphere that only touches the box does not intersect it.
bool IntersectSphereAABB(const Sphere& sphere, const AABB& box);

// False at the first plane, in array order, that has the box entirely behind it; true otherwise (inside or
// intersecting as far as the planes can tell; also for count 0).
bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int count);
// The six frustum planes in the camera's order (left, right, bottom, top, near, far).
bool IntersectAABBFrustum(const AABB& box, const Plane* frustumPlanes);
// Tests only the planes whose bit is set (bit i selects plane i), lowest first; true for mask 0.
bool IntersectAABBPlaneMask(const AABB& box, const Plane* planes, uint32_t mask);

// Of the planes that have the point behind them, the distance closest to zero as a positive number;
// 0 when no plane has the point behind it.
float PointOutsidePlanesDistance(const Vector3f& point, const Plane* planes, int count);

// False for a ray about parallel to the plane (t not written); otherwise t is written and the result is
// whether the hit lies ahead of the origin (t > 0).
bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& outT);
// The point where the segment p0-p1 crosses the plane; false when parallel or outside the segment.
bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Plane& plane, Vector3f& outPoint);
// Two-sided ray and triangle test; t is written only on a hit.
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& outT);
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c);
// Slab test. On a hit both distances are written; near is negative when the origin is inside the box.
bool IntersectRayAABB(const Ray& ray, const AABB& box, float& outNear, float& outFar);
bool IntersectRayAABB(const Ray& ray, const AABB& box, float& outNear);

float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c);
