// CPU skinning on the job scheduler. The records live in one array reserved for the announced count and never
// moved while jobs run: a job's user data points into it until FinishCpuSkinning has waited for the group.
#include <cstdio>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/SkinningJob.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/Log.h"

namespace
{
struct CpuSkinRecord
{
    SkinningJobInfo info;
    VBO* destination;
};
} // namespace

class CpuSkinningJobs
{
public:
    CpuSkinRecord* records = nullptr;
    int capacity = 0, count = 0;
    int group = -1;
};

void GfxDevice::BeginCpuSkinning(int count)
{
    if (m_CpuSkinning != nullptr)
    {
        ErrorString("BeginCpuSkinning: the previous skinning was not finished; finishing it now");
        FinishCpuSkinning();
    }
    CpuSkinningJobs* jobs = ORVEL_NEW(CpuSkinningJobs, kMemSkinning)();
    if (count > 0)
    {
        jobs->records = static_cast<CpuSkinRecord*>(
            ORVEL_MALLOC_NULL(kMemSkinning, uint64_t(count) * sizeof(CpuSkinRecord)));
        if (jobs->records == nullptr)
            ErrorString("BeginCpuSkinning: no memory for the skinning records");
        else
        {
            jobs->capacity = count;
            if (JobScheduler* scheduler = GetJobScheduler())
                jobs->group = scheduler->BeginGroup(count);
        }
    }
    m_CpuSkinning = jobs;
}

bool GfxDevice::QueueCpuSkin(const SkinningJobInfo& record, VBO* destination)
{
    SkinningJobInfo copy = record;
    CpuSkinningJobs* jobs = m_CpuSkinning;
    if (jobs == nullptr || jobs->count >= jobs->capacity)
    {
        char message[128];
        snprintf(message, sizeof(message), "QueueCpuSkin: more skinning jobs than the %d reserved",
                 jobs != nullptr ? jobs->capacity : 0);
        ErrorString(message);
        SkinningJobInfo::Release(copy);
        return false;
    }
    if (destination != nullptr)
    {
        VertexStreamWriteView view;
        if (!destination->BeginStreamWrite(view, 0))
        {
            SkinningJobInfo::Release(copy);
            return false;
        }
        copy.output = view.data;
    }
    CpuSkinRecord& slot = jobs->records[jobs->count++];
    slot.info = copy;
    slot.destination = destination;
    JobScheduler* scheduler = GetJobScheduler();
    if (scheduler == nullptr || jobs->group < 0 || !scheduler->SubmitJob(jobs->group, &SkinMeshJob, &slot.info, nullptr))
        SkinMeshJob(&slot.info); // no scheduler or group: skin on this thread
    return true;
}

void GfxDevice::FinishCpuSkinning()
{
    CpuSkinningJobs* jobs = m_CpuSkinning;
    if (jobs == nullptr)
        return;
    if (jobs->group >= 0)
        if (JobScheduler* scheduler = GetJobScheduler())
            scheduler->WaitForGroup(jobs->group);
    for (int i = 0; i < jobs->count; ++i)
    {
        CpuSkinRecord& slot = jobs->records[i];
        if (slot.destination != nullptr)
            slot.destination->EndStreamWrite(0);
        SkinningJobInfo::Release(slot.info);
    }
    if (jobs->records != nullptr)
        ORVEL_FREE(kMemSkinning, jobs->records);
    ORVEL_DELETE(jobs, kMemSkinning);
    m_CpuSkinning = nullptr;
}
