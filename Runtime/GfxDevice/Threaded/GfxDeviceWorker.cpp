// The worker's life: start-up (the real device and the thread that takes its API context), the loop, the
// semaphores, CPU fences, statistics, list nesting and shutdown.
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/ThreadedCommands.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/Threads/CommandRingBuffer.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// The thread object keeps the whole name; the system takes its first 15 bytes.
const char kWorkerThreadName[] = "OrvelGfxDeviceWorker";
} // namespace

GfxDeviceWorker::GfxDeviceWorker(int maxDepth, CommandRingBuffer* mainStream)
    : m_MaxDepth(maxDepth > 0 ? maxDepth : 1), m_Current(mainStream), m_MainStream(mainStream)
{
    m_Stats.ResetCounters();
    m_Lists.assign(size_t(m_MaxDepth), nullptr);
    for (int i = 0; i < m_MaxDepth; ++i)
        m_ListReaders.push_back(std::make_unique<CommandRingBuffer>());
}

GfxDeviceWorker::~GfxDeviceWorker()
{
    const bool hadThread = m_Thread != nullptr;
    if (hadThread)
    {
        RequestQuit();
        m_Thread->WaitForExit(true);
        m_Thread.reset();
    }
    for (ThreadedDisplayList*& list : m_Lists)
        if (list != nullptr)
        {
            list->Release();
            list = nullptr;
        }
    if (m_RealDevice == nullptr)
        return;
    // The destroying thread takes the context back and becomes the render thread.
    if (hadThread)
        m_RealDevice->TakeApiContext();
    MarkRenderThread();
    if (IsRealGfxDevice(m_RealDevice))
        DestroyRealGfxDevice();
    else
        delete m_RealDevice;
    m_RealDevice = nullptr;
}

GfxDevice* GfxDeviceWorker::Startup(int type, bool threaded, bool)
{
    GfxDevice* device = Startup(CreateGfxDevice(type), threaded);
    // Device type 2 may run two presents ahead of the worker.
    if (device != nullptr && HasThread() && type == 2)
        SignalFrameSemaphore(0);
    return device;
}

GfxDevice* GfxDeviceWorker::Startup(GfxDevice* device, bool threaded)
{
    if (device == nullptr)
        return nullptr;
    m_RealDevice = device;
    SetRealGfxDevice(device);
    if (!threaded || m_MainStream == nullptr)
        return device;
    m_Thread = std::make_unique<Thread>();
    m_Thread->SetName(kWorkerThreadName);
    device->DropApiContext();
    m_Thread->Run(&GfxDeviceWorker::ThreadEntry, this);
    return device;
}

void* GfxDeviceWorker::ThreadEntry(void* self)
{
    GfxDeviceWorker& worker = *static_cast<GfxDeviceWorker*>(self);
    worker.m_RealDevice->TakeApiContext();
    MarkRenderThread();
    if (GfxThreadableDevice* threadable = worker.m_RealDevice->GetThreadableDevice())
        threadable->OnThreadAttached(true);
    worker.RunLoop();
    // The destroying thread takes the context over.
    worker.m_RealDevice->DropApiContext();
    return nullptr;
}

void GfxDeviceWorker::RunLoop()
{
    while (!m_Quit.load(std::memory_order_acquire))
    {
        if (IsStreamLost())
            DropLostStream();
        else
            RunCommand(*m_Current);
    }
}

void GfxDeviceWorker::LoseStream()
{
    if (IsStreamLost())
        return;
    ErrorString("GfxDevice: the worker stops executing commands: the command stream can no longer be read");
    m_StreamLost.store(true, std::memory_order_release);
    // Whoever waits for an answer now is let go; later waits return at once.
    SignalReply();
    SignalFrameSemaphore(0);
    // Lists in flight are dropped: their references go, the main stream is read (and thrown away) from here on.
    while (m_Depth > 0)
        PopList();
}

void GfxDeviceWorker::DropLostStream()
{
    // Releases every word the client writes, so its writer never waits for space.
    CommandRingBuffer& stream = *m_MainStream;
    stream.EndReadUnit();
    if (stream.GetReadDataPointer(4, 4) == nullptr)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return;
    }
    stream.ReleaseReadData();
}

void GfxDeviceWorker::WaitForReply()
{
    if (!IsStreamLost())
        m_ReplySemaphore.Wait();
}
void GfxDeviceWorker::SignalReply() { m_ReplySemaphore.Signal(); }
void GfxDeviceWorker::WaitForFrameSemaphore(int)
{
    if (!IsStreamLost())
        m_FrameSemaphore.Wait();
}
void GfxDeviceWorker::SignalFrameSemaphore(int) { m_FrameSemaphore.Signal(); }

void GfxDeviceWorker::WaitForCpuFence(uint32_t fence)
{
    while (!IsStreamLost() && static_cast<int32_t>(fence - GetCpuFence()) > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void GfxDeviceWorker::WaitForCpuFenceYielding(uint32_t fence)
{
    while (!IsStreamLost() && static_cast<int32_t>(fence - GetCpuFence()) > 0)
        std::this_thread::yield();
}

void GfxDeviceWorker::CopyStats(GfxDeviceStats& out)
{
    Mutex::AutoLock lock(m_StatsLock);
    out.CopyCountersFrom(m_Stats);
}

void GfxDeviceWorker::RefreshStats()
{
    if (m_RealDevice == nullptr)
        return;
    Mutex::AutoLock lock(m_StatsLock);
    m_Stats.CopyCountersFrom(m_RealDevice->GetLiveStats());
}

bool GfxDeviceWorker::PushList(ThreadedDisplayList* list)
{
    if (m_Depth >= m_MaxDepth)
    {
        char message[128];
        snprintf(message, sizeof(message), "GfxDevice: a display list nested deeper than %d levels is not played",
                 m_MaxDepth);
        ErrorString(message);
        return false;
    }
    m_Lists[size_t(m_Depth)] = list;
    CommandRingBuffer& reader = *m_ListReaders[size_t(m_Depth)];
    const std::vector<uint8_t>& bytes = list->GetBytes();
    reader.Create(bytes.data(), uint32_t(bytes.size()));
    m_Current = &reader;
    ++m_Depth;
    return true;
}

void GfxDeviceWorker::PopList()
{
    if (m_Depth == 0)
        return;
    --m_Depth;
    if (ThreadedDisplayList* list = m_Lists[size_t(m_Depth)])
    {
        m_Lists[size_t(m_Depth)] = nullptr;
        list->Release();
    }
    m_Current = m_Depth == 0 ? m_MainStream : m_ListReaders[size_t(m_Depth - 1)].get();
}

void GfxDeviceWorker::CallDisplayListNow(ThreadedDisplayList* list)
{
    if (list == nullptr)
        return;
    list->AddRef();
    const int base = m_Depth;
    CommandRingBuffer* caller = m_Current;
    if (!PushList(list))
    {
        list->Release();
        return;
    }
    while (m_Depth > base && !IsStreamLost())
        RunCommand(*m_Current);
    if (IsStreamLost())
        m_Current = caller;
}
