#pragma once
// The worker side of the threaded device: it owns the real device, reads the client's commands back and performs
// them, answers the client's waits (reply and frame semaphores, CPU fences), keeps a copy of the real device's
// statistics and replays display lists. Threaded, it runs its loop on a thread of its own that holds the API
// context; unthreaded, it only makes the real device and replays lists on the caller's thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"

class CommandRingBuffer;
class GfxDevice;
class ThreadedDisplayList;
struct GfxWorkerCommands;

class GfxDeviceWorker
{
public:
    GfxDeviceWorker(int maxDepth, CommandRingBuffer* mainStream);
    ~GfxDeviceWorker();
    GfxDeviceWorker(const GfxDeviceWorker&) = delete;
    GfxDeviceWorker& operator=(const GfxDeviceWorker&) = delete;

    // Makes the real device of the type and, when threaded, the thread that owns it; null when none can be made.
    GfxDevice* Startup(int type, bool threaded, bool factoryFlag);
    // The same over a device made by the caller, which the worker then owns.
    GfxDevice* Startup(GfxDevice* device, bool threaded = false);
    GfxDevice* GetRealDevice() const { return m_RealDevice; }
    bool HasThread() const { return m_Thread != nullptr; }

    // Reads one command from the reader and performs it.
    void RunCommand(CommandRingBuffer& reader);
    // The reader commands are taken from now: the main stream or the reader of the list being replayed.
    CommandRingBuffer& GetCurrentReader() const { return *m_Current; }
    // Replays a list on the caller's thread (the unthreaded client).
    void CallDisplayListNow(ThreadedDisplayList* list);

    void WaitForReply();
    void SignalReply();
    void WaitForFrameSemaphore(int index);
    void SignalFrameSemaphore(int index);
    // Returns once the worker has passed fence CPU fences (sleeping 1 ms at a time).
    void WaitForCpuFence(uint32_t fence);
    // The same, yielding the processor instead of sleeping (the wait is short: the worker is near).
    void WaitForCpuFenceYielding(uint32_t fence);
    // The reader's side of a CPU fence command.
    void PassCpuFence() { m_CpuFence.fetch_add(1, std::memory_order_release); }
    uint32_t GetCpuFence() const { return m_CpuFence.load(std::memory_order_acquire); }
    // Copies the worker's statistics into out under the statistics lock.
    void CopyStats(GfxDeviceStats& out);
    void RefreshStats();
    int GetMaxDepth() const { return m_MaxDepth; }
    int GetDepth() const { return m_Depth; }
    CommandRingBuffer* GetMainStream() const { return m_MainStream; }

    // A data block of length bytes: streamed into the scratch array when longer than half the buffer outside a
    // list, else in place (after releasing what was consumed before it).
    const uint8_t* ReadDataBlock(CommandRingBuffer& reader, int32_t length);
    // Answers ReadCapabilities: the reply area in the stream gets min(chunk size, length) bytes and their count.
    void WriteReplyData(CommandRingBuffer& reader, const void* data, int32_t length);

    // Set once the worker met a command it cannot read: it executes nothing more, every wait returns at once.
    bool IsStreamLost() const { return m_StreamLost.load(std::memory_order_acquire); }
    // The lost worker's thread ends at the next word the client writes.
    void RequestQuit() { m_Quit.store(true, std::memory_order_release); }

    // The id of the last command any worker finished (for the "not handled" message).
    static uint32_t GetLastCommand();

private:
    friend struct GfxWorkerCommands;
    static void* ThreadEntry(void* self);
    void RunLoop();
    void LoseStream();
    void DropLostStream();
    bool PushList(ThreadedDisplayList* list);
    void PopList();

    int m_Depth = 0;
    int m_MaxDepth;
    std::unique_ptr<Thread> m_Thread;
    CommandRingBuffer* m_Current;
    CommandRingBuffer* m_MainStream;
    std::vector<std::unique_ptr<CommandRingBuffer>> m_ListReaders;
    std::vector<ThreadedDisplayList*> m_Lists;
    std::vector<uint8_t> m_Scratch;
    // The streamed indices of a buffer draw.
    std::vector<uint16_t> m_IndexScratch;
    Semaphore m_FrameSemaphore, m_ReplySemaphore;
    std::atomic<uint32_t> m_CpuFence{0};
    Mutex m_StatsLock;
    GfxDeviceStats m_Stats;
    GfxDevice* m_RealDevice = nullptr;
    std::atomic<bool> m_Quit{false};
    std::atomic<bool> m_StreamLost{false};
    double m_ReadWaitAtFrameStart = 0.0;
};
