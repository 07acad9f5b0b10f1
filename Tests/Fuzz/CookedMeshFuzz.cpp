// libFuzzer target over cooked collision-mesh streams as the physics SDK reads them back: the first byte picks
// a triangle or a convex mesh, the rest is the stream. A kit mesh made from it is checked against the bytes it
// came from and released.
#include <cstddef>
#include <cstdint>

#include "Platform/Physics/PhysicsMeshes.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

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
    if ((data[0] & 1) == 0)
    {
        if (physics::TriangleMesh* mesh = sdk->createTriangleMesh(stream))
        {
            if (uint64_t(mesh->getNbVertices()) * 12 + uint64_t(mesh->getNbTriangles()) * 6 + 16 > size - 1)
                __builtin_trap();
            sdk->releaseTriangleMesh(*mesh);
        }
    }
    else if (physics::ConvexMesh* mesh = sdk->createConvexMesh(stream))
    {
        if (uint64_t(mesh->getNbVertices()) * 12 + 16 > size - 1)
            __builtin_trap();
        sdk->releaseConvexMesh(*mesh);
    }
    return 0;
}
