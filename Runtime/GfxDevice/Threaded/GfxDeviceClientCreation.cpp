#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// Steps 2 to 5 of creation; startWorker makes the real device (null when none can be made).
template <class StartWorker>
GfxDevice* CreateClient(int type, uint32_t flags, uint32_t bufferSize, void* memoryBlock, StartWorker startWorker)
{
    const bool threaded = (flags & kGfxClientThreaded) != 0;
    const bool remote = (flags & kGfxClientRemoteWorker) != 0;
    LogToConsole("GfxDevice: creating device client; threaded=%i\n", threaded ? 1 : 0);
    SetGfxThreadingMode(threaded ? 1 : 2);
    GfxDeviceClient* client = new GfxDeviceClient(threaded, remote, bufferSize, memoryBlock);
    if (remote)
    {
        client->ReadRemoteCapabilities();
        return client;
    }
    if (type == kGfxRendererOpenGLES30)
        SetGfxDevice(client);
    GfxDevice* real = startWorker(*client->GetWorker());
    if (real == nullptr)
    {
        SetGfxThreadingMode(0);
        if (IsGfxDeviceCreated() && &GetGfxDevice() == client)
            SetGfxDevice(nullptr);
        delete client;
        return nullptr;
    }
    client->AttachRealDevice(real);
    return client;
}
} // namespace

GfxDevice* CreateGfxDeviceClient(int type, uint32_t flags, uint32_t bufferSize, void* memoryBlock)
{
    if ((flags & kGfxClientNone) != 0)
        return CreateGfxDevice(type);
    const bool startThread = (flags & kGfxClientThreaded) != 0 && (flags & kGfxClientNoWorkerThread) == 0;
    const bool factoryFlag = (flags & kGfxClientFactoryFlag) != 0;
    return CreateClient(type, flags, bufferSize, memoryBlock,
                        [&](GfxDeviceWorker& worker) { return worker.Startup(type, startThread, factoryFlag); });
}

GfxDevice* CreateGfxDeviceClientOver(GfxDevice* realDevice, uint32_t flags, uint32_t bufferSize, void* memoryBlock)
{
    const int type = realDevice != nullptr ? realDevice->GetRenderer() : kGfxRendererNone;
    const bool startThread = (flags & kGfxClientThreaded) != 0 && (flags & kGfxClientNoWorkerThread) == 0;
    return CreateClient(type, flags & ~uint32_t(kGfxClientNone), bufferSize, memoryBlock,
                        [&](GfxDeviceWorker& worker) { return worker.Startup(realDevice, startThread); });
}
