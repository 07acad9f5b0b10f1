#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Objects/Object.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/LookModules.h"
#include "Runtime/Particles/Modules/MotionModules.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Particles/ParticleTestSupport.h"

using namespace particletest;

namespace
{
ParticleSystemFixture SystemTestFull()
{
    ParticleSystemFixture f;
    f.lengthInSec = 2.0f;
    f.startDelay = 0.25f;
    f.randomSeed = 99;
    f.looping = false;
    f.startLifetime = FixtureParticleCurve::Between(0.5f, 1.5f);
    f.startSize = FixtureParticleCurve::Constant(0.3f);
    f.startColor.maxColor = 0xFF2080FFu;
    f.gravityModifier = 0.5f;
    f.maxNumParticles = 64;
    f.shapeType = 0;
    f.radius = 0.5f;
    f.burstCount = 1;
    f.burstCounts[0] = 20;
    f.rate = FixtureParticleCurve::Constant(0.0f);
    f.uvTilesX = 4;
    f.colorBySpeedRange = {1.0f, 4.0f};
    return f;
}
} // namespace

class ParticleSystemTests : public ParticleTest
{
};

TEST_F(ParticleSystemTests, AWriteReadRoundTripOfAFullSystemIsEqual)
{
    ParticleSystem* read = ReadSystem(SystemTestFull());
    EXPECT_EQ(read->GetSettings().lengthInSec, 2.0f);
    EXPECT_EQ(read->GetInitialModule().maxNumParticles, 64);
    EXPECT_EQ(read->GetInitialModule().startColor.maxColor, ColorRGBA32(0xFF, 0x80, 0x20, 0xFF));
    EXPECT_EQ(read->GetEmissionModule().data.burstParticleCount[0], 20);
    EXPECT_EQ(read->GetUVModule().tilesX, 4);
    EXPECT_TRUE(read->GetInitialModule().startSize.isOptimized);
    std::vector<UInt8> written, again;
    WriteObjectToMemory(*read, written, kNoTransferInstructionFlags);
    EXPECT_EQ(written, ParticleSystemBody(0, SystemTestFull()));
    ParticleSystem* copy = NewDetached<ParticleSystem>();
    ReadObjectFromMemory(*copy, written, kNoTransferInstructionFlags);
    WriteObjectToMemory(*copy, again, kNoTransferInstructionFlags);
    EXPECT_EQ(written, again);

    ParticleSystemRenderer* renderer = ReadRenderer(ParticleRendererFixture{0, 1, 2, 0.25f, 0.5f, 0.75f, 3.0f, 0.125f, 0.5f, {}});
    EXPECT_EQ(renderer->GetRenderMode(), kRenderStretched);
    EXPECT_EQ(renderer->GetSortMode(), kSortYoungestFirst);
    EXPECT_EQ(renderer->GetLengthScale(), 3.0f);
    EXPECT_EQ(renderer->GetSortingFudge(), 0.125f);
    WriteObjectToMemory(*renderer, written, kNoTransferInstructionFlags);
    EXPECT_EQ(written, ParticleSystemRendererBody(0, ParticleRendererFixture{0, 1, 2, 0.25f, 0.5f, 0.75f, 3.0f, 0.125f, 0.5f, {}}));
}

TEST_F(ParticleSystemTests, TheTypeTreeNamesEveryModuleInItsOrder)
{
    ParticleSystem* system = NewDetached<ParticleSystem>();
    TypeTree tree;
    BuildTypeTree(*system, tree, kNoTransferInstructionFlags);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "ParticleSystem");
    const char* const modules[] = {"InitialModule", "ShapeModule", "EmissionModule", "SizeModule", "RotationModule",
                                   "ColorModule", "UVModule", "VelocityModule", "ForceModule", "ExternalForcesModule",
                                   "ClampVelocityModule", "SizeBySpeedModule", "RotationBySpeedModule",
                                   "ColorBySpeedModule", "CollisionModule", "SubModule"};
    size_t next = 0;
    for (size_t i = 0; i < tree.GetChildCount() && next < 16; ++i)
        if (tree.GetChild(i).m_Name == modules[next])
        {
            EXPECT_EQ(tree.GetChild(i).m_Type, modules[next]);
            ++next;
        }
    EXPECT_EQ(next, 16u);
    const TypeTree* emission = FindTypeTreeChildByPath(tree, "EmissionModule");
    ASSERT_NE(emission, nullptr);
    ASSERT_GE(emission->GetChildCount(), 4u);
    EXPECT_EQ(emission->GetChild(0).m_Name, "enabled");
    EXPECT_EQ(emission->GetChild(3).m_Name, "cnt0");
    EXPECT_EQ(emission->GetChild(7).m_Name, "time0");
    EXPECT_EQ(emission->GetChild(2).m_Type, "MinMaxCurve");
    const TypeTree* range = FindTypeTreeChildByPath(tree, "SizeBySpeedModule.range");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->m_Type, "Vector2f");
    EXPECT_NE(FindTypeTreeChildByPath(tree, "InitialModule.startColor.maxGradient"), nullptr);
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "InitialModule.startColor.maxGradient")->m_Type, "GradientNEW");
}

TEST_F(ParticleSystemTests, LoadRulesClampWhatTheFileBrings)
{
    ParticleSystemFixture f;
    f.lengthInSec = 0.0f;
    f.speed = -1.0f;
    f.startDelay = std::numeric_limits<float>::quiet_NaN();
    f.clampVelocityDampen = -1.0f;
    f.colorBySpeedRange = {5.0f, 3.0f};
    f.sizeBySpeedRange = {5.0f, 5.0f};
    f.rotationBySpeedRange = {5.0f, 5.0f};
    f.uvCycles = 2.7f;
    f.uvTilesY = 4;
    f.uvRowIndex = 7;
    f.uvFrameScalar = 1.5f;
    f.angle = 120.0f;
    f.radius = 0.0f;
    f.shapeType = 12;
    f.placementMode = -1;
    f.collisionDampen = 2.0f;
    f.collisionBounce = 3.0f;
    f.collisionRadius = 0.0f;
    f.burstCount = 9;
    ParticleSystem* s = ReadSystem(f);
    EXPECT_FLOAT_EQ(s->GetSettings().lengthInSec, 0.1f);
    EXPECT_EQ(s->GetSettings().speed, 0.0f);
    EXPECT_EQ(s->GetSettings().startDelay, 0.0f);
    EXPECT_EQ(s->GetClampVelocityModule().dampen, 0.0f);
    EXPECT_FLOAT_EQ(s->GetColorBySpeedModule().range.x, 2.999f);
    EXPECT_FLOAT_EQ(s->GetColorBySpeedModule().range.y, 3.0f);
    EXPECT_FLOAT_EQ(s->GetSizeBySpeedModule().range.x, 4.999f);
    EXPECT_FLOAT_EQ(s->GetRotationBySpeedModule().range.y, 5.001f);
    EXPECT_EQ(s->GetUVModule().cycles, 2.0f);
    EXPECT_EQ(s->GetUVModule().rowIndex, 3);
    EXPECT_EQ(s->GetUVModule().frameOverTime.scalar, 1.0f);
    EXPECT_EQ(s->GetShapeModule().angle, 90.0f);
    EXPECT_FLOAT_EQ(s->GetShapeModule().radius, 0.01f);
    EXPECT_EQ(s->GetShapeModule().type, kShapeConeSurface);
    EXPECT_EQ(s->GetShapeModule().placementMode, 0);
    EXPECT_EQ(s->GetCollisionModule().dampen, 1.0f);
    EXPECT_EQ(s->GetCollisionModule().bounce, 2.0f);
    EXPECT_FLOAT_EQ(s->GetCollisionModule().particleRadius, 0.01f);
    EXPECT_EQ(s->GetEmissionModule().data.burstCount, 4);

    struct CyclesCase
    {
        float stored, loaded;
    };
    for (const CyclesCase& c : {CyclesCase{0.5f, 1.0f}, CyclesCase{-3.0f, 1.0f}, CyclesCase{1e30f, 2147483647.0f},
                                CyclesCase{std::numeric_limits<float>::quiet_NaN(), 1.0f}})
    {
        ParticleSystemFixture g;
        g.uvCycles = c.stored;
        g.clampVelocityDampen = 3.0f;
        ParticleSystem* t = ReadSystem(g);
        EXPECT_EQ(t->GetUVModule().cycles, c.loaded) << c.stored;
        EXPECT_EQ(t->GetClampVelocityModule().dampen, 1.0f);
    }

    ParticleRendererFixture r;
    r.normalDirection = 1.5f;
    r.maxParticleSize = -1.0f;
    ParticleSystemRenderer* renderer = ReadRenderer(r);
    EXPECT_EQ(renderer->GetNormalDirection(), 1.0f);
    EXPECT_EQ(renderer->GetMaxParticleSize(), 0.0f);
}

TEST_F(ParticleSystemTests, TheRendererKeepsItsModesAndLimitsAtTheirEdgesAndResetsThosePastThem)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        int32_t renderMode, sortMode;
        float maxParticleSize, normalDirection;
        int32_t loadedRenderMode, loadedSortMode;
        float loadedMaxSize, loadedNormal;
    };
    const Case cases[] = {
        {0, 0, 0.0f, 0.0f, 0, 0, 0.0f, 0.0f},         // the low edges stay
        {4, 3, inf, 1.0f, 4, 3, inf, 1.0f},           // mesh mode, oldest first and an unbounded size stay
        {5, 4, nan, nan, 0, 0, 0.5f, 1.0f},           // one past each mode; NaN limits take their defaults
        {-1, -1, -0.0f, -1e-7f, 0, 0, 0.0f, 0.0f},    // below each
        {INT32_MAX, INT32_MIN, -inf, 2.0f, 0, 0, 0.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        ParticleRendererFixture r;
        r.renderMode = c.renderMode;
        r.sortMode = c.sortMode;
        r.maxParticleSize = c.maxParticleSize;
        r.normalDirection = c.normalDirection;
        ParticleSystemRenderer* renderer = ReadRenderer(r);
        EXPECT_EQ(renderer->GetRenderMode(), c.loadedRenderMode) << c.renderMode;
        EXPECT_EQ(renderer->GetSortMode(), c.loadedSortMode) << c.sortMode;
        EXPECT_EQ(renderer->GetMaxParticleSize(), c.loadedMaxSize) << c.maxParticleSize;
        EXPECT_EQ(renderer->GetNormalDirection(), c.loadedNormal) << c.normalDirection;
    }
}

TEST_F(ParticleSystemTests, AStoredInitialModuleSwitchedOffLoadsSoAndStillRuns)
{
    ParticleSystemFixture f;
    f.initialEnabled = false;
    f.startSize = FixtureParticleCurve::Constant(3.0f);
    ParticleSystem* system = LoadSystem(f);
    EXPECT_FALSE(system->GetInitialModule().enabled);
    ParticleBuffer& buffer = system->GetParticles();
    ASSERT_TRUE(buffer.SetParticleCount(1));
    Matrix4x4f identity;
    identity.SetIdentity();
    system->GetInitialModule().Start(system->GetSettings(), buffer, identity, 0, 0.0f);
    EXPECT_EQ(buffer.size[0], 3.0f);
}

TEST_F(ParticleSystemTests, SystemsWithoutASeedTakeTheNextAutomaticSeedsForTheirTwoGenerators)
{
    const uint32_t last = GetLastUniqueRandomSeed();
    ParticleSystem* first = LoadSystem(ParticleSystemFixture(), "First");
    ParticleSystem* second = LoadSystem(ParticleSystemFixture(), "Second");
    EXPECT_EQ(first->GetInitialModule().GetRandom().x, last + 1);
    EXPECT_EQ(first->GetShapeModule().GetRandom().x, last + 2);
    EXPECT_EQ(second->GetInitialModule().GetRandom().x, last + 3);
    EXPECT_EQ(second->GetShapeModule().GetRandom().x, last + 4);
    ParticleSystemFixture seeded;
    seeded.randomSeed = 7;
    ParticleSystem* fixed = LoadSystem(seeded, "Seeded");
    EXPECT_EQ(fixed->GetInitialModule().GetRandom().x, 7u);
    EXPECT_EQ(GetLastUniqueRandomSeed(), last + 4);
}

TEST_F(ParticleSystemTests, PlayOnAwakeStartsOnlyActiveSystemsInPlayingLoads)
{
    ParticleSystem* active = LoadSystem(ParticleSystemFixture(), "Sparks");
    EXPECT_TRUE(active->IsPlaying());
    EXPECT_GE(active->GetManagerIndex(), 0);
    EXPECT_TRUE(Logged("particles: 'Sparks' playing"));

    ParticleSystem* inactive = LoadSystem(ParticleSystemFixture(), "Hidden", false);
    EXPECT_FALSE(inactive->IsPlaying());
    EXPECT_EQ(inactive->GetManagerIndex(), -1);
    inactive->Play(true);
    EXPECT_FALSE(inactive->IsPlaying());

    for (int32_t mode : {kParticleLoadModeNone, kParticleLoadModeNoPlay})
    {
        Orvel::GameObject* holder = NewObject("Holder");
        ParticleSystem* system = ReadSystem(ParticleSystemFixture());
        holder->AppendComponentEntry(*system);
        system->FinishLoad(mode);
        EXPECT_FALSE(system->IsPlaying()) << mode;
        EXPECT_EQ(system->GetManagerIndex(), -1) << mode;
    }
    ParticleSystemFixture quiet;
    quiet.playOnAwake = false;
    EXPECT_FALSE(LoadSystem(quiet, "Quiet")->IsPlaying());
}

TEST_F(ParticleSystemTests, PlayAgainRestartsTheClockAndKeepsTheParticles)
{
    ParticleSystemFixture f;
    f.startDelay = 0.5f;
    ParticleSystem* system = LoadSystem(f);
    ParticleSystemState& state = system->GetState();
    EXPECT_EQ(state.delayLeft, 0.5f);
    ASSERT_TRUE(system->GetParticles().SetParticleCount(2));
    state.cycleTime = 3.0f;
    state.delayLeft = 0.0f;
    state.emission.emitRemainder = 0.5f;
    system->Play(true);
    EXPECT_EQ(state.cycleTime, 0.0f);
    EXPECT_EQ(state.delayLeft, 0.5f);
    EXPECT_EQ(state.emission.emitRemainder, 0.0f);
    EXPECT_EQ(system->GetParticleCount(), 2u);
    EXPECT_TRUE(state.needRestart);
    EXPECT_TRUE(system->IsAlive());
}

TEST_F(ParticleSystemTests, DeactivationStopsClearsAndLeavesTheList)
{
    ParticleSystem* system = LoadSystem(ParticleSystemFixture(), "Sparks");
    ASSERT_TRUE(system->GetParticles().SetParticleCount(3));
    system->GetGameObjectPtr()->SetActive(false);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->GetParticleCount(), 0u);
    EXPECT_EQ(system->GetManagerIndex(), -1);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_TRUE(Logged("particles: 'Sparks' stopped"));
    // Activated again, it plays again.
    system->GetGameObjectPtr()->SetActive(true);
    EXPECT_TRUE(system->IsPlaying());
}

TEST_F(ParticleSystemTests, ASystemDestroyedWhileListedLeavesNoEntryBehind)
{
    const size_t before = ParticleSystem::GetActiveSystemCount();
    ParticleSystem* first = LoadSystem(ParticleSystemFixture(), "First");
    ParticleSystem* second = LoadSystem(ParticleSystemFixture(), "Second");
    ASSERT_EQ(ParticleSystem::GetActiveSystemCount(), before + 2);
    Orvel::GameObject* holder = first->GetGameObjectPtr();
    holder->RemoveComponentAtIndex(1);
    DeleteObjectImmediately(first);
    ASSERT_EQ(ParticleSystem::GetActiveSystemCount(), before + 1);
    EXPECT_EQ(ParticleSystem::GetActiveSystem(size_t(second->GetManagerIndex())), second);
}

TEST_F(ParticleSystemTests, AStretchedRendererIsNeverProcedural)
{
    ParticleSystem* system = LoadSystem(ParticleSystemFixture());
    EXPECT_TRUE(system->GetState().supportsProcedural);
    EXPECT_TRUE(system->IsProcedural());
    ParticleSystemRenderer* renderer = Add<ParticleSystemRenderer>(*system->GetGameObjectPtr());
    renderer->SetRenderMode(kRenderStretched);
    EXPECT_FALSE(system->IsProcedural());
    ParticleSystemFixture random;
    random.startLifetime = FixtureParticleCurve::Between(1.0f, 2.0f);
    random.collisionEnabled = true;
    EXPECT_FALSE(ReadSystem(random)->GetState().supportsProcedural);
}

TEST_F(ParticleSystemTests, ReferencesToObjectsOfAnotherClassResolveToNone)
{
    ParticleSystemRenderer* renderer = NewDetached<ParticleSystemRenderer>();
    ParticleSystem* other = NewDetached<ParticleSystem>();
    ParticleSystem* system = ReadSystem(ParticleSystemFixture());
    SubModule& sub = system->GetSubModule();
    sub.subEmitters[0].SetInstanceID(renderer->GetInstanceID());
    sub.subEmitters[1].SetInstanceID(other->GetInstanceID());
    EXPECT_EQ(SubModule::ResolveSubEmitter(sub.subEmitters[0]), nullptr);
    EXPECT_EQ(SubModule::ResolveSubEmitter(sub.subEmitters[1]), other);
    EXPECT_EQ(sub.GetSubEmitterCount(kSubEmitterBirth), 1);
    EXPECT_EQ(sub.GetSubEmitterCount(7), 0);
    renderer->SetMeshInstanceID(0, other->GetInstanceID());
    EXPECT_EQ(renderer->GetMesh(0), nullptr);
    EXPECT_EQ(renderer->GetMesh(9), nullptr);
}

TEST_F(ParticleSystemTests, TheStartSizeSetterRebuildsTheFastForm)
{
    ParticleSystem* system = LoadSystem(ParticleSystemFixture());
    system->SetStartSize(2.5f);
    EXPECT_EQ(system->GetStartSize(), 2.5f);
    EXPECT_EQ(system->GetInitialModule().startSize.polyMax.Evaluate(0.5f), 2.5f);
    int x = 0, y = 0;
    system->GetNumTiles(x, y);
    EXPECT_EQ(x, 1);
    system->GetUVModule().enabled = true;
    system->GetUVModule().tilesX = 3;
    system->GetNumTiles(x, y);
    EXPECT_EQ(x, 3);
    system->EnsureAxisOfRotation();
    EXPECT_TRUE(system->GetParticles().UsesAxisOfRotation());
}

TEST_F(ParticleSystemTests, SmartResetAddsARendererWithAnEmptyMaterialSlot)
{
    ParticleSystem* system = Add<ParticleSystem>(*NewObject("Effect"));
    system->SmartReset();
    ParticleSystemRenderer* renderer = system->QueryComponent<ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetMaterialCount(), 1);
    EXPECT_TRUE(renderer->GetMaterial(0).IsNull());
    system->SmartReset();
    EXPECT_EQ(system->GetGameObjectPtr()->CountComponentsOfClass(ParticleSystemRenderer::kClassID), 1);
}

TEST_F(ParticleSystemTests, AnInvisibleProceduralSystemIsCulledAndPlaysAgainWhenVisible)
{
    ParticleSystem* system = LoadSystem(ParticleSystemFixture(), "Sparks");
    ASSERT_TRUE(system->IsProcedural());
    ASSERT_TRUE(system->GetParticles().SetParticleCount(4));
    system->RendererBecameInvisible();
    EXPECT_TRUE(system->GetState().culled);
    EXPECT_EQ(system->GetParticleCount(), 0u);
    EXPECT_EQ(system->GetManagerIndex(), -1);
    EXPECT_TRUE(system->IsPlaying());
    // Playing while culled keeps it culled and off the list.
    system->Play(true);
    EXPECT_EQ(system->GetManagerIndex(), -1);
    system->RendererBecameVisible();
    EXPECT_FALSE(system->GetState().culled);
    EXPECT_GE(system->GetManagerIndex(), 0);
    // A system that is not procedural is never culled.
    ParticleSystemFixture world;
    world.moveWithTransform = false;
    ParticleSystem* other = LoadSystem(world, "World");
    other->RendererBecameInvisible();
    EXPECT_FALSE(other->GetState().culled);
    EXPECT_GE(other->GetManagerIndex(), 0);
}
