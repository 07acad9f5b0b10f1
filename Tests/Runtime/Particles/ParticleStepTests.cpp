#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Math/AABB.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/ParticleSystemRendererWalks.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Runtime/Particles/ParticleTestSupport.h"

using namespace particletest;

namespace
{
// Looping, 10 particles a second living 1 s, straight along +z at speed 1, no shape.
ParticleSystemFixture StepTestSteady()
{
    ParticleSystemFixture f;
    f.randomSeed = 7;
    f.lengthInSec = 5.0f;
    f.startLifetime = FixtureParticleCurve::Constant(1.0f);
    f.startSpeed = FixtureParticleCurve::Constant(1.0f);
    f.rate = FixtureParticleCurve::Constant(10.0f);
    f.shapeEnabled = false;
    return f;
}

ParticleSystemFixture StepTestBurstOnly(uint16_t count)
{
    ParticleSystemFixture f = StepTestSteady();
    f.looping = false;
    f.lengthInSec = 1.0f;
    f.rate = FixtureParticleCurve::Constant(0.0f);
    f.burstCount = 1;
    f.burstCounts[0] = count;
    return f;
}

void StepFrames(ParticleSystem& system, int frames, float dt)
{
    for (int i = 0; i < frames; ++i)
        system.Update(system.GetParticles(), false, false, 0, dt);
}

// A prewarmed system of still particles living lifetime seconds, one born every 100 s.
ParticleSystemFixture StepTestSparsePrewarmed(float lifetime)
{
    ParticleSystemFixture f = StepTestSteady();
    f.lengthInSec = 1000.0f;
    f.startLifetime = FixtureParticleCurve::Constant(lifetime);
    f.startSpeed = FixtureParticleCurve::Constant(0.0f);
    f.rate = FixtureParticleCurve::Constant(0.01f);
    f.maxNumParticles = 2000;
    f.prewarm = true;
    return f;
}
} // namespace

class ParticleStepTests : public ParticleTest
{
protected:
    // A parent whose particles' deaths start a receiver that bursts count particles and is not playing.
    void LoadDeathPair(uint16_t count)
    {
        ParticleSystemFixture receiverFixture = StepTestBurstOnly(count);
        receiverFixture.playOnAwake = false;
        receiver = LoadSystem(receiverFixture, "Receiver");
        parent = LoadSystem(StepTestBurstOnly(0), "Parent");
        parent->GetSubModule().enabled = true;
        parent->GetSubModule().subEmitters[kSubEmitterDeath * 2].SetInstanceID(receiver->GetInstanceID());
    }

    ParticleSystem* receiver = nullptr;
    ParticleSystem* parent = nullptr;
};

TEST_F(ParticleStepTests, FramesAreCutIntoEqualStepsOfAtMostThirtyMilliseconds)
{
    EXPECT_FLOAT_EQ(ParticleSystem::GetStepSize(false, 0.1f), 0.025f);
    EXPECT_FLOAT_EQ(ParticleSystem::GetStepSize(false, 0.02f), 0.02f);
    EXPECT_FLOAT_EQ(ParticleSystem::GetStepSize(false, 0.03f), 0.03f);
    ParticleSystem* system = LoadSystem(StepTestSteady());
    StepFrames(*system, 1, 0.1f);
    EXPECT_NEAR(system->GetState().cycleTime, 0.1f, 1e-6f);
    EXPECT_NEAR(system->GetState().accumulatedDt, 0.0f, 1e-6f);
    EXPECT_EQ(system->GetParticleCount(), 1u); // 10/s over 0.1 s
    EXPECT_TRUE(system->IsPlaying());
}

TEST_F(ParticleStepTests, AStartDelayHoldsTheClockForItsLength)
{
    ParticleSystemFixture f = StepTestSteady();
    f.startDelay = 1.0f;
    ParticleSystem* system = LoadSystem(f);
    for (int frame = 0; frame < 4; ++frame)
    {
        StepFrames(*system, 1, 0.25f);
        EXPECT_EQ(system->GetState().cycleTime, 0.0f) << frame;
        EXPECT_EQ(system->GetParticleCount(), 0u) << frame;
    }
    StepFrames(*system, 1, 0.25f);
    EXPECT_NEAR(system->GetState().cycleTime, 0.25f, 1e-6f);
    EXPECT_GT(system->GetParticleCount(), 0u);
}

TEST_F(ParticleStepTests, ANonLoopingSystemStopsEmittingAtItsEndAndDiesOut)
{
    ParticleSystemFixture f = StepTestSteady();
    f.looping = false;
    f.lengthInSec = 2.0f;
    f.startLifetime = FixtureParticleCurve::Constant(0.5f);
    ParticleSystem* system = LoadSystem(f);
    StepFrames(*system, 98, 0.02f);
    EXPECT_FALSE(system->GetState().stopEmitting);
    int frames = 98;
    while (!system->GetState().stopEmitting && frames < 110)
    {
        StepFrames(*system, 1, 0.02f);
        ++frames;
    }
    EXPECT_LE(frames, 101); // 0.02 summed a hundred times falls a little short of 2
    EXPECT_EQ(system->GetState().cycleTime, 2.0f);
    const size_t atEnd = system->GetParticleCount();
    EXPECT_NEAR(double(atEnd), 5.0, 1.0);
    StepFrames(*system, 30, 0.02f);
    EXPECT_EQ(system->GetParticleCount(), 0u);
    // The frame's end takes the system out of play; it is no longer alive.
    system->GetState().playing = false;
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleStepTests, BurstParticlesStartAtTheStepAndRateParticlesAreSpreadOverIt)
{
    ParticleSystem* system = LoadSystem(StepTestBurstOnly(0));
    ParticleBuffer& buffer = system->GetParticles();
    ASSERT_TRUE(buffer.SetParticleCount(6));
    EmissionState spread;
    spread.emitInterval = 0.25f;
    Matrix4x4f identity;
    identity.SetIdentity();
    system->StartParticles(buffer, identity, 0, 4, Vector3f(0.0f, 0.0f, 0.0f), 0.1f, 0.0f, 0, spread);
    ASSERT_EQ(buffer.GetParticleCount(), 6u);
    const float ages[6] = {0.0f, 0.025f, 0.05f, 0.075f, 0.0f, 0.0f};
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_NEAR(buffer.lifetime[i], 1.0f - ages[i], 1e-6f) << i;
        EXPECT_NEAR(buffer.position[i].z, ages[i], 1e-6f) << i; // speed 1 along +z
    }
}

TEST_F(ParticleStepTests, DeathBurstsFireOncePerDyingParticleAndWakeTheReceiver)
{
    LoadDeathPair(3);
    EXPECT_EQ(parent->CacheSubEmitters(), 1);
    ASSERT_FALSE(receiver->IsPlaying());
    // Two particles whose sub-step age exceeds their lifetime die at birth.
    ParticleBuffer& buffer = parent->GetParticles();
    ASSERT_TRUE(buffer.SetParticleCount(2));
    EmissionState late;
    late.emitInterval = 1.0f;
    late.emitRemainder = 1.0f;
    Matrix4x4f identity;
    identity.SetIdentity();
    parent->StartParticles(buffer, identity, 0, 2, Vector3f(0.0f, 0.0f, 0.0f), 2.0f, 0.0f, 0, late);
    EXPECT_EQ(buffer.GetParticleCount(), 0u);
    EXPECT_EQ(receiver->GetStagedParticles().GetParticleCount(), 6u);
    EXPECT_TRUE(receiver->IsPlaying());
    EXPECT_GE(receiver->GetManagerIndex(), 0);
    receiver->MergeStagedParticles();
    EXPECT_EQ(receiver->GetParticleCount(), 6u);
}

TEST_F(ParticleStepTests, QueuedRequestsArriveAtTheFinishAndAFullQueueDropsTheRest)
{
    LoadDeathPair(2);
    parent->GetState().inJob = true;
    parent->PrepareUpdate(false, 0.02f);
    const size_t capacity = parent->GetState().pendingSubEmissionCapacity;
    ASSERT_GT(capacity, 0u);
    ParticleBuffer& buffer = parent->GetParticles();
    ASSERT_TRUE(buffer.SetParticleCount(capacity + 3));
    for (size_t i = 0; i < buffer.GetParticleCount(); ++i)
        buffer.lifetime[i] = 0.001f;
    parent->IntegrateAndKill(buffer, 0, 0.02f);
    EXPECT_EQ(parent->GetState().pendingSubEmissions.Size(), capacity);
    EXPECT_EQ(receiver->GetParticleCount(), 0u);
    parent->GetState().inJob = false;
    parent->FinishUpdate();
    EXPECT_EQ(receiver->GetParticleCount(), std::min<size_t>(2 * capacity, 1000));
    EXPECT_EQ(parent->GetState().pendingSubEmissions.Size(), 0u);
}

TEST_F(ParticleStepTests, PrewarmSimulatesOneLifetimeAndRestartsTheClock)
{
    ParticleSystemFixture f = StepTestSteady();
    f.startLifetime = FixtureParticleCurve::Constant(3.0f);
    f.prewarm = true;
    ParticleSystem* system = LoadSystem(f);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(system->GetState().cycleTime, 0.0f);
    EXPECT_NEAR(double(system->GetParticleCount()), 30.0, 2.0);
    EXPECT_GE(system->GetManagerIndex(), 0);
}

// A stored cap of 2^31 particles let one step ask for storage of that size; the system keeps a million, and says so.
TEST_F(ParticleStepTests, AStoredCapOrSpeedPastItsBoundIsCutWithAWarningNamingTheSystem)
{
    ParticleSystemFixture f = StepTestSteady();
    f.maxNumParticles = INT32_MAX;
    ParticleSystem* system = LoadSystem(f, "Fountain");
    EXPECT_EQ(system->GetInitialModule().maxNumParticles, InitialModule::kMaxParticleCount);
    EXPECT_TRUE(Logged("Particle system 'Fountain' stores a maximum of 2147483647 particles; it keeps at most 1000000"));
    f.maxNumParticles = 5000;
    messages.clear();
    EXPECT_EQ(LoadSystem(f, "Small")->GetInitialModule().maxNumParticles, 5000);
    EXPECT_TRUE(messages.empty());

    // A stored speed of 824,469 made 1.4 million steps of a 50 ms frame; the system plays 100 times as fast at most.
    f.speed = 824469.0f;
    ParticleSystem* fast = LoadSystem(f, "Rush");
    EXPECT_EQ(fast->GetSettings().speed, 100.0f);
    EXPECT_TRUE(Logged("Particle system 'Rush' stores a simulation speed of 824469; it plays at most 100 times as fast"));
    f.speed = 3.0f;
    EXPECT_EQ(LoadSystem(f, "Brisk")->GetSettings().speed, 3.0f);
}

// Start lifetimes up to 100,000 s are kept; a prewarm over all of one took 5 million fixed steps. It covers the last
// 2^16 steps (1,311 s at 0.02 s): one particle every 100 s leaves 13 alive, not the 1,000 a whole lifetime would.
TEST_F(ParticleStepTests, APrewarmReachingPastItsStepBoundSimulatesItsLastStretchWithOneWarning)
{
    ParticleSystemFixture f = StepTestSparsePrewarmed(100000.0f);
    ParticleSystem* system = LoadSystem(f, "Stars");
    EXPECT_TRUE(Logged("Particle system 'Stars' reaches 100000 s back from its start lifetime and sub-emitters; it is "
                       "simulated over the last 1310.72 s only"));
    EXPECT_NEAR(double(system->GetParticleCount()), 13.0, 1.0);
    EXPECT_TRUE(system->IsPlaying());
    const size_t warnings = messages.size();
    system->SimulateFromStart(0.0f);
    EXPECT_EQ(messages.size(), warnings);
}

// A prewarm of 100 s is 5,000 fixed steps, which the bound leaves alone, unless a step costs more: at 100 times as
// fast the window is simulated at that speed (500,000 steps), and with the largest cap a step may update a million
// particles. The bound is on steps, and on the cap times the steps, so such windows are shorter.
TEST_F(ParticleStepTests, APrewarmIsBoundByTheStepsItsSpeedTakesAndByTheParticlesItMayHold)
{
    struct Case
    {
        const char* name;
        float speed;
        int32_t cap;
        const char* window; // the warning's window, or null: no warning
    } cases[] = {
        {"Comet", 100.0f, 2000, "13.1072"},
        {"Drift", 0.5f, 2000, nullptr},
        {"Swarm", 1.0f, 1000000, "2.68"},
        {"Flock", 1.0f, 2000, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParticleSystemFixture f = StepTestSparsePrewarmed(100.0f);
        f.speed = c.speed;
        f.maxNumParticles = c.cap;
        messages.clear();
        ParticleSystem* system = LoadSystem(f, c.name);
        if (c.window == nullptr)
            EXPECT_TRUE(messages.empty());
        else
            EXPECT_TRUE(Logged(std::string("Particle system '") + c.name + "' reaches 100 s back from its start lifetime "
                               "and sub-emitters; it is simulated over the last " + c.window + " s only"));
        EXPECT_TRUE(system->IsPlaying());
    }
}

TEST_F(ParticleStepTests, ACatchUpTooFarAwayForFloatsStopsTheSystemEmpty)
{
    ParticleSystem* system = LoadSystem(StepTestSteady());
    StepFrames(*system, 5, 0.02f);
    system->SimulateFromStart(1e6f);
    EXPECT_TRUE(Logged("Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is likely a "
                       "too large value."));
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->GetParticleCount(), 0u);
}

TEST_F(ParticleStepTests, BoundsGrowByTheLargestStartSize)
{
    ParticleSystemFixture f = StepTestBurstOnly(1);
    f.startSize = FixtureParticleCurve::Constant(2.0f);
    f.startSpeed = FixtureParticleCurve::Constant(0.0f);
    ParticleSystem* system = LoadSystem(f);
    system->GetState().invalidateProcedural = true;
    StepFrames(*system, 1, 0.02f);
    ASSERT_EQ(system->GetParticleCount(), 1u);
    Vector3f min, max;
    system->GetBounds(min, max);
    EXPECT_NEAR(min.x, -1.42f, 1e-5f);
    EXPECT_NEAR(max.z, 1.42f, 1e-5f);
    system->FinishUpdate();
    ParticleSystemRenderer* renderer = system->QueryComponent<ParticleSystemRenderer>();
    if (renderer != nullptr)
        EXPECT_NEAR(renderer->GetLocalAABB().GetExtent().x, 1.42f, 1e-5f);
}

TEST_F(ParticleStepTests, MediumQualitySystemsShareTheRayBudget)
{
    // The default budget of 4 over 1, 2 and 10 particles: a share of 1 each, the leftover to the second.
    ParticleSystem* systems[3];
    const size_t counts[3] = {1, 2, 10};
    for (int i = 0; i < 3; ++i)
    {
        systems[i] = LoadSystem(StepTestSteady(), "Caster");
        CollisionModule& collision = systems[i]->GetCollisionModule();
        collision.enabled = true;
        collision.type = kCollisionWorld;
        collision.quality = 1;
        ASSERT_TRUE(systems[i]->GetParticles().SetParticleCount(counts[i]));
    }
    ParticleSystem::AssignCollisionBudget();
    EXPECT_EQ(systems[0]->GetRayAllowance(), 1);
    EXPECT_EQ(systems[1]->GetRayAllowance(), 2);
    EXPECT_EQ(systems[2]->GetRayAllowance(), 1);
    // Low quality casts on one frame in five.
    systems[2]->GetCollisionModule().quality = 2;
    int casting = 0;
    for (int frame = 0; frame < 10; ++frame)
    {
        ParticleSystem::AssignCollisionBudget();
        casting += systems[2]->GetRayAllowance() > 0 ? 1 : 0;
    }
    EXPECT_EQ(casting, 2);
}

TEST_F(ParticleStepTests, ShapesPlaceAndAimNewParticles)
{
    struct Case
    {
        int type;
        float radius, angle;
        Vector3f box;
    };
    const Case cases[] = {
        {kShapeSphereSurface, 2.0f, 25.0f, Vector3f(1, 1, 1)},
        {kShapeBox, 1.0f, 25.0f, Vector3f(2, 0, 0)},
        {kShapeConeBase, 1.0f, 0.0f, Vector3f(1, 1, 1)},
        {kShapeConeBase, 1.0f, 90.0f, Vector3f(1, 1, 1)},
    };
    for (const Case& c : cases)
    {
        ParticleSystem* system = LoadSystem(StepTestBurstOnly(0));
        ShapeModule& shape = system->GetShapeModule();
        shape.enabled = true;
        shape.type = c.type;
        shape.radius = c.radius;
        shape.angle = c.angle;
        shape.boxX = c.box.x, shape.boxY = c.box.y, shape.boxZ = c.box.z;
        system->Emit(system->GetParticles(), 0, 50, 0.0f, 0.02f, 0);
        const ParticleBuffer& b = system->GetParticles();
        ASSERT_EQ(b.GetParticleCount(), 50u);
        for (size_t i = 0; i < 50; ++i)
        {
            const Vector3f p = b.position[i], v = b.velocity[i];
            EXPECT_NEAR(Magnitude(v), 1.0f, 1e-5f) << c.type;
            if (c.type == kShapeSphereSurface)
            {
                EXPECT_NEAR(Magnitude(p), 2.0f, 1e-4f);
                EXPECT_GT(Dot(p, v), 0.0f);
            }
            else if (c.type == kShapeBox)
            {
                EXPECT_LE(std::fabs(p.x), 1.0f);
                EXPECT_EQ(p.y, 0.0f);
                EXPECT_EQ(p.z, 0.0f);
                EXPECT_EQ(v, Vector3f(0.0f, 0.0f, 1.0f));
            }
            else if (c.angle == 0.0f)
            {
                EXPECT_EQ(p.z, 0.0f);
                EXPECT_NEAR(v.z, 1.0f, 1e-6f);
            }
            else
            {
                EXPECT_NEAR(v.z, 0.0f, 1e-5f);
                EXPECT_GE(Dot(Vector3f(p.x, p.y, 0.0f), v), 0.0f);
            }
        }
    }
}

TEST_F(ParticleStepTests, TheSubEmitterChainStopsAtASystemItHasSeen)
{
    ParticleSystem* a = LoadSystem(StepTestSteady(), "A");
    ParticleSystem* b = LoadSystem(StepTestSteady(), "B");
    a->GetSubModule().subEmitters[0].SetInstanceID(b->GetInstanceID());
    b->GetSubModule().subEmitters[0].SetInstanceID(a->GetInstanceID());
    EXPECT_FLOAT_EQ(a->GetSubEmitterLifetimeChain(1.0f), 2.0f);
}

namespace
{
// A right triangle in the xy plane, every vertex colour 127, its indices as the given topology.
Mesh* StepTestTriangleMesh(int topology)
{
    Mesh* mesh = NewDetached<Mesh>();
    const Vector3f vertices[3] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    const ColorRGBA32 colors[3] = {ColorRGBA32(127, 127, 127, 127), ColorRGBA32(127, 127, 127, 127),
                                   ColorRGBA32(127, 127, 127, 127)};
    mesh->SetVertices(vertices, 3);
    mesh->SetColors32(colors, 3);
    const uint32_t triangle[4] = {0, 1, 2, 0};
    if (topology == kTopologyTriangles)
        EXPECT_TRUE(mesh->SetTriangles(triangle, 3, 0));
    else
        EXPECT_TRUE(mesh->SetTriangles(triangle, 4, 0, topology));
    return mesh;
}
} // namespace

TEST_F(ParticleStepTests, MeshShapesPlaceOnVerticesAndEdgesAndStopWithTheMesh)
{
    struct Case
    {
        int topology, placement;
    };
    for (const Case c : {Case{kTopologyTriangles, kPlacementVertex}, Case{kTopologyTriangles, kPlacementEdge},
                         Case{kTopologyLines, kPlacementTriangle}})
    {
        Mesh* mesh = StepTestTriangleMesh(c.topology);
        ParticleSystem* system = LoadSystem(StepTestBurstOnly(0));
        system->GetInitialModule().startColor.maxColor = ColorRGBA32(255, 255, 255, 255);
        ShapeModule& shape = system->GetShapeModule();
        shape.enabled = true;
        shape.type = kShapeMesh;
        shape.placementMode = c.placement;
        shape.m_Mesh.SetInstanceID(mesh->GetInstanceID());
        shape.AwakeFromLoad(*system, system->GetSettings());
        system->Emit(system->GetParticles(), 0, 40, 0.0f, 0.02f, 0);
        const ParticleBuffer& b = system->GetParticles();
        ASSERT_EQ(b.GetParticleCount(), 40u);
        for (size_t i = 0; i < 40; ++i)
        {
            const Vector3f p = b.position[i];
            if (c.topology == kTopologyLines)
            {
                // A line list is no mesh to place on: the emitter origin and white.
                EXPECT_EQ(p, Vector3f(0, 0, 0));
                EXPECT_EQ(b.color[i].r, 255);
                continue;
            }
            EXPECT_EQ(b.color[i].r, 127) << c.placement;
            if (c.placement == kPlacementVertex)
                EXPECT_TRUE(p == Vector3f(0, 0, 0) || p == Vector3f(1, 0, 0) || p == Vector3f(0, 1, 0));
            else
                EXPECT_TRUE(std::fabs(p.x) < 1e-6f || std::fabs(p.x + p.y - 1.0f) < 1e-5f) << p.x << " " << p.y;
        }
        DeleteObjectImmediately(mesh);
        system->GetParticles().SetParticleCount(0);
        system->Emit(system->GetParticles(), 0, 5, 0.0f, 0.02f, 0);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(system->GetParticles().position[i], Vector3f(0, 0, 0));
    }
}

TEST_F(ParticleStepTests, ADeactivatedSystemLeavesTheListAndTheOneMovedIntoItsSlotStaysListed)
{
    ParticleSystem* first = LoadSystem(StepTestSteady(), "First");
    ParticleSystem* last = LoadSystem(StepTestSteady(), "Last");
    ASSERT_EQ(last->GetManagerIndex(), first->GetManagerIndex() + 1);
    const int slot = first->GetManagerIndex();
    first->GetGameObjectPtr()->SetActive(false);
    EXPECT_EQ(last->GetManagerIndex(), slot);
    ParticleSystem::BeginUpdateAll();
    ParticleSystem::SyncJobs();
    ParticleSystem::SyncJobs();
    ParticleSystem::EndUpdateAll();
    EXPECT_EQ(first->GetManagerIndex(), -1);
    EXPECT_GE(last->GetManagerIndex(), 0);
    EXPECT_FALSE(ParticleSystem::AreJobsRunning());
}

namespace
{
void* StepTestFrameJob(void* userData)
{
    ParticleSystem& system = *static_cast<ParticleSystem*>(userData);
    system.Update(system.GetParticles(), false, false, 0, 0.02f);
    return nullptr;
}
} // namespace

TEST_F(ParticleStepTests, SystemsSteppedOnFourWorkersEqualThoseSteppedInline)
{
    std::vector<ParticleSystem*> inlineSystems, jobSystems;
    for (int i = 0; i < 6; ++i)
    {
        ParticleSystemFixture f = StepTestSteady();
        f.randomSeed = uint32_t(100 + i);
        f.shapeEnabled = true;
        f.shapeType = kShapeSphere;
        f.gravityModifier = 0.5f;
        inlineSystems.push_back(LoadSystem(f, "Inline"));
        jobSystems.push_back(LoadSystem(f, "Job"));
    }
    JobScheduler scheduler(4, 2);
    for (int frame = 0; frame < 200; ++frame)
    {
        for (ParticleSystem* system : inlineSystems)
            StepTestFrameJob(system);
        const int group = scheduler.BeginGroup(int(jobSystems.size()));
        for (ParticleSystem* system : jobSystems)
            scheduler.SubmitJob(group, &StepTestFrameJob, system, nullptr);
        scheduler.WaitForGroup(group);
    }
    for (size_t s = 0; s < inlineSystems.size(); ++s)
    {
        const ParticleBuffer& a = inlineSystems[s]->GetParticles();
        const ParticleBuffer& b = jobSystems[s]->GetParticles();
        ASSERT_EQ(a.GetParticleCount(), b.GetParticleCount());
        ASSERT_GT(a.GetParticleCount(), 5u);
        for (size_t i = 0; i < a.GetParticleCount(); ++i)
        {
            EXPECT_EQ(a.position[i], b.position[i]);
            EXPECT_EQ(a.lifetime[i], b.lifetime[i]);
            EXPECT_EQ(a.randomSeed[i], b.randomSeed[i]);
        }
    }
}

TEST_F(ParticleStepTests, ARandomDirectionKeepsTheFirstPositionAndShiftsTheLaterOnes)
{
    std::vector<Vector3f> positions[2], directions[2];
    for (int random = 0; random < 2; ++random)
    {
        ParticleSystem* system = LoadSystem(StepTestBurstOnly(0));
        ShapeModule& shape = system->GetShapeModule();
        shape.enabled = true;
        shape.type = kShapeSphere;
        shape.randomDirection = random == 1;
        system->Emit(system->GetParticles(), 0, 2, 0.0f, 0.02f, 0);
        const ParticleBuffer& b = system->GetParticles();
        ASSERT_EQ(b.GetParticleCount(), 2u);
        positions[random].assign(b.position.begin(), b.position.end());
        directions[random].assign(b.velocity.begin(), b.velocity.end());
    }
    // The two direction draws come after the sphere's own: the first particle keeps its place, not its heading.
    EXPECT_EQ(positions[0][0], positions[1][0]);
    EXPECT_NE(directions[0][0], directions[1][0]);
    EXPECT_NE(positions[0][1], positions[1][1]);
}

// Particles regenerated from the procedural records stand where stepping them one by one puts them: each record's
// age is the time since the step that made it, whether it was made in this update or an earlier one.
TEST_F(ParticleStepTests, ProceduralRecordsRegenerateTheParticlesTheStepsWouldHaveMoved)
{
    ParticleSystemFixture f = StepTestSteady();
    f.startLifetime = FixtureParticleCurve::Constant(10.0f);
    f.rate = FixtureParticleCurve::Constant(40.0f);
    ParticleSystem* stepped = LoadSystem(f, "Stepped");
    ParticleSystem* replayed = LoadSystem(f, "Replayed");
    ASSERT_TRUE(replayed->IsProcedural());
    for (const float dt : {0.5f, 0.5f, 0.02f, 0.25f})
    {
        stepped->Update(stepped->GetParticles(), false, false, 0, dt);
        replayed->Update(replayed->GetParticles(), false, true, 0, dt);
        const ParticleBuffer& a = stepped->GetParticles();
        const ParticleBuffer& b = replayed->GetParticles();
        ASSERT_EQ(b.GetParticleCount(), a.GetParticleCount());
        ASSERT_GT(a.GetParticleCount(), 0u);
        for (size_t i = 0; i < a.GetParticleCount(); ++i)
            EXPECT_NEAR(b.position[i].z, a.position[i].z, 1e-4f) << "particle " << i << " after " << dt;
    }
}
