// Collision meshes against bare Bullet: extracting, cooking a 20,000-triangle mesh and making its kit mesh against
// a bare btBvhTriangleMeshShape over the same arrays.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "Bench/BenchMain.h"
#include "Platform/Physics/PhysicsMeshes.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
template <class T>
T* Create()
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

PhysicsManager& World()
{
    static PhysicsManager* manager = [] {
        StartEngineForTests();
        SetGlobalManager(kTimeManager, Create<TimeManager>());
        PhysicsManager* created = Create<PhysicsManager>();
        SetGlobalManager(kPhysicsManager, created);
        return created;
    }();
    return *manager;
}

// A 101 x 101 grid of heights: 10,201 vertices, 20,000 triangles.
constexpr int kGrid = 100;

struct Grid
{
    std::vector<Vector3f> vertices;
    std::vector<uint32_t> triangles;
};

Grid MakeGrid()
{
    Grid grid;
    for (int z = 0; z <= kGrid; z++)
        for (int x = 0; x <= kGrid; x++)
            grid.vertices.emplace_back(float(x), float((x * 7 + z * 3) % 5) * 0.1f, float(z));
    for (int z = 0; z < kGrid; z++)
        for (int x = 0; x < kGrid; x++)
        {
            const uint32_t a = uint32_t(z * (kGrid + 1) + x), b = a + 1, c = a + kGrid + 1, d = c + 1;
            for (uint32_t i : {a, c, b, b, c, d})
                grid.triangles.push_back(i);
        }
    return grid;
}

Mesh& GridMesh()
{
    static Mesh* mesh = [] {
        World();
        const Grid grid = MakeGrid();
        Mesh* made = static_cast<Mesh*>(Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        made->SetVertices(grid.vertices.data(), uint32_t(grid.vertices.size()));
        made->SetTriangles(grid.triangles.data(), uint32_t(grid.triangles.size()), 0);
        return made;
    }();
    return *mesh;
}

void CookAndCreateKitMeshOf20000Triangles(benchmark::State& state)
{
    Mesh& mesh = GridMesh();
    Matrix4x4f identity;
    identity.SetIdentity();
    for (auto _ : state)
    {
        void* kit = CreateKitMeshFromMesh(mesh, false, identity, 0);
        benchmark::DoNotOptimize(kit);
        GetPhysicsSDK()->releaseTriangleMesh(*static_cast<physics::TriangleMesh*>(kit));
    }
}
BENCHMARK(CookAndCreateKitMeshOf20000Triangles)->Unit(benchmark::kMillisecond);

void BareBvhTriangleMeshOf20000Triangles(benchmark::State& state)
{
    World();
    const Grid grid = MakeGrid();
    std::vector<uint16_t> indices(grid.triangles.begin(), grid.triangles.end());
    for (auto _ : state)
    {
        btIndexedMesh part;
        part.m_numTriangles = int(indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        part.m_triangleIndexStride = 6;
        part.m_numVertices = int(grid.vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(grid.vertices.data());
        part.m_vertexStride = 12;
        part.m_indexType = PHY_SHORT;
        btTriangleIndexVertexArray arrays;
        arrays.addIndexedMesh(part, PHY_SHORT);
        btBvhTriangleMeshShape shape(&arrays, true, true);
        benchmark::DoNotOptimize(&shape);
    }
}
BENCHMARK(BareBvhTriangleMeshOf20000Triangles)->Unit(benchmark::kMillisecond);

} // namespace

ORVEL_BENCHMARK_MAIN();
