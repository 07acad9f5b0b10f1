// The procedural-texture system stepped by the test in place of its worker: wakes, job counts, the integration's
// limit per update, what packing generates while the world plays or not, and what a stopping update drops.
#include <gtest/gtest.h>

#include "Runtime/Objects/Object.h"
#include "Tests/Runtime/Substance/SubstanceTestSupport.h"

namespace
{
class SubstanceStepTest : public SubstanceFixture
{
protected:
    void SetUp() override
    {
        SubstanceFixture::SetUp();
        m_Previous = ReplaceSubstanceSystem(&m_System);
    }
    void TearDown() override
    {
        SubstanceFixture::TearDown();
        ReplaceSubstanceSystem(m_Previous);
        SetIsScenePlaying(true);
    }
    // The worker's batch: as many steps as one wake runs.
    void RunWorkerBatch()
    {
        for (int i = 0; i < SubstanceSystem::kWorkerBatchSize; ++i)
            m_System.ProcessNextJob();
    }
    static bool Generated(ProceduralMaterial* material)
    {
        return material->GetResolvedTextures()[0]->GetContentState() == ProceduralTexture::kContentGenerated;
    }

    SubstanceSystem m_System{SubstanceSystem::kNoWorker};
    SubstanceSystem* m_Previous = nullptr;
};

TEST_F(SubstanceStepTest, AnIdleUpdateWakesNothingAndABusyOneWakesOncePerBatch)
{
    m_System.Update(false);
    EXPECT_FALSE(m_System.IsWakePending());
    MakeMaterial(MakePackage(), "Ramp", {2});
    m_System.Update(false);
    EXPECT_TRUE(m_System.IsWakePending());
    m_System.Update(false);
    EXPECT_TRUE(m_System.IsWakePending()) << "still the same batch";
}

TEST_F(SubstanceStepTest, AskingTwiceForAGenerationQueuesOneJob)
{
    ProceduralMaterial* material = MakeMaterial(MakePackage(), "Ramp", {2});
    RunWorkerBatch();
    m_System.Update(false);
    ASSERT_TRUE(Generated(material));
    m_System.QueueGeneration(material);
    m_System.QueueGeneration(material);
    EXPECT_EQ(m_System.CountQueuedJobs(), 1u);
    m_System.Update(true);
    EXPECT_EQ(m_System.CountQueuedJobs(), 0u) << "a stopping update drops the queued jobs";
}

TEST_F(SubstanceStepTest, AnUpdateIntegratesAtMostFortyOneJobs)
{
    SubstanceArchive* package = MakePackage();
    std::vector<ProceduralMaterial*> materials;
    for (int i = 0; i < 45; ++i)
        materials.push_back(MakeMaterial(package, "Ramp", {2}));
    RunWorkerBatch();
    RunWorkerBatch();
    ASSERT_EQ(m_System.CountFinishedJobs(), 45u);
    m_System.Update(false);
    EXPECT_EQ(m_System.CountFinishedJobs(), 4u);
    m_System.Update(false);
    EXPECT_EQ(m_System.CountFinishedJobs(), 0u);
    for (ProceduralMaterial* material : materials)
        EXPECT_TRUE(Generated(material));
}

TEST_F(SubstanceStepTest, PackingGeneratesWhatTheBehaviourAsksWhileTheWorldPlaysAndEverythingOtherwise)
{
    for (bool playing : {true, false})
    {
        SetIsScenePlaying(playing);
        SubstanceArchive* package = MakePackage();
        ProceduralMaterial* atLoad = MakeMaterial(package, "Ramp", {2}, 1);
        ProceduralMaterial* onRequest = MakeMaterial(package, "Ramp", {2}, 0);
        ProceduralMaterial* cachedOnRequest = MakeMaterial(package, "Ramp", {2}, 5);
        ProceduralMaterial* requested = MakeMaterial(package, "Ramp", {2}, 0, kProceduralGenerateRequested);
        for (ProceduralMaterial* material : {onRequest, cachedOnRequest, requested})
            m_System.QueuePacking(material);
        RunWorkerBatch();
        m_System.Update(false);
        EXPECT_TRUE(Generated(atLoad)) << playing;
        EXPECT_TRUE(Generated(requested)) << playing;
        EXPECT_EQ(Generated(onRequest), !playing);
        EXPECT_EQ(Generated(cachedOnRequest), !playing);
        EXPECT_NE(onRequest->GetSubstanceHandle(), nullptr) << "packed all the same";
    }
}

TEST_F(SubstanceStepTest, AStoppingUpdateSkipsTheAnimation)
{
    ProceduralMaterial* material = MakeMaterial(MakePackage(), "Ramp", {2}, 1, kProceduralAnimated);
    m_System.RegisterAnimated(material);
    material->SetAnimationLastTime(1000.0f);
    m_System.Update(true);
    EXPECT_FLOAT_EQ(material->GetAnimationLastTime(), 1000.0f);
    m_System.Update(false);
    EXPECT_LT(material->GetAnimationLastTime(), 1000.0f) << "a time below the last one steps the animation";
}
} // namespace
