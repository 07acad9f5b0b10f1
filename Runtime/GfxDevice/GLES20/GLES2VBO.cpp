#include "Runtime/GfxDevice/GLES20/GLES2VBO.h"

#include <algorithm>
#include <cstring>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES/ElementBufferBindingGLES.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES/EntryPointsGLES.h"
#include "Runtime/GfxDevice/GLES20/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/VertexAttribStateGLES.h"
#include "Runtime/GfxDevice/GLES20/VertexAttribsGLES20.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/Log.h"

namespace
{
typedef void* (*MapBufferFunction)(GLenum target, GLenum access);
typedef void* (*MapBufferRangeFunction)(GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access);
typedef GLboolean (*UnmapBufferFunction)(GLenum target);

const GLenum kTopologyPrimitives[6] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLES,
                                       GL_LINES,     GL_LINE_STRIP,     GL_POINTS};

bool ForceBufferObjects()
{
    const DeviceCapsGLES* gles = GetDeviceCapsGLES();
    return gles != nullptr && gles->forceBufferObjects;
}

bool OrphanOnUpdate()
{
    const DeviceCapsGLES* gles = GetDeviceCapsGLES();
    return gles != nullptr && gles->orphanOnUpdate;
}

void CountUpload(GfxDeviceGLES& device, uint64_t bytes)
{
    GfxDeviceStats& stats = device.GetLiveStats();
    stats.uploadCount += 1;
    stats.uploadBytes += int(std::min<uint64_t>(bytes, 0x7fffffff));
}

// Bytes one vertex of a channel takes; 0 for a format the device does not know.
uint32_t ChannelBytes(const ChannelInfo& channel)
{
    switch (channel.format)
    {
    case 0: return 4u * channel.dimension;
    case 1: return 2u * channel.dimension;
    case 2: return 4;
    case 3: return channel.dimension;
    default: return 0;
    }
}
} // namespace

GLES2VBO::GLES2VBO(GfxDeviceGLES& device)
    : m_Device(device), m_VertexUsage(GL_STATIC_DRAW), m_IndexUsage(GL_STATIC_DRAW)
{
}

GLES2VBO::~GLES2VBO()
{
    GLES2VBO::DeleteApiBuffers();
    if (m_Indices != nullptr)
        ORVEL_FREE(kMemVertexData, m_Indices);
}

uint32_t GLES2VBO::GetVertexBufferName(int index) const
{
    return index >= 0 && index < kDynamicBufferCount ? m_VertexBuffers[index] : 0;
}

bool GLES2VBO::IsDynamic() const { return HasStreamWithMode(*this, kStreamModeDynamic); }

void GLES2VBO::SetVertexData(const VertexBufferData& data)
{
    if (!KeepVertexCopy(data, 7u))
    {
        // The layout did not fit the data: nothing of it is drawn.
        FreeVertexCopy();
        std::fill(m_Channels, m_Channels + kShaderChannelCount, ChannelInfo());
        std::fill(m_CopyStreams, m_CopyStreams + kMaxVertexStreams, StreamInfo());
        std::fill(m_Streams, m_Streams + kMaxVertexStreams, StreamInfo());
        m_VertexCount = 0;
        m_AvailableChannels = 0;
        DeleteVertexBuffers(0);
        m_VerticesInBuffers = false;
        return;
    }
    m_RawVertexBytes = 0;
    for (const StreamInfo& stream : m_CopyStreams)
        if (stream.channelMask != 0)
            m_RawVertexBytes += uint64_t(m_VertexCount) * stream.stride;
    // A channel is drawn only when its stream was kept and each vertex's bytes of it lie inside the stride.
    m_AvailableChannels = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = m_Channels[channel];
        if (info.dimension == 0 || !ValidStream(info.stream))
            continue;
        const StreamInfo& stream = m_CopyStreams[info.stream];
        if (stream.channelMask == 0)
            continue;
        if (uint32_t(info.offset) + ChannelBytes(info) > stream.stride)
        {
            ErrorString("Vertex channel lies outside its stream");
            continue;
        }
        m_AvailableChannels |= 1u << channel;
    }
    UploadVertices(false);
}

void GLES2VBO::GenerateBuffers(uint32_t, uint32_t, uint64_t, int count, uint32_t* names)
{
    GetGL().glGenBuffers(count, names);
}

void GLES2VBO::DeleteBuffers(int count, const uint32_t* names) { DeleteBuffersGLES(count, names); }

void GLES2VBO::DeleteVertexBuffers(int from)
{
    if (m_BufferCount > from)
    {
        DeleteBuffers(m_BufferCount - from, m_VertexBuffers + from);
        std::fill(m_VertexBuffers + from, m_VertexBuffers + kDynamicBufferCount, 0u);
        m_BufferCount = from;
    }
    if (from == 0)
        m_VertexBufferBytes = 0;
    if (m_CurrentBuffer >= std::max(from, 1))
        m_CurrentBuffer = 0;
}

void GLES2VBO::UploadVertices(bool freshStorage)
{
    const bool dynamic = IsDynamic();
    const BufferRulesGLES rules = m_Device.GetBufferRules();
    // The device never runs behind the threaded client, so that condition never asks for buffers here.
    const bool toBuffers = !dynamic || !rules.clientArraysForDynamic || ForceBufferObjects() ||
                           m_RawVertexBytes > kMaxClientVertexBytes;
    m_VertexUsage = dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    m_CurrentBuffer = 0;
    if (!toBuffers)
    {
        DeleteVertexBuffers(0);
        m_VerticesInBuffers = false;
        return;
    }
    const GLFunctions& gl = GetGL();
    if (m_BufferCount == 0)
    {
        m_BufferCount = dynamic ? kDynamicBufferCount : 1;
        GenerateBuffers(GL_ARRAY_BUFFER, m_VertexUsage, m_CopyLength, m_BufferCount, m_VertexBuffers);
        freshStorage = true;
    }
    else if (m_BufferCount == 1 && dynamic)
    {
        GenerateBuffers(GL_ARRAY_BUFFER, m_VertexUsage, m_CopyLength, kDynamicBufferCount - 1, m_VertexBuffers + 1);
        m_BufferCount = kDynamicBufferCount;
        freshStorage = true;
    }
    else if (m_BufferCount == kDynamicBufferCount && !dynamic)
        DeleteVertexBuffers(1);
    freshStorage = freshStorage || m_CopyLength > m_VertexBufferBytes;
    const GLsizeiptr bytes = GLsizeiptr(m_CopyLength);
    for (int i = 0; i < m_BufferCount; ++i)
    {
        gl.glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[i]);
        if (freshStorage || OrphanOnUpdate())
        {
            gl.glBufferData(GL_ARRAY_BUFFER, bytes, m_Copy, m_VertexUsage);
            BufferStored(m_VertexBuffers[i], m_CopyLength);
        }
        else
            gl.glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_Copy);
        CountUpload(m_Device, m_CopyLength);
    }
    if (freshStorage)
        m_VertexBufferBytes = m_CopyLength;
    m_VerticesInBuffers = true;
    if (!HasStreamWithMode(*this, kStreamModeDynamic) && !HasStreamWithMode(*this, kStreamModeStatic))
        FreeVertexCopy();
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GLES2VBO::SetIndexData(const IndexBufferData& data)
{
    uint32_t count = data.indices != nullptr ? data.count : 0;
    if (data.indices == nullptr && data.count != 0)
        ErrorString("Index data without indices");
    if (count > m_IndexCapacity)
    {
        if (m_Indices != nullptr)
            ORVEL_FREE(kMemVertexData, m_Indices);
        m_Indices = static_cast<uint16_t*>(ORVEL_MALLOC(kMemVertexData, size_t(count) * sizeof(uint16_t)));
        m_IndexCapacity = count;
    }
    if (count != 0)
        memcpy(m_Indices, data.indices, size_t(count) * sizeof(uint16_t));
    m_IndexCount = count;
    m_LargestIndex = count != 0 ? int(*std::max_element(m_Indices, m_Indices + count)) : -1;
    UploadIndices();
}

void GLES2VBO::UploadIndices()
{
    const bool toBuffer = !(m_IndicesDynamic && m_Device.GetBufferRules().clientArraysForDynamic &&
                            m_IndexCount <= kMaxClientIndices);
    m_IndexUsage = m_IndicesDynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    const GLFunctions& gl = GetGL();
    m_IndicesInBuffer = toBuffer;
    if (!toBuffer)
    {
        if (m_IndexBuffer != 0)
            DeleteBuffers(1, &m_IndexBuffer);
        m_IndexBuffer = 0;
        m_IndexBufferBytes = 0;
        return;
    }
    const uint64_t bytes = uint64_t(m_IndexCount) * sizeof(uint16_t);
    if (m_IndexBuffer == 0)
        GenerateBuffers(GL_ELEMENT_ARRAY_BUFFER, m_IndexUsage, bytes, 1, &m_IndexBuffer);
    BindElementBufferGLES(m_IndexBuffer);
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(bytes), m_IndexCount != 0 ? m_Indices : nullptr, m_IndexUsage);
    BufferStored(m_IndexBuffer, bytes);
    CountUpload(m_Device, bytes);
    m_IndexBufferBytes = bytes;
    BindElementBufferGLES(0);
}

bool GLES2VBO::BeginStreamWrite(VertexStreamWriteView& view, int stream)
{
    if (!ValidStream(stream) || m_StreamModes[stream] == kStreamModeNone || m_CopyStreams[stream].channelMask == 0)
        return false;
    const int previousBuffer = m_CurrentBuffer;
    m_CurrentBuffer = IsDynamic() ? (m_CurrentBuffer + 1) % kDynamicBufferCount : 0;
    const StreamInfo& layout = m_CopyStreams[stream];
    const uint64_t bytes = uint64_t(m_VertexCount) * layout.stride;
    const bool whole = layout.offset == 0 && bytes == m_RawVertexBytes;
    const BufferRulesGLES rules = m_Device.GetBufferRules();
    const GLuint buffer = m_CurrentBuffer < m_BufferCount ? m_VertexBuffers[m_CurrentBuffer] : 0;
    const EntryPointsGLES* entries = GetCurrentEntryPointsGLES();
    m_GLMapped = false;
    if (!(m_VerticesInBuffers && buffer != 0 && entries != nullptr && (rules.mapBufferRange || (rules.mapBuffer && whole))))
        return BufferedVBO::BeginStreamWrite(view, stream);

    const GLFunctions& gl = GetGL();
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffer);
    uint8_t* pointer = nullptr;
    if (rules.mapBufferRange)
    {
        MapBufferRangeFunction mapRange = entries->Get<MapBufferRangeFunction>(kEPMapBufferRange);
        GLbitfield access = GL_MAP_WRITE_BIT | (whole ? GL_MAP_INVALIDATE_BUFFER_BIT : GL_MAP_INVALIDATE_RANGE_BIT);
        if (mapRange != nullptr && bytes != 0)
            pointer = static_cast<uint8_t*>(mapRange(GL_ARRAY_BUFFER, GLintptr(layout.offset), GLsizeiptr(bytes), access));
    }
    else
    {
        MapBufferFunction map = entries->Get<MapBufferFunction>(kEPMapBuffer);
        uint8_t* mapped = map != nullptr ? static_cast<uint8_t*>(map(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES)) : nullptr;
        if (mapped != nullptr)
        {
            pointer = mapped + layout.offset;
            m_WholeBufferMapped = true;
        }
    }
    if (pointer == nullptr)
    {
        gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
        m_CurrentBuffer = previousBuffer; // draws keep the buffer that holds the data
        return false;
    }
    // The buffer now holds the only copy that matters; the CPU one would go stale.
    FreeVertexCopy();
    m_GLMapped = true;
    m_StreamBeingWritten[stream] = true;
    view = {pointer, layout.channelMask, layout.stride, m_VertexCount};
    return true;
}

void GLES2VBO::EndStreamWrite(int stream)
{
    if (!ValidStream(stream) || !m_StreamBeingWritten[stream])
        return;
    m_StreamBeingWritten[stream] = false;
    const GLuint buffer = m_CurrentBuffer < m_BufferCount ? m_VertexBuffers[m_CurrentBuffer] : 0;
    if (m_VerticesInBuffers && buffer != 0)
    {
        const GLFunctions& gl = GetGL();
        gl.glBindBuffer(GL_ARRAY_BUFFER, buffer);
        if (m_GLMapped)
        {
            const EntryPointsGLES* entries = GetCurrentEntryPointsGLES();
            UnmapBufferFunction unmap = entries != nullptr ? entries->Get<UnmapBufferFunction>(kEPUnmapBuffer) : nullptr;
            if (unmap != nullptr)
                unmap(GL_ARRAY_BUFFER);
        }
        else if (m_Copy != nullptr)
        {
            if (OrphanOnUpdate())
                gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_CopyLength), m_Copy, m_VertexUsage);
            else
                gl.glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m_CopyLength), m_Copy);
            CountUpload(m_Device, m_CopyLength);
        }
        gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    m_WholeBufferMapped = false;
    m_GLMapped = false;
}

bool GLES2VBO::HasLostVertexBuffer() const
{
    return m_VerticesInBuffers && (m_CurrentBuffer >= kDynamicBufferCount || m_VertexBuffers[m_CurrentBuffer] == 0);
}

bool GLES2VBO::HasLostIndexBuffer() const { return m_IndicesInBuffer && m_IndexBuffer == 0; }

void GLES2VBO::ForgetLostBuffers()
{
    std::fill(m_VertexBuffers, m_VertexBuffers + kDynamicBufferCount, 0u);
    m_BufferCount = 0;
    m_CurrentBuffer = 0;
    m_VertexBufferBytes = 0;
    m_IndexBuffer = 0;
    m_IndexBufferBytes = 0;
    m_VerticesInBuffers = m_IndicesInBuffer = true;
    m_GLMapped = m_WholeBufferMapped = false;
}

void GLES2VBO::RebuildApiBuffers()
{
    bool hadIndices = m_IndexCount != 0;
    ForgetLostBuffers();
    // The CPU copy of the vertices is kept across a lost context when the streams asked for it.
    if (m_Copy != nullptr)
        UploadVertices(true);
    if (hadIndices)
        UploadIndices();
}

void GLES2VBO::DeleteApiBuffers()
{
    const GLFunctions& gl = GetGL();
    DeleteVertexBuffers(0);
    if (m_IndexBuffer != 0)
        DeleteBuffers(1, &m_IndexBuffer);
    m_IndexBuffer = 0;
    m_IndexBufferBytes = 0;
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

bool GLES2VBO::IndicesFit(int largestIndex) const
{
    if (largestIndex >= 0 && uint32_t(largestIndex) >= m_VertexCount)
    {
        ErrorString("Mesh indices reach past its vertices");
        return false;
    }
    return true;
}

void GLES2VBO::DrawRange(const VertexChannelBinding& binding, uint32_t firstIndexByte, uint32_t indexCount,
                         int topology, uint32_t, uint32_t vertexCount)
{
    if (topology < 0 || topology > kPrimitivePoints)
    {
        ErrorString("Invalid mesh topology");
        return;
    }
    if ((firstIndexByte & 1u) != 0 ||
        uint64_t(firstIndexByte) + uint64_t(indexCount) * 2 > uint64_t(m_IndexCount) * 2)
    {
        ErrorString("Index range lies outside the mesh indices");
        return;
    }
    if (indexCount == 0 || !IndicesFit(m_LargestIndex))
        return;
    DrawIndices(binding, m_Indices + firstIndexByte / 2, m_IndexBuffer, firstIndexByte, indexCount, topology,
                vertexCount);
}

void GLES2VBO::DrawWithIndices(const VertexChannelBinding& binding, const uint16_t* indices, uint32_t indexCount,
                               int topology, uint32_t, uint32_t, uint32_t vertexCount)
{
    if (topology < 0 || topology > kPrimitivePoints || (indices == nullptr && indexCount != 0))
    {
        ErrorString("Invalid mesh indices or topology");
        return;
    }
    if (indexCount == 0 || !IndicesFit(int(*std::max_element(indices, indices + indexCount))))
        return;
    if (topology == kPrimitiveQuads || m_Device.GetBufferRules().clientIndexArrays)
    {
        DrawIndices(binding, indices, 0, 0, indexCount, topology, vertexCount);
        return;
    }
    // Without client index arrays the caller's indices are streamed through a GL buffer.
    DynamicGLES2VBO& stream = m_Device.GetStreamingVBO();
    const size_t bytes = size_t(indexCount) * sizeof(uint16_t);
    void* destination = stream.BeginStreamChunk(GL_ELEMENT_ARRAY_BUFFER, bytes, true);
    if (destination == nullptr)
        return;
    memcpy(destination, indices, bytes);
    GLuint buffer = stream.EndStreamChunk(bytes, true);
    DrawElements(binding, buffer, nullptr, indexCount, topology, vertexCount, PrimitiveCountOf(topology, int(indexCount)));
}

void GLES2VBO::DrawIndices(const VertexChannelBinding& binding, const uint16_t* cpuIndices, uint32_t indexBuffer,
                           size_t bufferOffset, uint32_t indexCount, int topology, uint32_t vertexCount)
{
    if (topology != kPrimitiveQuads)
    {
        const void* indices = indexBuffer != 0 ? reinterpret_cast<const void*>(bufferOffset) : cpuIndices;
        DrawElements(binding, indexBuffer, indices, indexCount, topology, vertexCount,
                     PrimitiveCountOf(topology, int(indexCount)));
        return;
    }
    // Each quad (a, b, c, d) is drawn as the triangles (a, b, c) and (a, c, d).
    const uint32_t quads = indexCount / 4;
    if (quads == 0)
        return;
    const size_t bytes = size_t(quads) * 6 * sizeof(uint16_t);
    if (m_Device.GetBufferRules().clientIndexArrays)
    {
        uint16_t* triangles = static_cast<uint16_t*>(ORVEL_MALLOC(kMemTempAlloc, bytes));
        QuadsToTriangles(triangles, bytes, cpuIndices, quads);
        DrawElements(binding, 0, triangles, quads * 6, topology, vertexCount, int(quads) * 2);
        ORVEL_FREE(kMemTempAlloc, triangles);
        return;
    }
    DynamicGLES2VBO& stream = m_Device.GetStreamingVBO();
    uint16_t* triangles = static_cast<uint16_t*>(stream.BeginStreamChunk(GL_ELEMENT_ARRAY_BUFFER, bytes, true));
    if (triangles == nullptr)
        return;
    QuadsToTriangles(triangles, bytes, cpuIndices, quads);
    GLuint buffer = stream.EndStreamChunk(bytes, true);
    DrawElements(binding, buffer, nullptr, quads * 6, topology, vertexCount, int(quads) * 2);
}

void GLES2VBO::DrawElements(const VertexChannelBinding& binding, uint32_t indexBuffer, const void* indices,
                            uint32_t indexCount, int topology, uint32_t vertexCount, int primitives)
{
    const GLuint vertexBuffer =
        m_VerticesInBuffers && m_CurrentBuffer < m_BufferCount ? m_VertexBuffers[m_CurrentBuffer] : 0;
    if (vertexBuffer == 0 && m_Copy == nullptr)
    {
        ErrorString("Mesh has no vertex data to draw");
        return;
    }
    const GLFunctions& gl = GetGL();
    DeviceStateGLES& state = m_Device.GetState();
    const bool colorPresent = (m_AvailableChannels >> kShaderChannelColor & 1u) != 0;
    state.vertexColorPresent = colorPresent && (binding.targetMask >> 2 & 1u) != 0 &&
                               binding.sourceForTarget[2] == kShaderChannelColor;
    BindElementBufferForDrawGLES(state, indexBuffer);

    size_t offsets[kShaderChannelCount];
    uint32_t strides[kShaderChannelCount];
    GetChannelOffsets(offsets, strides);
    VertexChannelPointersGLES20 channels;
    channels.buffer = vertexBuffer;
    uint32_t available = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((m_AvailableChannels >> channel & 1u) == 0)
            continue;
        const ChannelInfo& info = m_Channels[channel];
        if (!ChannelFormatToGLES20(info.format, info.dimension, channels.types[channel], channels.components[channel]))
        {
            ErrorString("Vertex channel has invalid type for GLES");
            continue;
        }
        channels.pointers[channel] = vertexBuffer != 0 ? reinterpret_cast<const void*>(offsets[channel])
                                                       : static_cast<const void*>(m_Copy + offsets[channel]);
        channels.strides[channel] = strides[channel];
        available |= 1u << channel;
    }
    // The vertex buffer is bound only while an attribute is pointed into it.
    const bool vertexBufferBound = BindVertexAttribsGLES20(m_Device, binding, channels, binding.sourceMask & ~available);
    SetPrimitiveType(state, topology == kPrimitiveQuads ? int(kPrimitiveTriangles) : topology);
    m_Device.PrepareDraw(false);
    BuffersDrawn(vertexBuffer, indexBuffer);
    uint64_t start = DrawClockTicks();
    gl.glDrawElements(kTopologyPrimitives[topology], GLsizei(indexCount), GL_UNSIGNED_SHORT, indices);
    CountDrawGLES20(m_Device, primitives, int(vertexCount), start);
    // The index buffer stays bound for the next draw of this mesh (every draw binds the one it reads).
    if (vertexBufferBound)
        gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
}
