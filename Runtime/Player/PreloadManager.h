#pragma once
// The preload manager: one background thread, "OrvelPreload", that runs loading operations one at a time
// in priority order (ties in queue order). What the thread reads is integrated on the main thread within a
// per-frame budget; an operation that needs a main-thread step hands over to the main thread and waits.
#include <atomic>
#include <string>
#include <vector>

#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"

class AsyncOperation;
class LoadedObjectQueue;
class PreloadManagerOperation;

// What the preload manager reaches outside the player library. Each subsystem fills its slots when it
// starts; an unset slot is skipped (level slots fall back to integrating the loaded objects as they are).
struct PreloadSlots
{
    // The three ways a loaded level's objects enter the game (replace, add, first level at start-up).
    void (*activateLoadedLevel)(int levelIndex, const std::string& levelPath, LoadedObjectQueue& queue);
    void (*loadLevelAdditive)(const std::string& levelPath, LoadedObjectQueue& queue);
    void (*loadFirstLevelObjects)(LoadedObjectQueue& queue);
    // Textures whose pixels the background reading queued for upload.
    void (*uploadQueuedTextures)();
    // The procedural-texture system, when it exists.
    void (*proceduralLoadBegins)();
    void (*proceduralLoadEnds)();
    bool (*proceduralIsBusy)();
    void (*proceduralUpdate)(bool force);
    // The scripting domain the thread attaches to, and the attach itself: the thread stays attached until it
    // ends, blocks through waitAttached (so that a collection need not wait for it) and detaches last.
    void* (*getScriptingDomain)();
    void (*attachScriptingThread)(void* domain);
    void (*waitAttached)(Semaphore& semaphore);
    void (*detachScriptingThread)();
    // True on devices that need a pause of 1 ms before each loading step.
    bool (*needsLoadingPause)();
};
PreloadSlots& GetPreloadSlots();

// The collection of unused assets run by the unloading operation's main-thread step (argument true: the
// script heap is included). Unset, the step only completes the operation.
typedef void (*UnloadUnusedAssetsFunction)(bool includeScripting);
void SetUnloadUnusedAssetsFunction(UnloadUnusedAssetsFunction function);
UnloadUnusedAssetsFunction GetUnloadUnusedAssetsFunction();

class PreloadManager
{
public:
    PreloadManager();
    ~PreloadManager();
    PreloadManager(const PreloadManager&) = delete;
    PreloadManager& operator=(const PreloadManager&) = delete;

    // Retains the operation and queues it.
    void EnqueueLoadingOperation(PreloadManagerOperation* operation);
    // The per-frame step of the player loop.
    void IntegrateBackgroundLoading();
    // Runs loading steps until nothing is queued or running, or until the running operation waits for
    // activation that its owner has not allowed yet (it then completes in a later frame).
    void FinishAllLoadingOperations();
    void BackgroundLoadingStep(bool force);
    // Lets an operation waiting for its main-thread step finish, joins the thread and cancels what is still
    // queued.
    void StopPreloadThread();
    bool IsPreloadBusy();

    bool IsThreadRunning() const { return m_Thread.IsRunning(); }
    // The operation whose main-thread step the thread waits for, or none.
    PreloadManagerOperation* GetOperationAwaitingIntegration() const
    {
        return m_AwaitingIntegration.load(std::memory_order_acquire);
    }
    // The main-thread integration budget for a thread priority level, in seconds.
    static double IntegrationBudgetOfPriority(int priorityLevel);

private:
    static void* ThreadEntry(void* userData);
    void RunThread();
    void RunLoadingLoop();
    void FinishCompletedOperations();
    // Under the queue mutex.
    bool HasSynchronousOperationLocked();

    Thread m_Thread;
    Semaphore m_IntegrationSemaphore;
    // Recreated by the thread each time it finds the queue empty (so that stale signals are dropped), always
    // under the queue mutex; every signal is given under that mutex too.
    Semaphore* m_QueueSemaphore;
    Mutex m_QueueMutex;
    Mutex m_LoadMutex;
    std::vector<PreloadManagerOperation*> m_Queue;
    std::vector<PreloadManagerOperation*> m_Finished;
    PreloadManagerOperation* m_Current;
    std::atomic<PreloadManagerOperation*> m_AwaitingIntegration;
    void* m_ScriptingDomain;
    // Set while StopPreloadThread runs: its loading steps must not start the thread again.
    bool m_Stopping;
};

// Created on first use; fills the player loop's background-loading slot.
PreloadManager& GetPreloadManager();
PreloadManager* FindPreloadManager();
void StopPreloadThread();
void DestroyPreloadManager();

// mode: 0 replace the current level, 1 add to it, 2 the first level at start-up. The caller holds the
// answered reference. The paths are file names already resolved from the build's level list.
PreloadManagerOperation* CreatePreloadLevelOperation(const std::string& levelPath, const std::string& sharedAssetsPath,
                                                     int levelIndex, int mode, bool mustCompleteNextFrame);
PreloadManagerOperation* CreateUnloadUnusedAssetsOperation();
