#include "Runtime/GfxDevice/Metal/MetalVBO.h"

#include <cstring>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/MetalBufferRing.h"
#include "Runtime/GfxDevice/Metal/MetalDrawTarget.h"
#include "Runtime/GfxDevice/Metal/MetalStateConversion.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// The existing buffer when its length matches (the bytes copied in), else a new one with the bytes.
void ReuseOrCreate(metal::Device& device, std::shared_ptr<metal::Buffer>& buffer, const void* bytes, size_t length)
{
    if (buffer && buffer->GetLength() == length)
    {
        if (bytes != nullptr)
            std::memcpy(buffer->GetContents(), bytes, length);
        return;
    }
    buffer = device.NewBufferWithBytes(bytes, length, 0);
}
} // namespace

bool MetalVBO::HasDynamicData() const
{
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        if (m_StreamModes[stream] == kStreamModeDynamic && m_Streams[stream].channelMask != 0)
            return true;
    return false;
}

void MetalVBO::SetVertexData(const VertexBufferData& data)
{
    int copies = 1;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        if (m_StreamModes[stream] == kStreamModeDynamic && data.streams[stream].channelMask != 0)
            copies = kCopies;
    m_StrideWord = 0;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        m_Streams[stream] = data.streams[stream];
        const uint64_t bytes = uint64_t(data.vertexCount) * data.streams[stream].stride;
        // Layouts come from mesh files: a stream past the data given is left empty.
        const bool inside = data.data != nullptr && data.streams[stream].offset <= data.dataSize &&
                            bytes <= data.dataSize - data.streams[stream].offset;
        if (bytes > 0 && !inside)
            ErrorString("Metal: a vertex stream reaches past the mesh data; the stream is left empty");
        for (int copy = 0; copy < kCopies; ++copy)
        {
            if (bytes > 0 && inside && copy < copies)
                ReuseOrCreate(m_Target.GetMetalDevice(), m_Buffers[copy][stream],
                              data.data + data.streams[stream].offset, size_t(bytes));
            else
                m_Buffers[copy][stream].reset();
        }
        if (bytes > 0 && inside)
            m_StrideWord |= uint32_t(data.streams[stream].stride) << (8 * stream);
    }
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = data.channels[channel];
        m_Channels[channel] = MetalChannelLayout{info.stream, info.offset, info.format, info.dimension};
    }
    m_VertexCount = data.vertexCount;
}

void MetalVBO::SetIndexData(const IndexBufferData& data)
{
    if (data.indices != nullptr && data.count > 0)
    {
        ReuseOrCreate(m_Target.GetMetalDevice(), m_IndexBuffer, data.indices, size_t(data.count) * 2);
        m_IndexBytes = m_IndexBuffer ? uint32_t(m_IndexBuffer->GetLength()) : 0;
    }
    else
        m_IndexBuffer.reset();
}

bool MetalVBO::BeginStreamWrite(VertexStreamWriteView& view, int stream)
{
    if (!ValidStream(stream))
        return false;
    m_CurrentCopy = HasDynamicData() ? (m_CurrentCopy + 1) % kCopies : 0;
    const std::shared_ptr<metal::Buffer>& buffer = m_Buffers[m_CurrentCopy][stream];
    if (!buffer)
    {
        LogErrorToConsole("metal: attempt to map null vertex buffer\n");
        return false;
    }
    view.data = buffer->GetContents();
    view.channelMask = m_Streams[stream].channelMask;
    view.stride = m_Streams[stream].stride;
    view.vertexCount = m_VertexCount;
    return true;
}

int MetalVBO::GetMemoryBytes() const
{
    uint32_t strides = 0;
    for (const StreamInfo& stream : m_Streams)
        strides += stream.stride;
    return int(m_IndexBytes + m_VertexCount * strides);
}

bool MetalVBO::BindForDraw(const VertexChannelBinding& binding)
{
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        if (m_Buffers[m_CurrentCopy][stream])
            m_Target.BindVertexStream(m_Buffers[m_CurrentCopy][stream], 0, stream);
    const MetalVertexLayoutEntry* entry = m_Target.GetVertexDescriptor(binding, m_Channels, m_StrideWord);
    if (entry != nullptr && entry->needsDefaultAttributes)
        m_Target.BindDefaultAttributeBuffer();
    return m_Target.PrepareDrawState(entry, binding);
}

void MetalVBO::DrawRange(const VertexChannelBinding& binding, uint32_t firstIndexByte, uint32_t indexCount,
                         int topology, uint32_t, uint32_t vertexCount)
{
    if (m_IndexBytes == 0)
        return;
    if (!m_Buffers[m_CurrentCopy][0] || !m_IndexBuffer)
    {
        LogErrorToConsole("metal: VB or IB is null\n");
        return;
    }
    if (uint64_t(firstIndexByte) + uint64_t(indexCount) * 2 > m_IndexBytes)
    {
        ErrorString("Metal: a draw names indices past the mesh's index list; it is skipped");
        return;
    }
    if (!BindForDraw(binding))
        return;
    metal::RenderCommandEncoder* encoder = m_Target.GetDrawEncoder();
    int primitives = 0;
    if (topology == kPrimitiveQuads)
    {
        MetalBufferRing& ring = m_Target.GetSharedIndexRing();
        const MetalIndexReservation reserved = ReserveSharedIndices(ring, int(indexCount / 4 * 6));
        if (reserved.indices == nullptr)
            return;
        const uint16_t* quads = reinterpret_cast<const uint16_t*>(m_IndexBuffer->GetContents() + firstIndexByte);
        const size_t written = QuadsToTriangles(reserved.indices, size_t(reserved.bytes), quads, indexCount / 4);
        const size_t offset = size_t(ring.GetUsedOffset());
        ring.Advance(int(written * 12));
        if (encoder != nullptr)
            encoder->DrawIndexedPrimitives(kMetalPrimitiveTriangle, uint32_t(written * 6), 0, ring.GetBuffer(), offset);
        primitives = int(written) * 2;
    }
    else
    {
        if (encoder != nullptr)
            encoder->DrawIndexedPrimitives(MetalPrimitiveTypeOf(topology), indexCount, 0, m_IndexBuffer,
                                           firstIndexByte);
        primitives = MetalPrimitiveCount(topology, int(indexCount));
    }
    m_Target.AddDrawStatistics(primitives, int(vertexCount));
}

void MetalVBO::DrawWithIndices(const VertexChannelBinding& binding, const uint16_t* indices, uint32_t indexCount,
                               int topology, uint32_t, uint32_t, uint32_t vertexCount)
{
    if (!m_Buffers[m_CurrentCopy][0])
    {
        LogErrorToConsole("metal: VB is null\n");
        return;
    }
    if (indexCount > uint32_t(kMetalMaxSharedIndices))
    {
        // The shared reservation holds 64000 indices; drawing more would read past them.
        ErrorString("Metal: a draw with more than 64000 caller indices is skipped");
        return;
    }
    if (indices == nullptr || indexCount == 0)
        return;
    MetalBufferRing& ring = m_Target.GetSharedIndexRing();
    const MetalIndexReservation reserved = ReserveSharedIndices(ring, int(indexCount));
    if (reserved.indices == nullptr)
        return;
    std::memcpy(reserved.indices, indices, size_t(reserved.bytes));
    if (!BindForDraw(binding))
        return;
    const size_t offset = size_t(ring.GetUsedOffset());
    if (metal::RenderCommandEncoder* encoder = m_Target.GetDrawEncoder())
        encoder->DrawIndexedPrimitives(MetalPrimitiveTypeOf(topology), indexCount, 0, ring.GetBuffer(), offset);
    ring.Advance(MetalPaddedSize(reserved.bytes));
    m_Target.AddDrawStatistics(MetalPrimitiveCount(topology, int(indexCount)), int(vertexCount));
}
