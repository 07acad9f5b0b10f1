#include "Runtime/Threads/JobScheduler.h"

#include "Platform/Host/PlatformQueries.h"

#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <new>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Threads/CpuRelax.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Log.h"

// A group's pending count is -1 while the group is free and 1 while it is reserved. Finished jobs
// are counted in the balance, from which the waiter takes the number of queued jobs once all are
// submitted: the job that brings it to 0 finished last and signals. So a submitted job costs its
// submitter no shared read-modify-write, and the runners one per batch. Counters written by
// different threads sit on cache lines of their own.
struct alignas(64) JobScheduler::JobGroup
{
    std::atomic<int32_t> pending{-1};
    int32_t workersInside = 0; // workers whose last group this is; changed under the scheduler lock
    Job* jobs = nullptr;
    int32_t jobCount = 0; // announced to BeginGroup
    int64_t jobCapacity = 0;
    alignas(64) std::atomic<int32_t> nextJob{0};
    alignas(64) std::atomic<int32_t> queuedJobs{0}; // written by the submitting thread only
    alignas(64) std::atomic<int32_t> balance{0};    // finished jobs, less the queued ones once waited for
    Semaphore finished;                             // signalled when the balance reaches 0
};

namespace
{
const int kJobArrayGranularity = 256;
// An idle worker looks for new jobs a while before it sleeps, since falling asleep and being
// woken costs far more than a small job: every kPollPauses spin hints (a few microseconds), up
// to kActiveGroupSpinRounds times on its own group, then kIdleSpinRounds times on all groups.
// Looking less often leaves the submitter's counters alone and lets jobs be taken in runs.
const int kPollPauses = 256;
const int kActiveGroupSpinRounds = 16;
const int kIdleSpinRounds = 32;
// Most jobs taken at once. A taker takes its share of the untaken jobs (one share per worker and
// one for the waiting caller), so small groups still spread one job per thread.
const int32_t kMaxJobsTakenAtOnce = 16;

JobScheduler* s_JobScheduler = nullptr;
} // namespace

JobScheduler::JobScheduler(int workerCount, int groupCount)
    : m_Groups(nullptr)
    , m_GroupCount(groupCount > 0 ? groupCount : 0)
    , m_WorkerCount(workerCount < 0 ? 0 : (workerCount > kMaxWorkerCount ? kMaxWorkerCount : workerCount))
    , m_Threads(nullptr)
    , m_Quit(false)
    , m_WaitingWorkers(0)
    , m_ActiveGroup(0)
{
    if (m_GroupCount > 0)
    {
        m_Groups = static_cast<JobGroup*>(
            ORVEL_MALLOC_ALIGNED(kMemThread, sizeof(JobGroup) * m_GroupCount, alignof(JobGroup)));
        for (int i = 0; i < m_GroupCount; ++i)
            new (&m_Groups[i]) JobGroup();
    }
    if (m_WorkerCount > 0)
    {
        m_Threads = static_cast<Thread*>(ORVEL_MALLOC(kMemThread, sizeof(Thread) * m_WorkerCount));
        for (int i = 0; i < m_WorkerCount; ++i)
        {
            new (&m_Threads[i]) Thread();
            m_Threads[i].SetName("OrvelWorker");
            m_Threads[i].Run(&WorkerLoop, this);
        }
    }
}

JobScheduler::~JobScheduler()
{
    if (m_WorkerCount > 0)
    {
        m_Quit.store(true, std::memory_order_seq_cst);
        for (int i = 0; i < m_WorkerCount; ++i)
            m_WorkSemaphore.Signal();
        for (int i = 0; i < m_WorkerCount; ++i)
            m_Threads[i].WaitForExit(true);
        for (int i = 0; i < m_WorkerCount; ++i)
            m_Threads[i].~Thread();
        ORVEL_FREE(kMemThread, m_Threads);
    }
    for (int i = 0; i < m_GroupCount; ++i)
    {
        if (m_Groups[i].jobs != nullptr)
            ORVEL_FREE(kMemDynamicArray, m_Groups[i].jobs);
        m_Groups[i].~JobGroup();
    }
    if (m_Groups != nullptr)
        ORVEL_FREE(kMemThread, m_Groups);
}

int JobScheduler::GetSystemProcessorCount()
{
    // Workers beyond the processors this process may run on only take turns with the main thread.
    const int count = QueryProcessorCount();
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (count > 0 && sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
    {
        const int usable = CPU_COUNT(&allowed);
        if (usable > 0 && usable < count)
            return usable;
    }
    return count > 0 ? count : 0;
}

int JobScheduler::WorkerCountForProcessors(int processorCount)
{
    // The calling thread is the remaining processor's worker; a failed query reports 0 processors.
    if (processorCount <= 1)
        return 0;
    return processorCount - 1 < kMaxWorkerCount ? processorCount - 1 : kMaxWorkerCount;
}

int JobScheduler::BeginGroup(int jobCount)
{
    if (jobCount < 0)
    {
        ErrorString("JobScheduler: negative job count");
        jobCount = 0;
    }
    // First pass: a free group no worker is looking at. Second pass: any free group, once the
    // workers still looking at it have moved on.
    for (int pass = 0; pass < 2; ++pass)
    {
        m_Lock.Wait();
        for (int index = 0; index < m_GroupCount; ++index)
        {
            JobGroup& group = m_Groups[index];
            if (group.pending.load() != -1)
                continue;
            if (pass == 0 && group.workersInside != 0)
                continue;
            while (group.workersInside != 0)
            {
                m_Lock.Signal();
                sched_yield();
                m_Lock.Wait();
            }
            if (group.pending.load() != -1)
                continue; // taken by another caller while the lock was released

            const int64_t capacity = (static_cast<int64_t>(jobCount) + kJobArrayGranularity - 1) /
                                     kJobArrayGranularity * kJobArrayGranularity;
            if (capacity > group.jobCapacity)
            {
                Job* jobs = static_cast<Job*>(ORVEL_MALLOC_NULL(kMemDynamicArray, sizeof(Job) * capacity));
                if (jobs == nullptr)
                {
                    m_Lock.Signal();
                    char message[96];
                    snprintf(message, sizeof(message), "JobScheduler: out of memory for %d jobs", jobCount);
                    ErrorString(message);
                    return -1;
                }
                if (group.jobs != nullptr)
                    ORVEL_FREE(kMemDynamicArray, group.jobs);
                group.jobs = jobs;
                group.jobCapacity = capacity;
            }
            group.jobCount = jobCount;
            group.nextJob.store(0);
            group.queuedJobs.store(0);
            group.balance.store(0);
            group.pending.store(1);
            m_Lock.Signal();
            return index;
        }
        m_Lock.Signal();
    }
    ErrorString("JobScheduler: too many job groups");
    return -1;
}

bool JobScheduler::SubmitJob(int groupIndex, JobFunction function, void* userData, void** result)
{
    if (m_WorkerCount == 0)
    {
        void* value = function(userData);
        if (result != nullptr)
            *result = value;
        return true;
    }
    if (!IsValidGroup(groupIndex))
    {
        ErrorString("Invalid job group ID");
        return false;
    }

    JobGroup& group = m_Groups[groupIndex];
    if (group.pending.load(std::memory_order_relaxed) != 1)
    {
        // A job queued in a free group would wait for a waiter that never comes, and the group's next
        // reservation would reset the counts under it: it runs here instead.
        ErrorString("JobScheduler: a job for a group that is not reserved runs on the caller");
        void* value = function(userData);
        if (result != nullptr)
            *result = value;
        return true;
    }
    const int32_t index = group.queuedJobs.load(std::memory_order_relaxed);
    if (index >= group.jobCount)
    {
        // The job array is read by the workers and cannot grow now; the caller runs the job.
        char message[128];
        snprintf(message, sizeof(message),
                 "JobScheduler: more jobs submitted than the %d announced; running the job on the caller",
                 group.jobCount);
        ErrorString(message);
        void* value = function(userData);
        if (result != nullptr)
            *result = value;
        return true;
    }

    group.jobs[index] = Job{function, userData, result};
    // The entry is written before the queued count makes it visible to the workers. No fence
    // orders the count against the sleepers' count: a worker falling asleep at this very moment
    // may miss the job, which costs parallelism only, since the group's waiter runs every job no
    // worker took.
    group.queuedJobs.store(index + 1, std::memory_order_release);
    if (m_WaitingWorkers.load(std::memory_order_relaxed) > 0)
        WakeWorkers(index + 1 - group.nextJob.load(std::memory_order_relaxed));
    return true;
}

void JobScheduler::WaitForGroup(int groupIndex)
{
    if (!IsValidGroup(groupIndex))
    {
        ErrorString("Invalid job group ID");
        return;
    }
    JobGroup& group = m_Groups[groupIndex];
    if (group.pending.load(std::memory_order_relaxed) != 1)
    {
        // Waited for already: taking the queued count from the balance again would leave it short of 0 for
        // good, or free the group while another reservation's jobs run.
        ErrorString("JobScheduler: a wait for a group that is not reserved is ignored");
        return;
    }
    const int32_t queued = group.queuedJobs.load(std::memory_order_relaxed);
    if (group.balance.load(std::memory_order_acquire) != queued)
    {
        m_ActiveGroup.store(groupIndex);
        int32_t first;
        while (const int32_t count = TakeJobs(group, first))
            ExecuteJobs(groupIndex, first, count);
    }
    // Zero means every job has already finished, and no runner will see the balance at 0;
    // otherwise the runner of the last job brings it to 0 and signals.
    if (group.balance.fetch_sub(queued, std::memory_order_acq_rel) - queued != 0)
        group.finished.Wait();
    group.pending.store(-1); // free
}

void JobScheduler::WakeWorkers(int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (m_WaitingWorkers.load() <= 0)
            return;
        if (m_WaitingWorkers.fetch_sub(1) - 1 < 0)
        {
            m_WaitingWorkers.fetch_add(1);
            return;
        }
        m_WorkSemaphore.Signal();
    }
}

void* JobScheduler::WorkerLoop(void* userData)
{
    JobScheduler* scheduler = static_cast<JobScheduler*>(userData);
    int lastGroup = -1;
    while (!scheduler->m_Quit.load())
    {
        int32_t first, count;
        if (scheduler->FetchJobs(lastGroup, first, count))
        {
            scheduler->ExecuteJobs(lastGroup, first, count);
            continue;
        }
        if (scheduler->SpinForJobs())
            continue;
        // Announce the sleep, then look once more: a job queued meanwhile may have seen no
        // sleeper to wake. The announcement is taken back unless a waker has already claimed it.
        scheduler->m_WaitingWorkers.fetch_add(1);
        if (scheduler->HasUntakenJobs())
        {
            int32_t waiting = scheduler->m_WaitingWorkers.load();
            while (waiting > 0 && !scheduler->m_WaitingWorkers.compare_exchange_weak(waiting, waiting - 1))
            {
            }
            if (waiting > 0)
                continue;
        }
        scheduler->m_WorkSemaphore.Wait();
    }
    return nullptr;
}

bool JobScheduler::HasUntakenJobs() const
{
    for (int index = 0; index < m_GroupCount; ++index)
    {
        const JobGroup& group = m_Groups[index];
        if (group.nextJob.load() < group.queuedJobs.load())
            return true;
    }
    return false;
}

bool JobScheduler::SpinForJobs() const
{
    for (int round = 0; round < kIdleSpinRounds; ++round)
    {
        CpuRelax(kPollPauses);
        if (m_Quit.load(std::memory_order_relaxed))
            return false;
        if (HasUntakenJobs())
            return true;
    }
    return false;
}

bool JobScheduler::FetchJobs(int& lastGroup, int32_t& first, int32_t& count)
{
    // Staying on the active group costs one compare-and-swap and no lock. Its submitter is
    // usually still queueing, so the worker watches it a while before it goes through the lock.
    if (lastGroup != -1)
    {
        for (int round = 0; round < kActiveGroupSpinRounds; ++round)
        {
            if (lastGroup != m_ActiveGroup.load(std::memory_order_relaxed))
                break;
            count = TakeJobs(m_Groups[lastGroup], first);
            if (count > 0)
                return true;
            CpuRelax(kPollPauses);
        }
    }

    m_Lock.Wait();
    if (lastGroup != -1)
        m_Groups[lastGroup].workersInside--;
    lastGroup = -1;
    const int start = m_ActiveGroup.load(std::memory_order_relaxed);
    for (int step = 0; step < m_GroupCount; ++step)
    {
        const int index = (start + step) % m_GroupCount;
        count = TakeJobs(m_Groups[index], first);
        if (count > 0)
        {
            m_ActiveGroup.store(index, std::memory_order_relaxed);
            m_Groups[index].workersInside++;
            lastGroup = index;
            break;
        }
    }
    m_Lock.Signal();
    return lastGroup != -1;
}

int32_t JobScheduler::TakeJobs(JobGroup& group, int32_t& first) const
{
    int32_t next = group.nextJob.load(std::memory_order_acquire);
    for (;;)
    {
        const int32_t queued = group.queuedJobs.load(std::memory_order_acquire);
        if (next >= queued)
            return 0;
        int32_t count = (queued - next) / (m_WorkerCount + 1);
        count = count < 1 ? 1 : (count > kMaxJobsTakenAtOnce ? kMaxJobsTakenAtOnce : count);
        if (group.nextJob.compare_exchange_weak(next, next + count, std::memory_order_acq_rel))
        {
            first = next;
            return count;
        }
    }
}

void JobScheduler::ExecuteJobs(int groupIndex, int32_t first, int32_t count)
{
    // The group cannot be reserved again (and its job array cannot move) while these are pending.
    JobGroup& group = m_Groups[groupIndex];
    for (int32_t index = first; index < first + count; ++index)
    {
        const Job& job = group.jobs[index];
        void* value = job.function(job.userData);
        if (job.result != nullptr)
            *job.result = value;
    }
    // The increment publishes the results; it is the last touch of the group unless it finished
    // the group for a waiter, which then waits for the signal.
    if (group.balance.fetch_add(count, std::memory_order_acq_rel) + count == 0)
        group.finished.Signal();
}

void CreateJobScheduler()
{
    CreateJobScheduler(JobScheduler::WorkerCountForProcessors(JobScheduler::GetSystemProcessorCount()));
}

void CreateJobScheduler(int workerCount)
{
    if (s_JobScheduler != nullptr)
        return;
    s_JobScheduler = ORVEL_NEW(JobScheduler, kMemThread)(workerCount, JobScheduler::kDefaultGroupCount);
}

void DestroyJobScheduler()
{
    ORVEL_DELETE(s_JobScheduler, kMemThread);
    s_JobScheduler = nullptr;
}

JobScheduler* GetJobScheduler() { return s_JobScheduler; }
