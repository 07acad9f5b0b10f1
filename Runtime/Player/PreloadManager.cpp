#include "Runtime/Player/PreloadManager.h"

#include "Runtime/Player/CollectUnusedAssets.h"

#include <atomic>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Memory/MemoryManager.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/PreloadLevelOperation.h"
#include "Runtime/Player/UnloadUnusedAssetsOperation.h"
#include "Runtime/Serialize/PersistentManager.h"

namespace
{
const unsigned kThreadStackSize = 0x80000;
const size_t kThreadTempAllocatorSize = 0x40000;
const int kThreadProcessorHint = 1;
// While the main thread waits for every operation, it sleeps this long whenever nothing is ready to integrate.
const double kFinishAllSleepSeconds = 0.02;
const double kStopSleepSeconds = 0.01;

PreloadSlots s_PreloadSlots = {};
UnloadUnusedAssetsFunction s_UnloadUnusedAssets = &CollectUnusedAssets;
PreloadManager* s_Manager = nullptr;

void BackgroundLoadingFrameStep()
{
    if (s_Manager != nullptr)
        s_Manager->IntegrateBackgroundLoading();
}
} // namespace

PreloadSlots& GetPreloadSlots() { return s_PreloadSlots; }
void SetUnloadUnusedAssetsFunction(UnloadUnusedAssetsFunction function) { s_UnloadUnusedAssets = function; }
UnloadUnusedAssetsFunction GetUnloadUnusedAssetsFunction() { return s_UnloadUnusedAssets; }

PreloadManager::PreloadManager()
    : m_QueueSemaphore(ORVEL_NEW(Semaphore, kMemManager)())
    , m_Current(nullptr)
    , m_AwaitingIntegration(nullptr)
    , m_ScriptingDomain(nullptr)
    , m_Stopping(false)
{
    m_Thread.SetName("OrvelPreload");
}

PreloadManager::~PreloadManager()
{
    StopPreloadThread();
    ORVEL_DELETE(m_QueueSemaphore, kMemManager);
}

double PreloadManager::IntegrationBudgetOfPriority(int priorityLevel)
{
    switch (priorityLevel)
    {
    case Thread::kLowPriority:
        return 0.002;
    case Thread::kBelowNormalPriority:
        return 0.004;
    case Thread::kNormalPriority:
        return 0.010;
    case Thread::kHighestPriority:
        return 0.050;
    default:
        return 0.004;
    }
}

void PreloadManager::EnqueueLoadingOperation(PreloadManagerOperation* operation)
{
    Mutex::AutoLock lock(m_QueueMutex);
    operation->Retain();
    m_Queue.push_back(operation);
    m_QueueSemaphore->Signal();
}

bool PreloadManager::IsPreloadBusy()
{
    if (m_LoadMutex.IsLocked())
        return true;
    Mutex::AutoLock lock(m_QueueMutex);
    return m_Current != nullptr || !m_Queue.empty();
}

bool PreloadManager::HasSynchronousOperationLocked()
{
    bool synchronous = m_Current != nullptr && m_Current->IsSynchronous();
    for (PreloadManagerOperation* operation : m_Queue)
        synchronous = operation->IsSynchronous() || synchronous;
    return synchronous;
}

void PreloadManager::IntegrateBackgroundLoading()
{
    bool synchronous;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        synchronous = HasSynchronousOperationLocked();
    }
    if (synchronous)
        FinishAllLoadingOperations();
    else
        BackgroundLoadingStep(false);
}

void PreloadManager::FinishAllLoadingOperations()
{
    while (IsPreloadBusy())
    {
        BackgroundLoadingStep(false);
        // An operation held for activation keeps the thread busy until its owner allows it: waiting for it here
        // would never end. What is queued behind it completes in a later frame.
        PreloadManagerOperation* awaiting = m_AwaitingIntegration.load(std::memory_order_acquire);
        if (awaiting != nullptr && !awaiting->GetAllowSceneActivation())
            break;
        // Objects the loading thread is still reading are pending too, but integrating waits until it asks:
        // stepping on meanwhile would only spin.
        PersistentManager* manager = GetPersistentManager();
        if (manager == nullptr || !manager->HasObjectsReadyToIntegrate())
            Thread::Sleep(kFinishAllSleepSeconds);
    }
}

void PreloadManager::BackgroundLoadingStep(bool force)
{
    if (s_PreloadSlots.needsLoadingPause != nullptr && s_PreloadSlots.needsLoadingPause())
        Thread::Sleep(0.001);

    if (!m_Thread.IsRunning() && !m_Stopping)
    {
        bool hasWork;
        {
            Mutex::AutoLock lock(m_QueueMutex);
            hasWork = !m_Queue.empty();
        }
        if (hasWork)
        {
            m_ScriptingDomain = s_PreloadSlots.getScriptingDomain != nullptr ? s_PreloadSlots.getScriptingDomain() : nullptr;
            m_Thread.Run(&PreloadManager::ThreadEntry, this, kThreadStackSize, kThreadProcessorHint);
            m_Thread.SetPriority(Thread::kBelowNormalPriority);
        }
    }

    if (s_PreloadSlots.uploadQueuedTextures != nullptr)
        s_PreloadSlots.uploadQueuedTextures();
    if (s_PreloadSlots.proceduralUpdate != nullptr && (s_PreloadSlots.proceduralIsBusy == nullptr || !s_PreloadSlots.proceduralIsBusy()))
        s_PreloadSlots.proceduralUpdate(force);

    if (PersistentManager* manager = GetPersistentManager())
        manager->IntegrateThreadedObjects(IntegrationBudgetOfPriority(m_Thread.GetPriority()));

    PreloadManagerOperation* awaiting = m_AwaitingIntegration.load(std::memory_order_acquire);
    if (awaiting != nullptr && (force || awaiting->GetAllowSceneActivation()))
    {
        m_AwaitingIntegration.store(nullptr, std::memory_order_relaxed);
        awaiting->RunOnMainThread();
        // The signal publishes everything the main-thread step wrote to the waiting thread.
        m_IntegrationSemaphore.Signal();
    }

    FinishCompletedOperations();
}

void PreloadManager::FinishCompletedOperations()
{
    std::vector<PreloadManagerOperation*> finished;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        finished.swap(m_Finished);
    }
    for (PreloadManagerOperation* operation : finished)
    {
        operation->InvokeCompletion();
        operation->Release();
    }
}

void* PreloadManager::ThreadEntry(void* userData)
{
    static_cast<PreloadManager*>(userData)->RunThread();
    return nullptr;
}

namespace
{
void WaitOnLoadingThread(Semaphore& semaphore)
{
    if (s_PreloadSlots.waitAttached != nullptr)
        s_PreloadSlots.waitAttached(semaphore);
    else
        semaphore.Wait();
}
} // namespace

void PreloadManager::RunThread()
{
    SetTempAllocatorSize(kThreadTempAllocatorSize);
    if (s_PreloadSlots.attachScriptingThread != nullptr)
        s_PreloadSlots.attachScriptingThread(m_ScriptingDomain);
    m_ScriptingDomain = nullptr;
    RunLoadingLoop();
    if (s_PreloadSlots.detachScriptingThread != nullptr)
        s_PreloadSlots.detachScriptingThread();
}

void PreloadManager::RunLoadingLoop()
{

    while (!m_Thread.IsQuitSignaled())
    {
        m_QueueMutex.Lock();
        if (m_Queue.empty())
        {
            // Signals given for operations already taken are dropped with the old semaphore.
            ORVEL_DELETE(m_QueueSemaphore, kMemManager);
            m_QueueSemaphore = ORVEL_NEW(Semaphore, kMemManager)();
            Semaphore* semaphore = m_QueueSemaphore;
            m_QueueMutex.Unlock();
            WaitOnLoadingThread(*semaphore);
            continue;
        }

        // Highest priority first; the first queued among equals.
        size_t chosen = 0;
        for (size_t i = 1; i < m_Queue.size(); i++)
        {
            if (m_Queue[i]->GetPriority() > m_Queue[chosen]->GetPriority())
                chosen = i;
        }
        PreloadManagerOperation* operation = m_Queue[chosen];
        m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(chosen));
        m_Current = operation;
        m_QueueMutex.Unlock();

        m_LoadMutex.Lock();
        operation->RunOnLoadingThread();
        if (operation->NeedsMainThreadStep())
        {
            m_AwaitingIntegration.store(operation, std::memory_order_release);
            m_LoadMutex.Unlock();
            WaitOnLoadingThread(m_IntegrationSemaphore);
            m_LoadMutex.Lock();
        }

        m_QueueMutex.Lock();
        m_Finished.push_back(operation);
        m_Current = nullptr;
        m_QueueMutex.Unlock();
        m_LoadMutex.Unlock();
    }
}

void PreloadManager::StopPreloadThread()
{
    m_Stopping = true;
    m_Thread.SignalQuit();
    while (m_Thread.IsRunning())
    {
        BackgroundLoadingStep(true);
        {
            // The thread recreates the semaphore under this mutex; signalling outside it could reach a destroyed
            // semaphore.
            Mutex::AutoLock lock(m_QueueMutex);
            m_QueueSemaphore->Signal();
        }
        Thread::Sleep(kStopSleepSeconds);
    }
    m_Thread.WaitForExit();
    FinishCompletedOperations();

    std::vector<PreloadManagerOperation*> cancelled;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        cancelled.swap(m_Queue);
        for (PreloadManagerOperation* operation : m_Finished)
            cancelled.push_back(operation);
        m_Finished.clear();
    }
    for (PreloadManagerOperation* operation : cancelled)
    {
        operation->CancelCompletion();
        operation->Release();
    }
    m_ScriptingDomain = nullptr;
    m_Stopping = false;
}

PreloadManager& GetPreloadManager()
{
    if (s_Manager == nullptr)
    {
        s_Manager = ORVEL_NEW(PreloadManager, kMemManager)();
        GetPlayerLoopSlots().integrateBackgroundLoading = &BackgroundLoadingFrameStep;
    }
    return *s_Manager;
}

PreloadManager* FindPreloadManager() { return s_Manager; }

void StopPreloadThread()
{
    if (s_Manager != nullptr)
        s_Manager->StopPreloadThread();
}

void DestroyPreloadManager()
{
    if (s_Manager == nullptr)
        return;
    if (GetPlayerLoopSlots().integrateBackgroundLoading == &BackgroundLoadingFrameStep)
        GetPlayerLoopSlots().integrateBackgroundLoading = nullptr;
    ORVEL_DELETE(s_Manager, kMemManager);
    s_Manager = nullptr;
}

PreloadManagerOperation* CreatePreloadLevelOperation(const std::string& levelPath, const std::string& sharedAssetsPath,
                                                     int levelIndex, int mode, bool mustCompleteNextFrame)
{
    PreloadManagerOperation* operation = ORVEL_NEW(PreloadLevelOperation, kMemManager)(
        levelPath, sharedAssetsPath, levelIndex, mode, mustCompleteNextFrame);
    GetPreloadManager().EnqueueLoadingOperation(operation);
    return operation;
}

PreloadManagerOperation* CreateUnloadUnusedAssetsOperation()
{
    PreloadManagerOperation* operation = ORVEL_NEW(UnloadUnusedAssetsOperation, kMemManager)();
    GetPreloadManager().EnqueueLoadingOperation(operation);
    return operation;
}
