#pragma once
// The base of the operations the preload thread runs one at a time: work on the thread, then (when needed)
// a step on the main thread. Operations are created with ORVEL_NEW and label kMemManager (Release deletes
// them with it).
#include <atomic>

#include "Runtime/Player/AsyncOperation.h"

class PreloadManagerOperation : public AsyncOperation
{
public:
    PreloadManagerOperation();

    bool IsDone() override { return m_Done.load(std::memory_order_acquire); }
    float GetProgress() override;
    int GetPriority() override { return m_Priority.load(std::memory_order_relaxed); }
    void SetPriority(int priority) override { m_Priority.store(priority, std::memory_order_relaxed); }

    // On the preload thread.
    virtual void RunOnLoadingThread() = 0;
    // On the main thread, once the loading-thread work is over.
    virtual void RunOnMainThread() = 0;
    virtual bool NeedsMainThreadStep() = 0;
    // True when the main thread must wait for this operation instead of spreading it over frames.
    virtual bool IsSynchronous() = 0;

protected:
    void SetProgress(float progress);
    // Publishes the done flag after everything else the operation wrote.
    void MarkDone() { m_Done.store(true, std::memory_order_release); }
    float* GetProgressTarget() { return &m_Progress; }

private:
    std::atomic<int> m_Priority;
    std::atomic<bool> m_Done;
    // Written on the preload thread (also through a loading progress record), read on the main thread.
    float m_Progress;
};
