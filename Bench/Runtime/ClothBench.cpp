// Cloth against bare Bullet: 8 cloths of 1,000 particles stepped through the cloth scene pool on 4 workers against
// the same soft bodies stepped one after another in one world; and an interactive cloth's fixed step of a 32 x 32
// seamed grid (the step, its receive buffers and the render data through the remap) against a bare soft-body step
// of the same mesh plus copying its vertices and normals out; and a skinned cloth's write-back of 10,000 vertices
// (positions and normals through the remap, rotated, tangents rotated in place) against memcpy of the same buffers.
#include <BulletSoftBody/btSoftBodyHelpers.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Bench/BenchMain.h"
#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsCooking.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/SkinnedCloth.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Support/EngineTestStart.h"

using namespace Orvel;

namespace
{
constexpr float kFrame = 0.02f;

template <class T>
T* Create()
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

double s_Now = 100.0;
double BenchClock() { return s_Now; }

struct World
{
    PhysicsManager* manager;
    TimeManager* time;
};

// The engine once per program with 4 job workers and a clock that moves one frame per time update.
World& Engine()
{
    static World world = [] {
        StartEngineForTests();
        CreateJobScheduler(4);
        TimeManager* time = Create<TimeManager>();
        time->SetClock(&BenchClock);
        SetGlobalManager(kTimeManager, time);
        PhysicsManager* manager = Create<PhysicsManager>();
        SetGlobalManager(kPhysicsManager, manager);
        manager->FinishLoad(0);
        return World{manager, time};
    }();
    return world;
}

// A flat w x h grid, 0.05 apart, in the xz plane.
struct Grid
{
    Grid(int w, int h)
    {
        for (int z = 0; z < h; z++)
            for (int x = 0; x < w; x++)
                points.insert(points.end(), {float(x) * 0.05f, 0.0f, float(z) * 0.05f});
        for (int z = 0; z + 1 < h; z++)
            for (int x = 0; x + 1 < w; x++)
            {
                const int a = z * w + x, b = a + 1, c = a + w, d = c + 1;
                triangles.insert(triangles.end(), {a, c, b, b, c, d});
            }
    }
    int VertexCount() const { return int(points.size() / 3); }
    std::vector<float> points;
    std::vector<int> triangles;
};

// The bare peer: Bullet's soft bodies built as the physics layer builds its cloth (links of the triangles, bending
// links two apart, 5 solver iterations), one world, stepped once per frame.
struct BareWorld
{
    BareWorld()
        : configuration(new btSoftBodyRigidBodyCollisionConfiguration), dispatcher(new btCollisionDispatcher(configuration.get())),
          broadphase(new btDbvtBroadphase), solver(new btSequentialImpulseConstraintSolver),
          world(new btSoftRigidDynamicsWorld(dispatcher.get(), broadphase.get(), solver.get(), configuration.get()))
    {
        world->setGravity(btVector3(0, -9.81f, 0));
        world->getWorldInfo().m_gravity = btVector3(0, -9.81f, 0);
        world->getWorldInfo().air_density = 0;
    }
    ~BareWorld()
    {
        for (btSoftBody* body : bodies)
        {
            world->removeSoftBody(body);
            delete body;
        }
    }
    btSoftBody* Add(const Grid& grid, float height)
    {
        std::vector<btScalar> points(grid.points.begin(), grid.points.end());
        btSoftBody* body = btSoftBodyHelpers::CreateFromTriMesh(world->getWorldInfo(), points.data(), grid.triangles.data(),
                                                                 int(grid.triangles.size() / 3), false);
        body->translate(btVector3(0, height, 0));
        btSoftBody::Material* bending = body->appendMaterial();
        bending->m_kLST = 1e-4f;
        body->generateBendingConstraints(2, bending);
        body->m_cfg.piterations = 5;
        body->m_cfg.kMT = 0.0f;
        body->setTotalMass(float(grid.VertexCount()) * 0.0025f);
        world->addSoftBody(body);
        bodies.push_back(body);
        return body;
    }
    std::unique_ptr<btSoftBodyRigidBodyCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btSoftRigidDynamicsWorld> world;
    std::vector<btSoftBody*> bodies;
};

physics::ClothMesh* CookGrid(const Grid& grid)
{
    std::vector<uint16_t> triangles(grid.triangles.begin(), grid.triangles.end());
    physics::ClothMeshDesc desc;
    desc.numVertices = uint32_t(grid.VertexCount());
    desc.numTriangles = uint32_t(triangles.size() / 3);
    desc.points = grid.points.data();
    desc.triangles = triangles.data();
    desc.flags = physics::k16BitIndices;
    MemoryStream stream;
    physics::Cooking::CookClothMesh(desc, stream);
    return GetPhysicsSDK()->createClothMesh(stream);
}

void PoolOf8ClothsOn4Workers(benchmark::State& state)
{
    World& engine = Engine();
    const Grid grid(40, 25);
    std::vector<std::vector<float>> buffers(8, std::vector<float>(size_t(grid.VertexCount()) * 3));
    std::vector<physics::Cloth*> cloths;
    for (int i = 0; i < 8; i++)
    {
        physics::ClothDesc desc;
        desc.clothMesh = CookGrid(grid);
        desc.globalPose.p = physics::Vec3{0.0f, 100.0f, 0.0f};
        desc.solverIterations = 5;
        desc.meshData.positions = buffers[size_t(i)].data();
        desc.meshData.maxVertices = uint32_t(grid.VertexCount());
        physics::Scene* scene = engine.manager->GetClothScene();
        cloths.push_back(scene->createCloth(desc));
    }
    for (auto _ : state)
    {
        s_Now += kFrame;
        engine.time->Update();
        engine.manager->UpdateAndFinishCloth();
        benchmark::DoNotOptimize(buffers[7][1]);
    }
    for (physics::Cloth* cloth : cloths)
    {
        physics::ClothMesh* mesh = cloth->getClothMesh();
        cloth->getScene().releaseCloth(*cloth);
        GetPhysicsSDK()->releaseClothMesh(*mesh);
    }
    engine.manager->UpdateAndFinishCloth(); // gives the emptied pool scenes back
    state.SetItemsProcessed(state.iterations() * 8 * grid.VertexCount());
}
BENCHMARK(PoolOf8ClothsOn4Workers)->UseRealTime();

void BareStepOfTheSame8ClothsOneAfterAnother(benchmark::State& state)
{
    const Grid grid(40, 25);
    BareWorld bare;
    for (int i = 0; i < 8; i++)
        bare.Add(grid, 100.0f);
    for (auto _ : state)
    {
        bare.world->stepSimulation(kFrame, 0);
        benchmark::DoNotOptimize(bare.bodies[7]->m_nodes[1].m_x);
    }
    state.SetItemsProcessed(state.iterations() * 8 * grid.VertexCount());
}
BENCHMARK(BareStepOfTheSame8ClothsOneAfterAnother)->UseRealTime();

// A 32 x 32 grid whose second half of faces uses copies of the vertices with other uvs: the weld keeps a remap.
Mesh* SeamedGrid()
{
    constexpr int n = 32;
    std::vector<Vector3f> vertices;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> triangles;
    for (int copy = 0; copy < 2; copy++)
        for (int z = 0; z < n; z++)
            for (int x = 0; x < n; x++)
            {
                vertices.emplace_back(float(x) * 0.05f, 0.0f, float(z) * 0.05f);
                uvs.emplace_back(float(x + copy * n), float(z));
            }
    for (int z = 0; z + 1 < n; z++)
        for (int x = 0; x + 1 < n; x++)
        {
            const uint32_t a = uint32_t(z * n + x) + (z >= n / 2 ? n * n : 0), b = a + 1, c = a + n, d = c + 1;
            for (uint32_t i : {a, c, b, b, c, d})
                triangles.push_back(i);
        }
    Mesh* mesh = Create<Mesh>();
    mesh->SetVertices(vertices.data(), uint32_t(vertices.size()));
    const std::vector<Vector3f> up(vertices.size(), Vector3f(0.0f, 1.0f, 0.0f));
    mesh->SetNormals(up.data(), uint32_t(up.size()));
    mesh->SetUV(0, uvs.data(), uint32_t(uvs.size()));
    mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0);
    return mesh;
}

void InteractiveClothFixedStepOf32x32(benchmark::State& state)
{
    World& engine = Engine();
    Mesh* mesh = SeamedGrid();
    GameObject* gameObject = Create<GameObject>();
    gameObject->AttachComponent(*Create<Transform>());
    gameObject->SetActive(true);
    gameObject->GetTransform()->SetPosition(Vector3f(0.0f, 100.0f, 0.0f));
    InteractiveCloth* cloth = Create<InteractiveCloth>();
    cloth->SetMesh(PPtr<Mesh>(mesh->GetInstanceID()));
    gameObject->AttachComponent(*cloth);
    cloth->FinishLoad(0);
    if (cloth->GetKitCloth() == nullptr || !cloth->RendersThroughRemap())
        state.SkipWithError("the cloth was not built through a remap");
    for (auto _ : state)
    {
        cloth->FixedUpdate();
        engine.manager->FixedUpdate();
        cloth->UpdateRenderData();
        benchmark::DoNotOptimize(cloth->GetRenderPositions()[1]);
    }
    DeleteObjectImmediately(cloth);
    DeleteObjectImmediately(gameObject->GetTransform());
    DeleteObjectImmediately(gameObject);
    DeleteObjectImmediately(mesh);
    state.SetItemsProcessed(state.iterations() * 32 * 32);
}
BENCHMARK(InteractiveClothFixedStepOf32x32)->UseRealTime();

void BareSoftBodyStepOf32x32AndCopy(benchmark::State& state)
{
    const Grid grid(32, 32);
    BareWorld bare;
    btSoftBody* body = bare.Add(grid, 100.0f);
    const size_t count = size_t(grid.VertexCount());
    std::vector<float> positions(count * 3), normals(count * 3), renderPositions(count * 6), renderNormals(count * 6);
    for (auto _ : state)
    {
        bare.world->stepSimulation(kFrame, 0);
        for (size_t i = 0; i < count; i++)
        {
            std::memcpy(&positions[3 * i], &body->m_nodes[int(i)].m_x, 12);
            std::memcpy(&normals[3 * i], &body->m_nodes[int(i)].m_n, 12);
        }
        // The unwelded copies: every vertex twice.
        std::memcpy(renderPositions.data(), positions.data(), count * 12);
        std::memcpy(renderPositions.data() + count * 3, positions.data(), count * 12);
        std::memcpy(renderNormals.data(), normals.data(), count * 12);
        std::memcpy(renderNormals.data() + count * 3, normals.data(), count * 12);
        benchmark::DoNotOptimize(renderPositions[1]);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(count));
}
BENCHMARK(BareSoftBodyStepOf32x32AndCopy)->UseRealTime();

// The skin output of 10,000 vertices: position, normal and tangent (40 bytes each); the cloth's own buffers beside.
struct WriteBackBuffers
{
    static constexpr size_t kVertices = 10000, kStride = 40;
    WriteBackBuffers() : remap(kVertices), positions(kVertices), normals(kVertices), skin(kVertices * kStride)
    {
        for (size_t i = 0; i < kVertices; i++)
        {
            remap[i] = uint16_t((i * 7) % kVertices);
            positions[i] = Vector3f(float(i), 1.0f, 2.0f);
            normals[i] = Vector3f(0.0f, 0.0f, -1.0f);
        }
        rotation.SetIdentity();
        rotation.Get(0, 0) = rotation.Get(1, 1) = 0.8f;
        rotation.Get(0, 1) = 0.6f;
        rotation.Get(1, 0) = -0.6f;
    }
    std::vector<uint16_t> remap;
    std::vector<Vector3f> positions, normals;
    std::vector<uint8_t> skin;
    Matrix3x3f rotation;
};

// Argument 1: the root is turned (every position, normal and tangent rotated); 0: it is not.
void SkinnedClothWriteBackOf10000(benchmark::State& state)
{
    WriteBackBuffers buffers;
    if (state.range(0) == 0)
        buffers.rotation.SetIdentity();
    SkinnedClothWriteBack job{buffers.remap.data(), WriteBackBuffers::kVertices, buffers.positions.data(),
                              buffers.normals.data(), WriteBackBuffers::kVertices, &buffers.rotation,
                              buffers.skin.data(), buffers.skin.data() + 12, buffers.skin.data() + 24,
                              WriteBackBuffers::kStride};
    for (auto _ : state)
    {
        WriteSkinnedClothBack(job);
        benchmark::DoNotOptimize(buffers.skin[13]);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(WriteBackBuffers::kVertices));
}
BENCHMARK(SkinnedClothWriteBackOf10000)->Arg(0)->Arg(1)->UseRealTime();

void MemcpyOfTheSameSkinBuffers(benchmark::State& state)
{
    WriteBackBuffers buffers;
    std::vector<uint8_t> source(buffers.skin.size(), 1);
    for (auto _ : state)
    {
        std::memcpy(buffers.skin.data(), source.data(), buffers.skin.size());
        benchmark::DoNotOptimize(buffers.skin[13]);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(WriteBackBuffers::kVertices));
}
BENCHMARK(MemcpyOfTheSameSkinBuffers)->UseRealTime();
} // namespace

ORVEL_BENCHMARK_MAIN();
