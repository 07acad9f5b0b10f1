// 3D physics against bare Bullet: RaycastAll among 1,000 box colliders against Bullet's own all-hits ray
// test on the same world (the floor), and the manager's fixed step with 500 awake bodies (alone, and in turns with
// the bare step in one iteration), and with 1,000 interpolated spheres, against a bare step plus a plain write-back
// loop; cooking a 20,000-triangle mesh into a
// kit mesh against a bare btBvhTriangleMeshShape over the same arrays; a step of 200 resting boxes reporting their
// contacts against Bullet's own step of the same world, and a chain of 50 hinge joints against the same chain of
// bare Bullet hinges; the batch segment query of 10,000 short segments among 256 boxes, on 1 and on 4 threads,
// against one Bullet closest-hit ray test per segment on the same world.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

#include "Bench/BenchMain.h"
#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsMeshes.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/RaycastSegment.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Support/EngineTestStart.h"

using namespace Orvel;

namespace
{
template <class T>
T* Create()
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

GameObject* NewObject(const Vector3f& position)
{
    GameObject* gameObject = Create<GameObject>();
    gameObject->AttachComponent(*Create<Transform>());
    gameObject->SetActive(true);
    gameObject->GetTransform()->SetPosition(position);
    return gameObject;
}

// The engine once per program, with the managers the physics steps read.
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

void DestroyObjects(std::vector<GameObject*>& objects)
{
    for (GameObject* gameObject : objects)
    {
        for (int32_t i = gameObject->GetComponentCount() - 1; i >= 0; i--)
            DeleteObjectImmediately(gameObject->GetComponentAtIndex(i));
        DeleteObjectImmediately(gameObject);
    }
    objects.clear();
}

// 1,000 unit boxes along the X axis, every tenth on the ray's line.
std::vector<GameObject*> MakeBoxes()
{
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 1000; i++)
    {
        GameObject* box = NewObject(Vector3f(float(i) * 2.0f, (i % 10) == 0 ? 0.0f : 3.0f, float(i % 7)));
        box->AttachComponent(*Create<BoxCollider>());
        boxes.push_back(box);
    }
    return boxes;
}

const Ray kRay(Vector3f(-10.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f));

void RaycastAllAmongBoxes(benchmark::State& state)
{
    PhysicsManager& manager = World();
    std::vector<GameObject*> boxes = MakeBoxes();
    size_t hits = 0;
    for (auto _ : state)
        hits = manager.RaycastAll(kRay, INFINITY, -1).size();
    state.counters["hits"] = double(hits);
    DestroyObjects(boxes);
}
BENCHMARK(RaycastAllAmongBoxes);

void BareBulletRayTestAmongBoxes(benchmark::State& state)
{
    World();
    std::vector<GameObject*> boxes = MakeBoxes();
    btCollisionWorld* world = GetDynamicsScene()->GetBulletWorld();
    const btVector3 from(-10.0f, 0.0f, 0.0f), to(2010.0f, 0.0f, 0.0f);
    size_t hits = 0;
    for (auto _ : state)
    {
        btCollisionWorld::AllHitsRayResultCallback result(from, to);
        world->rayTest(from, to, result);
        hits = size_t(result.m_collisionObjects.size());
    }
    state.counters["hits"] = double(hits);
    DestroyObjects(boxes);
}
BENCHMARK(BareBulletRayTestAmongBoxes);

// 256 unit boxes in a 16 x 16 grid 2 apart, and 10,000 falling particles' segments over them, 1.2 long, downwards.
std::vector<GameObject*> MakeGridOfBoxes()
{
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 256; i++)
    {
        GameObject* box = NewObject(Vector3f(float(i % 16) * 2.0f, 0.0f, float(i / 16) * 2.0f));
        box->AttachComponent(*Create<BoxCollider>());
        boxes.push_back(box);
    }
    return boxes;
}

std::vector<RaycastSegment> MakeSegments()
{
    std::vector<RaycastSegment> segments(10000);
    for (uint32_t i = 0; i < segments.size(); i++)
    {
        const float x = float((i * 37) % 320) * 0.1f, z = float((i * 91) % 320) * 0.1f;
        segments[i] = RaycastSegment{i, {x, 1.5f, z}, {x, 0.3f, z}};
    }
    return segments;
}

// Argument: threads sharing the segments.
void BatchSegmentQueryAmong256Boxes(benchmark::State& state)
{
    World();
    std::vector<GameObject*> boxes = MakeGridOfBoxes();
    const std::vector<RaycastSegment> segments = MakeSegments();
    std::vector<RaycastSegmentHit> hits(segments.size());
    IRaycast* raycast = GetIRaycast();
    const int threads = int(state.range(0));
    const int32_t share = int32_t(segments.size()) / threads;
    int32_t found = 0;
    for (auto _ : state)
    {
        if (threads == 1)
            found = raycast->BatchIntersect(segments.data(), share, hits.data(), -1, false);
        else
        {
            std::vector<std::thread> workers;
            for (int t = 0; t < threads; t++)
                workers.emplace_back([&, t] {
                    raycast->BatchIntersect(segments.data() + t * share, share, hits.data() + t * share, -1, false);
                });
            for (std::thread& worker : workers)
                worker.join();
            found = -1; // the shares' counts are not summed
        }
    }
    state.counters["hits"] = double(found);
    state.SetItemsProcessed(state.iterations() * int64_t(segments.size()));
    DestroyObjects(boxes);
}
BENCHMARK(BatchSegmentQueryAmong256Boxes)->Arg(1)->Arg(4)->UseRealTime();

void BareBulletRayTestPerSegmentAmong256Boxes(benchmark::State& state)
{
    World();
    std::vector<GameObject*> boxes = MakeGridOfBoxes();
    const std::vector<RaycastSegment> segments = MakeSegments();
    btCollisionWorld* world = GetDynamicsScene()->GetBulletWorld();
    int found = 0;
    for (auto _ : state)
    {
        found = 0;
        for (const RaycastSegment& segment : segments)
        {
            const btVector3 from(segment.from[0], segment.from[1], segment.from[2]);
            const btVector3 to(segment.to[0], segment.to[1], segment.to[2]);
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            world->rayTest(from, to, result);
            found += result.hasHit() ? 1 : 0;
        }
    }
    state.counters["hits"] = double(found);
    state.SetItemsProcessed(state.iterations() * int64_t(segments.size()));
    DestroyObjects(boxes);
}
BENCHMARK(BareBulletRayTestPerSegmentAmong256Boxes)->UseRealTime();

// 500 bodies without gravity drifting apart: every one stays awake and is written back each step.
std::vector<GameObject*> Make500DriftingBodies()
{
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 500; i++)
    {
        GameObject* body = NewObject(Vector3f(float(i % 25) * 3.0f, float(i / 25) * 3.0f, 0.0f));
        Rigidbody* rigidbody = Create<Rigidbody>();
        body->AttachComponent(*rigidbody);
        body->AttachComponent(*Create<BoxCollider>());
        rigidbody->SetUseGravity(false);
        rigidbody->SetVelocity(Vector3f(0.0f, 0.0f, 1.0f));
        bodies.push_back(body);
    }
    return bodies;
}

void FixedUpdateWith500AwakeBodies(benchmark::State& state)
{
    PhysicsManager& manager = World();
    std::vector<GameObject*> bodies = Make500DriftingBodies();
    for (auto _ : state)
        manager.FixedUpdate();
    DestroyObjects(bodies);
}
BENCHMARK(FixedUpdateWith500AwakeBodies);

// A bare Bullet world of the same bodies: a step and a plain loop copying every pose out.
class BareDriftingWorld
{
public:
    BareDriftingWorld(btCollisionShape& shape, int count, int columns)
        : m_Dispatcher(&m_Configuration), m_World(&m_Dispatcher, &m_Broadphase, &m_Solver, &m_Configuration)
    {
        m_World.setGravity(btVector3(0, 0, 0));
        btVector3 inertia;
        shape.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < count; i++)
        {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &shape, inertia);
            info.m_startWorldTransform.setOrigin(
                btVector3(float(i % columns) * 3.0f, float(i / columns) * 3.0f, 0.0f));
            m_Bodies.push_back(std::make_unique<btRigidBody>(info));
            m_Bodies.back()->setLinearVelocity(btVector3(0, 0, 1));
            m_World.addRigidBody(m_Bodies.back().get());
        }
        m_Written.resize(m_Bodies.size());
    }
    ~BareDriftingWorld()
    {
        for (auto& body : m_Bodies)
            m_World.removeRigidBody(body.get());
    }
    void Step()
    {
        m_World.stepSimulation(0.02f, 0);
        for (size_t i = 0; i < m_Bodies.size(); i++)
            m_Written[i] = m_Bodies[i]->getWorldTransform();
        benchmark::DoNotOptimize(m_Written.data());
    }

private:
    btDefaultCollisionConfiguration m_Configuration;
    btCollisionDispatcher m_Dispatcher;
    btDbvtBroadphase m_Broadphase;
    btSequentialImpulseConstraintSolver m_Solver;
    btDiscreteDynamicsWorld m_World;
    std::vector<std::unique_ptr<btRigidBody>> m_Bodies;
    std::vector<btTransform> m_Written;
};

void BareBulletStep(benchmark::State& state, btCollisionShape& shape, int count, int columns)
{
    BareDriftingWorld world(shape, count, columns);
    for (auto _ : state)
        world.Step();
}

void BareBulletStepWith500AwakeBodies(benchmark::State& state)
{
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    BareBulletStep(state, box, 500, 25);
}
BENCHMARK(BareBulletStepWith500AwakeBodies);

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The two above in turns of 100 steps each within one iteration, so that both meet the machine in the same
// state (on a shared machine either alone moves by a fifth from run to run). Counters: each side's thread time
// a step and their ratio.
void FixedUpdateAgainstBareStepIn100StepTurns(benchmark::State& state)
{
    constexpr int kTurn = 100;
    PhysicsManager& manager = World();
    std::vector<GameObject*> bodies = Make500DriftingBodies();
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    BareDriftingWorld bare(box, 500, 25);
    double managerSeconds = 0.0, bareSeconds = 0.0;
    for (auto _ : state)
    {
        const double start = ThreadSeconds();
        for (int i = 0; i < kTurn; i++)
            manager.FixedUpdate();
        const double between = ThreadSeconds();
        for (int i = 0; i < kTurn; i++)
            bare.Step();
        managerSeconds += between - start;
        bareSeconds += ThreadSeconds() - between;
    }
    const double steps = double(state.iterations()) * kTurn;
    state.counters["manager_us"] = managerSeconds / steps * 1e6;
    state.counters["bare_us"] = bareSeconds / steps * 1e6;
    state.counters["ratio"] = bareSeconds > 0.0 ? managerSeconds / bareSeconds : 0.0;
    DestroyObjects(bodies);
}
BENCHMARK(FixedUpdateAgainstBareStepIn100StepTurns)->Unit(benchmark::kMillisecond);
// 1,000 interpolated spheres drifting apart: every one awake, written back after the step and interpolated after
// the fixed-step loop.
void FixedStepAndInterpolationOf1000Spheres(benchmark::State& state)
{
    PhysicsManager& manager = World();
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 1000; i++)
    {
        GameObject* body = NewObject(Vector3f(float(i % 40) * 3.0f, float(i / 40) * 3.0f, 0.0f));
        Rigidbody* rigidbody = Create<Rigidbody>();
        body->AttachComponent(*rigidbody);
        body->AttachComponent(*Create<SphereCollider>());
        rigidbody->SetUseGravity(false);
        rigidbody->SetInterpolation(1);
        rigidbody->SetVelocity(Vector3f(0.0f, 0.0f, 1.0f));
        bodies.push_back(body);
    }
    for (auto _ : state)
    {
        manager.ResetInterpolations();
        manager.FixedUpdate();
        manager.Update();
    }
    DestroyObjects(bodies);
}
BENCHMARK(FixedStepAndInterpolationOf1000Spheres);

void BareBulletStepOf1000Spheres(benchmark::State& state)
{
    btSphereShape sphere(0.5f);
    BareBulletStep(state, sphere, 1000, 40);
}
BENCHMARK(BareBulletStepOf1000Spheres);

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

// Rays straight down onto the grid at points walking over it, through a mesh collider and the manager.
Ray GridRay(int i)
{
    const float x = 0.5f + float((i * 37) % kGrid), z = 0.5f + float((i * 61) % kGrid);
    return Ray(Vector3f(x + 0.25f, 10.0f, z + 0.125f), Vector3f(0.0f, -1.0f, 0.0f));
}

void RayOntoA20000TriangleMeshCollider(benchmark::State& state)
{
    PhysicsManager& world = World();
    GameObject* object = NewObject(Vector3f::zero);
    MeshCollider* collider = Create<MeshCollider>();
    object->AttachComponent(*collider);
    collider->SetSharedMesh(PPtr<Mesh>(GridMesh().GetInstanceID()));
    int i = 0;
    for (auto _ : state)
    {
        RaycastHit hit;
        benchmark::DoNotOptimize(world.Raycast(GridRay(i++), hit, INFINITY, -1));
    }
    std::vector<GameObject*> objects{object};
    DestroyObjects(objects);
}
BENCHMARK(RayOntoA20000TriangleMeshCollider);

// The floor: Bullet's own closest-hit ray test of a world holding the same tree shape alone.
void BareBulletRayTestOntoTheSameTriangleMesh(benchmark::State& state)
{
    World();
    Matrix4x4f identity;
    identity.SetIdentity();
    auto* kit = static_cast<physics::TriangleMesh*>(CreateKitMeshFromMesh(GridMesh(), false, identity, 0));
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld bare(&dispatcher, &broadphase, &configuration);
    btCollisionObject object;
    object.setCollisionShape(kit->GetBulletShape());
    bare.addCollisionObject(&object);
    int i = 0;
    for (auto _ : state)
    {
        const Ray ray = GridRay(i++);
        const btVector3 from(ray.m_Origin.x, ray.m_Origin.y, ray.m_Origin.z);
        const btVector3 to = from + btVector3(0.0f, -1000.0f, 0.0f);
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        bare.rayTest(from, to, result);
        benchmark::DoNotOptimize(result.m_closestHitFraction);
    }
    bare.removeCollisionObject(&object);
    GetPhysicsSDK()->releaseTriangleMesh(*kit);
}
BENCHMARK(BareBulletRayTestOntoTheSameTriangleMesh);

// 200 boxes resting on a floor in a grid, their actors in the group that reports touches every step.
std::vector<GameObject*> MakeRestingBoxes()
{
    std::vector<GameObject*> objects;
    GameObject* floor = NewObject(Vector3f(0.0f, -0.5f, 0.0f));
    BoxCollider* floorBox = Create<BoxCollider>();
    floor->AttachComponent(*floorBox);
    floorBox->SetSize(Vector3f(100.0f, 1.0f, 100.0f));
    objects.push_back(floor);
    for (int i = 0; i < 200; i++)
    {
        GameObject* box = NewObject(Vector3f(float(i % 20) * 2.0f - 20.0f, 0.5f, float(i / 20) * 2.0f - 10.0f));
        Rigidbody* body = Create<Rigidbody>();
        box->AttachComponent(*body);
        box->AttachComponent(*Create<BoxCollider>());
        body->GetActor()->setGroup(2);
        objects.push_back(box);
    }
    return objects;
}

void FixedStepOf200RestingBoxesWithReports(benchmark::State& state)
{
    PhysicsManager& manager = World();
    std::vector<GameObject*> objects = MakeRestingBoxes();
    for (int i = 0; i < 10; i++)
        manager.FixedUpdate();
    for (auto _ : state)
        manager.FixedUpdate();
    DestroyObjects(objects);
}
BENCHMARK(FixedStepOf200RestingBoxesWithReports);

// The floor: Bullet's own step of the same world, without reports or write-back.
void BareStepOfTheSame200RestingBoxes(benchmark::State& state)
{
    PhysicsManager& manager = World();
    std::vector<GameObject*> objects = MakeRestingBoxes();
    for (int i = 0; i < 10; i++)
        manager.FixedUpdate();
    btDiscreteDynamicsWorld* world = GetDynamicsScene()->GetBulletWorld();
    for (auto _ : state)
        world->stepSimulation(0.02f, 0);
    DestroyObjects(objects);
}
BENCHMARK(BareStepOfTheSame200RestingBoxes);

// A chain of 50 small boxes hanging from the world, each on a hinge to the one above.
void ChainOf50HingeJoints(benchmark::State& state)
{
    PhysicsManager& manager = World();
    std::vector<GameObject*> links;
    Rigidbody* above = nullptr;
    for (int i = 0; i < 50; i++)
    {
        GameObject* link = NewObject(Vector3f(0.0f, 100.0f - float(i), 0.0f));
        Rigidbody* body = Create<Rigidbody>();
        link->AttachComponent(*body);
        BoxCollider* box = Create<BoxCollider>();
        link->AttachComponent(*box);
        box->SetSize(Vector3f(0.2f, 0.2f, 0.2f));
        HingeJoint* hinge = Create<HingeJoint>();
        hinge->SetConnectedBody(above);
        hinge->SetAxis(Vector3f(0.0f, 0.0f, 1.0f));
        link->AttachComponent(*hinge);
        hinge->SetAnchor(Vector3f(0.0f, 0.5f, 0.0f));
        hinge->FinishLoad(0);
        body->SetVelocity(Vector3f(1.0f, 0.0f, 0.0f));
        above = body;
        links.push_back(link);
    }
    for (auto _ : state)
        manager.FixedUpdate();
    DestroyObjects(links);
}
BENCHMARK(ChainOf50HingeJoints);

// The floor: the same chain of bare Bullet hinges in a bare world, stepped.
void BareChainOf50BulletHinges(benchmark::State& state)
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    btBoxShape shape(btVector3(0.1f, 0.1f, 0.1f));
    btVector3 inertia;
    shape.calculateLocalInertia(1.0f, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btHingeConstraint>> hinges;
    for (int i = 0; i < 50; i++)
    {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(0.0f, 100.0f - float(i), 0.0f));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        bodies.back()->setLinearVelocity(btVector3(1, 0, 0));
        world.addRigidBody(bodies.back().get());
        btTransform frameA(btQuaternion::getIdentity(), btVector3(0.0f, 0.5f, 0.0f));
        btTransform frameB(btQuaternion::getIdentity(), btVector3(0.0f, 100.5f - float(i), 0.0f));
        if (i > 0)
            frameB.setOrigin(btVector3(0.0f, -0.5f, 0.0f));
        btRigidBody& other = i > 0 ? *bodies[size_t(i) - 1] : btTypedConstraint::getFixedBody();
        hinges.push_back(std::make_unique<btHingeConstraint>(*bodies.back(), other, frameA, frameB));
        world.addConstraint(hinges.back().get(), true);
    }
    for (auto _ : state)
        world.stepSimulation(0.02f, 0);
    for (auto& hinge : hinges)
        world.removeConstraint(hinge.get());
    for (auto& body : bodies)
        world.removeRigidBody(body.get());
}
BENCHMARK(BareChainOf50BulletHinges);

} // namespace

// A floor and 100 unit boxes in a 10 x 10 grid around the walker's path.
std::vector<GameObject*> MakeWalkerScene()
{
    std::vector<GameObject*> objects;
    GameObject* floor = NewObject(Vector3f(0.0f, -0.5f, 0.0f));
    floor->AttachComponent(*Create<BoxCollider>());
    static_cast<BoxCollider*>(floor->GetComponentAtIndex(1))->SetSize(Vector3f(100.0f, 1.0f, 100.0f));
    objects.push_back(floor);
    for (int i = 0; i < 100; i++)
    {
        GameObject* box = NewObject(Vector3f(float(i % 10) * 3.0f - 15.0f, 0.5f, float(i / 10) * 3.0f - 15.0f + 1.5f));
        box->AttachComponent(*Create<BoxCollider>());
        objects.push_back(box);
    }
    return objects;
}

// Walking back and forth on the floor between the boxes, with a small fall each move.
void ControllerMoveAmong100Boxes(benchmark::State& state)
{
    World();
    std::vector<GameObject*> objects = MakeWalkerScene();
    GameObject* walker = NewObject(Vector3f(0.0f, 1.09f, 0.0f));
    walker->AttachComponent(*Create<CharacterController>());
    objects.push_back(walker);
    auto* controller = static_cast<CharacterController*>(walker->GetComponentAtIndex(1));
    float direction = 1.0f;
    int moves = 0;
    uint32_t flags = 0;
    for (auto _ : state)
    {
        flags = controller->Move(Vector3f(0.02f * direction, -0.01f, 0.0f));
        if (++moves % 100 == 0)
            direction = -direction;
    }
    state.counters["flags"] = double(flags);
    DestroyObjects(objects);
}
BENCHMARK(ControllerMoveAmong100Boxes);

// The same walk by Bullet's own kinematic character controller on a ghost capsule in the same world.
void BareKinematicCharacterStepAmong100Boxes(benchmark::State& state)
{
    World();
    std::vector<GameObject*> objects = MakeWalkerScene();
    btDiscreteDynamicsWorld* world = GetDynamicsScene()->GetBulletWorld();
    static btGhostPairCallback ghostPairs;
    world->getBroadphase()->getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    btCapsuleShape capsule(0.38f, 1.4f);
    btPairCachingGhostObject ghost;
    ghost.setCollisionShape(&capsule);
    ghost.setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
    ghost.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, 1.09f, 0.0f)));
    world->addCollisionObject(&ghost, btBroadphaseProxy::CharacterFilter,
                              btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
    btKinematicCharacterController character(&ghost, &capsule, 0.3f, btVector3(0.0f, 1.0f, 0.0f));
    float direction = 1.0f;
    int moves = 0;
    for (auto _ : state)
    {
        character.setWalkDirection(btVector3(0.02f * direction, 0.0f, 0.0f));
        character.updateAction(world, 0.02f);
        if (++moves % 100 == 0)
            direction = -direction;
    }
    state.counters["onGround"] = character.onGround() ? 1.0 : 0.0;
    world->removeCollisionObject(&ghost);
    world->getBroadphase()->getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
    DestroyObjects(objects);
}
BENCHMARK(BareKinematicCharacterStepAmong100Boxes);

ORVEL_BENCHMARK_MAIN();
