#pragma once
// The worker side of the threaded device: it owns the real device, answers the client's waits (reply and frame
// semaphores, CPU fences) and keeps a copy of the real device's statistics. Here it runs without a thread of
// its own: it makes the real device and the client calls that device directly.
#include <atomic>
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"

class CommandRingBuffer;
class GfxDevice;

class GfxDeviceWorker
{
public:
    GfxDeviceWorker(int maxDepth, CommandRingBuffer* mainStream);
    ~GfxDeviceWorker();
    GfxDeviceWorker(const GfxDeviceWorker&) = delete;
    GfxDeviceWorker& operator=(const GfxDeviceWorker&) = delete;

    // Makes the real device of the type and answers it, or null when none can be made. A worker thread is not
    // available: asked for one, the worker refuses with an error and answers null.
    GfxDevice* Startup(int type, bool threaded, bool factoryFlag);
    // The same over a device made by the caller, which the worker then owns.
    GfxDevice* Startup(GfxDevice* device);
    GfxDevice* GetRealDevice() const { return m_RealDevice; }

    void WaitForReply();
    void SignalReply();
    void WaitForFrameSemaphore(int index);
    void SignalFrameSemaphore(int index);
    // Returns once the worker has passed fence CPU fences (sleeping 1 ms at a time).
    void WaitForCpuFence(uint32_t fence);
    // The reader's side of a CPU fence command.
    void PassCpuFence() { m_CpuFence.fetch_add(1, std::memory_order_release); }
    uint32_t GetCpuFence() const { return m_CpuFence.load(std::memory_order_acquire); }
    // Copies the worker's statistics into out under the statistics lock; RefreshStats takes the real device's.
    void CopyStats(GfxDeviceStats& out);
    void RefreshStats();
    int GetMaxDepth() const { return m_MaxDepth; }
    CommandRingBuffer* GetMainStream() const { return m_MainStream; }

private:
    int m_MaxDepth;
    CommandRingBuffer* m_MainStream;
    Semaphore m_FrameSemaphore, m_ReplySemaphore;
    std::atomic<uint32_t> m_CpuFence{0};
    Mutex m_StatsLock;
    GfxDeviceStats m_Stats;
    GfxDevice* m_RealDevice = nullptr;
};
