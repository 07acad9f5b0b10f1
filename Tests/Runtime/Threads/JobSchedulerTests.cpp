#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Thread.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
// Each job owns one slot: it doubles its input and records the thread it ran on.
struct JobSlot
{
    intptr_t input = 0;
    pthread_t thread{};
    void* result = nullptr;
};

void* DoubleInput(void* userData)
{
    JobSlot* slot = static_cast<JobSlot*>(userData);
    slot->thread = pthread_self();
    return reinterpret_cast<void*>(slot->input * 2);
}

void* CountCall(void* userData)
{
    static_cast<std::atomic<int>*>(userData)->fetch_add(1);
    return nullptr;
}

// Runs count jobs in one group and checks every result slot; safe to call from any thread.
bool RunGroupAndCheck(JobScheduler& scheduler, int count, int seed)
{
    std::vector<JobSlot> slots(count);
    const int group = scheduler.BeginGroup(count);
    if (group < 0)
    {
        ADD_FAILURE() << "no group for " << count << " jobs";
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        slots[i].input = seed + i;
        scheduler.SubmitJob(group, &DoubleInput, &slots[i], &slots[i].result);
    }
    scheduler.WaitForGroup(group);
    for (int i = 0; i < count; ++i)
    {
        if (reinterpret_cast<intptr_t>(slots[i].result) != 2 * (seed + i))
        {
            ADD_FAILURE() << "job " << i << " of " << count << " has no result";
            return false;
        }
    }
    return true;
}

class JobSchedulerWorkers : public testing::TestWithParam<int>
{
};
} // namespace

TEST_P(JobSchedulerWorkers, EveryResultIsWrittenAndGroupsAreReused)
{
    LogCapture capture;
    JobScheduler scheduler(GetParam(), JobScheduler::kDefaultGroupCount);
    EXPECT_EQ(scheduler.GetWorkerCount(), GetParam());
    // More rounds than groups, with sizes across the job array's 256-entry steps.
    const int sizes[] = {1, 10, 255, 256, 257, 1000, 0, 3000};
    for (int round = 0; round < 40; ++round)
        ASSERT_TRUE(RunGroupAndCheck(scheduler, sizes[round % 8], round * 7));
    EXPECT_EQ(capture.Text(), "");
}

TEST_P(JobSchedulerWorkers, SeveralGroupsOpenAtOnce)
{
    JobScheduler scheduler(GetParam(), JobScheduler::kDefaultGroupCount);
    std::vector<std::vector<JobSlot>> slots(JobScheduler::kDefaultGroupCount, std::vector<JobSlot>(100));
    std::vector<int> groups;
    for (int g = 0; g < JobScheduler::kDefaultGroupCount; ++g)
    {
        groups.push_back(scheduler.BeginGroup(100));
        ASSERT_EQ(groups.back(), g);
        for (int i = 0; i < 100; ++i)
        {
            slots[g][i].input = g * 1000 + i;
            scheduler.SubmitJob(groups.back(), &DoubleInput, &slots[g][i], &slots[g][i].result);
        }
    }
    // Waited for in reverse order: each wait helps only with its own group.
    for (int g = JobScheduler::kDefaultGroupCount - 1; g >= 0; --g)
    {
        scheduler.WaitForGroup(groups[g]);
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(reinterpret_cast<intptr_t>(slots[g][i].result), 2 * (g * 1000 + i));
    }
}

INSTANTIATE_TEST_SUITE_P(, JobSchedulerWorkers, testing::Values(0, 1, 7),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Workers";
                         });

TEST(JobScheduler, WithoutWorkersJobsRunInsideSubmitInOrder)
{
    JobScheduler scheduler(0, JobScheduler::kDefaultGroupCount);
    std::vector<JobSlot> slots(10);
    const int group = scheduler.BeginGroup(10);
    for (int i = 0; i < 10; ++i)
    {
        slots[i].input = i;
        ASSERT_TRUE(scheduler.SubmitJob(group, &DoubleInput, &slots[i], &slots[i].result));
        // Already run, on this thread, before the next one is submitted.
        EXPECT_EQ(reinterpret_cast<intptr_t>(slots[i].result), 2 * i);
        EXPECT_TRUE(pthread_equal(slots[i].thread, pthread_self()));
    }
    scheduler.WaitForGroup(group);
}

TEST(JobScheduler, SeventeenthGroupAndInvalidGroupIDsAreRefused)
{
    for (int workers : {0, 2})
    {
        SCOPED_TRACE(workers);
        JobScheduler scheduler(workers, JobScheduler::kDefaultGroupCount);
        std::vector<int> groups;
        for (int g = 0; g < 16; ++g)
            groups.push_back(scheduler.BeginGroup(1));
        {
            LogCapture capture;
            EXPECT_EQ(scheduler.BeginGroup(1), -1);
            EXPECT_TRUE(capture.Contains("JobScheduler: too many job groups"));
        }
        {
            LogCapture capture;
            scheduler.WaitForGroup(16);
            scheduler.WaitForGroup(-1);
            EXPECT_EQ(capture.Lines().size(), 2u);
            EXPECT_TRUE(capture.Contains("Invalid job group ID"));
        }
        if (workers > 0)
        {
            LogCapture capture;
            std::atomic<int> calls{0};
            EXPECT_FALSE(scheduler.SubmitJob(-1, &CountCall, &calls, nullptr));
            EXPECT_FALSE(scheduler.SubmitJob(16, &CountCall, &calls, nullptr));
            EXPECT_EQ(calls.load(), 0);
            EXPECT_TRUE(capture.Contains("Invalid job group ID"));
        }
        // Empty groups are freed by their wait; then all 16 can be reserved again.
        for (int group : groups)
            scheduler.WaitForGroup(group);
        for (int g = 0; g < 16; ++g)
            EXPECT_EQ(scheduler.BeginGroup(0), g);
        for (int g = 0; g < 16; ++g)
            scheduler.WaitForGroup(g);
    }
}

TEST(JobScheduler, ExtraJobsBeyondTheAnnouncedCountRunOnTheCaller)
{
    // 256 fills the job array exactly: the extra jobs would be written past its end.
    LogCapture capture;
    JobScheduler scheduler(3, JobScheduler::kDefaultGroupCount);
    std::vector<JobSlot> slots(260);
    const int group = scheduler.BeginGroup(256);
    for (int i = 0; i < 260; ++i)
    {
        slots[i].input = i + 1;
        EXPECT_TRUE(scheduler.SubmitJob(group, &DoubleInput, &slots[i], &slots[i].result));
    }
    for (int i = 256; i < 260; ++i)
    {
        EXPECT_EQ(reinterpret_cast<intptr_t>(slots[i].result), 2 * (i + 1)) << "ran inside SubmitJob";
        EXPECT_TRUE(pthread_equal(slots[i].thread, pthread_self()));
    }
    scheduler.WaitForGroup(group);
    for (int i = 0; i < 260; ++i)
        EXPECT_EQ(reinterpret_cast<intptr_t>(slots[i].result), 2 * (i + 1));
    EXPECT_EQ(capture.Lines().size(), 4u);
    EXPECT_TRUE(capture.Contains("more jobs submitted than the 256 announced"));
}

TEST(JobScheduler, WaitAfterAllJobsFinishedReturnsAndFreesTheGroup)
{
    JobScheduler scheduler(2, 1);
    std::atomic<int> calls{0};
    const int group = scheduler.BeginGroup(50);
    for (int i = 0; i < 50; ++i)
        scheduler.SubmitJob(group, &CountCall, &calls, nullptr);
    while (calls.load() < 50)
        Thread::Sleep(0.001);
    scheduler.WaitForGroup(group);
    // The only group is free again.
    EXPECT_EQ(scheduler.BeginGroup(1), 0);
    scheduler.WaitForGroup(0);
}

TEST(JobScheduler, WorkerCountFollowsTheProcessorCount)
{
    const struct
    {
        int processors;
        int workers;
    } cases[] = {{-1, 0}, {0, 0}, {1, 0}, {2, 1}, {8, 7}, {129, 128}, {1000, 128}};
    for (const auto& c : cases)
        EXPECT_EQ(JobScheduler::WorkerCountForProcessors(c.processors), c.workers) << c.processors;
    EXPECT_GE(JobScheduler::GetSystemProcessorCount(), 1);
}

// Run on fewer processors than the machine has (a CPU set, taskset), the scheduler counts only those.
TEST(JobScheduler, TheProcessorCountIsThatOfTheProcessorsThisThreadMayRunOn)
{
    cpu_set_t before;
    CPU_ZERO(&before);
    ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
    int first = 0;
    while (first < CPU_SETSIZE && !CPU_ISSET(first, &before))
        ++first;
    ASSERT_LT(first, CPU_SETSIZE);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    const int pinned = JobScheduler::GetSystemProcessorCount();
    ASSERT_EQ(sched_setaffinity(0, sizeof(before), &before), 0);
    EXPECT_EQ(pinned, 1);
    EXPECT_EQ(JobScheduler::WorkerCountForProcessors(pinned), 0) << "the main thread is the one processor's worker";
    EXPECT_EQ(JobScheduler::GetSystemProcessorCount(), CPU_COUNT(&before));
}

TEST(JobScheduler, GlobalInstanceIsCreatedAndDestroyedExplicitly)
{
    ASSERT_EQ(GetJobScheduler(), nullptr);
    CreateJobScheduler();
    JobScheduler* scheduler = GetJobScheduler();
    ASSERT_NE(scheduler, nullptr);
    EXPECT_EQ(scheduler->GetWorkerCount(),
              JobScheduler::WorkerCountForProcessors(JobScheduler::GetSystemProcessorCount()));
    EXPECT_EQ(scheduler->GetGroupCount(), 16);
    EXPECT_TRUE(RunGroupAndCheck(*scheduler, 500, 3));
    DestroyJobScheduler();
    EXPECT_EQ(GetJobScheduler(), nullptr);
}

// Two threads submit and wait for their own groups at the same time, against busy workers.
TEST(JobScheduler, TwoSubmittingThreadsStress)
{
    JobScheduler scheduler(4, JobScheduler::kDefaultGroupCount);
    struct Submitter
    {
        JobScheduler* scheduler;
        int seed;
        bool ok;
        Thread thread;
    } submitters[2] = {{&scheduler, 0, false, {}}, {&scheduler, 100000, false, {}}};
    auto body = [](void* userData) -> void* {
        Submitter* self = static_cast<Submitter*>(userData);
        for (int round = 0; round < 300; ++round)
        {
            const int count = 1 + (round * 37) % 200;
            if (!RunGroupAndCheck(*self->scheduler, count, self->seed + round))
                return nullptr;
        }
        self->ok = true;
        return nullptr;
    };
    for (Submitter& submitter : submitters)
        submitter.thread.Run(body, &submitter);
    for (Submitter& submitter : submitters)
        submitter.thread.WaitForExit(false);
    EXPECT_TRUE(submitters[0].ok);
    EXPECT_TRUE(submitters[1].ok);
}

// A group is the caller's from its reservation to its wait. A job submitted after the wait, or a second wait, would
// work on a free group that the next reservation resets under it (a job record read before it was written, or
// after the group was reused): the job runs on the caller, the wait returns at once, both are logged, and the
// group's next user gets every result.
TEST(JobScheduler, AJobOrAWaitAfterTheGroupsWaitIsRefusedAndItsNextUserIsUnharmed)
{
    JobScheduler scheduler(3, 1);
    std::atomic<int> calls{0};
    const int group = scheduler.BeginGroup(4);
    ASSERT_EQ(group, 0);
    for (int i = 0; i < 4; ++i)
        scheduler.SubmitJob(group, &CountCall, &calls, nullptr);
    scheduler.WaitForGroup(group);
    ASSERT_EQ(calls.load(), 4);
    {
        LogCapture capture;
        EXPECT_TRUE(scheduler.SubmitJob(group, &CountCall, &calls, nullptr));
        EXPECT_EQ(calls.load(), 5) << "run before the call returned";
        EXPECT_TRUE(capture.Contains("JobScheduler: a job for a group that is not reserved runs on the caller"));
    }
    {
        LogCapture capture;
        scheduler.WaitForGroup(group);
        EXPECT_TRUE(capture.Contains("JobScheduler: a wait for a group that is not reserved is ignored"));
    }
    for (int round = 0; round < 20; ++round)
    {
        ASSERT_TRUE(RunGroupAndCheck(scheduler, 1 + round * 13, round * 1000));
        EXPECT_EQ(calls.load(), 5);
    }
}
