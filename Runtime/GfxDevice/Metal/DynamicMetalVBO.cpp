#include "Runtime/GfxDevice/Metal/DynamicMetalVBO.h"

#include <cstring>
#include <vector>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/MetalDrawTarget.h"
#include "Runtime/GfxDevice/Metal/MetalGeometryIndices.h"
#include "Runtime/GfxDevice/Metal/MetalImmediateVertices.h"
#include "Runtime/GfxDevice/Metal/MetalStateConversion.h"
#include "Runtime/GfxDevice/Metal/MetalVertexLayouts.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Utilities/Log.h"

namespace
{
uint32_t DynamicStride(uint32_t channelMask)
{
    uint32_t stride = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if ((channelMask >> channel & 1u) != 0)
            stride += uint32_t(DefaultChannelByteSize(channel));
    return stride;
}
} // namespace

DynamicMetalVBO::DynamicMetalVBO(MetalDrawTarget& target, int frame, int lastCompletedFrame)
    : m_Target(target), m_Vertices(target.GetMetalDevice()), m_Indices(target.GetMetalDevice())
{
    SelectFrame(frame, lastCompletedFrame);
}

void DynamicMetalVBO::SelectFrame(int frame, int lastCompletedFrame)
{
    m_Vertices.SelectSlot(frame, lastCompletedFrame);
    m_Indices.SelectSlot(frame, lastCompletedFrame);
    m_Vertices.EnsureBuffer(kVertexRingBytes);
    m_Indices.EnsureBuffer(kIndexRingBytes);
}

bool DynamicMetalVBO::ReserveChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int kind,
                                   void** outVertices, void** outIndices)
{
    m_ChunkInUse = true;
    m_ChannelMask = channelMask;
    m_Kind = kind;
    m_Stride = DynamicStride(channelMask);
    m_MaxVertices = maxVertices == 0 ? 8u : maxVertices;
    m_MaxIndices = 0;
    const uint64_t vertexBytes = uint64_t(m_Stride) * m_MaxVertices;
    const bool indexed = maxIndices > 0 && kind != 1 && kind != 2;
    // Counts come from meshes and batches: a chunk no ring buffer can hold is refused.
    if (vertexBytes > uint64_t(INT32_MAX / 2) || (indexed && uint64_t(maxIndices) * 2 > uint64_t(INT32_MAX / 2)) ||
        !m_Vertices.Reserve(int(vertexBytes)))
    {
        ErrorString("Metal: dynamic geometry chunk too large");
        m_ChunkInUse = false;
        m_ChannelMask = 0;
        return false;
    }
    m_VertexBuffer = m_Vertices.GetBuffer();
    m_VertexOffset = m_Vertices.GetUsedOffset();
    if (outVertices != nullptr)
        *outVertices = m_Vertices.WritePointer();
    if (outIndices != nullptr)
        *outIndices = nullptr;
    if (indexed)
    {
        if (!m_Indices.Reserve(int(maxIndices) * 2))
        {
            m_ChunkInUse = false;
            m_ChannelMask = 0;
            return false;
        }
        m_MaxIndices = maxIndices;
        m_IndexBuffer = m_Indices.GetBuffer();
        m_IndexOffset = m_Indices.GetUsedOffset();
        if (outIndices != nullptr)
            *outIndices = m_Indices.WritePointer();
    }
    return true;
}

void DynamicMetalVBO::CommitChunk(uint32_t vertexCount, uint32_t indexCount)
{
    if (!m_ChunkInUse)
    {
        ErrorString("Metal: no dynamic geometry chunk is reserved");
        m_ChannelMask = 0;
        return;
    }
    m_ChunkInUse = false;
    if (vertexCount > m_MaxVertices || indexCount > m_MaxIndices)
    {
        // More than was reserved: the draw would read past what the chunk owns.
        ErrorString("Metal: dynamic geometry commit larger than its reservation");
        m_ChannelMask = 0;
        return;
    }
    m_VertexCount = vertexCount;
    m_IndexCount = indexCount;
    if (vertexCount > 0 && (m_Kind == 1 || m_Kind == 2 || indexCount > 0))
    {
        m_Vertices.Advance(MetalPaddedSize(int(vertexCount * m_Stride)));
        m_Indices.Advance(MetalPaddedSize(int(indexCount * 2)));
    }
    else
        m_ChannelMask = 0;
}

const std::shared_ptr<metal::Buffer>& DynamicMetalVBO::QuadIndices()
{
    if (!m_QuadIndices)
    {
        std::vector<uint16_t> indices(kMetalQuadIndexCount);
        FillMetalQuadIndices(indices.data(), kMetalQuadIndexQuads);
        m_QuadIndices =
            m_Target.GetMetalDevice().NewBufferWithBytes(indices.data(), indices.size() * sizeof(uint16_t), 0);
    }
    return m_QuadIndices;
}

void DynamicMetalVBO::DrawCommittedChunk(const VertexChannelBinding& binding)
{
    if (m_ChannelMask == 0)
        return;
    m_Target.BindVertexStream(m_VertexBuffer, size_t(m_VertexOffset), 0);
    const MetalVertexLayoutEntry* entry = m_Target.GetDynamicLayoutDescriptor(binding, m_ChannelMask);
    if (entry != nullptr && entry->needsDefaultAttributes)
        m_Target.BindDefaultAttributeBuffer();
    if (!m_Target.PrepareDrawState(entry, binding))
        return;
    metal::RenderCommandEncoder* encoder = m_Target.GetDrawEncoder();
    if (encoder != nullptr)
    {
        switch (m_Kind)
        {
        case 1: encoder->DrawPrimitives(kMetalPrimitiveTriangleStrip, 0, m_VertexCount); break;
        case 2:
        {
            const uint32_t quads = uint32_t(ClampMetalDynamicQuads(int(m_VertexCount / 4)));
            encoder->DrawIndexedPrimitives(kMetalPrimitiveTriangle, quads * 6, 0, QuadIndices(), 0);
            break;
        }
        default:
        {
            const MetalPrimitiveType type = m_Kind == 3   ? kMetalPrimitiveTriangleStrip
                                            : m_Kind == 4 ? kMetalPrimitiveLine
                                            : m_Kind == 5 ? kMetalPrimitivePoint
                                                          : kMetalPrimitiveTriangle;
            encoder->DrawIndexedPrimitives(type, m_IndexCount, 0, m_IndexBuffer, size_t(m_IndexOffset));
            break;
        }
        }
    }
    m_Target.AddDrawStatistics(MetalDynamicPrimitiveCount(m_Kind, int(m_VertexCount), int(m_IndexCount)),
                               int(m_VertexCount));
}

void DynamicMetalVBO::DrawImmediate(int kind, int unitCount, const VertexChannelBinding& binding, int vertexCount,
                                    const MetalImmediateVertex* vertices)
{
    if (vertexCount <= 0 || vertices == nullptr)
        return;
    const int bytes = int(kMetalImmediateVertexBytes) * vertexCount;
    if (!m_Vertices.Reserve(bytes))
        return;
    const std::shared_ptr<metal::Buffer> buffer = m_Vertices.GetBuffer();
    const int offset = m_Vertices.GetUsedOffset();
    std::memcpy(m_Vertices.WritePointer(), vertices, size_t(bytes));
    m_Vertices.Advance(MetalPaddedSize(bytes));

    m_Target.BindVertexStream(buffer, size_t(offset), 0);
    const MetalVertexLayoutEntry* entry = m_Target.GetImmediateVertexDescriptor(unitCount, binding.sourceMask);
    if (entry != nullptr && entry->needsDefaultAttributes)
        m_Target.BindDefaultAttributeBuffer();
    if (!m_Target.PrepareDrawState(entry, binding))
        return;
    metal::RenderCommandEncoder* encoder = m_Target.GetDrawEncoder();
    const uint32_t count = uint32_t(vertexCount);
    if (encoder != nullptr)
    {
        if (kind == 0)
            encoder->DrawPrimitives(kMetalPrimitiveTriangle, 0, count);
        else if (kind == 1)
            encoder->DrawPrimitives(kMetalPrimitiveTriangleStrip, 0, count);
        else if (kind == 2)
            encoder->DrawIndexedPrimitives(kMetalPrimitiveTriangle,
                                           uint32_t(ClampMetalDynamicQuads(vertexCount / 4)) * 6, 0, QuadIndices(), 0);
        else if (kind == 3)
            encoder->DrawPrimitives(kMetalPrimitiveLine, 0, count);
    }
    m_Target.AddDrawStatistics(MetalImmediatePrimitiveCount(kind, vertexCount), vertexCount);
}
