#include "Runtime/GfxDevice/Threaded/ThreadedVBO.h"

#include <algorithm>

#include "Runtime/GfxDevice/Threaded/ClientAddress.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/ThreadedCommands.h"

namespace
{
// The streams a vertex upload keeps in the CPU copy: modes 1 and 2.
constexpr uint32_t kKeptStreamModes = (1u << 1) | (1u << 2);
} // namespace

ThreadedVBO::ThreadedVBO(GfxDeviceClient& client)
    : m_Client(client), m_Cell(new ThreadedBufferCell()), m_MadeThreaded(client.IsThreaded())
{
    if (m_MadeThreaded)
    {
        WriteCellCommand(kGfxCmdCreateThreadedBuffer);
        m_Client.GetCommandWriter().Commit();
        return;
    }
    GfxDevice* real = client.GetRealDevice();
    m_RealBuffer = real != nullptr ? real->NewVertexBuffer() : nullptr;
    m_Cell->real.store(m_RealBuffer, std::memory_order_release);
}

ThreadedVBO::~ThreadedVBO()
{
    if (m_MadeThreaded)
    {
        // The worker deletes the real buffer and frees the cell; with the stream refused nobody will.
        if (m_Client.BeginClientCommand(kGfxCmdDeleteThreadedBuffer))
            m_Client.GetCommandWriter().Write<uint64_t>(RecordAddress(m_Cell));
        else
            delete m_Cell;
    }
    else
    {
        if (m_RealBuffer != nullptr && m_Client.GetRealDevice() != nullptr)
            m_Client.GetRealDevice()->DeleteVertexBuffer(m_RealBuffer);
        delete m_Cell;
    }
    m_Cell = nullptr;
}

bool ThreadedVBO::Serializing() const { return m_Client.IsSerializing(); }

void ThreadedVBO::WriteCellCommand(uint32_t id)
{
    if (m_Client.BeginClientCommand(id))
        m_Client.GetCommandWriter().Write<uint64_t>(RecordAddress(m_Cell));
}

void ThreadedVBO::SetVertexData(const VertexBufferData& data)
{
    m_VertexBytes = uint32_t(std::min<size_t>(data.dataSize, UINT32_MAX));
    m_VertexLost = false;
    if (!Serializing())
    {
        if (m_RealBuffer != nullptr)
            m_RealBuffer->SetVertexData(data);
        std::copy(data.streams, data.streams + kMaxVertexStreams, m_Streams);
        return;
    }
    GfxCommandWriter& writer = m_Client.GetCommandWriter();
    const bool recording = m_Client.IsRecordingList();
    const size_t bytes = data.data != nullptr ? data.dataSize : 0;
    const bool inlineData = bytes > 0 && !writer.StreamsData(bytes, recording);
    if (m_Client.BeginClientCommand(kGfxCmdSetVertexData, inlineData ? bytes : 0))
    {
        writer.Write<uint64_t>(RecordAddress(m_Cell));
        writer.Write(data);
        if (bytes > 0)
            writer.WriteData(data.data, bytes, recording);
    }
    if (m_DropVertexCopy)
    {
        FreeVertexCopy();
        std::copy(data.streams, data.streams + kMaxVertexStreams, m_Streams);
        memcpy(m_Channels, data.channels, sizeof(m_Channels));
        m_VertexCount = data.vertexCount;
    }
    else if (data.data != nullptr)
        KeepVertexCopy(data, kKeptStreamModes);
    else
        std::copy(data.streams, data.streams + kMaxVertexStreams, m_Streams);
}

void ThreadedVBO::SetIndexData(const IndexBufferData& data)
{
    m_IndexBytes = data.count * 2;
    m_IndexLost = false;
    if (!Serializing())
    {
        if (m_RealBuffer != nullptr)
            m_RealBuffer->SetIndexData(data);
        return;
    }
    // A count travels only with its indices.
    const uint32_t count = data.indices != nullptr ? data.count : 0;
    GfxCommandWriter& writer = m_Client.GetCommandWriter();
    const bool recording = m_Client.IsRecordingList();
    const size_t bytes = size_t(count) * 2;
    if (!m_Client.BeginClientCommand(kGfxCmdSetIndexData, bytes > 0 && !writer.StreamsData(bytes, recording) ? bytes : 0))
        return;
    writer.Write<uint64_t>(RecordAddress(m_Cell));
    writer.Write<int32_t>(int32_t(count));
    writer.Write<int32_t>(int32_t(data.topologyMask));
    if (bytes > 0)
        writer.WriteData(data.indices, bytes, recording);
}

void ThreadedVBO::DrawRange(const VertexChannelBinding& binding, uint32_t firstIndexByte, uint32_t indexCount,
                            int topology, uint32_t firstVertex, uint32_t vertexCount)
{
    m_Client.PrepareDraw(false);
    if (!Serializing())
    {
        if (m_RealBuffer != nullptr)
            m_RealBuffer->DrawRange(binding, firstIndexByte, indexCount, topology, firstVertex, vertexCount);
        return;
    }
    if (!m_Client.BeginClientCommand(kGfxCmdDrawRange))
        return;
    m_Client.GetCommandWriter().Write(GfxVBODrawRangeRecord{RecordAddress(m_Cell), binding, int32_t(firstIndexByte),
                                                            int32_t(indexCount), topology, int32_t(firstVertex),
                                                            int32_t(vertexCount), 0});
    m_Client.GetCommandWriter().Commit();
}

void ThreadedVBO::DrawWithIndices(const VertexChannelBinding& binding, const uint16_t* indices, uint32_t indexCount,
                                  int topology, uint32_t firstVertex, uint32_t endVertex, uint32_t vertexCount)
{
    m_Client.PrepareDraw(false);
    if (!Serializing())
    {
        if (m_RealBuffer != nullptr)
            m_RealBuffer->DrawWithIndices(binding, indices, indexCount, topology, firstVertex, endVertex, vertexCount);
        return;
    }
    const uint32_t count = indices != nullptr ? indexCount : 0;
    if (!m_Client.BeginClientCommand(kGfxCmdDrawWithIndices))
        return;
    GfxCommandWriter& writer = m_Client.GetCommandWriter();
    writer.Write(GfxVBODrawIndicesRecord{RecordAddress(m_Cell), binding, int32_t(count), topology, int32_t(firstVertex),
                                         int32_t(endVertex), int32_t(vertexCount), 0});
    writer.WriteStreamed(indices, size_t(count) * 2);
    writer.Commit();
}

void ThreadedVBO::RebuildApiBuffers()
{
    if (!Serializing())
    {
        if (m_RealBuffer != nullptr)
            m_RealBuffer->RebuildApiBuffers();
        return;
    }
    WriteCellCommand(kGfxCmdRebuildApiBuffers);
}

bool ThreadedVBO::BeginStreamWrite(VertexStreamWriteView& view, int stream)
{
    if (Serializing())
        return BufferedVBO::BeginStreamWrite(view, stream);
    const bool mapped = m_RealBuffer != nullptr && m_RealBuffer->BeginStreamWrite(view, stream);
    if (ValidStream(stream))
        m_StreamBeingWritten[stream] = mapped;
    return mapped;
}

void ThreadedVBO::EndStreamWrite(int stream)
{
    if (!Serializing())
    {
        if (m_RealBuffer != nullptr)
            m_RealBuffer->EndStreamWrite(stream);
    }
    else if (ValidStream(stream) && m_StreamBeingWritten[stream])
    {
        BufferedVBO::EndStreamWrite(stream);
        const uint8_t* copy = GetStreamCopy(stream);
        const uint32_t byteCount = copy != nullptr ? m_VertexCount * m_CopyStreams[stream].stride : 0;
        if (m_Client.BeginClientCommand(kGfxCmdEndStreamWrite))
        {
            GfxCommandWriter& writer = m_Client.GetCommandWriter();
            writer.Write(GfxVBOStreamRecord{RecordAddress(m_Cell), uint32_t(stream), byteCount});
            writer.WriteStreamed(copy, byteCount);
        }
    }
    if (ValidStream(stream))
        m_StreamBeingWritten[stream] = false;
}

bool ThreadedVBO::HasLostVertexBuffer() const
{
    return m_RealBuffer != nullptr ? m_RealBuffer->HasLostVertexBuffer() : m_VertexLost;
}

bool ThreadedVBO::HasLostIndexBuffer() const { return m_RealBuffer != nullptr ? m_RealBuffer->HasLostIndexBuffer() : m_IndexLost; }

void ThreadedVBO::SetStreamMode(int stream, int mode)
{
    if (!ValidStream(stream) || GetStreamMode(stream) == mode)
        return;
    VBO::SetStreamMode(stream, mode);
    if (!Serializing())
    {
        if (m_RealBuffer != nullptr)
            m_RealBuffer->SetStreamMode(stream, mode);
        return;
    }
    if (m_Client.BeginClientCommand(kGfxCmdSetStreamMode))
        m_Client.GetCommandWriter().Write(GfxVBOStreamRecord{RecordAddress(m_Cell), uint32_t(stream), uint32_t(mode)});
}

void ThreadedVBO::SetIndicesDynamic(bool dynamic)
{
    if (m_IndicesDynamic == dynamic)
        return;
    m_IndicesDynamic = dynamic;
    if (!Serializing())
    {
        if (m_RealBuffer != nullptr)
            m_RealBuffer->SetIndicesDynamic(dynamic);
        return;
    }
    if (m_Client.BeginClientCommand(kGfxCmdSetIndicesDynamic))
        m_Client.GetCommandWriter().Write(GfxVBOStreamRecord{RecordAddress(m_Cell), dynamic ? 1u : 0u, 0});
}

int ThreadedVBO::GetMemoryBytes() const
{
    const VBO* real = GetRealBuffer();
    return real != nullptr ? real->GetMemoryBytes() : 0;
}

void ThreadedVBO::ReservedStreamOperation()
{
    if (!Serializing())
    {
        if (m_RealBuffer != nullptr)
            m_RealBuffer->ReservedStreamOperation();
        return;
    }
    WriteCellCommand(kGfxCmdReservedStreamOperation);
}

VBO* RealBufferOf(VBO* buffer)
{
    if (ThreadedVBO* threaded = dynamic_cast<ThreadedVBO*>(buffer))
        return threaded->GetRealBuffer();
    return buffer;
}
