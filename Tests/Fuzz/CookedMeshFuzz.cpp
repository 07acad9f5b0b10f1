// libFuzzer target over cooked collision-mesh streams as the physics SDK reads them back: the first byte picks
// a triangle, a convex or a cloth mesh, the rest is the stream. A kit mesh made from it is checked against the
// bytes it came from, hit by rays from six sides through its bounds (the triangle search through the mesh's tree
// and the hull test) and released.
#include <cstddef>
#include <cstdint>

#include "Platform/Physics/MeshShapeRaycast.h"
#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsMeshes.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

namespace
{
// Rays toward the middle of the bounds from beyond each face of them.
template <class Hit>
void CastThroughBounds(const physics::Vec3& min, const physics::Vec3& max, Hit hit)
{
    const physics::Vec3 mid{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, (min.z + max.z) * 0.5f};
    const float reach = (max.x - min.x) + (max.y - min.y) + (max.z - min.z) + 1.0f;
    const physics::Vec3 directions[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const physics::Vec3& d : directions)
        hit(physics::Vec3{mid.x - d.x * reach, mid.y - d.y * reach, mid.z - d.z * reach}, d, 2 * reach);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    if (GetPhysicsSDK() == nullptr)
        StartPhysicsKit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    physics::SDK* sdk = GetPhysicsSDK();
    if (size == 0 || sdk == nullptr)
        return 0;
    MemoryStream stream(0);
    stream.storeBuffer(data + 1, uint32_t(size - 1));
    switch (data[0] % 3)
    {
    case 0:
        if (physics::TriangleMesh* mesh = sdk->createTriangleMesh(stream))
        {
            if (uint64_t(mesh->getNbVertices()) * 12 + uint64_t(mesh->getNbTriangles()) * 6 + 16 > size - 1)
                __builtin_trap();
            CastThroughBounds(mesh->getMin(), mesh->getMax(), [&](const physics::Vec3& from, const physics::Vec3& d, float far) {
                float distance = 0, u = 0, v = 0;
                physics::Vec3 normal{};
                uint32_t triangle = 0;
                if (physics::RaycastLocalTriangleMesh(*mesh, from, d, far, distance, normal, triangle, u, v) &&
                    (triangle >= mesh->getNbTriangles() || !(distance >= 0 && distance <= far)))
                    __builtin_trap();
            });
            sdk->releaseTriangleMesh(*mesh);
        }
        break;
    case 1:
        if (physics::ConvexMesh* mesh = sdk->createConvexMesh(stream))
        {
            if (uint64_t(mesh->getNbVertices()) * 12 + 16 > size - 1)
                __builtin_trap();
            CastThroughBounds(mesh->getMin(), mesh->getMax(), [&](const physics::Vec3& from, const physics::Vec3& d, float far) {
                float distance = 0;
                physics::Vec3 normal{};
                physics::RaycastLocalConvexMesh(*mesh, from, d, far, distance, normal);
            });
            sdk->releaseConvexMesh(*mesh);
        }
        break;
    default:
        if (physics::ClothMesh* mesh = sdk->createClothMesh(stream))
        {
            if (uint64_t(mesh->getNbVertices()) * 12 + uint64_t(mesh->getNbTriangles()) * 6 + 20 > size - 1)
                __builtin_trap();
            sdk->releaseClothMesh(*mesh);
        }
        break;
    }
    return 0;
}
