// Eight job workers each retarget and solve poses of their own over one shared human constant, and
// threads racing the first use of the graph plug table. Run under the thread sanitizer: the shared records
// are only read, and the table is built once, complete for every caller.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "Runtime/Animation/Torsade/GraphPlugs.h"
#include "Runtime/Animation/Torsade/HumanGoals.h"
#include "Runtime/Animation/Torsade/HumanRetarget.h"
#include "Runtime/Animation/Torsade/LimbTwist.h"
#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Runtime/Animation/HumanoidFixture.h"

namespace
{
using namespace Torsade;
using namespace humanoidtest;

constexpr int kPoseWorkers = 8;
constexpr int kPoseFrames = 120;

struct PoseJob
{
    const TestHumanoid* rig = nullptr;
    int seed = 0;
    std::unique_ptr<TestPose> local, global, scratch;
    float checksum = 0.0f;
};

void* RunPoseJob(void* userData)
{
    PoseJob& job = *static_cast<PoseJob*>(userData);
    const Human& human = job.rig->human;
    for (int frame = 0; frame < kPoseFrames; ++frame)
    {
        const float phase = 0.05f * float(frame + 17 * job.seed);
        HumanPose source, pose;
        source.m_RootX.t = float4(0.1f * std::sin(phase), 0.95f, 0.0f, 0.0f);
        for (uint32_t k = 0; k < HumanPose::kDoFCount; ++k)
            source.m_DoFArray[k] = 0.4f * std::sin(phase + float(k));
        HumanPoseToSkeletonPose(human, source, nullptr, xform(), pose, job.local->pose, job.global->pose);
        PoseToGlobal(*human.m_Skeleton, job.local->pose, job.global->pose);
        pose.m_GoalArray[2].m_X.t = float4(-0.4f, 1.2f + 0.1f * std::cos(phase), 0.2f, 0.0f);
        pose.m_GoalArray[2].m_WeightT = 1.0f;
        pose.m_LookAtPosition = float4(std::sin(phase), 1.6f, 1.0f, 0.0f);
        pose.m_LookAtWeight = float4(0.5f, 0.5f, 1.0f, 1.0f);
        SolveHumanGoals(human, pose, job.local->pose, job.global->pose, job.scratch->pose);
        ApplyLimbTwists(human, job.local->pose, job.scratch->pose);
        PoseToGlobal(*human.m_Skeleton, job.local->pose, job.global->pose);
        job.checksum += (*job.global)[size_t(job.rig->NodeOf(kLeftHand))].t.y;
    }
    return nullptr;
}
} // namespace

TEST(HumanoidThreads, ThreadsRacingTheFirstPlugLookupSeeOneCompleteTable)
{
    constexpr int kThreads = 8;
    std::atomic<int> ready{0};
    std::vector<const GraphPlug*> tables(kThreads);
    std::vector<uint32_t> gravity(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            ready.fetch_add(1);
            while (ready.load() < kThreads)
            {
            }
            gravity[size_t(t)] = GetGraphPlugID(kGravityWeightPlug);
            tables[size_t(t)] = GraphPlugTable();
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
    {
        EXPECT_EQ(tables[size_t(t)], tables[0]);
        EXPECT_EQ(gravity[size_t(t)], 0x7D7FBE84u);
        EXPECT_STREQ(tables[size_t(t)][102].name, "DynamicCurve");
    }
}

TEST(HumanoidThreads, EightWorkersRetargetAndSolveTheirOwnPosesOverOneSharedHuman)
{
    const TestHumanoid rig;
    std::vector<PoseJob> jobs(kPoseWorkers);
    for (int i = 0; i < kPoseWorkers; ++i)
    {
        jobs[size_t(i)].rig = &rig;
        jobs[size_t(i)].seed = i % 2; // pairs of workers compute the same frames
        jobs[size_t(i)].local = rig.NewPose();
        jobs[size_t(i)].global = rig.NewPose();
        jobs[size_t(i)].scratch = rig.NewPose();
    }
    JobScheduler scheduler(kPoseWorkers, JobScheduler::kDefaultGroupCount);
    const int group = scheduler.BeginGroup(kPoseWorkers);
    for (PoseJob& job : jobs)
        ASSERT_TRUE(scheduler.SubmitJob(group, &RunPoseJob, &job, nullptr));
    scheduler.WaitForGroup(group);
    for (int i = 0; i < kPoseWorkers; ++i)
    {
        EXPECT_TRUE(std::isfinite(jobs[size_t(i)].checksum));
        EXPECT_EQ(jobs[size_t(i)].checksum, jobs[size_t(i % 2)].checksum) << "worker " << i;
    }
}
