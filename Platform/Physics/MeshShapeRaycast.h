#pragma once
// Ray tests against kit meshes in the mesh's own frame. Triangle meshes are searched through their
// bounding-volume tree and every candidate triangle is intersected exactly, in double precision, so that the
// hit carries its triangle index and barycentric u, v (point = (1 - u - v) a + u b + v c). Both faces of a
// triangle are hit; the normal is the triangle's own (its winding), whichever side the ray comes from.
#include <cstdint>

#include "Platform/Physics/PhysicsTypes.h"

namespace physics
{
bool RaycastLocalTriangleMesh(const TriangleMesh& mesh, const Vec3& origin, const Vec3& direction, float maxDistance,
                              float& distance, Vec3& normal, uint32_t& triangle, float& u, float& v);
// The hull as Bullet's convex ray test sees it (its collision margin included).
bool RaycastLocalConvexMesh(const ConvexMesh& mesh, const Vec3& origin, const Vec3& direction, float maxDistance,
                            float& distance, Vec3& normal);
} // namespace physics
