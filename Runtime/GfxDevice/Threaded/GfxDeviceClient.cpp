// The client's object: creation, destruction, its modes, recording, the API context, CPU fences, present
// pacing, statistics and the lost-device path.
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/ClientAddress.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsResourceReload.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDynamicVBO.h"
#include "Runtime/GfxDevice/Threaded/ScopedApiContext.h"
#include "Runtime/Threads/CommandRingBuffer.h"
#include "Runtime/Utilities/Log.h"

GfxDeviceClient::GfxDeviceClient(bool threaded, bool remote, uint32_t bufferSize, void* memoryBlock)
    : m_Threaded(threaded), m_Serialize(threaded), m_Remote(remote)
{
    if (bufferSize == 0)
        bufferSize = kGfxClientDefaultBufferSize;
    for (DisplayListRecording& context : m_Contexts)
        context.stream = new CommandRingBuffer();
    if (threaded)
    {
        if (memoryBlock != nullptr)
            m_Contexts[0].stream->CreateInMemory(CommandRingBuffer::kModeRingInMemory, bufferSize, memoryBlock);
        else
            m_Contexts[0].stream->CreateOwned(CommandRingBuffer::kModeThreadedRing, bufferSize);
        m_ThreadedDynamicBuffer = std::make_unique<ThreadedDynamicVBO>(*this);
    }
    m_Contexts[1].stream->CreateOwned(CommandRingBuffer::kModeGrowable, 0);
    SetStream(m_Contexts[0]);

    memcpy(m_World, kClientIdentityMatrix, sizeof(m_World));
    memcpy(m_View, kClientIdentityMatrix, sizeof(m_View));
    memcpy(m_Projection, kClientIdentityMatrix, sizeof(m_Projection));
    memcpy(m_ApiProjection, kClientIdentityMatrix, sizeof(m_ApiProjection));
    memcpy(m_WorldView, kClientIdentityMatrix, sizeof(m_WorldView));
    if (!remote)
        m_Worker = new GfxDeviceWorker(4, m_Contexts[0].stream);

    m_BackBufferColorRecord.backBuffer = true;
    m_BackBufferDepthRecord.backBuffer = true;
    SetBackBufferColor(&m_BackBufferColorRecord);
    SetBackBufferDepth(&m_BackBufferDepthRecord);
    // The real device starts drawing into its back buffer.
    m_ActiveColors[0] = &m_BackBufferColorRecord;
    m_ActiveDepth = &m_BackBufferDepthRecord;
}

GfxDeviceClient::~GfxDeviceClient()
{
    m_ThreadedDynamicBuffer.reset();
    if (m_Threaded && m_RealDevice != nullptr)
    {
        // A worker that lost the stream ends at the next word it reads.
        if (m_Worker != nullptr && m_Worker->IsStreamLost())
            m_Worker->RequestQuit();
        SetStream(m_Contexts[0]);
        if (m_Writer.BeginCommand(kGfxCmdQuit))
        {
            Commit();
            WaitForWorker();
        }
    }
    // The worker (its thread joined first) destroys the real device; it reads the stream to the end of Quit, so
    // the streams go after it. The state records go with the caches.
    delete m_Worker;
    m_Worker = nullptr;
    m_RealDevice = nullptr;
    m_CurrentStream = nullptr;
    m_Writer.SetStream(nullptr);
    for (DisplayListRecording& context : m_Contexts)
    {
        delete context.stream;
        context.stream = nullptr;
    }
}

void GfxDeviceClient::AttachRealDevice(GfxDevice* device)
{
    m_RealDevice = device;
    m_Renderer = device->GetRenderer();
    m_UsesOpenGLTextureCoords = device->UsesOpenGLTextureCoords();
    m_UsesHalfTexelOffset = device->UsesHalfTexelOffset();
    m_OptionWord = device->GetDeviceOptionWord();
    m_BackBufferDepthFormat = device->GetBackBufferDepthFormat();
    // On the direct path the real device computes the built-in values; everyone reads them there.
    if (!m_Threaded)
        m_SharedBuiltins = &device->GetBuiltinValues();
    TakeApiContext();
    if (GfxThreadableDevice* threadable = device->GetThreadableDevice())
        threadable->OnThreadAttached(false);
    DropApiContext();
}

void GfxDeviceClient::ReadRemoteCapabilities()
{
    m_Renderer = 0;
    m_UsesOpenGLTextureCoords = true;
    m_UsesHalfTexelOffset = false;
    m_OptionWord = 1;
    if (!m_Writer.BeginCommand(kGfxCmdReadCapabilities))
        return;
    m_Writer.Write<uint32_t>(kGfxCapabilitiesChunkSize);
    DeviceCapabilities& caps = GetDeviceCapabilities();
    uint8_t* target = reinterpret_cast<uint8_t*>(&caps) + 40;
    const size_t room = sizeof(DeviceCapabilities) > 40 ? sizeof(DeviceCapabilities) - 40 : 0;
    const size_t wanted = room < 288 ? room : 288;
    size_t copied = 0;
    for (;;)
    {
        uint8_t* block = m_Writer.Reserve(4 + kGfxCapabilitiesChunkSize, 4);
        if (block == nullptr)
            return;
        std::atomic_ref<int32_t> count(*reinterpret_cast<int32_t*>(block));
        count.store(-1, std::memory_order_release);
        Commit();
        int32_t answered;
        while ((answered = count.load(std::memory_order_acquire)) == -1)
            ;
        const size_t take = std::min<size_t>(size_t(answered > 0 ? answered : 0), wanted - copied);
        memcpy(target + copied, block + 4, take);
        copied += take;
        if (answered < kGfxCapabilitiesChunkSize || copied >= wanted)
            break;
    }
}

size_t GfxDeviceClient::GetStateCacheSize(int which) const
{
    switch (which)
    {
    case 0:
        return m_BlendStates.size();
    case 1:
        return m_DepthStates.size();
    case 2:
        return m_StencilStates.size();
    default:
        return m_RasterStates.size();
    }
}

bool GfxDeviceClient::Begin(uint32_t id, uint64_t inlineBytes)
{
    return m_Serialize && m_Writer.BeginCommand(id, inlineBytes);
}

void GfxDeviceClient::WaitForWorker()
{
    if (m_Worker == nullptr)
        return;
    m_Worker->WaitForReply();
    ReportLostStream();
}

void GfxDeviceClient::ReportLostStream()
{
    if (m_ReportedLostStream || m_Worker == nullptr || !m_Worker->IsStreamLost())
        return;
    m_ReportedLostStream = true;
    ErrorString("GfxDevice: the device stream is lost; the worker executes no more commands");
}

void GfxDeviceClient::MarkRecordFailed()
{
    if (m_RecordDepth > 0)
        m_CurrentContext->recordFailed = true;
}

void GfxDeviceClient::SetStream(DisplayListRecording& context)
{
    m_CurrentContext = &context;
    m_CurrentStream = context.stream;
    m_Writer.SetStream(context.stream);
}

bool GfxDeviceClient::BeginRecording()
{
    if (m_RecordDepth >= m_RecordingContextCount)
    {
        ErrorString("GfxDevice: display lists do not nest");
        return false;
    }
    DisplayListRecording& previous = *m_CurrentContext;
    ++m_RecordDepth;
    m_IsRecording = true;
    DisplayListRecording& context = m_Contexts[m_RecordDepth];
    memcpy(context.stageBound, previous.stageBound, sizeof(context.stageBound));
    context.programsSet = false;
    SetStream(context);
    m_Serialize = true;
    return true;
}

bool GfxDeviceClient::EndRecording(ThreadedDisplayList** outList)
{
    if (outList != nullptr)
        *outList = nullptr;
    if (m_RecordDepth == 0)
        return false;
    DisplayListRecording& context = *m_CurrentContext;
    m_Writer.BeginCommand(kGfxCmdEndOfDisplayList);
    CommandRingBuffer& stream = *context.stream;
    ThreadedDisplayList* list =
        new ThreadedDisplayList(stream.GetBuffer(), stream.GetWritePosition(), context.patches, context.programsSet,
                                context.stageBound, context.fogRecordOffset);
    const bool failed = context.recordFailed;
    stream.Destroy();
    stream.CreateOwned(CommandRingBuffer::kModeGrowable, 0);
    context.patches = RecordedBindingSet();
    context.recordFailed = false;
    context.fogRecordOffset = -1;
    --m_RecordDepth;
    m_IsRecording = m_RecordDepth != 0;
    // While this thread holds the API context the client calls the real device directly, as before the recording.
    m_Serialize = m_RecordDepth != 0 || (m_Threaded && m_ApiContextTakes == 0);
    SetStream(m_Contexts[m_RecordDepth]);
    m_EndingRecording = true;
    list->Call(*this);
    m_EndingRecording = false;
    if (failed)
    {
        ++m_ListCounters.failed;
        list->Release();
        return false;
    }
    ++m_ListCounters.recorded;
    if (outList != nullptr)
        *outList = list;
    else
        list->Release();
    return true;
}

void GfxDeviceClient::PlayDisplayList(ThreadedDisplayList& list,
                                      const std::vector<ThreadedDisplayListPatchValue>& values)
{
    if (!m_EndingRecording)
        ++m_ListCounters.called;
    if (!m_Serialize)
    {
        list.ApplyPatchValues(values);
        if (m_Worker != nullptr)
            m_Worker->CallDisplayListNow(&list);
        return;
    }
    uint64_t valueBytes = 0;
    for (const ThreadedDisplayListPatchValue& value : values)
        valueBytes += ThreadedDisplayList::SizeOf(value.kind) + ThreadedDisplayList::AlignmentOf(value.kind);
    if (!Begin(kGfxCmdCallDisplayList, valueBytes))
        return;
    // The worker drops this reference at the list's end.
    list.AddRef();
    m_Writer.Write<uint64_t>(RecordAddress(&list));
    for (const ThreadedDisplayListPatchValue& value : values)
        m_Writer.WriteBytes(value.bytes, ThreadedDisplayList::SizeOf(value.kind),
                            ThreadedDisplayList::AlignmentOf(value.kind));
    Commit();
}

void GfxDeviceClient::OnListDisabledFog()
{
    m_Fog.mode = 0;
    m_BaseFogMode = 0;
}

void GfxDeviceClient::OnListFogRecord(const uint8_t* record)
{
    GfxFogRecord fog;
    memcpy(&fog, record, sizeof(fog));
    WriteFogRecord(fog);
}

void GfxDeviceClient::OnListSetPrograms(const bool stageBound[6])
{
    std::copy(stageBound, stageBound + 6, m_CurrentContext->stageBound);
}

void GfxDeviceClient::TakeApiContext()
{
    if (!m_Threaded)
        return;
    if (m_ApiContextTakes++ == 0)
    {
        if (m_Writer.BeginCommand(kGfxCmdWorkerDropApiContext))
        {
            Commit();
            WaitForWorker();
        }
        if (m_RealDevice != nullptr)
            m_RealDevice->TakeApiContext();
        MarkRenderThread();
        m_Serialize = false;
    }
}

void GfxDeviceClient::DropApiContext()
{
    if (!m_Threaded)
        return;
    if (m_ApiContextTakes-- <= 1)
    {
        m_ApiContextTakes = 0;
        if (m_RealDevice != nullptr)
            m_RealDevice->DropApiContext();
        m_Serialize = true;
        if (m_Writer.BeginCommand(kGfxCmdWorkerTakeApiContext))
        {
            Commit();
            WaitForWorker();
        }
    }
}

uint32_t GfxDeviceClient::InsertCpuFence()
{
    if (!m_Threaded)
        return 0;
    if (m_Writer.BeginCommand(kGfxCmdInsertCpuFence))
        Commit();
    return ++m_CpuFenceCounter;
}

uint32_t GfxDeviceClient::PeekNextCpuFence() { return m_Threaded ? m_CpuFenceCounter + 1 : 0; }

void GfxDeviceClient::WaitOnCpuFence(uint32_t fence)
{
    if (!m_Threaded)
        return;
    if (static_cast<int32_t>(fence - m_CpuFenceCounter) > 0)
    {
        ErrorString("CPU fence is invalid or very old!");
        return;
    }
    if (m_Worker != nullptr)
        m_Worker->WaitForCpuFence(fence);
    ReportLostStream();
}

void GfxDeviceClient::FreeTextureId(TextureID id)
{
    if (id != 0 && m_Threaded && m_Serialize && WorkerOwnsContext())
    {
        // The fence goes into the main stream even while a list is recorded.
        SetStream(m_Contexts[0]);
        CatchUpWithWorker();
        SetStream(m_Contexts[m_RecordDepth]);
    }
    GfxDevice::FreeTextureId(id);
}

void GfxDeviceClient::CatchUpWithWorker()
{
    if (!m_Threaded || m_Worker == nullptr || !m_Worker->HasThread())
        return;
    const uint32_t fence = InsertCpuFence();
    m_Worker->WaitForCpuFenceYielding(fence);
    ReportLostStream();
}

void GfxDeviceClient::PresentFrameOf(const void* record)
{
    if (!m_Serialize)
    {
        Real().PresentFrame();
        return;
    }
    const bool wasPending = m_PresentPending;
    m_PresentPending = true;
    ++m_PresentNumber;
    if (!Begin(kGfxCmdPresentFrame))
        return;
    GfxPresentRecord present = {};
    present.signalPresented = wasPending ? 0 : 1;
    present.hasRecord = record != nullptr ? 1 : 0;
    present.presentNumber = m_PresentNumber;
    m_Writer.Write(present);
    if (record != nullptr)
        m_Writer.WriteBytes(record, 40, 4);
    Commit();
}

void GfxDeviceClient::BeginFrame()
{
    m_InsideFrame = true;
    if (!m_Serialize)
    {
        Real().BeginFrame();
        return;
    }
    if (m_PresentPending)
    {
        if (m_Worker != nullptr)
            m_Worker->WaitForFrameSemaphore(0);
        ReportLostStream();
        m_PresentPending = false;
    }
    Begin(kGfxCmdBeginFrame);
}

void GfxDeviceClient::EndFrame()
{
    if (!m_InsideFrame)
        return;
    m_InsideFrame = false;
    if (!m_Serialize)
        Real().EndFrame();
    else
        Begin(kGfxCmdEndFrame);
}

bool GfxDeviceClient::IsReadyForFrame() { return m_Threaded || m_RealDevice == nullptr || Real().IsReadyForFrame(); }

bool GfxDeviceClient::IsValidState() { return m_RealDevice == nullptr || Real().IsValidState(); }

bool GfxDeviceClient::HandleInvalidState()
{
    if (IsValidState())
        return true;
    ++m_ListEpoch;
    if (m_Renderer == 8 || m_Renderer == 10)
        ForgetAllLostBuffers(Real());
    ReloadGraphicsResources(1);
    const bool wasInFrame = m_InsideFrame;
    if (wasInFrame)
        EndFrame();
    TakeApiContext();
    const bool answer = Real().HandleInvalidState();
    DropApiContext();
    if (wasInFrame && answer)
        BeginFrame();
    return answer;
}

void GfxDeviceClient::ResetTransientResources()
{
    if (m_RealDevice == nullptr)
        return;
    ScopedApiContext scope(*this);
    Real().ResetTransientResources();
}

void GfxDeviceClient::WaitForGpuIdle()
{
    if (!m_Serialize)
    {
        Real().WaitForGpuIdle();
        return;
    }
    if (Begin(kGfxCmdWaitForGpuIdle))
    {
        Commit();
        WaitForWorker();
    }
}

void GfxDeviceClient::ReservedSyncOperation()
{
    if (!m_Serialize)
    {
        Real().ReservedSyncOperation();
        return;
    }
    if (Begin(kGfxCmdReservedSyncOperation))
    {
        m_Writer.Write<uint64_t>(0);
        Commit();
        WaitForWorker();
    }
}

void GfxDeviceClient::ResetFrameStats()
{
    GfxDevice::ResetFrameStats();
    if (!m_Serialize)
        Real().ResetFrameStats();
    else
        Begin(kGfxCmdResetFrameStats);
}

void GfxDeviceClient::BeginFrameStats()
{
    GfxDevice::BeginFrameStats();
    if (m_CurrentStream != nullptr)
        m_CurrentStream->ResetWriteWaitSeconds();
    if (!m_Serialize)
        Real().BeginFrameStats();
    else
        Begin(kGfxCmdBeginFrameStats);
}

void GfxDeviceClient::EndFrameStats()
{
    GfxDevice::EndFrameStats();
    if (m_CurrentStream != nullptr)
        m_Stats.frameTime -= float(m_CurrentStream->GetWriteWaitSeconds());
    if (!m_Serialize)
        Real().EndFrameStats();
    else
        Begin(kGfxCmdEndFrameStats);
}

GfxDeviceStats& GfxDeviceClient::GetFrameStats()
{
    GfxDeviceStats& stats = GfxDevice::GetFrameStats();
    if (!m_Serialize)
        Real().GetFrameStats();
    else
        Begin(kGfxCmdGetFrameStats);
    return stats;
}

GfxDeviceStats& GfxDeviceClient::RestoreFrameStats()
{
    GfxDeviceStats& stats = GfxDevice::RestoreFrameStats();
    if (!m_Serialize)
        Real().RestoreFrameStats();
    else
        Begin(kGfxCmdRestoreFrameStats);
    return stats;
}

void GfxDeviceClient::SyncFrameStats()
{
    if (!m_Threaded)
    {
        if (m_RealDevice != nullptr)
            m_Stats.CopyCountersFrom(Real().GetLiveStats());
        return;
    }
    if (m_Worker != nullptr)
        m_Worker->CopyStats(m_Stats);
    m_Writer.BeginCommand(kGfxCmdSyncFrameStats);
}
