#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

#include <chrono>
#include <thread>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Utilities/Log.h"

GfxDeviceWorker::GfxDeviceWorker(int maxDepth, CommandRingBuffer* mainStream)
    : m_MaxDepth(maxDepth), m_MainStream(mainStream)
{
    m_Stats.ResetCounters();
}

GfxDeviceWorker::~GfxDeviceWorker()
{
    if (m_RealDevice == nullptr)
        return;
    if (IsRealGfxDevice(m_RealDevice))
        DestroyRealGfxDevice();
    else
        delete m_RealDevice;
    m_RealDevice = nullptr;
}

GfxDevice* GfxDeviceWorker::Startup(int type, bool threaded, bool)
{
    if (threaded)
    {
        ErrorString("GfxDeviceWorker: a worker thread cannot be started; create the client without a thread");
        return nullptr;
    }
    return Startup(CreateGfxDevice(type));
}

GfxDevice* GfxDeviceWorker::Startup(GfxDevice* device)
{
    m_RealDevice = device;
    if (device != nullptr)
        SetRealGfxDevice(device);
    return device;
}

void GfxDeviceWorker::WaitForReply() { m_ReplySemaphore.Wait(); }
void GfxDeviceWorker::SignalReply() { m_ReplySemaphore.Signal(); }
void GfxDeviceWorker::WaitForFrameSemaphore(int) { m_FrameSemaphore.Wait(); }
void GfxDeviceWorker::SignalFrameSemaphore(int) { m_FrameSemaphore.Signal(); }

void GfxDeviceWorker::WaitForCpuFence(uint32_t fence)
{
    while (static_cast<int32_t>(fence - GetCpuFence()) > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
