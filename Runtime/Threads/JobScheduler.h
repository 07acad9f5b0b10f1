#pragma once
// Runs small independent jobs on a pool of worker threads. A caller reserves a group for a known
// number of jobs, submits them, then waits for the group and runs the group's untaken jobs itself.
//
//   int group = scheduler->BeginGroup(count);
//   for (...) scheduler->SubmitJob(group, &Function, userData, &results[i]);
//   scheduler->WaitForGroup(group); // results are readable now
//
// The jobs of one group are submitted from one thread. A group must be waited for before it can
// be reserved again.
#include <atomic>
#include <cstdint>

#include "Runtime/Threads/FastSemaphore.h"
#include "Runtime/Threads/Semaphore.h"

class Thread;

class JobScheduler
{
public:
    typedef void* (*JobFunction)(void* userData);

    enum
    {
        kMaxWorkerCount = 128,
        kDefaultGroupCount = 16,
    };

    JobScheduler(int workerCount, int groupCount);
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // A group index for jobCount jobs, or -1 (logged) when every group is in use.
    int BeginGroup(int jobCount);
    // True when the job was queued or has already run; false (logged) for an invalid group. A job for a group
    // that is not reserved runs on the caller (logged).
    bool SubmitJob(int group, JobFunction function, void* userData, void** result);
    // Returns when every job of the group has finished; the group is free again afterwards. A second wait, or
    // one for a group never reserved, is logged and returns at once.
    void WaitForGroup(int group);

    int GetWorkerCount() const { return m_WorkerCount; }
    int GetGroupCount() const { return m_GroupCount; }

    // Processors online as the system reports them; 0 when the query fails.
    static int GetSystemProcessorCount();
    // One worker per processor besides the calling thread's, at most kMaxWorkerCount, never negative.
    static int WorkerCountForProcessors(int processorCount);

private:
    struct Job
    {
        JobFunction function;
        void* userData;
        void** result;
    };
    struct JobGroup;

    static void* WorkerLoop(void* userData);
    bool FetchJobs(int& lastGroup, int32_t& first, int32_t& count);
    int32_t TakeJobs(JobGroup& group, int32_t& first) const;
    void ExecuteJobs(int group, int32_t first, int32_t count);
    bool HasUntakenJobs() const;
    bool SpinForJobs() const;
    void WakeWorkers(int count);
    bool IsValidGroup(int group) const { return group >= 0 && group < m_GroupCount; }

    // Fields written by different threads at different rates sit on cache lines of their own.
    JobGroup* m_Groups;
    int m_GroupCount;
    int m_WorkerCount;
    Thread* m_Threads;
    std::atomic<bool> m_Quit;
    alignas(64) FastSemaphore m_Lock; // group reservation and the workers' choice of group
    Semaphore m_WorkSemaphore;        // idle workers sleep here
    alignas(64) std::atomic<int32_t> m_WaitingWorkers;
    alignas(64) std::atomic<int32_t> m_ActiveGroup;
};

// The process-wide scheduler, created and destroyed by engine start-up and shutdown.
void CreateJobScheduler();
// With a given number of workers (a program that must not depend on the machine's processors).
void CreateJobScheduler(int workerCount);
void DestroyJobScheduler();
JobScheduler* GetJobScheduler();
