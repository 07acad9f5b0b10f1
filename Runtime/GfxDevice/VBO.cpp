#include "Runtime/GfxDevice/VBO.h"

#include <cstring>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/Log.h"

int PrimitiveCountOf(int topology, int count)
{
    switch (topology)
    {
    case kPrimitiveTriangles: return count / 3;
    case kPrimitiveTriangleStripDeprecated: return count > 2 ? count - 2 : 0;
    case kPrimitiveQuads: return count / 4 * 2;
    case kPrimitiveLines: return count / 2;
    case kPrimitiveLineStrip: return count > 1 ? count - 1 : 0;
    default: return count;
    }
}

void ListElement::InsertAfter(ListElement& where)
{
    Unlink();
    prev = &where;
    next = where.next;
    where.next->prev = this;
    where.next = this;
}

void ListElement::Unlink()
{
    if (!IsLinked())
        return;
    prev->next = next;
    next->prev = prev;
    prev = next = nullptr;
}

VBO::~VBO() { Unlink(); }

bool VBO::IsStreamBeingWritten(int stream) const { return ValidStream(stream) && m_StreamBeingWritten[stream]; }

void VBO::SetStreamMode(int stream, int mode)
{
    if (ValidStream(stream))
        m_StreamModes[stream] = uint8_t(mode);
}

bool HasStreamWithMode(const VBO& buffer, int mode)
{
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        if (buffer.GetStreamMode(stream) == mode && buffer.GetStreamChannelMask(stream) != 0)
            return true;
    return false;
}

BufferedVBO::~BufferedVBO() { BufferedVBO::FreeVertexCopy(); }

bool BufferedVBO::KeepVertexCopy(const VertexBufferData& data, uint32_t modeMask)
{
    memcpy(m_Channels, data.channels, sizeof(m_Channels));
    uint64_t length = 0;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        const StreamInfo& source = data.streams[stream];
        m_Streams[stream] = source;
        bool keep = (modeMask >> m_StreamModes[stream] & 1u) != 0 && source.channelMask != 0;
        if (!keep)
        {
            m_CopyStreams[stream] = StreamInfo();
            continue;
        }
        uint64_t bytes = uint64_t(data.vertexCount) * source.stride;
        if (uint64_t(source.offset) + bytes > data.dataSize)
        {
            ErrorString("Vertex stream lies outside the vertex data");
            return false;
        }
        m_CopyStreams[stream] = {source.channelMask, uint32_t(length), source.stride};
        length += (bytes + 15) & ~uint64_t(15);
        if (length > 0x7fffffffu)
        {
            ErrorString("Vertex data too large to keep");
            return false;
        }
    }
    if (length + 16 != m_AllocatedSize)
    {
        FreeVertexCopy();
        m_Copy = static_cast<uint8_t*>(ORVEL_MALLOC_ALIGNED(kMemVertexData, size_t(length + 16), 32));
        m_AllocatedSize = length + 16;
    }
    m_CopyLength = length;
    m_VertexCount = data.vertexCount;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        if (m_CopyStreams[stream].channelMask != 0)
            memcpy(m_Copy + m_CopyStreams[stream].offset, data.data + data.streams[stream].offset,
                   size_t(uint64_t(data.vertexCount) * m_CopyStreams[stream].stride));
    return true;
}

uint8_t* BufferedVBO::GetStreamCopy(int stream) const
{
    return ValidStream(stream) && m_Copy != nullptr ? m_Copy + m_CopyStreams[stream].offset : nullptr;
}

void BufferedVBO::GetChannelPointers(void* pointers[kShaderChannelCount], uint32_t strides[kShaderChannelCount]) const
{
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = m_Channels[channel];
        if (info.dimension == 0 || m_Copy == nullptr || !ValidStream(info.stream))
        {
            pointers[channel] = nullptr;
            strides[channel] = 0;
            continue;
        }
        pointers[channel] = m_Copy + m_CopyStreams[info.stream].offset + info.offset;
        strides[channel] = m_CopyStreams[info.stream].stride;
    }
}

void BufferedVBO::GetChannelOffsets(size_t offsets[kShaderChannelCount], uint32_t strides[kShaderChannelCount]) const
{
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = m_Channels[channel];
        int stream = ValidStream(info.stream) ? info.stream : 0;
        offsets[channel] = m_CopyStreams[stream].offset + info.offset;
        strides[channel] = m_CopyStreams[stream].stride;
    }
}

bool BufferedVBO::BeginStreamWrite(VertexStreamWriteView& view, int stream)
{
    if (!ValidStream(stream) || m_StreamModes[stream] == kStreamModeNone || m_Copy == nullptr)
        return false;
    view = {m_Copy + m_CopyStreams[stream].offset, m_CopyStreams[stream].channelMask, m_CopyStreams[stream].stride,
            m_VertexCount};
    m_StreamBeingWritten[stream] = true;
    return true;
}

void BufferedVBO::EndStreamWrite(int stream)
{
    if (ValidStream(stream))
        m_StreamBeingWritten[stream] = false;
}

void BufferedVBO::FreeVertexCopy()
{
    if (m_Copy != nullptr)
        ORVEL_FREE(kMemVertexData, m_Copy);
    m_Copy = nullptr;
    m_AllocatedSize = 0;
    m_CopyLength = 0;
}

int BufferedVBO::GetMemoryBytes() const { return int(m_AllocatedSize); }
