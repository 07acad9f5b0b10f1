#include "Classes/Player/PlayerRunReports.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <set>

#include "Classes/Player/PlayerLog.h"
#include "Runtime/GfxDevice/DeviceFrameSlots.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Platform/Metal/MetalGpu.h"
#include "Platform/Metal/MetalObjects.h"

void ReportDeviceFrames()
{
    if (!IsGfxDeviceCreated())
        return;
    const DeviceFrameCounters& counters = GetDeviceFrameCounters();
    // The device client also tells what the passes' display lists did.
    char lists[160] = "";
    if (const GfxDeviceClient* client = dynamic_cast<const GfxDeviceClient*>(&GetGfxDevice()))
    {
        const GfxDeviceClient::DisplayListCounters& made = client->GetDisplayListCounters();
        snprintf(lists, sizeof(lists), "; display lists: %llu recorded, %llu called, %llu recordings failed",
                 static_cast<unsigned long long>(made.recorded), static_cast<unsigned long long>(made.called),
                 static_cast<unsigned long long>(made.failed));
    }
    PlayerLogInfo("Device frames: %llu begun, %llu ended, %llu validity checks, %llu invalid states handled, %llu statistics "
           "resets%s\n",
           static_cast<unsigned long long>(counters.framesBegun), static_cast<unsigned long long>(counters.framesEnded),
           static_cast<unsigned long long>(counters.validityChecks),
           static_cast<unsigned long long>(counters.invalidStatesHandled),
           static_cast<unsigned long long>(counters.statisticsResets), lists);
    if (GetGfxDevice().GetRenderer() == kGfxRendererOpenGLES30)
    {
        const DataBufferPoolGLES30& pool = GetDataBufferPool();
        PlayerLogInfo("Data buffer pool: frame %u, %llu GL buffers made, %llu alive\n", pool.GetFrame(),
               static_cast<unsigned long long>(pool.GetMadeCount()), static_cast<unsigned long long>(pool.GetLiveCount()));
    }
    if (GfxDeviceMetal* metalDevice = GetMetalGfxDevice())
    {
        // What the Metal layer's GPU ran, once everything committed has run.
        metalDevice->WaitForGpuIdle();
        const metal::GpuCounters gpu = metalDevice->GetMetalDevice().GetGpuCounters();
        PlayerLogInfo("Metal: %llu command buffers committed, %llu completed, %llu drawables presented\n",
               static_cast<unsigned long long>(gpu.committed), static_cast<unsigned long long>(gpu.completed),
               static_cast<unsigned long long>(gpu.drawablesPresented));
    }
    fflush(stdout);
}

namespace
{
std::set<long long>& MemoryFrames()
{
    static std::set<long long> frames;
    return frames;
}

// VmRSS of /proc/self/status, in kB; -1 when it cannot be read.
long long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmRSS:") == 0)
            return std::atoll(line.c_str() + 6);
    return -1;
}
} // namespace

bool ParseMemoryFrames(const std::string& text, std::string& error)
{
    std::set<long long> frames;
    long long last = 0;
    size_t start = 0;
    while (start <= text.size())
    {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        char* end = nullptr;
        const long long frame = item.empty() ? 0 : std::strtoll(item.c_str(), &end, 10);
        if (item.empty() || *end != '\0' || frame <= last)
        {
            error = "--memory-at wants ascending frame numbers above 0 separated by commas, not '" + text + "'";
            return false;
        }
        frames.insert(frame);
        last = frame;
        start = comma + 1;
    }
    MemoryFrames() = std::move(frames);
    return true;
}

void ReportResidentMemory(long long frame)
{
    if (MemoryFrames().count(frame) == 0)
        return;
    PlayerLogInfo("Resident memory at frame %lld: %lld kB\n", frame, ResidentKilobytes());
    fflush(stdout);
}
