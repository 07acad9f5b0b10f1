// The particle manager's frame on four workers, as the player loop runs it: the frame's begin call submits one
// job per listed system, the main thread works while they run (it plays and clears systems, which wait for the
// jobs first), syncs, reads every system's count and bounds, and the end call finishes the frame. Some systems
// burst into receivers when their particles die (requests queued in the jobs, emitted at the finish); some collide
// with the world, so the frame has two job groups and their jobs ask the batch segment query at once (a ground
// plane of the program's own answers it; the last test asks a real scene of the physics layer instead, which the
// main thread changes while the frame's later jobs run).
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/RaycastSegment.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/ParticleScriptCalls.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Thread.h"
#include "Tests/Support/EngineTestStart.h"
#include "Tools/SerializedFileWriter/ParticleSystemBodies.h"

namespace
{
constexpr int kFrameTestSystems = 64;
constexpr int kFrameTestFrames = 200;
constexpr int kFrameTestWorkers = 4;
constexpr double kFrameTestStep = 0.02;

double s_FrameTestNow = 0.0;
double FrameTestClock() { return s_FrameTestNow; }

class ParticleFrameEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        Thread::SetMainThreadID(Thread::GetCurrentThreadID());
        StartEngineForTests();
        SetIsScenePlaying(true);
        CreateJobScheduler(kFrameTestWorkers);
    }
    void TearDown() override
    {
        DestroyJobScheduler();
        StopEngineForTests();
    }
};

[[maybe_unused]] testing::Environment* const s_ParticleFrameEnvironment =
    testing::AddGlobalTestEnvironment(new ParticleFrameEnvironment);

template <class T>
T* NewFrameTestObject()
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

// Looping, short-lived particles from a sphere so that some die every frame; seeds fixed per system.
ParticleSystemFixture FrameTestFixture(int index)
{
    ParticleSystemFixture f;
    f.randomSeed = uint32_t(500 + index);
    f.lengthInSec = 1.0f + float(index % 3);
    f.startLifetime = FixtureParticleCurve::Between(0.1f, 0.6f);
    f.startSpeed = FixtureParticleCurve::Constant(1.0f + float(index % 4));
    f.startSize = FixtureParticleCurve::Constant(0.5f);
    f.rate = FixtureParticleCurve::Constant(50.0f + float(index));
    f.maxNumParticles = 200;
    f.shapeType = 0;
    f.radius = 0.5f;
    f.gravityModifier = 0.2f;
    return f;
}

ParticleSystem* LoadFrameTestSystem(const ParticleSystemFixture& fixture, float x)
{
    Orvel::GameObject* gameObject = NewFrameTestObject<Orvel::GameObject>();
    gameObject->SetName("FrameTest");
    gameObject->SetActive(true);
    Orvel::Transform* transform = NewFrameTestObject<Orvel::Transform>();
    gameObject->AttachComponent(*transform);
    transform->SetPosition(Vector3f(x, 0.0f, 0.0f));
    ParticleSystem* system = NewFrameTestObject<ParticleSystem>();
    ReadObjectFromMemory(*system, ParticleSystemBody(0, fixture), kNoTransferInstructionFlags);
    gameObject->AttachComponent(*system);
    return system;
}

// The ground y = -1 for the world-colliding systems, answered from any thread; it counts the segments asked.
class FrameTestGround final : public IRaycast
{
public:
    int32_t BatchIntersect(const RaycastSegment* segments, int32_t count, RaycastSegmentHit* hits, int32_t,
                           bool) override
    {
        asked.fetch_add(count);
        int32_t written = 0;
        for (int32_t i = 0; i < count; ++i)
        {
            const RaycastSegment& s = segments[i];
            if (!(s.from[1] > -1.0f && s.to[1] <= -1.0f))
                continue;
            const float f = (s.from[1] + 1.0f) / (s.from[1] - s.to[1]);
            RaycastSegmentHit& hit = hits[written++];
            hit.index = s.index;
            for (int k = 0; k < 3; ++k)
            {
                hit.hit.point[k] = s.from[k] + (s.to[k] - s.from[k]) * f;
                hit.hit.normal[k] = k == 1 ? 1.0f : 0.0f;
            }
            hit.hit.colliderInstanceID = hit.hit.bodyInstanceID = 2147483000; // no object: no message
        }
        return written;
    }
    bool Raycast(const Ray&, int32_t, ModuleRaycastHit&, float) override { return false; }

    std::atomic<int64_t> asked{0};
};

bool FrameTestBoundsFinite(const ParticleSystem& system)
{
    Vector3f min, max;
    system.GetBounds(min, max);
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(min[axis]) || !std::isfinite(max[axis]))
            return false;
    return true;
}
} // namespace

TEST(ParticleFrame, SystemsSteppedOnFourWorkersWhileTheMainThreadSyncsReadsPlaysAndClears)
{
    TimeManager* time = NewFrameTestObject<TimeManager>();
    time->SetClock(&FrameTestClock);
    SetGlobalManager(kTimeManager, time);
    ASSERT_EQ(GetTimeManager(), time);
    ASSERT_NE(GetJobScheduler(), nullptr);
    ASSERT_EQ(GetJobScheduler()->GetWorkerCount(), kFrameTestWorkers);
    FrameTestGround ground;
    IRaycast* previousRaycast = GetIRaycast();
    SetIRaycast(&ground);

    std::vector<ParticleSystem*> systems, receivers;
    for (int i = 0; i < kFrameTestSystems; ++i)
    {
        ParticleSystem* system = LoadFrameTestSystem(FrameTestFixture(i), float(i));
        if (i % 4 == 1)
        {
            // Every dying particle bursts into a receiver of its own, which is not playing until then.
            ParticleSystemFixture receiverFixture = FrameTestFixture(i + kFrameTestSystems);
            receiverFixture.playOnAwake = false;
            receiverFixture.looping = false;
            receiverFixture.rate = FixtureParticleCurve::Constant(0.0f);
            receiverFixture.burstCount = 1;
            receiverFixture.burstCounts[0] = 2;
            ParticleSystem* receiver = LoadFrameTestSystem(receiverFixture, float(i));
            system->GetSubModule().enabled = true;
            system->GetSubModule().subEmitters[kSubEmitterDeath * 2].SetInstanceID(receiver->GetInstanceID());
            receivers.push_back(receiver);
        }
        if (i % 4 == 2)
        {
            // World collision: full rays, or a share of the budget on the two lower qualities.
            CollisionModule& collision = system->GetCollisionModule();
            collision.enabled = true;
            collision.type = kCollisionWorld;
            collision.quality = (i / 4) % 3;
            collision.collisionMessages = true;
        }
        systems.push_back(system);
    }
    ASSERT_GE(ParticleSystem::GetActiveSystemCount(), size_t(kFrameTestSystems));

    size_t peak = 0;
    for (int frame = 0; frame < kFrameTestFrames; ++frame)
    {
        s_FrameTestNow += kFrameTestStep;
        time->Update();
        ParticleSystem::BeginUpdateAll();
        // While the jobs run: a restart and a clear, each waiting for the frame's jobs before it touches a system.
        if (frame % 7 == 3)
            systems[size_t(frame) % systems.size()]->Play(true);
        if (frame % 11 == 5)
            systems[size_t(frame * 3) % systems.size()]->Clear(true);
        ParticleSystem::SyncJobs();
        ParticleSystem::SyncJobs();
        size_t total = 0;
        for (ParticleSystem* system : systems)
        {
            total += system->GetParticleCount();
            ASSERT_LE(system->GetParticleCount(), size_t(200));
            ASSERT_TRUE(FrameTestBoundsFinite(*system)) << "frame " << frame;
        }
        peak = std::max(peak, total);
        // Between the two loop calls: plays and clears of their own.
        if (frame % 13 == 6)
            systems[size_t(frame * 5) % systems.size()]->Clear(false);
        if (frame % 17 == 8)
            systems[size_t(frame * 7) % systems.size()]->Play(false);
        ParticleSystem::EndUpdateAll();
        EXPECT_FALSE(ParticleSystem::AreJobsRunning());
    }
    EXPECT_GT(peak, size_t(kFrameTestSystems) * 10);
    size_t burst = 0;
    for (ParticleSystem* receiver : receivers)
        burst += receiver->GetParticleCount();
    EXPECT_GT(burst, 0u) << "no death burst reached a receiver";
    EXPECT_GT(ground.asked.load(), 0) << "no world-colliding job asked the segment query";
    SetIRaycast(previousRaycast);

    // The clock goes with every other object when the program stops the engine.
    SetGlobalManager(kTimeManager, nullptr);
}

// The script calls' bodies between the frame's two loop calls, each while the frame's jobs are still running:
// every one waits for the jobs before it reads or changes its system.
TEST(ParticleFrame, ScriptCallsWhileTheJobsRunWaitForThemFirst)
{
    TimeManager* time = NewFrameTestObject<TimeManager>();
    time->SetClock(&FrameTestClock);
    SetGlobalManager(kTimeManager, time);
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 16; ++i)
        systems.push_back(LoadFrameTestSystem(FrameTestFixture(i), float(i)));
    for (int frame = 0; frame < 60; ++frame)
    {
        s_FrameTestNow += kFrameTestStep;
        time->Update();
        ParticleSystem& system = *systems[size_t(frame) % systems.size()];
        ParticleSystem::BeginUpdateAll();
        switch (frame % 6)
        {
        case 0: EXPECT_TRUE(particlescriptcalls::IsPlaying(system)); break;
        case 1: particlescriptcalls::SetStartSize(system, 0.25f + float(frame % 3)); break;
        case 2: EXPECT_GT(particlescriptcalls::GetStartSize(system), 0.0f); break;
        case 3: particlescriptcalls::Clear(system); break;
        case 4: particlescriptcalls::Play(system); break;
        default: EXPECT_TRUE(particlescriptcalls::IsAlive(system)); break;
        }
        EXPECT_FALSE(ParticleSystem::AreJobsRunning()) << "frame " << frame;
        EXPECT_EQ(particlescriptcalls::GetStartDelay(system), 0.0f);
        ParticleSystem::EndUpdateAll();
    }
    for (ParticleSystem* system : systems)
        particlescriptcalls::Clear(*system);
    SetGlobalManager(kTimeManager, nullptr);
}

namespace
{
class FrameTestHeap : public physics::Allocator
{
public:
    void* malloc(size_t size) override { return std::aligned_alloc(16, (size + 15) / 16 * 16); }
    void free(void* memory) override { std::free(memory); }
};

class FrameTestQuiet : public physics::OutputStream
{
public:
    void reportError(int32_t, const char*, const char*, int32_t) override {}
    bool reportAssertViolation(const char*, const char*, int32_t) override { return true; }
    void print(const char*) override {}
};

// The physics module's batch segment query over a real scene of the physics layer: the shapes near all segments
// from the broadphase without a lock, then each segment against each of them under the scene's ray lock. The
// segments asked are counted without ordering anything, so that the count hides no race from the sanitizer.
class FrameTestScene final : public IRaycast
{
public:
    explicit FrameTestScene(physics::Scene& scene) : m_Scene(scene) {}
    int32_t BatchIntersect(const RaycastSegment* segments, int32_t count, RaycastSegmentHit* hits, int32_t,
                           bool) override
    {
        physics::Vec3 low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
        for (int32_t i = 0; i < count; ++i)
            for (const float* point : {segments[i].from, segments[i].to})
            {
                low = physics::Vec3{std::fmin(low.x, point[0]), std::fmin(low.y, point[1]), std::fmin(low.z, point[2])};
                high = physics::Vec3{std::fmax(high.x, point[0]), std::fmax(high.y, point[1]), std::fmax(high.z, point[2])};
            }
        physics::Shape* shapes[64];
        const uint32_t found = m_Scene.overlapAABBShapes(low, high, false, ~0u, shapes, 64);
        int32_t written = 0;
        for (int32_t i = 0; i < count; ++i)
        {
            const RaycastSegment& s = segments[i];
            const Vector3f delta(s.to[0] - s.from[0], s.to[1] - s.from[1], s.to[2] - s.from[2]);
            const float length = Magnitude(delta);
            if (!(length > 1e-6f))
                continue;
            const physics::Vec3 origin{s.from[0], s.from[1], s.from[2]};
            const physics::Vec3 direction{delta.x / length, delta.y / length, delta.z / length};
            for (uint32_t k = 0; k < found; ++k)
            {
                physics::RaycastHit result;
                std::lock_guard<std::mutex> hold(m_RayLock);
                if (!shapes[k]->raycast(origin, direction, length, result))
                    continue;
                RaycastSegmentHit& hit = hits[written++];
                hit.index = s.index;
                hit.hit.point[0] = result.worldImpact.x, hit.hit.point[1] = result.worldImpact.y;
                hit.hit.point[2] = result.worldImpact.z;
                hit.hit.normal[0] = result.worldNormal.x, hit.hit.normal[1] = result.worldNormal.y;
                hit.hit.normal[2] = result.worldNormal.z;
                hit.hit.colliderInstanceID = hit.hit.bodyInstanceID = 2147483000; // no object: no message
                break;
            }
        }
        // Counted once the shapes were read.
        asked.fetch_add(count, std::memory_order_relaxed);
        return written;
    }
    bool Raycast(const Ray&, int32_t, ModuleRaycastHit&, float) override { return false; }

    std::atomic<int64_t> asked{0};

private:
    physics::Scene& m_Scene;
    std::mutex m_RayLock;
};

physics::Actor* FrameTestBox(physics::Scene& scene, float x, float y)
{
    physics::ShapeDesc box;
    box.type = physics::kBoxShape;
    box.dimensions = physics::Vec3{1.0f, 0.25f, 1.0f};
    physics::ActorDesc actor;
    actor.globalPose.p = physics::Vec3{x, y, 0.0f};
    actor.shapes = &box;
    actor.shapeCount = 1;
    return scene.createActor(actor);
}
} // namespace

// World collision against the broadphase of a real physics scene while the main thread changes the scene as the
// late scripts, delayed calls and cloth do after the frame's begin: it moves a box, adds one and removes one.
// Each frame a fountain starts from nothing at the highest quality, so it has no ray allowance when the frame
// begins, yet its job casts for what it emits (a frame of 0.05 s is two steps). The main thread changes the
// scene only once that fountain has asked, so a query left to the jobs that run on through the scripts would
// meet the changes unordered, and the sanitizer would say so.
TEST(ParticleFrame, WorldCollisionAsksARealSceneThatTheMainThreadChangesAfterTheBegin)
{
    static FrameTestHeap allocator; // the physics library keeps the first allocator for the whole process
    FrameTestQuiet stream;
    physics::SDK* sdk = physics::SDK::Create(&allocator, &stream);
    ASSERT_NE(sdk, nullptr);
    physics::SceneDesc sceneDesc;
    physics::Scene* scene = sdk->createScene(sceneDesc);
    ASSERT_NE(scene, nullptr);
    // A box around each fountain, where its particles start.
    std::vector<physics::Actor*> boxes;
    for (int i = 0; i < 8; ++i)
        boxes.push_back(FrameTestBox(*scene, float(i) * 2.0f, 0.0f));

    TimeManager* time = NewFrameTestObject<TimeManager>();
    time->SetClock(&FrameTestClock);
    SetGlobalManager(kTimeManager, time);
    FrameTestScene world(*scene);
    IRaycast* previousRaycast = GetIRaycast();
    SetIRaycast(&world);

    std::vector<ParticleSystem*> fountains, steady;
    for (int i = 0; i < 8; ++i)
    {
        ParticleSystemFixture f = FrameTestFixture(i);
        f.playOnAwake = false;
        f.rate = FixtureParticleCurve::Constant(400.0f);
        ParticleSystem* fountain = LoadFrameTestSystem(f, float(i) * 2.0f);
        CollisionModule& collision = fountain->GetCollisionModule();
        collision.enabled = true;
        collision.type = kCollisionWorld;
        collision.quality = 0;
        fountains.push_back(fountain);
        steady.push_back(LoadFrameTestSystem(FrameTestFixture(i + 8), float(i) * 2.0f));
    }

    // The clock's first frames settle on the 0.05 s step first.
    for (int i = 0; i < 2; ++i)
    {
        s_FrameTestNow += 0.05;
        time->Update();
    }
    for (int frame = 0; frame < 40; ++frame)
    {
        SCOPED_TRACE(frame);
        s_FrameTestNow += 0.05;
        time->Update();
        ParticleSystem& fresh = *fountains[size_t(frame) % fountains.size()];
        fresh.Clear(true);
        fresh.Play(false);
        ASSERT_EQ(fresh.GetParticleCount(), 0u);
        const int64_t before = world.asked.load(std::memory_order_relaxed);
        ParticleSystem::BeginUpdateAll();
        while (world.asked.load(std::memory_order_relaxed) == before)
            sched_yield();
        // The late scripts' changes of the world: another fountain's box moves a little, and the box the fresh
        // fountain's rays were cast against is destroyed and made again.
        const size_t k = size_t(frame) % boxes.size();
        boxes[(k + 3) % boxes.size()]->setGlobalPosition(
            physics::Vec3{float((k + 3) % boxes.size()) * 2.0f, 0.01f * float(frame % 3), 0.0f});
        scene->releaseActor(*boxes[k]);
        boxes[k] = FrameTestBox(*scene, float(k) * 2.0f, 0.0f);
        ParticleSystem::EndUpdateAll();
        ASSERT_GT(fresh.GetParticleCount(), 0u);
    }

    for (ParticleSystem* system : fountains)
        system->Clear(true);
    SetIRaycast(previousRaycast);
    SetGlobalManager(kTimeManager, nullptr);
    sdk->releaseScene(*scene);
    sdk->release();
}
