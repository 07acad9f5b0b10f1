// The collision module: bounces off plane transforms (contact, reflection, damping, lifetime loss and kills), and
// world hits on real Bullet colliders: exact rays at quality 0, budgeted slices and the hit cache above it, static
// colliders only with the cache, and the events recorded for the collision messages.
#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <cmath>
#include <vector>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/RaycastSegment.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/CollisionPlaneCache.h"
#include "Tests/Runtime/Particles/ParticleTestSupport.h"

using namespace particletest;

namespace
{
ParticleSystemFixture CollisionTestSystem(int32_t type)
{
    ParticleSystemFixture f;
    f.randomSeed = 9;
    f.playOnAwake = false;
    f.shapeEnabled = false;
    f.moveWithTransform = false;
    f.rate = FixtureParticleCurve::Constant(0.0f);
    f.collisionEnabled = true;
    f.collisionType = type;
    return f;
}

void CollisionPlaceParticle(ParticleBuffer& buffer, size_t i, const Vector3f& position, const Vector3f& velocity)
{
    buffer.position[i] = position;
    buffer.velocity[i] = velocity;
    buffer.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
    buffer.lifetime[i] = 1.5f;
    buffer.startLifetime[i] = 2.0f;
    buffer.size[i] = 0.1f;
    buffer.randomSeed[i] = uint32_t(i) + 1u;
}

// Records which particles cast rays, then asks the physics module.
class CollisionCountingRaycast final : public IRaycast
{
public:
    explicit CollisionCountingRaycast(IRaycast* real) : m_Real(real) {}
    int32_t BatchIntersect(const RaycastSegment* segments, int32_t count, RaycastSegmentHit* hits, int32_t mask,
                           bool staticOnly) override
    {
        cast.clear();
        for (int32_t i = 0; i < count; ++i)
            cast.push_back(segments[i].index);
        lastStaticOnly = staticOnly;
        return m_Real->BatchIntersect(segments, count, hits, mask, staticOnly);
    }
    bool Raycast(const Ray& ray, int32_t mask, ModuleRaycastHit& hit, float maxDistance) override
    {
        return m_Real->Raycast(ray, mask, hit, maxDistance);
    }

    std::vector<uint32_t> cast;
    bool lastStaticOnly = false;

private:
    IRaycast* m_Real;
};
} // namespace

class ParticlePlaneCollision : public ParticleTest
{
protected:
    void SetUp() override
    {
        ParticleTest::SetUp();
        plane = NewObject("Plane");
        system = LoadSystem(CollisionTestSystem(kCollisionPlanes));
        CollisionModule& module = system->GetCollisionModule();
        module.planes[0].SetInstanceID(plane->GetTransform()->GetInstanceID());
        module.particleRadius = 0.01f;
        module.AllocateCache(system->GetSettings(), system->GetState());
        system->GetParticles().SetParticleCount(1);
    }
    // One particle 0.005 above the plane with the velocity, collided over a 0.01 s step.
    void Collide(const Vector3f& velocity)
    {
        CollisionPlaceParticle(system->GetParticles(), 0, Vector3f(0.0f, 0.005f, 0.0f), velocity);
        system->GetCollisionModule().Update(*system, system->GetParticles(), 0, 0.01f);
    }

    Orvel::GameObject* plane = nullptr;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticlePlaneCollision, ParticlesGoBackToTheContactAndBounceAsTheirSettingsSay)
{
    struct Case
    {
        const char* what;
        float bounce, dampen;
        Vector3f velocity, position, after;
    };
    const Case cases[] = {
        {"bounce 1, dampen 0: reflected", 1.0f, 0.0f, {0, -1, 0}, {0, 0.015f, 0}, {0, 1, 0}},
        {"bounce 0: at the contact, no normal motion", 0.0f, 0.0f, {0, -1, 0}, {0, 0.01f, 0}, {0, 0, 0}},
        {"moving away: to the radius and reflected", 1.0f, 0.0f, {0, 1, 0}, {0, 0.015f, 0}, {0, -1, 0}},
        {"parallel motion: left alone", 1.0f, 0.0f, {1, 0, 0}, {0, 0.005f, 0}, {1, 0, 0}},
        {"dampen 0.5 halves the speed", 1.0f, 0.5f, {0, -1, 0}, {0, 0.0125f, 0}, {0, 0.5f, 0}},
    };
    for (const Case& c : cases)
    {
        CollisionModule& module = system->GetCollisionModule();
        module.bounce = c.bounce;
        module.dampen = c.dampen;
        Collide(c.velocity);
        ASSERT_EQ(system->GetParticleCount(), 1u) << c.what;
        const ParticleBuffer& buffer = system->GetParticles();
        EXPECT_NEAR(buffer.position[0].y, c.position.y, 1e-6f) << c.what;
        EXPECT_NEAR(buffer.velocity[0].x, c.after.x, 1e-6f) << c.what;
        EXPECT_NEAR(buffer.velocity[0].y, c.after.y, 1e-6f) << c.what;
    }
}

TEST_F(ParticlePlaneCollision, LifetimeLossAndTheKillSpeedEndParticlesAndPlanesMakeNoEvents)
{
    CollisionModule& module = system->GetCollisionModule();
    module.collisionMessages = true;
    module.energyLossOnCollision = 0.5f;
    Collide(Vector3f(0.0f, -1.0f, 0.0f));
    ASSERT_EQ(system->GetParticleCount(), 1u);
    EXPECT_NEAR(system->GetParticles().lifetime[0], 0.5f, 1e-6f) << "half the start lifetime off";
    EXPECT_EQ(system->GetParticles().collisionEvents.GetCurrent().Size(), 0u) << "planes make no events";
    // 1.5 left, 2 taken: it dies at the collision.
    module.energyLossOnCollision = 1.0f;
    Collide(Vector3f(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(system->GetParticleCount(), 0u);

    module.energyLossOnCollision = 0.0f;
    module.dampen = 1.0f;
    module.minKillSpeed = 0.1f;
    system->GetParticles().SetParticleCount(1);
    Collide(Vector3f(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(system->GetParticleCount(), 0u) << "stopped dead, below the kill speed";
}

TEST_F(ParticlePlaneCollision, ADeletedPlaneLeavesTheListAtTheNextFrame)
{
    EXPECT_EQ(system->GetState().collisionPlanes.Size(), 1u);
    EXPECT_NEAR(system->GetState().collisionPlanes[0].normal.y, 1.0f, 1e-6f);
    plane->GetTransform()->SetPosition(Vector3f(0.0f, 2.0f, 0.0f));
    system->GetCollisionModule().AllocateCache(system->GetSettings(), system->GetState());
    EXPECT_NEAR(system->GetState().collisionPlanes[0].planeDistance, -2.0f, 1e-6f);
    for (int32_t i = plane->GetComponentCount() - 1; i >= 0; --i)
        DeleteObjectImmediately(plane->GetComponentAtIndex(i));
    DeleteObjectImmediately(plane);
    system->GetCollisionModule().AllocateCache(system->GetSettings(), system->GetState());
    EXPECT_EQ(system->GetState().collisionPlanes.Size(), 0u);
    CollisionModule::FreeCache(system->GetState());
}

class ParticleWorldCollision : public ParticleTest
{
protected:
    void SetUp() override
    {
        ParticleTest::SetUp();
        previousTime = GetGlobalManager(kTimeManager);
        previousPhysics = GetGlobalManager(kPhysicsManager);
        time = static_cast<TimeManager*>(
            Object::CreateObjectByClassID(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        time->Reset();
        SetGlobalManager(kTimeManager, time);
        physics = static_cast<PhysicsManager*>(
            Object::CreateObjectByClassID(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        physics->Reset();
        SetGlobalManager(kPhysicsManager, physics);
        physics->FinishLoad(0);
        real = GetIRaycast();
        ASSERT_NE(real, nullptr);
        counting = new CollisionCountingRaycast(real);
        SetIRaycast(counting);
        // A static box whose top is y = 0.
        ground = NewObject("Ground");
        ground->GetTransform()->SetPosition(Vector3f(0.0f, -0.5f, 0.0f));
        groundCollider = Add<BoxCollider>(*ground);
        system = LoadSystem(CollisionTestSystem(kCollisionWorld));
        system->GetCollisionModule().collisionMessages = true;
    }
    void TearDown() override
    {
        SetIRaycast(real);
        delete counting;
        ParticleTest::TearDown();
        SetGlobalManager(kPhysicsManager, previousPhysics);
        SetGlobalManager(kTimeManager, previousTime);
        DeleteObjectImmediately(physics);
        DeleteObjectImmediately(time);
        PhysicsManager::RecreateEmptyScene();
    }
    // n particles just through the top of the box, falling at 1: their last 0.02 s step crossed it.
    void Rain(size_t n, float x = 0.0f)
    {
        ParticleBuffer& buffer = system->GetParticles();
        buffer.SetParticleCount(n);
        for (size_t i = 0; i < n; ++i)
            CollisionPlaceParticle(buffer, i, Vector3f(x + 0.001f * float(i), -0.005f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f));
    }
    void Step(int64_t budget)
    {
        system->GetState().rayBudget = budget;
        system->GetCollisionModule().Update(*system, system->GetParticles(), 0, 0.02f);
    }

    Object* previousTime = nullptr;
    Object* previousPhysics = nullptr;
    TimeManager* time = nullptr;
    PhysicsManager* physics = nullptr;
    IRaycast* real = nullptr;
    CollisionCountingRaycast* counting = nullptr;
    Orvel::GameObject* ground = nullptr;
    BoxCollider* groundCollider = nullptr;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleWorldCollision, ExactRaysBounceEveryParticleAndRecordOneEventEach)
{
    Rain(3);
    Step(3);
    ASSERT_EQ(system->GetParticleCount(), 3u);
    EXPECT_EQ(counting->cast.size(), 3u);
    EXPECT_FALSE(counting->lastStaticOnly) << "without the cache every collider counts";
    const ParticleBuffer& buffer = system->GetParticles();
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(buffer.position[i].y, 0.005f, 1e-4f) << i;
        EXPECT_NEAR(buffer.velocity[i].y, 1.0f, 1e-5f) << i;
    }
    const DynamicArray<ParticleCollisionEvent>& events = buffer.collisionEvents.GetCurrent();
    ASSERT_EQ(events.Size(), 3u);
    for (const ParticleCollisionEvent& event : events)
    {
        EXPECT_EQ(event.colliderInstanceID, groundCollider->GetInstanceID());
        EXPECT_EQ(event.messageTargetInstanceID, groundCollider->GetInstanceID()) << "no body: the collider";
        EXPECT_NEAR(event.intersection.y, 0.0f, 1e-4f);
        EXPECT_NEAR(event.velocity.y, -1.0f, 1e-6f) << "the velocity before the bounce";
    }
    EXPECT_EQ(system->GetState().rayBudget, 0);
}

TEST_F(ParticleWorldCollision, BudgetedFramesCastSuccessiveSlicesAndTheRestUseTheCache)
{
    system->GetCollisionModule().quality = 1;
    const std::vector<std::vector<uint32_t>> slices = {
        {0, 10}, {10, 20}, {20, 25}, {0, 10}};
    for (size_t frame = 0; frame < slices.size(); ++frame)
    {
        Rain(25);
        Step(10);
        std::vector<uint32_t> expected;
        for (uint32_t i = slices[frame][0]; i < slices[frame][1]; ++i)
            expected.push_back(i);
        EXPECT_EQ(counting->cast, expected) << "frame " << frame;
        EXPECT_TRUE(counting->lastStaticOnly) << "with the cache only static colliders";
        // Every particle bounced: its own probe or its cell's cached surface.
        size_t bounced = 0;
        for (size_t i = 0; i < system->GetParticleCount(); ++i)
            bounced += system->GetParticles().velocity[i].y > 0.0f ? 1 : 0;
        EXPECT_EQ(bounced, 25u) << "frame " << frame;
    }
    ASSERT_NE(system->GetCollisionModule().GetRayCache(), nullptr);
    EXPECT_GE(system->GetCollisionModule().GetRayCache()->GetEntryCount(), 1u);
}

TEST_F(ParticleWorldCollision, MovingCollidersAreHitOnlyByExactRays)
{
    // A box carried by a kinematic body, beside the ground.
    Orvel::GameObject* crate = NewObject("Crate");
    crate->GetTransform()->SetPosition(Vector3f(5.0f, -0.5f, 0.0f));
    BoxCollider* crateCollider = Add<BoxCollider>(*crate);
    Rigidbody* body = Add<Rigidbody>(*crate);
    body->SetIsKinematic(true);
    Rain(1, 5.0f);
    Step(1);
    ASSERT_EQ(system->GetParticles().collisionEvents.GetCurrent().Size(), 1u);
    const ParticleCollisionEvent event = system->GetParticles().collisionEvents.GetCurrent()[0];
    EXPECT_EQ(event.colliderInstanceID, crateCollider->GetInstanceID());
    EXPECT_EQ(event.messageTargetInstanceID, body->GetInstanceID()) << "the body receives the message";

    system->GetCollisionModule().quality = 1;
    Rain(1, 5.0f);
    Step(1);
    EXPECT_LT(system->GetParticles().velocity[0].y, 0.0f) << "the cached path casts against static colliders only";
}

TEST_F(ParticleWorldCollision, ACellSizeThatIsNoPositiveNumberUsesExactRaysWithinTheBudget)
{
    CollisionModule& module = system->GetCollisionModule();
    module.quality = 1;
    for (float voxel : {0.0f, -1.0f, std::nanf("")})
    {
        module.voxelSize = voxel;
        system->GetState().rayCursor = 0;
        Rain(25);
        Step(10);
        EXPECT_EQ(counting->cast.size(), 10u) << voxel;
        EXPECT_FALSE(counting->lastStaticOnly) << voxel;
        size_t bounced = 0;
        for (size_t i = 0; i < system->GetParticleCount(); ++i)
            bounced += system->GetParticles().velocity[i].y > 0.0f ? 1 : 0;
        EXPECT_EQ(bounced, 10u) << "only the casting particles, " << voxel;
        EXPECT_EQ(module.GetRayCache(), nullptr) << voxel;
    }
}

namespace
{
double s_CollisionFrameNow = 0.0;
double CollisionFrameClock() { return s_CollisionFrameNow; }

// Keeps the scheduler's one worker busy until opened.
struct CollisionWorkerGate
{
    std::atomic<bool> entered{false};
    std::atomic<bool> open{false};
};

void* HoldCollisionWorker(void* userData)
{
    CollisionWorkerGate& gate = *static_cast<CollisionWorkerGate*>(userData);
    gate.entered.store(true);
    while (!gate.open.load())
        sched_yield();
    return nullptr;
}
} // namespace

// A system with no particles when the frame begins gets no ray allowance, yet at quality 0 its job casts for every
// particle it emits. That job must be one the frame's begin waits for: after the begin the main thread runs the
// late scripts, delayed calls and cloth, which move, add and destroy colliders while the other jobs still run.
// The scheduler's one worker is held busy here, so a job left to the later group has not run when the begin returns.
TEST_F(ParticleWorldCollision, ASystemThatStartsWithoutParticlesCastsBeforeTheFrameGoesOnToItsScripts)
{
    const bool hadScheduler = GetJobScheduler() != nullptr;
    DestroyJobScheduler();
    CreateJobScheduler(1);
    JobScheduler& scheduler = *GetJobScheduler();
    CollisionWorkerGate gate;
    const int held = scheduler.BeginGroup(1);
    ASSERT_GE(held, 0);
    scheduler.SubmitJob(held, &HoldCollisionWorker, &gate, nullptr);
    while (!gate.entered.load())
        sched_yield();

    // A frame of 0.1 s is four steps: what the first step emits, the later ones collide.
    time->SetClock(&CollisionFrameClock);
    for (int i = 0; i < 3; ++i)
    {
        s_CollisionFrameNow += 0.1;
        time->Update();
    }
    ASSERT_GT(time->GetDeltaTime(), 0.05f);
    ParticleSystemFixture fountain = CollisionTestSystem(kCollisionWorld);
    fountain.playOnAwake = true;
    fountain.rate = FixtureParticleCurve::Constant(400.0f);
    ParticleSystem* started = LoadSystem(fountain, "Fountain");
    started->GetCollisionModule().quality = 0;
    ASSERT_EQ(started->GetParticleCount(), 0u);
    ASSERT_GE(started->GetManagerIndex(), 0);
    counting->cast.clear();

    ParticleSystem::BeginUpdateAll();
    const size_t emitted = started->GetParticleCount();
    const size_t cast = counting->cast.size();
    gate.open.store(true);
    ParticleSystem::EndUpdateAll();
    scheduler.WaitForGroup(held);
    EXPECT_GT(emitted, 0u) << "the system's job ran before the begin returned";
    EXPECT_GT(cast, 0u) << "and cast its rays then";

    DestroyJobScheduler();
    if (hadScheduler)
        CreateJobScheduler();
}

TEST_F(ParticleWorldCollision, AParticleThatDidNotMoveCastsNothingThatHits)
{
    Rain(1);
    system->GetParticles().velocity[0] = Vector3f(0.0f, 0.0f, 0.0f);
    Step(1);
    EXPECT_EQ(system->GetParticles().collisionEvents.GetCurrent().Size(), 0u);
    EXPECT_EQ(system->GetParticles().position[0].y, -0.005f);
}

namespace
{
// The ground y = 0 without physics: every segment that crosses it hits it.
class CollisionTestGround final : public IRaycast
{
public:
    int32_t BatchIntersect(const RaycastSegment* segments, int32_t count, RaycastSegmentHit* hits, int32_t,
                           bool) override
    {
        int32_t written = 0;
        for (int32_t i = 0; i < count; ++i)
        {
            const RaycastSegment& s = segments[i];
            if (!(s.from[1] > 0.0f && s.to[1] <= 0.0f))
                continue;
            const float f = s.from[1] / (s.from[1] - s.to[1]);
            RaycastSegmentHit& hit = hits[written++];
            hit.index = s.index;
            for (int k = 0; k < 3; ++k)
            {
                hit.hit.point[k] = s.from[k] + (s.to[k] - s.from[k]) * f;
                hit.hit.normal[k] = k == 1 ? 1.0f : 0.0f;
            }
            hit.hit.colliderInstanceID = hit.hit.bodyInstanceID = 0;
        }
        return written;
    }
    bool Raycast(const Ray&, int32_t, ModuleRaycastHit&, float) override { return false; }
};
} // namespace

// The cache keeps what every cast found, cell by cell; once it holds its limit it starts again from the next casts.
TEST_F(ParticlePlaneCollision, TheHitCacheStartsAgainOnceItHoldsItsLimit)
{
    CollisionTestGround ground;
    IRaycast* previous = GetIRaycast();
    SetIRaycast(&ground);
    ParticleSystem* rain = LoadSystem(CollisionTestSystem(kCollisionWorld), "Rain");
    CollisionModule& module = rain->GetCollisionModule();
    module.quality = 1;
    ParticleBuffer& buffer = rain->GetParticles();
    const size_t count = CollisionModule::kMaxCachedHits;
    ASSERT_TRUE(buffer.SetParticleCount(count));
    const auto place = [&] {
        // One particle to a cell: 256 x 256 cells of 0.5, every one just through the ground.
        for (size_t i = 0; i < count; ++i)
            CollisionPlaceParticle(buffer, i, Vector3f(float(i % 256), -0.005f, float(i / 256)),
                                   Vector3f(0.0f, -1.0f, 0.0f));
    };
    place();
    rain->GetState().rayBudget = int64_t(count);
    module.Update(*rain, buffer, 0, 0.02f);
    ASSERT_NE(module.GetRayCache(), nullptr);
    EXPECT_EQ(module.GetRayCache()->GetEntryCount(), count);
    place();
    rain->GetState().rayBudget = 10;
    module.Update(*rain, buffer, 0, 0.02f);
    ASSERT_NE(module.GetRayCache(), nullptr);
    EXPECT_EQ(module.GetRayCache()->GetEntryCount(), 10u) << "emptied, then this frame's ten casts";
    SetIRaycast(previous);
}
