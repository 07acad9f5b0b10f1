#include "Platform/Physics/MeshShapeRaycast.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <cmath>

#include "Platform/Physics/BulletConversions.h"
#include "Platform/Physics/PhysicsMeshes.h"

namespace physics
{
namespace
{
struct Hit
{
    double t = -1.0;
    double u = 0.0, v = 0.0;
    double nx = 0.0, ny = 0.0, nz = 0.0;
    uint32_t triangle = 0;
};

// The nearest exact hit among the triangles the tree hands over.
class NearestTriangle final : public btTriangleCallback
{
public:
    NearestTriangle(const Vec3& origin, const Vec3& direction, double maxDistance)
        : m_Origin(origin), m_Direction(direction), m_Max(maxDistance)
    {
    }

    void processTriangle(btVector3* corners, int, int triangleIndex) override
    {
        const double ax = corners[0].x(), ay = corners[0].y(), az = corners[0].z();
        const double e1x = corners[1].x() - ax, e1y = corners[1].y() - ay, e1z = corners[1].z() - az;
        const double e2x = corners[2].x() - ax, e2y = corners[2].y() - ay, e2z = corners[2].z() - az;
        const double dx = m_Direction.x, dy = m_Direction.y, dz = m_Direction.z;
        const double px = dy * e2z - dz * e2y, py = dz * e2x - dx * e2z, pz = dx * e2y - dy * e2x;
        const double det = e1x * px + e1y * py + e1z * pz;
        if (std::fabs(det) < 1e-18)
            return;
        const double inv = 1.0 / det;
        const double sx = m_Origin.x - ax, sy = m_Origin.y - ay, sz = m_Origin.z - az;
        const double u = (sx * px + sy * py + sz * pz) * inv;
        if (u < 0.0 || u > 1.0)
            return;
        const double qx = sy * e1z - sz * e1y, qy = sz * e1x - sx * e1z, qz = sx * e1y - sy * e1x;
        const double v = (dx * qx + dy * qy + dz * qz) * inv;
        if (v < 0.0 || u + v > 1.0)
            return;
        const double t = (e2x * qx + e2y * qy + e2z * qz) * inv;
        if (t < 0.0 || t > m_Max || (best.t >= 0.0 && t >= best.t))
            return;
        const double nx = e1y * e2z - e1z * e2y, ny = e1z * e2x - e1x * e2z, nz = e1x * e2y - e1y * e2x;
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        best.t = t;
        best.u = u;
        best.v = v;
        best.nx = nx / length;
        best.ny = ny / length;
        best.nz = nz / length;
        best.triangle = uint32_t(triangleIndex);
    }

    Hit best;

private:
    Vec3 m_Origin, m_Direction;
    double m_Max;
};
// The ray's length cut to where it leaves the mesh's reach, so that an unbounded query stays finite.
float ReachOf(const Vec3& origin, const Vec3& lo, const Vec3& hi, float maxDistance)
{
    const btVector3 centre = 0.5f * (ToBullet(lo) + ToBullet(hi));
    const float reach = (ToBullet(origin) - centre).length() + 0.5f * (ToBullet(hi) - ToBullet(lo)).length() + 1.0f;
    return std::fmin(maxDistance, reach);
}
} // namespace

bool RaycastLocalTriangleMesh(const TriangleMesh& mesh, const Vec3& origin, const Vec3& direction, float maxDistance,
                              float& distance, Vec3& normal, uint32_t& triangle, float& u, float& v)
{
    NearestTriangle nearest(origin, direction, maxDistance);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = from + ToBullet(direction) * ReachOf(origin, mesh.getMin(), mesh.getMax(), maxDistance);
    mesh.GetBulletShape()->performRaycast(&nearest, from, to);
    if (nearest.best.t < 0.0)
        return false;
    distance = float(nearest.best.t);
    normal = Vec3{float(nearest.best.nx), float(nearest.best.ny), float(nearest.best.nz)};
    triangle = nearest.best.triangle;
    u = float(nearest.best.u);
    v = float(nearest.best.v);
    return true;
}

bool RaycastLocalConvexMesh(const ConvexMesh& mesh, const Vec3& origin, const Vec3& direction, float maxDistance,
                            float& distance, Vec3& normal)
{
    btCollisionObject object;
    object.setCollisionShape(mesh.GetBulletShape());
    btTransform identity;
    identity.setIdentity();
    object.setWorldTransform(identity);
    const float length = ReachOf(origin, mesh.getMin(), mesh.getMax(), maxDistance);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = from + ToBullet(direction) * length;
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &object, mesh.GetBulletShape(),
                                    identity, result);
    if (!result.hasHit())
        return false;
    distance = float(result.m_closestHitFraction) * length;
    normal = FromBullet(result.m_hitNormalWorld.normalized());
    return true;
}
} // namespace physics
