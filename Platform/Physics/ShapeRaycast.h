#pragma once
// Exact ray tests against a box and a capsule in their own frame (Bullet's convex casts stop at a
// tolerance, and the engine wants surfaces to the last digit). A ray starting inside hits at distance 0.
#include "Platform/Physics/PhysicsTypes.h"

namespace physics
{
// The hit's distance and local normal; false when the ray misses within maxDistance.
bool RaycastLocalBox(const Vec3& halfExtents, const Vec3& origin, const Vec3& direction, float maxDistance,
                     float& distance, Vec3& normal);
// A capsule along local Y: cap centres at -halfHeight and +halfHeight.
bool RaycastLocalCapsule(float radius, float halfHeight, const Vec3& origin, const Vec3& direction, float maxDistance,
                         float& distance, Vec3& normal);
} // namespace physics
