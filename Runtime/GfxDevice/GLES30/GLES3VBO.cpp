#include "Runtime/GfxDevice/GLES30/GLES3VBO.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES/ElementBufferBindingGLES.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES20/VertexAttribsGLES20.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GLES30/VertexFormatsGLES30.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// Pool buffers are sized in 32-bit; anything larger is refused before it reaches the pool.
bool FitsPoolBuffer(uint64_t bytes) { return bytes <= uint64_t(INT_MAX); }

// A draw reads through an index buffer; quads become triangles (a, b, c), (a, c, d) first.
std::vector<uint16_t> QuadTriangles(const uint16_t* indices, uint32_t quads)
{
    std::vector<uint16_t> triangles(size_t(quads) * 6);
    for (uint32_t q = 0; q < quads; ++q)
    {
        const uint16_t* quad = indices + size_t(q) * 4;
        const uint16_t corners[6] = {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]};
        std::copy(corners, corners + 6, &triangles[size_t(q) * 6]);
    }
    return triangles;
}

DataBufferGLES30* TemporaryIndices(const uint16_t* indices, size_t count)
{
    const int bytes = int(count * sizeof(uint16_t));
    DataBufferGLES30* buffer = GetDataBufferPool().Acquire(bytes, kDataBufferDynamicIndex);
    if (buffer != nullptr)
        buffer->Upload(bytes, indices);
    return buffer;
}
} // namespace

GLES3VBO::GLES3VBO(GfxDeviceGLES& device) : m_Device(device) {}

GLES3VBO::~GLES3VBO() { DeleteApiBuffers(); }

int GLES3VBO::StreamUsage(int stream) const
{
    return m_StreamModes[stream] == kStreamModeDynamic ? kDataBufferDynamicVertex : kDataBufferStaticVertex;
}

DataBufferGLES30* GLES3VBO::GetStreamBuffer(int stream, int index) const
{
    return ValidStream(stream) && index >= 0 && index < kRotationBuffers ? m_Data[stream].buffers[index] : nullptr;
}

DataBufferGLES30* GLES3VBO::MakeStreamBuffer(int stream, int usage)
{
    const int bytes = int(StreamBytes(stream));
    DataBufferGLES30* buffer = GetDataBufferPool().Acquire(bytes, usage);
    if (buffer != nullptr)
        buffer->Upload(bytes, m_Data[stream].copy);
    return buffer;
}

void GLES3VBO::ReleaseStreams()
{
    for (StreamData& stream : m_Data)
    {
        for (DataBufferGLES30*& buffer : stream.buffers)
        {
            if (buffer != nullptr)
                buffer->Release();
            buffer = nullptr;
        }
        if (stream.copy != nullptr)
            ORVEL_FREE(kMemVertexData, stream.copy);
        stream = StreamData();
    }
}

void GLES3VBO::SetVertexData(const VertexBufferData& data)
{
    ReleaseStreams();
    m_VertexCount = 0;
    m_DrawableChannels = 0;
    std::fill(m_Channels, m_Channels + kShaderChannelCount, ChannelInfo());
    std::fill(m_Streams, m_Streams + kMaxVertexStreams, StreamInfo());
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        const StreamInfo& info = data.streams[stream];
        if (info.channelMask == 0)
            continue;
        const uint64_t bytes = uint64_t(data.vertexCount) * info.stride;
        const bool outside = data.data != nullptr && uint64_t(info.offset) + bytes > uint64_t(data.dataSize);
        if (outside || !FitsPoolBuffer(bytes))
        {
            ErrorString("Mesh vertex layout reaches past its data");
            return;
        }
    }
    m_VertexCount = data.vertexCount;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        const StreamInfo& info = data.streams[stream];
        if (info.channelMask == 0 || info.stride == 0)
            continue;
        StreamData& target = m_Data[stream];
        target.channelMask = info.channelMask;
        target.stride = info.stride;
        m_Streams[stream] = info;
        const size_t bytes = size_t(StreamBytes(stream));
        target.copy = static_cast<uint8_t*>(ORVEL_MALLOC_ALIGNED(kMemVertexData, std::max<size_t>(bytes, 16), 16));
        if (data.data != nullptr)
            memcpy(target.copy, data.data + info.offset, bytes);
        else
            memset(target.copy, 0, bytes);
        target.buffers[0] = GetDataBufferPool().Acquire(int(bytes), StreamUsage(stream));
        if (target.buffers[0] != nullptr)
            target.buffers[0]->Upload(int(bytes), data.data != nullptr ? target.copy : nullptr);
    }
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = data.channels[channel];
        m_Channels[channel] = info;
        if (info.dimension == 0 || !ValidStream(info.stream) || m_Data[info.stream].channelMask == 0)
            continue;
        if (uint32_t(info.offset) + ChannelByteSizeGLES30(info.format, info.dimension) > m_Data[info.stream].stride)
        {
            ErrorString("Vertex channel lies outside its stream");
            continue;
        }
        m_DrawableChannels |= 1u << channel;
    }
}

void GLES3VBO::SetIndexData(const IndexBufferData& data)
{
    if (data.indices == nullptr && data.count != 0)
        ErrorString("Index data without indices");
    const uint32_t count = data.indices != nullptr ? data.count : 0;
    if (!FitsPoolBuffer(uint64_t(count) * 2))
    {
        ErrorString("Mesh index data too large");
        return;
    }
    m_Indices.assign(data.indices, data.indices + count);
    m_LargestIndex = count != 0 ? *std::max_element(m_Indices.begin(), m_Indices.end()) : 0;
    UploadIndices();
}

void GLES3VBO::UploadIndices()
{
    const int usage = m_IndicesDynamic ? kDataBufferDynamicIndex : kDataBufferStaticIndex;
    if (m_IndexBuffer != nullptr && (m_IndexBuffer->IsInUse() || m_IndexBuffer->GetUsage() != usage))
    {
        m_IndexBuffer->Release();
        m_IndexBuffer = nullptr;
    }
    const int bytes = int(m_Indices.size() * sizeof(uint16_t));
    if (m_IndexBuffer == nullptr)
        m_IndexBuffer = GetDataBufferPool().Acquire(bytes, usage);
    if (m_IndexBuffer != nullptr)
        m_IndexBuffer->Upload(bytes, m_Indices.empty() ? nullptr : m_Indices.data());
}

bool GLES3VBO::IndicesFit(const uint16_t* indices, uint32_t count) const
{
    if (count != 0 && *std::max_element(indices, indices + count) >= m_VertexCount)
    {
        ErrorString("Mesh indices reach past its vertices");
        return false;
    }
    return true;
}

void GLES3VBO::DrawRange(const VertexChannelBinding& binding, uint32_t firstIndexByte, uint32_t indexCount,
                         int topology, uint32_t, uint32_t vertexCount)
{
    if (topology < 0 || topology > kPrimitivePoints)
    {
        ErrorString("Invalid mesh topology");
        return;
    }
    if ((firstIndexByte & 1u) != 0 ||
        uint64_t(firstIndexByte) + uint64_t(indexCount) * 2 > uint64_t(m_Indices.size()) * 2)
    {
        ErrorString("Index range lies outside the mesh indices");
        return;
    }
    if (indexCount == 0)
        return;
    if (!m_Indices.empty() && m_LargestIndex >= m_VertexCount)
    {
        ErrorString("Mesh indices reach past its vertices");
        return;
    }
    if (topology != kPrimitiveQuads)
    {
        Draw(binding, m_IndexBuffer, firstIndexByte, indexCount, topology, vertexCount,
             PrimitiveCountOf(topology, int(indexCount)));
        return;
    }
    const uint32_t quads = indexCount / 4;
    if (quads == 0)
        return;
    const std::vector<uint16_t> triangles = QuadTriangles(m_Indices.data() + firstIndexByte / 2, quads);
    DataBufferGLES30* temporary = TemporaryIndices(triangles.data(), triangles.size());
    Draw(binding, temporary, 0, quads * 6, topology, vertexCount, int(quads) * 2);
    if (temporary != nullptr)
        temporary->Release();
}

void GLES3VBO::DrawWithIndices(const VertexChannelBinding& binding, const uint16_t* indices, uint32_t indexCount,
                               int topology, uint32_t firstVertex, uint32_t endVertex, uint32_t)
{
    if (topology < 0 || topology > kPrimitivePoints || (indices == nullptr && indexCount != 0) ||
        endVertex < firstVertex || !FitsPoolBuffer(uint64_t(indexCount) * 2))
    {
        ErrorString("Invalid mesh indices or topology");
        return;
    }
    if (indexCount == 0 || !IndicesFit(indices, indexCount))
        return;
    const uint32_t vertexCount = endVertex - firstVertex;
    DataBufferGLES30* temporary = nullptr;
    int primitives = PrimitiveCountOf(topology, int(indexCount));
    uint32_t drawn = indexCount;
    if (topology == kPrimitiveQuads)
    {
        const uint32_t quads = indexCount / 4;
        if (quads == 0)
            return;
        const std::vector<uint16_t> triangles = QuadTriangles(indices, quads);
        temporary = TemporaryIndices(triangles.data(), triangles.size());
        drawn = quads * 6;
        primitives = int(quads) * 2;
    }
    else
        temporary = TemporaryIndices(indices, indexCount);
    Draw(binding, temporary, 0, drawn, topology, vertexCount, primitives);
    if (temporary != nullptr)
        temporary->Release();
}

void GLES3VBO::Draw(const VertexChannelBinding& binding, DataBufferGLES30* indexBuffer, uint64_t indexOffset,
                    uint32_t indexCount, int topology, uint32_t vertexCount, int primitives)
{
    if (indexBuffer == nullptr)
    {
        ErrorString("Mesh has no index buffer to draw from");
        return;
    }
    const GLFunctions& gl = GetGL();
    DeviceStateGLES& state = m_Device.GetState();
    VertexChannelPointersGLES20 channels;
    channels.perChannelBuffers = true;
    channels.normalizeAllBytes = true;
    uint32_t available = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((m_DrawableChannels >> channel & 1u) == 0)
            continue;
        const ChannelInfo& info = m_Channels[channel];
        const StreamData& stream = m_Data[info.stream];
        const DataBufferGLES30* buffer = stream.buffers[stream.current];
        if (buffer == nullptr || !ChannelFormatToGLES30(info.format, info.dimension, channels.types[channel],
                                                         channels.components[channel]))
            continue;
        channels.buffers[channel] = buffer->GetName();
        channels.pointers[channel] = reinterpret_cast<const void*>(uintptr_t(info.offset));
        channels.strides[channel] = stream.stride;
        available |= 1u << channel;
    }
    state.vertexColorPresent = (available >> kShaderChannelColor & 1u) != 0 && (binding.targetMask >> 2 & 1u) != 0 &&
                               binding.sourceForTarget[2] == kShaderChannelColor;
    SetPrimitiveType(state, topology == kPrimitiveQuads ? int(kPrimitiveTriangles) : topology);
    m_Device.PrepareDraw(false);
    // The vertex buffer is bound only while an attribute is pointed into it; the index buffer stays bound for
    // the next draw of this mesh.
    if (BindVertexAttribsGLES20(m_Device, binding, channels, binding.sourceMask & ~available))
        gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    BindElementBufferForDrawGLES(state, indexBuffer->GetName());
    const uint64_t start = DrawClockTicks();
    gl.glDrawElements(PrimitiveModeGLES30(topology), GLsizei(indexCount), GL_UNSIGNED_SHORT,
                      reinterpret_cast<const void*>(uintptr_t(indexOffset)));
    CountDrawGLES20(m_Device, primitives, int(vertexCount), start);
    for (const StreamData& stream : m_Data)
        if (stream.buffers[stream.current] != nullptr)
            stream.buffers[stream.current]->MarkUsed();
    indexBuffer->MarkUsed();
}

bool GLES3VBO::BeginStreamWrite(VertexStreamWriteView& view, int stream)
{
    if (!ValidStream(stream) || m_StreamModes[stream] == kStreamModeNone || m_Data[stream].copy == nullptr)
        return false;
    StreamData& data = m_Data[stream];
    DataBufferGLES30* current = data.buffers[data.current];
    if (current == nullptr || current->IsInUse())
    {
        if (current != nullptr)
            data.current = (data.current + 1) % kRotationBuffers;
        if (data.buffers[data.current] == nullptr)
            data.buffers[data.current] = MakeStreamBuffer(stream, StreamUsage(stream));
    }
    DataBufferGLES30* buffer = data.buffers[data.current];
    const uint64_t bytes = StreamBytes(stream);
    uint8_t* pointer = nullptr;
    if (buffer != nullptr && bytes != 0 && GetDeviceCapabilities().bufferMappingUsable)
        pointer = static_cast<uint8_t*>(
            buffer->Map(0, int(bytes), GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_UNSYNCHRONIZED_BIT));
    data.mapped = pointer != nullptr;
    if (pointer == nullptr)
        pointer = data.copy; // no mapping (or it failed): the copy is uploaded when the write ends
    view = {pointer, data.channelMask, data.stride, m_VertexCount};
    m_StreamBeingWritten[stream] = true;
    return true;
}

void GLES3VBO::EndStreamWrite(int stream)
{
    if (!ValidStream(stream) || !m_StreamBeingWritten[stream])
        return;
    m_StreamBeingWritten[stream] = false;
    StreamData& data = m_Data[stream];
    DataBufferGLES30* buffer = data.buffers[data.current];
    if (buffer == nullptr)
        return;
    if (data.mapped)
        buffer->Unmap();
    else
        buffer->Update(0, int(StreamBytes(stream)), data.copy);
    data.mapped = false;
}

DataBufferGLES30* GLES3VBO::PrepareFeedbackBuffer(int stream)
{
    if (!ValidStream(stream) || m_Data[stream].channelMask == 0)
        return nullptr;
    StreamData& data = m_Data[stream];
    const int bytes = int(StreamBytes(stream));
    DataBufferGLES30* current = data.buffers[data.current];
    if (current != nullptr && current->IsInUse())
        data.current = (data.current + 1) % kRotationBuffers;
    DataBufferGLES30*& slot = data.buffers[data.current];
    if (slot != nullptr && (slot->GetUsage() != kDataBufferTransformFeedback || slot->GetSize() < bytes))
    {
        slot->Release();
        slot = nullptr;
    }
    if (slot == nullptr)
        slot = GetDataBufferPool().Acquire(bytes, kDataBufferTransformFeedback);
    if (slot != nullptr)
        slot->EnsureStorage(bytes);
    return slot;
}

void GLES3VBO::RebuildApiBuffers()
{
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        StreamData& data = m_Data[stream];
        for (DataBufferGLES30*& buffer : data.buffers)
        {
            if (buffer != nullptr)
                buffer->Release();
            buffer = nullptr;
        }
        data.current = 0;
        data.mapped = false;
        if (data.copy != nullptr)
            data.buffers[0] = MakeStreamBuffer(stream, StreamUsage(stream));
    }
    if (m_IndexBuffer != nullptr)
        m_IndexBuffer->Release();
    m_IndexBuffer = nullptr;
    UploadIndices();
}

void GLES3VBO::ForgetLostBuffers()
{
    auto forget = [](DataBufferGLES30*& buffer) {
        if (buffer == nullptr)
            return;
        buffer->Invalidate();
        buffer->Release();
        buffer = nullptr;
    };
    for (StreamData& data : m_Data)
    {
        for (DataBufferGLES30*& buffer : data.buffers)
            forget(buffer);
        data.current = 0;
        data.mapped = false;
    }
    forget(m_IndexBuffer);
}

void GLES3VBO::DeleteApiBuffers()
{
    ReleaseStreams();
    if (m_IndexBuffer != nullptr)
        m_IndexBuffer->Release();
    m_IndexBuffer = nullptr;
}

int GLES3VBO::GetMemoryBytes() const
{
    int64_t bytes = m_IndexBuffer != nullptr ? m_IndexBuffer->GetSize() : 0;
    for (const StreamData& data : m_Data)
        for (const DataBufferGLES30* buffer : data.buffers)
            if (buffer != nullptr)
                bytes += buffer->GetSize();
    return int(std::min<int64_t>(bytes, INT_MAX));
}
