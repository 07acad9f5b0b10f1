#include "Runtime/GfxDevice/Threaded/ThreadedDynamicVBO.h"

#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/ThreadedCommands.h"

uint32_t DynamicChunkStride(uint32_t channelMask)
{
    uint32_t stride = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if (channelMask & (1u << channel))
            stride += uint32_t(DefaultChannelByteSize(channel));
    return stride;
}

bool ThreadedDynamicVBO::ReserveChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int kind,
                                      void** outVertices, void** outIndices)
{
    m_ChunkInProgress = true;
    m_ChannelMask = channelMask;
    m_Kind = kind;
    m_MaxVertices = maxVertices;
    m_MaxIndices = maxIndices;
    m_Stride = DynamicChunkStride(channelMask);
    if (m_VertexScratch.size() < size_t(maxVertices) * m_Stride)
        m_VertexScratch.resize(size_t(maxVertices) * m_Stride);
    if (m_IndexScratch.size() < maxIndices)
        m_IndexScratch.resize(maxIndices);
    if (outVertices != nullptr)
        *outVertices = m_VertexScratch.data();
    if (outIndices != nullptr)
        *outIndices = maxIndices > 0 ? m_IndexScratch.data() : nullptr;
    return true;
}

void ThreadedDynamicVBO::CommitChunk(uint32_t vertexCount, uint32_t indexCount)
{
    m_ChunkInProgress = false;
    // Counts past the reservation would read past the scratch arrays: the chunk is dropped.
    if (vertexCount == 0 || vertexCount > m_MaxVertices || indexCount > m_MaxIndices)
    {
        m_ChunkReady = false;
        return;
    }
    if (m_MaxIndices > 0)
    {
        m_ChunkReady = indexCount != 0;
        if (indexCount == 0)
            return;
    }
    else
        m_ChunkReady = true;
    GfxCommandWriter& writer = m_Client.GetCommandWriter();
    if (!m_Client.BeginClientCommand(kGfxCmdCommitDynamicChunk))
        return;
    writer.Write(GfxCommitChunkRecord{m_ChannelMask, m_Stride, vertexCount, indexCount, uint32_t(m_Kind)});
    writer.WriteStreamed(m_VertexScratch.data(), size_t(vertexCount) * m_Stride);
    if (indexCount > 0)
        writer.WriteStreamed(m_IndexScratch.data(), size_t(indexCount) * 2);
    writer.Commit();
}

void ThreadedDynamicVBO::DrawCommittedChunk(const VertexChannelBinding& binding)
{
    if (!m_ChunkReady)
        return;
    m_Client.PrepareDraw(false);
    if (!m_Client.BeginClientCommand(kGfxCmdDrawDynamicChunk))
        return;
    m_Client.GetCommandWriter().Write(binding);
    m_Client.GetCommandWriter().Commit();
}
