// The client's render surfaces, immediate mode, read-back, buffers, skinning, batching and compute handles.
#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/SkinningJob.h"
#include "Runtime/GfxDevice/Threaded/ClientAddress.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDynamicVBO.h"
#include "Runtime/GfxDevice/Threaded/ThreadedVBO.h"
#include "Runtime/GfxDevice/Threaded/ScopedApiContext.h"
#include "Runtime/Threads/CommandRingBuffer.h"
#include "Runtime/Utilities/Log.h"

namespace
{

ClientRenderSurface* AsRecord(RenderSurfaceHandle surface) { return static_cast<ClientRenderSurface*>(surface); }

bool RefuseCount(int count, int low, int high, const char* operation)
{
    if (count >= low && count <= high)
        return false;
    char message[128];
    snprintf(message, sizeof(message), "GfxDevice: %s with count %d is refused (%d to %d)", operation, count, low,
             high);
    ErrorString(message);
    return true;
}
} // namespace

RenderSurfaceHandle GfxDeviceClient::RealSurface(RenderSurfaceHandle surface, bool depth)
{
    ClientRenderSurface* record = AsRecord(surface);
    if (record != nullptr && record->real != nullptr)
        return record->real;
    if (record == &m_BackBufferDepthRecord)
        depth = true;
    return depth ? Real().GetBackBufferDepth() : Real().GetBackBufferColor();
}

RenderSurfaceHandle GfxDeviceClient::NewColorSurface(TextureID id, int width, int height, int samples, int depth,
                                                     int dimension, int format, uint32_t flags)
{
    ClientRenderSurface* record = new ClientRenderSurface();
    record->width = width;
    record->height = height;
    if (m_Serialize)
    {
        if (Begin(kGfxCmdNewColorSurface))
        {
            m_Writer.Write<uint64_t>(RecordAddress(record));
            m_Writer.Write(GfxColorSurfaceRecord{id, width, height, samples, depth, dimension, format, flags, 0});
        }
        return record;
    }
    record->real = Real().NewColorSurface(id, width, height, samples, depth, dimension, format, flags);
    if (record->real == nullptr)
    {
        delete record;
        return nullptr;
    }
    return record;
}

RenderSurfaceHandle GfxDeviceClient::NewDepthSurface(TextureID id, int width, int height, int samples, int dimension,
                                                     int depthFormat, uint32_t flags)
{
    ClientRenderSurface* record = new ClientRenderSurface();
    record->width = width;
    record->height = height;
    record->depthFormat = depthFormat;
    if (m_Serialize)
    {
        if (Begin(kGfxCmdNewDepthSurface))
        {
            m_Writer.Write<uint64_t>(RecordAddress(record));
            m_Writer.Write(GfxDepthSurfaceRecord{id, width, height, samples, dimension, depthFormat, flags});
        }
        return record;
    }
    record->real = Real().NewDepthSurface(id, width, height, samples, dimension, depthFormat, flags);
    if (record->real == nullptr)
    {
        delete record;
        return nullptr;
    }
    return record;
}

void GfxDeviceClient::DeleteSurface(RenderSurfaceHandle& surface)
{
    ClientRenderSurface* record = AsRecord(surface);
    surface = nullptr;
    if (record == nullptr || record->backBuffer)
        return;
    for (ClientRenderSurface*& active : m_ActiveColors)
        if (active == record)
            active = nullptr;
    if (m_ActiveDepth == record)
        m_ActiveDepth = nullptr;
    if (m_Serialize)
    {
        // The worker deletes the real surface and the record.
        if (Begin(kGfxCmdDeleteSurface))
            m_Writer.Write<uint64_t>(RecordAddress(record));
        return;
    }
    if (record->real != nullptr)
        Real().DeleteSurface(record->real);
    delete record;
}

void GfxDeviceClient::BindSurfacesInternal(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                           int mipLevel, int face, bool withFlags, uint32_t flags)
{
    if (RefuseCount(count, 1, 4, "BindSurfaces") || colors == nullptr)
        return;
    for (int i = 0; i < 4; ++i)
        m_ActiveColors[i] = i < count ? AsRecord(colors[i]) : nullptr;
    m_ActiveDepth = AsRecord(depth);
    const ClientRenderSurface* color0 = m_ActiveColors[0];
    // A back-buffer record's size is the host's, unknown here: only created surfaces are compared.
    if (color0 != nullptr && !color0->backBuffer && m_ActiveDepth != nullptr && !m_ActiveDepth->backBuffer &&
        (m_ActiveDepth->width != color0->width || m_ActiveDepth->height != color0->height))
        ErrorString("Dimensions of color surface does not match dimensions of depth surface");
    if (m_Serialize)
    {
        if (!Begin(withFlags ? kGfxCmdBindSurfacesWithFlags : kGfxCmdBindSurfaces))
            return;
        GfxBindSurfacesRecord record = {};
        for (int i = 0; i < 4; ++i)
            record.colors[i] = RecordAddress(m_ActiveColors[i]);
        record.depth = RecordAddress(m_ActiveDepth);
        record.count = count;
        record.mipLevel = mipLevel;
        record.face = face;
        m_Writer.Write(record);
        if (withFlags)
            m_Writer.Write<uint32_t>(flags);
        Commit();
        return;
    }
    RenderSurfaceHandle realColors[4] = {};
    for (int i = 0; i < count; ++i)
        realColors[i] = RealSurface(m_ActiveColors[i], false);
    RenderSurfaceHandle realDepth = RealSurface(m_ActiveDepth, true);
    if (withFlags)
        Real().BindSurfacesWithFlags(count, realColors, realDepth, mipLevel, face, flags);
    else
        Real().BindSurfaces(count, realColors, realDepth, mipLevel, face);
}

void GfxDeviceClient::BindSurfaces(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                                   int face)
{
    BindSurfacesInternal(count, colors, depth, mipLevel, face, false, 0);
}

void GfxDeviceClient::BindSurfacesWithFlags(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                            int mipLevel, int face, uint32_t flags)
{
    BindSurfacesInternal(count, colors, depth, mipLevel, face, true, flags);
}

RenderSurfaceHandle GfxDeviceClient::GetActiveColorSurface(int index)
{
    return index >= 0 && index < 4 ? m_ActiveColors[index] : nullptr;
}

void GfxDeviceClient::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination)
{
    if (!m_Serialize)
    {
        Real().ResolveColorSurface(RealSurface(source, false), RealSurface(destination, false));
        return;
    }
    if (!Begin(kGfxCmdResolveColorSurface))
        return;
    m_Writer.Write<uint64_t>(RecordAddress(source));
    m_Writer.Write<uint64_t>(RecordAddress(destination));
}

void GfxDeviceClient::DiscardSurface(RenderSurfaceHandle& surface)
{
    ClientRenderSurface* record = AsRecord(surface);
    if (!m_Serialize)
    {
        if (record == nullptr)
            return;
        if (record->real != nullptr)
            Real().DiscardSurface(record->real);
        else
        {
            RenderSurfaceHandle backBuffer = RealSurface(record, false);
            Real().DiscardSurface(backBuffer);
        }
        return;
    }
    if (Begin(kGfxCmdDiscardSurface))
        m_Writer.Write<uint64_t>(RecordAddress(record));
}

void GfxDeviceClient::CopyDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth)
{
    if (!m_Serialize)
        Real().CopyDepthIntoTexture(RealSurface(color, false), RealSurface(depth, true));
    else if (Begin(kGfxCmdCopyDepthIntoTexture))
        m_Writer.Write(GfxSurfacePairRecord{RecordAddress(color), RecordAddress(depth)});
}

void GfxDeviceClient::SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepMask)
{
    if (!m_Serialize)
        Real().SetSurfaceFlags(RealSurface(surface, false), flags, keepMask);
    else if (Begin(kGfxCmdSetSurfaceFlags))
        m_Writer.Write(GfxSurfaceFlagsRecord{RecordAddress(surface), flags, keepMask});
}

bool GfxDeviceClient::IsTargetSizeSupported(int width, int height, int colorFormat, int depthFormat)
{
    ScopedApiContext scope(*this);
    return Real().IsTargetSizeSupported(width, height, colorFormat, depthFormat);
}

void GfxDeviceClient::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y,
                                            int width, int height)
{
    if (!m_Serialize)
    {
        ClientRenderSurface* colorRecord = AsRecord(color);
        ClientRenderSurface* depthRecord = AsRecord(depth);
        Real().GrabIntoRenderTexture(colorRecord != nullptr ? colorRecord->real : nullptr,
                                     depthRecord != nullptr ? depthRecord->real : nullptr, x, y, width, height);
        return;
    }
    if (!Begin(kGfxCmdGrabIntoRenderTexture))
        return;
    m_Writer.Write(GfxGrabRecord{RecordAddress(color), RecordAddress(depth), x, y, width, height});
    Commit();
}

void GfxDeviceClient::ImmAddVertex(float x, float y, float z)
{
    if (!m_Serialize)
    {
        Real().ImmAddVertex(x, y, z);
        return;
    }
    if (!Begin(kGfxCmdImmAddVertex))
        return;
    m_Writer.Write(GfxVector3Record{x, y, z});
    Commit();
}

void GfxDeviceClient::ImmSetNormal(float x, float y, float z)
{
    if (!m_Serialize)
        Real().ImmSetNormal(x, y, z);
    else if (Begin(kGfxCmdImmSetNormal))
        m_Writer.Write(GfxVector3Record{x, y, z});
}

void GfxDeviceClient::ImmSetColor(float r, float g, float b, float a)
{
    if (!m_Serialize)
    {
        Real().ImmSetColor(r, g, b, a);
        return;
    }
    const float color[4] = {r, g, b, a};
    if (Begin(kGfxCmdImmSetColor))
        m_Writer.WriteBytes(color, sizeof(color), 4);
}

void GfxDeviceClient::ImmSetTexCoordAll(float x, float y, float z)
{
    if (!m_Serialize)
        Real().ImmSetTexCoordAll(x, y, z);
    else if (Begin(kGfxCmdImmSetTexCoordAll))
        m_Writer.Write(GfxVector3Record{x, y, z});
}

void GfxDeviceClient::ImmSetTexCoord(int unit, float x, float y, float z)
{
    if (!m_Serialize)
        Real().ImmSetTexCoord(unit, x, y, z);
    else if (Begin(kGfxCmdImmSetTexCoord))
        m_Writer.Write(GfxTexCoordUnitRecord{unit, x, y, z});
}

void GfxDeviceClient::ImmBegin(int kind)
{
    if (!m_Serialize)
    {
        Real().ImmBegin(kind);
        return;
    }
    if (Begin(kGfxCmdImmBegin))
    {
        m_Writer.Write<int32_t>(kind);
        Commit();
    }
}

void GfxDeviceClient::ImmEnd()
{
    if (!m_Serialize)
    {
        Real().ImmEnd();
        return;
    }
    if (Begin(kGfxCmdImmEnd))
        Commit();
}

bool GfxDeviceClient::ReadPixelsRGBA(int left, int bottom, int width, int height, uint8_t* out)
{
    if (!m_Serialize)
        return Real().ReadPixelsRGBA(left, bottom, width, height, out);
    uint8_t reply = 0;
    if (Begin(kGfxCmdReadPixelsRGBA))
    {
        m_Writer.Write(GfxReadPixelsRecord{left, bottom, width, height, RecordAddress(out), RecordAddress(&reply)});
        Commit();
        WaitForWorker();
    }
    return reply != 0;
}

bool GfxDeviceClient::ReadPixelsIntoImage(PixelImage& image, int left, int bottom, int width, int height, int destX,
                                          int destY)
{
    if (!m_Serialize)
        return Real().ReadPixelsIntoImage(image, left, bottom, width, height, destX, destY);
    uint8_t reply = 0;
    if (Begin(kGfxCmdReadPixelsIntoImage))
    {
        m_Writer.Write(GfxReadImageRecord{RecordAddress(&image), left, bottom, width, height, destX, destY,
                                          RecordAddress(&reply)});
        Commit();
        WaitForWorker();
    }
    return reply != 0;
}

bool GfxDeviceClient::WorkerOwnsContext() const { return m_Worker != nullptr && m_Worker->HasThread(); }

VBO* GfxDeviceClient::NewVertexBuffer()
{
    if (!m_Threaded)
        return Real().NewVertexBuffer();
    return new ThreadedVBO(*this);
}

void GfxDeviceClient::DeleteVertexBuffer(VBO* buffer)
{
    if (ThreadedVBO* threaded = dynamic_cast<ThreadedVBO*>(buffer))
        delete threaded;
    else
        Real().DeleteVertexBuffer(buffer);
}

DynamicVBO& GfxDeviceClient::GetSharedDynamicBuffer()
{
    if (m_ThreadedDynamicBuffer != nullptr)
        return *m_ThreadedDynamicBuffer;
    return Real().GetSharedDynamicBuffer();
}

void GfxDeviceClient::BeginCpuSkinning(int count)
{
    GfxDevice::BeginCpuSkinning(count);
    if (!m_Threaded)
        Real().BeginCpuSkinning(count);
    else if (m_Writer.BeginCommand(kGfxCmdBeginCpuSkinning))
        m_Writer.Write<int32_t>(count);
}

bool GfxDeviceClient::QueueCpuSkin(const SkinningJobInfo& record, VBO* destination)
{
    // Threaded, the worker's job group skins into the real buffer. Its jobs run after this call returns, so
    // the record first takes copies of the mesh data it reads and a hold on its blend tables. A record with
    // its own output (read on this thread as soon as skinning finishes) is skinned by this thread's group
    // into the buffer's copy, which the end of writing ships.
    ThreadedVBO* buffer = m_Threaded && !IsRecordingList() ? dynamic_cast<ThreadedVBO*>(destination) : nullptr;
    if (buffer == nullptr || record.output != nullptr)
        return GfxDevice::QueueCpuSkin(record, destination);
    SkinningJobInfo owned = record;
    if (!SkinningJobInfo::OwnInputs(owned))
    {
        ErrorString("QueueCpuSkin: no memory for the copy of the mesh the worker skins");
        SkinningJobInfo::Release(owned);
        return false;
    }
    if (!m_Writer.BeginCommand(kGfxCmdQueueCpuSkin))
    {
        SkinningJobInfo::Release(owned);
        return false;
    }
    // The worker releases the block at the end of skinning, or at once when it refuses the record.
    m_Writer.Write(owned);
    m_Writer.Write<uint64_t>(RecordAddress(buffer->GetCell()));
    Commit();
    return true;
}

void GfxDeviceClient::FinishCpuSkinning()
{
    GfxDevice::FinishCpuSkinning();
    if (!m_Threaded)
        Real().FinishCpuSkinning();
    else
        m_Writer.BeginCommand(kGfxCmdFinishCpuSkinning);
}

// Threaded, the batcher runs here on the main thread: it reads the engine's meshes and sprites while they are
// still what the caller passed, answers from its own state, and its geometry reaches the worker as copies
// through the client's buffers (the drawn indices, the shared dynamic buffer's chunk).
void GfxDeviceClient::BeginMeshBatch(const VertexChannelBinding& binding, int topology)
{
    if (m_Threaded)
        return GfxDevice::BeginMeshBatch(binding, topology);
    Real().BeginMeshBatch(binding, topology);
}

bool GfxDeviceClient::AddMeshToBatch(uint32_t firstVertex, uint32_t vertexCount, const IndexBufferData& indices,
                                     uint32_t firstIndexByte, uint32_t indexCount)
{
    if (m_Threaded)
        return GfxDevice::AddMeshToBatch(firstVertex, vertexCount, indices, firstIndexByte, indexCount);
    return Real().AddMeshToBatch(firstVertex, vertexCount, indices, firstIndexByte, indexCount);
}

void GfxDeviceClient::DrawMeshBatch(VBO& buffer, const float matrix[16], int transformKind, uint32_t channelWord)
{
    if (m_Threaded)
        return GfxDevice::DrawMeshBatch(buffer, matrix, transformKind, channelWord);
    if (VBO* real = RealBufferOf(&buffer))
        Real().DrawMeshBatch(*real, matrix, transformKind, channelWord);
}

bool GfxDeviceClient::BeginChunkBatch(const VertexChannelBinding& binding, uint32_t channelMask, uint32_t maxVertices,
                                      uint32_t maxIndices, int topology)
{
    if (m_Threaded)
        return GfxDevice::BeginChunkBatch(binding, channelMask, maxVertices, maxIndices, topology);
    return Real().BeginChunkBatch(binding, channelMask, maxVertices, maxIndices, topology);
}

bool GfxDeviceClient::AddMeshToChunkBatch(const float matrix[16], const VertexBufferData& vertices,
                                          uint32_t firstVertex, uint32_t vertexCount, const IndexBufferData& indices,
                                          uint32_t firstIndexByte, uint32_t indexCount)
{
    if (m_Threaded)
        return GfxDevice::AddMeshToChunkBatch(matrix, vertices, firstVertex, vertexCount, indices, firstIndexByte,
                                              indexCount);
    return Real().AddMeshToChunkBatch(matrix, vertices, firstVertex, vertexCount, indices, firstIndexByte, indexCount);
}

void GfxDeviceClient::DrawChunkBatch(int transformKind)
{
    if (m_Threaded)
        return GfxDevice::DrawChunkBatch(transformKind);
    Real().DrawChunkBatch(transformKind);
}

bool GfxDeviceClient::AddSpriteToChunkBatch(const float matrix[16], const void* vertices, uint32_t vertexCount,
                                            const uint16_t* indices, uint32_t indexCount, uint32_t color)
{
    if (m_Threaded)
        return GfxDevice::AddSpriteToChunkBatch(matrix, vertices, vertexCount, indices, indexCount, color);
    return Real().AddSpriteToChunkBatch(matrix, vertices, vertexCount, indices, indexCount, color);
}

// The worker's device keeps the statistics the client syncs from, so the count travels to it.
void GfxDeviceClient::CountBatchedDraw(int triangles, int vertices, int batchedObjects)
{
    if (!m_Threaded)
        Real().CountBatchedDraw(triangles, vertices, batchedObjects);
    else if (m_Writer.BeginCommand(kGfxCmdCountBatchedDraw))
        m_Writer.Write(GfxBatchedDrawRecord{triangles, vertices, batchedObjects});
}

GPUSkinningInfo* GfxDeviceClient::NewGpuSkinning()
{
    ScopedApiContext scope(*this);
    GPUSkinningInfo* real = Real().NewGpuSkinning();
    return real != nullptr ? new ClientGPUSkinningInfo(real) : nullptr;
}

void GfxDeviceClient::DeleteGpuSkinning(GPUSkinningInfo* info)
{
    ClientGPUSkinningInfo* wrapper = static_cast<ClientGPUSkinningInfo*>(info);
    if (wrapper == nullptr)
        return;
    if (!m_Threaded)
        Real().DeleteGpuSkinning(wrapper->GetReal());
    else if (m_Writer.BeginCommand(kGfxCmdDeleteGpuSkinning))
    {
        m_Writer.Write<uint64_t>(RecordAddress(wrapper->GetReal()));
        Commit();
    }
    delete wrapper;
}

void GfxDeviceClient::RunGpuSkinning(GPUSkinningInfo* info, bool last)
{
    ClientGPUSkinningInfo* wrapper = static_cast<ClientGPUSkinningInfo*>(info);
    if (wrapper == nullptr)
        return;
    if (!m_Threaded)
    {
        wrapper->GetReal()->SetDestination(wrapper->GetDestination());
        Real().RunGpuSkinning(wrapper->GetReal(), last);
        return;
    }
    if (!m_Writer.BeginCommand(kGfxCmdRunGpuSkinning))
        return;
    m_Writer.Write<uint64_t>(RecordAddress(wrapper->GetReal()));
    m_Writer.Write<uint64_t>(RecordAddress(wrapper->GetDestination()));
    m_Writer.Write<uint8_t>(last ? 1 : 0);
    Commit();
}

void GfxDeviceClient::SetGpuSkinSource(GPUSkinningInfo* info, const void* vertices, const void* weights, bool dirty)
{
    ClientGPUSkinningInfo* wrapper = static_cast<ClientGPUSkinningInfo*>(info);
    if (wrapper == nullptr)
        return;
    if (!m_Threaded)
    {
        Real().SetGpuSkinSource(wrapper->GetReal(), vertices, weights, dirty);
        return;
    }
    if (!m_Writer.BeginCommand(kGfxCmdSetGpuSkinSource))
        return;
    m_Writer.Write<uint64_t>(RecordAddress(wrapper->GetReal()));
    m_Writer.Write<uint64_t>(RecordAddress(vertices));
    m_Writer.Write<uint64_t>(RecordAddress(weights));
    m_Writer.Write<uint8_t>(dirty ? 1 : 0);
    Commit();
    // The caller's arrays may be reused once the worker has read them.
    WaitOnCpuFence(InsertCpuFence());
}

void GfxDeviceClient::SetGpuSkinBones(GPUSkinningInfo* info, int count, const float* poses)
{
    ClientGPUSkinningInfo* wrapper = static_cast<ClientGPUSkinningInfo*>(info);
    if (wrapper == nullptr)
        return;
    if (!m_Threaded)
    {
        Real().SetGpuSkinBones(wrapper->GetReal(), count, poses);
        return;
    }
    if (count < 0 || !m_Writer.BeginCommand(kGfxCmdSetGpuSkinBones, uint64_t(count) * 64))
        return;
    m_Writer.Write<uint64_t>(RecordAddress(wrapper->GetReal()));
    m_Writer.Write<int32_t>(count);
    m_Writer.WriteBytes(poses, size_t(count) * 64, 4);
    Commit();
}

ComputeProgramHandle GfxDeviceClient::CreateComputeProgram(const uint8_t* code, size_t length)
{
    ComputeProgramHandle* cell = new ComputeProgramHandle(nullptr);
    if (!m_Serialize)
    {
        *cell = Real().CreateComputeProgram(code, length);
        return cell;
    }
    MarkRecordFailed();
    if (Begin(kGfxCmdCreateComputeProgram))
    {
        m_Writer.Write<uint64_t>(RecordAddress(cell));
        m_Writer.Write<uint64_t>(length);
        m_Writer.WriteStreamed(code, length);
    }
    return cell;
}

void GfxDeviceClient::DeleteComputeProgram(ComputeProgramHandle& handle)
{
    ComputeProgramHandle* cell = static_cast<ComputeProgramHandle*>(handle);
    handle = nullptr;
    if (cell == nullptr)
        return;
    if (m_Serialize)
    {
        if (Begin(kGfxCmdDeleteComputeProgram))
            m_Writer.Write<uint64_t>(RecordAddress(cell));
        return;
    }
    Real().DeleteComputeProgram(*cell);
    delete cell;
}

void GfxDeviceClient::CreateComputeConstantBuffers(int count, const uint32_t* sizes, ComputeBufferHandle* out)
{
    if (RefuseCount(count, 0, 16, "CreateComputeConstantBuffers") || sizes == nullptr || out == nullptr)
        return;
    ClientComputeBuffer* handles[16] = {};
    for (int i = 0; i < count; ++i)
        out[i] = handles[i] = new ClientComputeBuffer{nullptr, sizes[i]};
    if (m_Serialize)
    {
        if (!Begin(kGfxCmdCreateComputeConstantBuffers))
            return;
        m_Writer.Write<int32_t>(count);
        for (int i = 0; i < count; ++i)
            m_Writer.Write<uint64_t>(RecordAddress(handles[i]));
        return;
    }
    ComputeBufferHandle real[16] = {};
    Real().CreateComputeConstantBuffers(count, sizes, real);
    for (int i = 0; i < count; ++i)
        handles[i]->real = real[i];
}

void GfxDeviceClient::DeleteComputeConstantBuffers(int count, ComputeBufferHandle* handles)
{
    if (RefuseCount(count, 0, 16, "DeleteComputeConstantBuffers") || handles == nullptr)
        return;
    if (m_Serialize)
    {
        if (Begin(kGfxCmdDeleteComputeConstantBuffers))
        {
            m_Writer.Write<int32_t>(count);
            for (int i = 0; i < count; ++i)
                m_Writer.Write<uint64_t>(RecordAddress(handles[i]));
        }
    }
    else
    {
        ComputeBufferHandle real[16] = {};
        for (int i = 0; i < count; ++i)
        {
            ClientComputeBuffer* handle = static_cast<ClientComputeBuffer*>(handles[i]);
            real[i] = handle != nullptr ? handle->real : nullptr;
            delete handle;
        }
        Real().DeleteComputeConstantBuffers(count, real);
    }
    for (int i = 0; i < count; ++i)
        handles[i] = nullptr;
}

void GfxDeviceClient::DispatchCompute(ComputeProgramHandle program, const ComputeBufferHandle* buffers,
                                      const TextureID* textures, const ComputeBufferHandle* outputs, int x, int y,
                                      int z)
{
    if (!m_Serialize)
        Real().DispatchCompute(program, buffers, textures, outputs, x, y, z);
}
