// CPU skinning jobs on the scheduler that engine start-up starts, as the device runs them each frame: one
// group per frame, one job per mesh writing its own output, shared bone matrices that the main thread
// changes between frames, and a wait that hands every result back to the main thread.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/SkinningJob.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Thread.h"
#include "Tests/Support/SkinTestMesh.h"

TEST(SkinningJobs, RunOnTheStartedSchedulerFrameAfterFrame)
{
    Thread::SetMainThreadID(Thread::GetCurrentThreadID());
    ASSERT_NE(GetEngineStartupSlots().startJobScheduler, nullptr);
    CallSlot(GetEngineStartupSlots().startJobScheduler);
    JobScheduler* scheduler = GetJobScheduler();
    ASSERT_NE(scheduler, nullptr);
    const int workers = scheduler->GetWorkerCount();
    SetSkinMeshJob(&NotingSkinJob);

    const int kMeshes = 16;
    std::vector<SkinTestMesh> meshes, serial;
    for (int i = 0; i < kMeshes; ++i)
    {
        meshes.emplace_back(i);
        serial.emplace_back(i);
    }
    std::vector<SkinMeshInfo> records(kMeshes);
    for (int frame = 0; frame < 30; ++frame)
    {
        // The main thread moves the bones between frames; the jobs of the frame read them.
        for (int i = 0; i < kMeshes; ++i)
        {
            meshes[i].matrices[12] = serial[i].matrices[12] = float(frame);
            records[i] = meshes[i].Record();
        }
        const int group = scheduler->BeginGroup(kMeshes);
        ASSERT_GE(group, 0);
        for (SkinMeshInfo& record : records)
            ASSERT_TRUE(scheduler->SubmitJob(group, &SkinMeshJob, &record, nullptr));
        scheduler->WaitForGroup(group);
        for (int i = 0; i < kMeshes; ++i)
        {
            SkinPositions(serial[i].Record());
            ASSERT_EQ(meshes[i].output, serial[i].output) << "frame " << frame << ", mesh " << i;
        }
    }
    SetSkinMeshJob(nullptr);
    EXPECT_LE(int(skintest::WorkerThreadCount()), workers);
    if (workers > 0)
        EXPECT_GE(skintest::WorkerThreadCount(), 1u) << "no job ran on a worker";
    CallSlot(GetEngineStartupSlots().stopJobScheduler);
    EXPECT_EQ(GetJobScheduler(), nullptr);
}
