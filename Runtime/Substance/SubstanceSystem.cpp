#include "Runtime/Substance/SubstanceSystem.h"

#include <algorithm>

#include "Runtime/Objects/Object.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"

namespace
{
SubstanceSystem* s_SubstanceSystem = nullptr;

template <class List>
typename List::iterator SystemFindJob(List& jobs, const ProceduralMaterial* material)
{
    return std::find_if(jobs.begin(), jobs.end(), [&](SubstanceJob* job) { return job->material == material; });
}

void SystemApplyJobInputs(SubstanceJob& job)
{
    for (const auto& [name, value] : job.inputs)
        job.material->ApplyInputValue(name, value);
}

std::string SystemMaterialName(const ProceduralMaterial* material)
{
    return material->GetPrototypeName().empty() ? std::string(material->GetName()) : material->GetPrototypeName();
}
} // namespace

SubstanceSystem* GetSubstanceSystem() { return s_SubstanceSystem; }

SubstanceSystem* ReplaceSubstanceSystem(SubstanceSystem* system)
{
    SubstanceSystem* previous = s_SubstanceSystem;
    s_SubstanceSystem = system;
    return previous;
}

void CreateSubstanceSystem()
{
    if (s_SubstanceSystem == nullptr)
        s_SubstanceSystem = new SubstanceSystem;
}

void DestroySubstanceSystem()
{
    delete s_SubstanceSystem;
    s_SubstanceSystem = nullptr;
}

SubstanceSystem::SubstanceSystem(WorkerMode mode)
{
    substancekit::ContextInit(&m_Context, this, substancekit::kApiVersion, 0);
    RegisterKitCallbacks();
    if (mode == kNoWorker)
        return;
    m_HasWorker = true;
    m_Thread.SetName("OrvelSubstanceThread");
    m_Thread.Run(&SubstanceSystem::ThreadMain, this, 0, -1);
    m_Thread.SetPriority(Thread::kLowPriority);
}

SubstanceSystem::~SubstanceSystem()
{
    if (m_HasWorker)
    {
        m_Thread.SignalQuit();
        m_Semaphore.Signal();
        m_Thread.WaitForExit(true);
    }
    substancekit::ContextRelease(m_Context);
    m_Context = nullptr;
    for (auto* list : {&m_PendingInputs, &m_Queue, &m_Finished})
    {
        for (SubstanceJob* job : *list)
        {
            FreeResults(job);
            delete job;
        }
        list->clear();
    }
}

void* SubstanceSystem::ThreadMain(void* argument)
{
    SubstanceSystem& system = *static_cast<SubstanceSystem*>(argument);
    if (system.m_Thread.IsQuitSignaled())
        return nullptr;
    while (!system.m_Thread.IsQuitSignaled())
    {
        system.m_Semaphore.Wait();
        for (int i = 0; i < kWorkerBatchSize && !system.m_Thread.IsQuitSignaled(); ++i)
            system.ProcessNextJob();
        int32_t expected = system.m_WakePending.load();
        while (!system.m_WakePending.compare_exchange_weak(expected, 0))
        {
        }
    }
    return nullptr;
}

void SubstanceSystem::ProcessNextJob()
{
    PackPendingMaterials();
    m_QueueMutex.Lock();
    if (m_Queue.empty())
    {
        m_QueueMutex.Unlock();
        return;
    }
    {
        Mutex::AutoLock current(m_CurrentJobMutex);
        m_CurrentJob = m_Queue.front();
    }
    m_Queue.pop_front();
    m_QueueMutex.Unlock();

    SubstanceJob* job = m_CurrentJob;
    ProceduralMaterial* material = job->material;
    SystemApplyJobInputs(*job);
    m_OutputTextures.clear();
    // A value that relinks the material released its handle: the packing queued for it generates it again.
    const bool started = material->GetSubstanceHandle() != nullptr && material->GenerateTextures(job->results);
    if (material->HasFlag(kProceduralLastOfBatch))
    {
        SetMemoryBudget(material, false, false);
        material->FreeTextureInputs();
        material->ClearFlag(kProceduralLastOfBatch);
    }
    TraceProcedural("generation \"" + SystemMaterialName(material) + "\": " +
                    (!started ? "nothing" : job->fromCache ? "cached" : "computed"));
    // The job leaves the current slot and joins the finished list in one step: a waiter that reads the slot
    // must never see it there after the main thread has integrated and deleted it, nor in neither place.
    {
        Mutex::AutoLock current(m_CurrentJobMutex);
        if (started)
        {
            Mutex::AutoLock finished(m_FinishedMutex);
            m_Finished.push_back(job);
        }
        m_CurrentJob = nullptr;
    }
    if (!started)
        delete job;
}

void SubstanceSystem::PackPendingMaterials()
{
    {
        Mutex::AutoLock queue(m_PackingQueueMutex);
        if (m_PackingQueue.empty())
            return;
    }
    Mutex::AutoLock packing(m_PackingMutex);
    std::vector<ProceduralMaterial*> copy;
    {
        Mutex::AutoLock queue(m_PackingQueueMutex);
        copy = m_PackingQueue;
    }
    PackSubstances(copy);
    TraceProcedural("packing batch of " + std::to_string(copy.size()) + " material(s)");
    for (ProceduralMaterial* material : copy)
    {
        if (!material->HasFlag(kProceduralBroken))
        {
            const int32_t behavior = material->GetLoadingBehavior();
            if (material->HasFlag(kProceduralGenerateRequested) || !IsScenePlaying() ||
                (behavior != kProceduralLoadingNothing && behavior != kProceduralLoadingDoNothingAndCache))
                QueueGeneration(material);
        }
        Mutex::AutoLock queue(m_PackingQueueMutex);
        auto found = std::find(m_PackingQueue.begin(), m_PackingQueue.end(), material);
        if (found != m_PackingQueue.end())
            m_PackingQueue.erase(found);
    }
    if (!copy.empty())
        copy.back()->SetFlag(kProceduralLastOfBatch);
}

void SubstanceSystem::WakeWorker()
{
    if (IsIdle())
        return;
    int32_t expected = 0;
    if (m_WakePending.compare_exchange_strong(expected, 1))
        m_Semaphore.Signal();
}

void SubstanceSystem::Update(bool stopping)
{
    WakeWorker();
    {
        Mutex::AutoLock pending(m_PendingInputsMutex);
        while (!m_PendingInputs.empty())
        {
            delete m_PendingInputs.back();
            m_PendingInputs.pop_back();
        }
    }
    if (!m_Waiting.load() && !stopping)
    {
        Mutex::AutoLock animated(m_AnimatedMutex);
        const float time = GetTimeManager() != nullptr ? static_cast<float>(GetTimeManager()->GetCurTime()) : 0.0f;
        for (size_t i = 0; i < m_AnimatedMaterials.size(); ++i)
            m_AnimatedMaterials[i]->UpdateAnimation(time);
    }
    for (int integrated = 0; integrated < kWorkerBatchSize + 1; ++integrated)
    {
        SubstanceJob* job = nullptr;
        {
            Mutex::AutoLock finished(m_FinishedMutex);
            if (m_Finished.empty())
                break;
            job = m_Finished.front();
            m_Finished.pop_front();
        }
        IntegrateJob(job);
    }
    if (stopping)
    {
        Mutex::AutoLock queue(m_QueueMutex);
        for (SubstanceJob* job : m_Queue)
            delete job;
        m_Queue.clear();
    }
}

void SubstanceSystem::IntegrateJob(SubstanceJob* job)
{
    int uploaded = 0;
    for (auto& [texture, output] : job->results)
    {
        // A failed retrieval leaves an empty record: it carries no image.
        if (output.pixels == nullptr || output.width == 0 || output.height == 0)
            continue;
        texture->UploadSubstanceOutput(output);
        ++uploaded;
    }
    TraceProcedural("integration \"" + SystemMaterialName(job->material) + "\": " + std::to_string(uploaded) +
                    " texture(s)");
    FreeResults(job);
    delete job;
}

void SubstanceSystem::FreeResults(SubstanceJob* job)
{
    for (auto& [texture, output] : job->results)
    {
        FreeSubstancePixels(output.pixels);
        output.pixels = nullptr;
    }
}

void SubstanceSystem::QueueGeneration(ProceduralMaterial* material)
{
    if (material->HasFlag(kProceduralBroken))
        return;
    if (material->GetHandleHolder() != nullptr)
    {
        {
            Mutex::AutoLock queue(m_QueueMutex);
            if (SystemFindJob(m_Queue, material) != m_Queue.end())
                return;
        }
        Mutex::AutoLock pending(m_PendingInputsMutex);
        auto found = SystemFindJob(m_PendingInputs, material);
        Mutex::AutoLock queue(m_QueueMutex);
        if (found != m_PendingInputs.end())
        {
            m_Queue.push_back(*found);
            m_PendingInputs.erase(found);
        }
        else
        {
            SubstanceJob* job = new SubstanceJob;
            job->material = material;
            m_Queue.push_back(job);
        }
        return;
    }
    const int32_t behavior = material->GetLoadingBehavior();
    if (IsScenePlaying() && (behavior == kProceduralLoadingNothing || behavior == kProceduralLoadingDoNothingAndCache))
        material->SetFlag(kProceduralGenerateRequested);
    QueuePacking(material);
}

void SubstanceSystem::QueuePacking(ProceduralMaterial* material)
{
    if (material->HasFlag(kProceduralBroken) || material->GetHandleHolder() != nullptr)
        return;
    SubstanceJob* pendingJob = nullptr;
    {
        Mutex::AutoLock pending(m_PendingInputsMutex);
        auto found = SystemFindJob(m_PendingInputs, material);
        if (found != m_PendingInputs.end())
        {
            pendingJob = *found;
            m_PendingInputs.erase(found);
        }
    }
    // Applied outside the queue's lock: applying takes the input mutex, which is taken before queue locks.
    if (pendingJob != nullptr)
    {
        SystemApplyJobInputs(*pendingJob);
        delete pendingJob;
    }
    Mutex::AutoLock queue(m_PackingQueueMutex);
    if (std::find(m_PackingQueue.begin(), m_PackingQueue.end(), material) == m_PackingQueue.end())
        m_PackingQueue.push_back(material);
}

void SubstanceSystem::QueueInputValue(ProceduralMaterial* material, const std::string& name, const SubstanceValue& value)
{
    if (material->HasFlag(kProceduralBroken))
        return;
    if (material->GetHandleHolder() == nullptr)
    {
        material->ApplyInputValue(name, value);
        return;
    }
    {
        Mutex::AutoLock queue(m_QueueMutex);
        auto found = SystemFindJob(m_Queue, material);
        if (found != m_Queue.end())
        {
            (*found)->inputs[name] = value;
            return;
        }
    }
    {
        Mutex::AutoLock pending(m_PendingInputsMutex);
        auto found = SystemFindJob(m_PendingInputs, material);
        if (found != m_PendingInputs.end())
        {
            (*found)->inputs[name] = value;
            return;
        }
    }
    Mutex::AutoLock packing(m_PackingQueueMutex);
    if (std::find(m_PackingQueue.begin(), m_PackingQueue.end(), material) != m_PackingQueue.end())
    {
        material->ApplyInputValue(name, value);
        return;
    }
    SubstanceJob* job = new SubstanceJob;
    job->material = material;
    job->inputs[name] = value;
    Mutex::AutoLock pending(m_PendingInputsMutex);
    m_PendingInputs.push_back(job);
}

void SubstanceSystem::RegisterAnimated(ProceduralMaterial* material)
{
    if (material->HasFlag(kProceduralAnimated) &&
        std::find(m_AnimatedMaterials.begin(), m_AnimatedMaterials.end(), material) == m_AnimatedMaterials.end())
        m_AnimatedMaterials.push_back(material);
}

void SubstanceSystem::ForgetMaterial(ProceduralMaterial* material)
{
    if (material->HasFlag(kProceduralRemoved))
        return;
    Mutex::AutoLock animated(m_AnimatedMutex);
    // Searched whatever the flag says now: a read may have cleared it since the material was registered.
    {
        auto found = std::find(m_AnimatedMaterials.begin(), m_AnimatedMaterials.end(), material);
        if (found != m_AnimatedMaterials.end())
            m_AnimatedMaterials.erase(found);
    }
    {
        Mutex::AutoLock packing(m_PackingMutex);
        Mutex::AutoLock queue(m_PackingQueueMutex);
        auto found = std::find(m_PackingQueue.begin(), m_PackingQueue.end(), material);
        if (found != m_PackingQueue.end())
            m_PackingQueue.erase(found);
    }
    {
        Mutex::AutoLock queue(m_QueueMutex);
        for (auto it = m_Queue.begin(); it != m_Queue.end();)
        {
            if ((*it)->material == material)
            {
                delete *it;
                it = m_Queue.erase(it);
            }
            else
                ++it;
        }
    }
    m_CurrentJobMutex.Lock();
    // A generation of a material sharing the handle may touch this one's handle: wait for it.
    while (m_CurrentJob != nullptr &&
           (m_CurrentJob->material == material ||
            (material->GetHandleHolder() != nullptr && m_CurrentJob->material->GetHandleHolder() == material->GetHandleHolder())))
    {
        m_CurrentJobMutex.Unlock();
        Thread::Sleep(0.001);
        m_CurrentJobMutex.Lock();
    }
    m_CurrentJobMutex.Unlock();
    {
        Mutex::AutoLock finished(m_FinishedMutex);
        for (auto it = m_Finished.begin(); it != m_Finished.end();)
        {
            if ((*it)->material == material)
            {
                FreeResults(*it);
                delete *it;
                it = m_Finished.erase(it);
            }
            else
                ++it;
        }
    }
    {
        Mutex::AutoLock budget(m_BudgetMutex);
        if (m_BudgetHolder == material)
            m_BudgetHolder = nullptr;
    }
    {
        Mutex::AutoLock pending(m_PendingInputsMutex);
        for (auto it = m_PendingInputs.begin(); it != m_PendingInputs.end();)
        {
            if ((*it)->material == material)
            {
                delete *it;
                it = m_PendingInputs.erase(it);
            }
            else
                ++it;
        }
    }
    material->SetFlag(kProceduralRemoved);
}

void SubstanceSystem::ForgetTexture(ProceduralTexture* texture)
{
    if (ProceduralMaterial* owner = texture->GetOwner())
        ForgetMaterial(owner);
}

void SubstanceSystem::ForgetArchive(SubstanceArchive* archive)
{
    auto belongs = [archive](const ProceduralMaterial* material) { return material->GetResolvedPackage() == archive; };
    auto jobBelongs = [&](const SubstanceJob* job) { return belongs(job->material); };
    Mutex::AutoLock animated(m_AnimatedMutex);
    std::erase_if(m_AnimatedMaterials, belongs);
    {
        Mutex::AutoLock packing(m_PackingMutex);
        Mutex::AutoLock queue(m_PackingQueueMutex);
        std::erase_if(m_PackingQueue, belongs);
    }
    {
        Mutex::AutoLock queue(m_QueueMutex);
        for (auto it = m_Queue.begin(); it != m_Queue.end();)
        {
            if (jobBelongs(*it))
            {
                delete *it;
                it = m_Queue.erase(it);
            }
            else
                ++it;
        }
    }
    m_CurrentJobMutex.Lock();
    while (m_CurrentJob != nullptr && jobBelongs(m_CurrentJob))
    {
        m_CurrentJobMutex.Unlock();
        Thread::Sleep(0.001);
        m_CurrentJobMutex.Lock();
    }
    m_CurrentJobMutex.Unlock();
    {
        Mutex::AutoLock finished(m_FinishedMutex);
        for (auto it = m_Finished.begin(); it != m_Finished.end();)
        {
            if (jobBelongs(*it))
            {
                FreeResults(*it);
                delete *it;
                it = m_Finished.erase(it);
            }
            else
                ++it;
        }
    }
    Mutex::AutoLock budget(m_BudgetMutex);
    if (m_BudgetHolder != nullptr && belongs(m_BudgetHolder))
        m_BudgetHolder = nullptr;
}

bool SubstanceSystem::SetCurrentJobResults(const SubstanceResults& results)
{
    if (m_CurrentJob == nullptr)
        return false;
    for (auto& [texture, output] : m_CurrentJob->results)
        if (results.count(texture) != 0 && results.at(texture).pixels != output.pixels)
            FreeSubstancePixels(output.pixels);
    m_CurrentJob->results = results;
    return true;
}

bool SubstanceSystem::IsIdle()
{
    // Each queue under its own lock: the worker changes them meanwhile.
    {
        Mutex::AutoLock packing(m_PackingQueueMutex);
        if (!m_PackingQueue.empty())
            return false;
    }
    {
        Mutex::AutoLock pending(m_PendingInputsMutex);
        if (!m_PendingInputs.empty())
            return false;
    }
    {
        Mutex::AutoLock queue(m_QueueMutex);
        if (!m_Queue.empty())
            return false;
    }
    {
        Mutex::AutoLock finished(m_FinishedMutex);
        if (!m_Finished.empty())
            return false;
    }
    Mutex::AutoLock current(m_CurrentJobMutex);
    return m_CurrentJob == nullptr;
}

bool SubstanceSystem::IsGenerating()
{
    Mutex::AutoLock current(m_CurrentJobMutex);
    return m_CurrentJob != nullptr;
}

size_t SubstanceSystem::CountQueuedJobs()
{
    Mutex::AutoLock queue(m_QueueMutex);
    return m_Queue.size();
}

size_t SubstanceSystem::CountFinishedJobs()
{
    Mutex::AutoLock finished(m_FinishedMutex);
    return m_Finished.size();
}

bool SubstanceSystem::IsEpochDone()
{
    const int32_t epoch = m_Epoch.load();
    auto current = [epoch](const ProceduralMaterial* material) { return material->GetCreationEpoch() == epoch; };
    auto jobCurrent = [&](const SubstanceJob* job) { return current(job->material); };
    {
        Mutex::AutoLock queue(m_PackingQueueMutex);
        if (std::any_of(m_PackingQueue.begin(), m_PackingQueue.end(), current))
            return false;
    }
    {
        Mutex::AutoLock pending(m_PendingInputsMutex);
        if (std::any_of(m_PendingInputs.begin(), m_PendingInputs.end(), jobCurrent))
            return false;
    }
    {
        Mutex::AutoLock queue(m_QueueMutex);
        if (std::any_of(m_Queue.begin(), m_Queue.end(), jobCurrent))
            return false;
    }
    {
        Mutex::AutoLock currentJob(m_CurrentJobMutex);
        if (m_CurrentJob != nullptr && jobCurrent(m_CurrentJob))
            return false;
    }
    Mutex::AutoLock finished(m_FinishedMutex);
    return !std::any_of(m_Finished.begin(), m_Finished.end(), jobCurrent);
}

void SubstanceSystem::WaitForEpoch(SubstanceProgress* progress)
{
    m_Waiting.store(true);
    size_t count;
    {
        Mutex::AutoLock queue(m_PackingQueueMutex);
        count = m_PackingQueue.size();
    }
    if (progress != nullptr)
        progress->total += static_cast<float>(count);
    while (!IsEpochDone())
    {
        if (Thread::CurrentThreadIsMainThread())
            Update(false);
        size_t size;
        {
            Mutex::AutoLock queue(m_PackingQueueMutex);
            size = m_PackingQueue.size();
        }
        if (progress != nullptr)
        {
            progress->done = std::min(progress->done + static_cast<float>(count) - static_cast<float>(size), progress->total);
            if (progress->output != nullptr)
                *progress->output = progress->total == 0.0f ? 1.0f : progress->done * progress->scale / progress->total;
        }
        count = size;
        Thread::Sleep(0.001);
    }
    m_Waiting.store(false);
}
