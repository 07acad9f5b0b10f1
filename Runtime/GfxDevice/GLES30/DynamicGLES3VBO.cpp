#include "Runtime/GfxDevice/GLES30/DynamicGLES3VBO.h"

#include <algorithm>
#include <new>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES/ElementBufferBindingGLES.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES20/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/GLES20/VertexAttribsGLES20.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/Utilities/Log.h"

const size_t DynamicGLES3VBO::kMaxChunkBytes = size_t(64) << 20;

namespace
{
uint64_t RoundUp64(uint64_t bytes) { return (bytes + 63) & ~uint64_t(63); }

bool KindHasIndices(int kind) { return kind != kChunkStrip && kind != kChunkQuads; }

const int kChunkComponents[kShaderChannelCount] = {3, 3, 4, 2, 2, 4};
const uint32_t kChunkTypes[kShaderChannelCount] = {GL_FLOAT, GL_FLOAT, GL_UNSIGNED_BYTE,
                                                   GL_FLOAT, GL_FLOAT, GL_FLOAT};
} // namespace

DynamicGLES3VBO::DynamicGLES3VBO(GfxDeviceGLES& device) : m_Device(device) {}

DynamicGLES3VBO::~DynamicGLES3VBO()
{
    FinishChunk(false);
    if (m_QuadIndices != nullptr)
        m_QuadIndices->Release();
}

void DynamicGLES3VBO::ReleasePart(ChunkPart& part, bool forget)
{
    if (part.buffer != nullptr)
    {
        if (forget)
            part.buffer->Invalidate();
        else if (part.mapped)
            part.buffer->Unmap();
        part.buffer->Release();
    }
    part.buffer = nullptr;
    part.mapped = false;
    part.reserved = 0;
}

void DynamicGLES3VBO::FinishChunk(bool forget)
{
    ReleasePart(m_Vertices, forget);
    ReleasePart(m_Indices, forget);
    m_VertexCount = m_IndexCount = 0;
    m_ChunkOpen = false;
}

void* DynamicGLES3VBO::ReservePart(ChunkPart& part, size_t bytes, int usage, bool wantsBuffer)
{
    part.reserved = bytes;
    if (wantsBuffer)
    {
        part.buffer = GetDataBufferPool().Acquire(int(bytes), usage);
        void* mapped = nullptr;
        if (part.buffer != nullptr)
        {
            part.buffer->EnsureStorage(int(bytes));
            mapped = part.buffer->Map(0, int(bytes), GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT |
                                                         GL_MAP_FLUSH_EXPLICIT_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
        }
        if (mapped != nullptr)
        {
            part.mapped = true;
            return mapped;
        }
        // A failed mapping: the chunk is written into CPU memory and uploaded when committed.
        if (part.buffer != nullptr)
            part.buffer->Release();
        part.buffer = nullptr;
    }
    if (part.cpu.size() < bytes)
        part.cpu.resize(bytes);
    return part.cpu.data();
}

bool DynamicGLES3VBO::ReserveChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int kind,
                                   void** outVertices, void** outIndices)
{
    if (outVertices != nullptr)
        *outVertices = nullptr;
    if (outIndices != nullptr)
        *outIndices = nullptr;
    FinishChunk(false);
    m_Mask = channelMask & ((1u << kShaderChannelCount) - 1);
    m_Stride = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if ((m_Mask >> channel & 1u) != 0)
            m_Stride += uint32_t(DefaultChannelByteSize(channel));
    const bool wantsIndices = maxIndices != 0 && KindHasIndices(kind);
    const uint64_t vertexBytes = RoundUp64(uint64_t(maxVertices) * m_Stride);
    const uint64_t indexBytes = wantsIndices ? RoundUp64(uint64_t(maxIndices) * 2) : 0;
    if (kind < 0 || kind >= kChunkKindCount || outVertices == nullptr || (wantsIndices && outIndices == nullptr) ||
        vertexBytes > kMaxChunkBytes || indexBytes > kMaxChunkBytes)
    {
        ErrorString("Invalid dynamic geometry chunk");
        m_Mask = 0;
        return false;
    }
    m_Kind = kind;
    const DeviceCapsGLES* gles = GetDeviceCapsGLES();
    const bool forceBuffers = gles != nullptr && gles->forceBufferObjects;
    const bool mapping = GetDeviceCapabilities().bufferMappingUsable;
    *outVertices = ReservePart(m_Vertices, size_t(vertexBytes), kDataBufferDynamicVertex,
                               mapping && (vertexBytes >= kMinBufferBytes || forceBuffers));
    if (wantsIndices)
        *outIndices = ReservePart(m_Indices, size_t(indexBytes), kDataBufferDynamicIndex,
                                  mapping && (indexBytes >= kMinBufferBytes || forceBuffers));
    m_ChunkOpen = true;
    return true;
}

void DynamicGLES3VBO::CommitPart(ChunkPart& part, size_t bytes, int usage)
{
    if (part.mapped)
    {
        if (bytes != 0)
            part.buffer->FlushMapped(0, int(std::min<uint64_t>(RoundUp64(bytes), part.reserved)));
        part.buffer->Unmap();
        part.mapped = false;
        return;
    }
    if (bytes < kMinBufferBytes)
        return; // drawn from the CPU array
    part.buffer = GetDataBufferPool().Acquire(int(bytes), usage);
    if (part.buffer != nullptr)
        part.buffer->Upload(int(bytes), part.cpu.data());
}

void DynamicGLES3VBO::CommitChunk(uint32_t vertexCount, uint32_t indexCount)
{
    if (!m_ChunkOpen)
    {
        ErrorString("No dynamic geometry chunk is reserved");
        return;
    }
    m_ChunkOpen = false;
    // Never more than the reservation holds.
    vertexCount = uint32_t(std::min<uint64_t>(vertexCount, m_Stride != 0 ? m_Vertices.reserved / m_Stride : 0));
    indexCount = uint32_t(std::min<uint64_t>(indexCount, m_Indices.reserved / 2));
    if (indexCount != 0 && !m_Indices.mapped)
    {
        const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_Indices.cpu.data());
        if (*std::max_element(indices, indices + indexCount) >= vertexCount)
        {
            ErrorString("Dynamic geometry indices reach past the chunk's vertices");
            vertexCount = indexCount = 0;
        }
    }
    CommitPart(m_Vertices, size_t(vertexCount) * m_Stride, kDataBufferDynamicVertex);
    CommitPart(m_Indices, size_t(indexCount) * 2, kDataBufferDynamicIndex);
    m_VertexCount = vertexCount;
    m_IndexCount = indexCount;
}

DataBufferGLES30* DynamicGLES3VBO::QuadIndices(uint32_t quads)
{
    const int bytes = int(quads) * 12;
    if (m_QuadIndices != nullptr && m_QuadIndices->GetSize() >= bytes)
        return m_QuadIndices;
    if (m_QuadIndices != nullptr)
        m_QuadIndices->Release(); // waits in the pool while a draw may still read it
    std::vector<uint16_t> indices(size_t(quads) * 6);
    FillQuadIndicesGLES20(indices.data(), quads);
    m_QuadIndices = GetDataBufferPool().Acquire(bytes, kDataBufferStaticIndex);
    if (m_QuadIndices != nullptr)
        m_QuadIndices->Upload(bytes, indices.data());
    return m_QuadIndices;
}

void DynamicGLES3VBO::DrawCommittedChunk(const VertexChannelBinding& binding)
{
    if (m_VertexCount == 0 || m_Mask == 0 || (KindHasIndices(m_Kind) && m_IndexCount == 0))
        return;
    const GLFunctions& gl = GetGL();
    DataBufferGLES30* indexBuffer = nullptr;
    const void* indices = nullptr;
    const uint32_t quads = std::min<uint32_t>(m_VertexCount / 4, kMaxQuads);
    if (m_Kind == kChunkQuads)
    {
        if (quads == 0)
            return;
        indexBuffer = QuadIndices(quads);
        if (indexBuffer == nullptr)
            return;
    }
    else if (KindHasIndices(m_Kind))
    {
        indexBuffer = m_Indices.buffer;
        if (indexBuffer == nullptr)
            indices = m_Indices.cpu.data();
    }

    VertexChannelPointersGLES20 channels;
    channels.perChannelBuffers = true;
    channels.normalizeAllBytes = true;
    const uint32_t vertexBuffer = m_Vertices.buffer != nullptr ? m_Vertices.buffer->GetName() : 0;
    const uint8_t* base = m_Vertices.buffer != nullptr ? nullptr : m_Vertices.cpu.data();
    size_t offset = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((m_Mask >> channel & 1u) == 0)
            continue;
        channels.buffers[channel] = vertexBuffer;
        // With a buffer bound the "pointer" is an offset into it: integer arithmetic, not an offset from null.
        channels.pointers[channel] = reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(base) + offset);
        channels.strides[channel] = m_Stride;
        channels.components[channel] = kChunkComponents[channel];
        channels.types[channel] = kChunkTypes[channel];
        offset += size_t(DefaultChannelByteSize(channel));
    }
    DeviceStateGLES& state = m_Device.GetState();
    int topology = kPrimitiveTriangles;
    if (m_Kind == kChunkStrip || m_Kind == kChunkIndexedStrip)
        topology = kPrimitiveTriangleStripDeprecated;
    else if (m_Kind == kChunkLines)
        topology = kPrimitiveLines;
    else if (m_Kind == kChunkPoints)
        topology = kPrimitivePoints;
    SetPrimitiveType(state, topology);
    state.vertexColorPresent = (m_Mask >> kShaderChannelColor & 1u) != 0;
    m_Device.PrepareDraw(false);
    BindVertexAttribsGLES20(m_Device, binding, channels, binding.sourceMask & ~m_Mask);
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    BindElementBufferForDrawGLES(state, indexBuffer != nullptr ? indexBuffer->GetName() : 0);

    const uint64_t start = DrawClockTicks();
    const GLsizei vertices = GLsizei(m_VertexCount), count = GLsizei(m_IndexCount);
    int primitives = 0;
    switch (m_Kind)
    {
    case kChunkStrip:
        gl.glDrawArrays(GL_TRIANGLE_STRIP, 0, vertices);
        primitives = std::max(0, vertices - 2);
        break;
    case kChunkQuads:
        gl.glDrawElements(GL_TRIANGLES, GLsizei(quads) * 6, GL_UNSIGNED_SHORT, nullptr);
        primitives = vertices / 2;
        break;
    case kChunkIndexedStrip:
        gl.glDrawElements(GL_TRIANGLE_STRIP, count, GL_UNSIGNED_SHORT, indices);
        primitives = std::max(0, count - 2);
        break;
    case kChunkLines:
        gl.glDrawElements(GL_LINES, count, GL_UNSIGNED_SHORT, indices);
        primitives = count;
        break;
    case kChunkPoints:
        gl.glDrawElements(GL_POINTS, count, GL_UNSIGNED_SHORT, indices);
        primitives = count * 2;
        break;
    default:
        gl.glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, indices);
        primitives = count / 3;
        break;
    }
    for (DataBufferGLES30* buffer : {m_Vertices.buffer, m_Indices.buffer, indexBuffer})
        if (buffer != nullptr)
            buffer->MarkUsed();
    CountDrawGLES20(m_Device, primitives, int(m_VertexCount), start);
}

void DynamicGLES3VBO::DropApiBuffers()
{
    FinishChunk(true);
    if (m_QuadIndices != nullptr)
    {
        m_QuadIndices->Invalidate();
        m_QuadIndices->Release();
    }
    m_QuadIndices = nullptr;
}
