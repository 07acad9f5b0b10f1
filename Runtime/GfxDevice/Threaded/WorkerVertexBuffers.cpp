#include "Runtime/GfxDevice/Threaded/WorkerVertexBuffers.h"

#include "Runtime/GfxDevice/GfxDevice.h"

ScopedApiContext::ScopedApiContext(GfxDevice& device) : m_Device(device) { m_Device.TakeApiContext(); }
ScopedApiContext::~ScopedApiContext() { m_Device.DropApiContext(); }

ContextBorrowingVBO::~ContextBorrowingVBO()
{
    ScopedApiContext scope(m_Client);
    delete m_Real;
}

void ContextBorrowingVBO::Mirror()
{
    for (int i = 0; i < kMaxVertexStreams; ++i)
    {
        m_StreamModes[i] = uint8_t(m_Real->GetStreamMode(i));
        m_Streams[i].channelMask = m_Real->GetStreamChannelMask(i);
        m_StreamBeingWritten[i] = m_Real->IsStreamBeingWritten(i);
    }
}

void ContextBorrowingVBO::SetVertexData(const VertexBufferData& data)
{
    ScopedApiContext scope(m_Client);
    m_Real->SetVertexData(data);
    Mirror();
}

void ContextBorrowingVBO::SetIndexData(const IndexBufferData& data)
{
    ScopedApiContext scope(m_Client);
    m_Real->SetIndexData(data);
}

void ContextBorrowingVBO::DrawRange(const VertexChannelBinding& binding, uint32_t firstIndexByte, uint32_t indexCount,
                                    int topology, uint32_t firstVertex, uint32_t vertexCount)
{
    ScopedApiContext scope(m_Client);
    m_Real->DrawRange(binding, firstIndexByte, indexCount, topology, firstVertex, vertexCount);
}

void ContextBorrowingVBO::DrawWithIndices(const VertexChannelBinding& binding, const uint16_t* indices,
                                          uint32_t indexCount, int topology, uint32_t firstVertex, uint32_t endVertex,
                                          uint32_t vertexCount)
{
    ScopedApiContext scope(m_Client);
    m_Real->DrawWithIndices(binding, indices, indexCount, topology, firstVertex, endVertex, vertexCount);
}

void ContextBorrowingVBO::RebuildApiBuffers()
{
    ScopedApiContext scope(m_Client);
    m_Real->RebuildApiBuffers();
}

bool ContextBorrowingVBO::BeginStreamWrite(VertexStreamWriteView& view, int stream)
{
    ScopedApiContext scope(m_Client);
    const bool answer = m_Real->BeginStreamWrite(view, stream);
    Mirror();
    return answer;
}

void ContextBorrowingVBO::EndStreamWrite(int stream)
{
    ScopedApiContext scope(m_Client);
    m_Real->EndStreamWrite(stream);
    Mirror();
}

void ContextBorrowingVBO::FreeVertexCopy()
{
    ScopedApiContext scope(m_Client);
    m_Real->FreeVertexCopy();
}

void ContextBorrowingVBO::SetStreamMode(int stream, int mode)
{
    ScopedApiContext scope(m_Client);
    m_Real->SetStreamMode(stream, mode);
    Mirror();
}

void ContextBorrowingVBO::SetIndicesDynamic(bool dynamic)
{
    m_IndicesDynamic = dynamic;
    ScopedApiContext scope(m_Client);
    m_Real->SetIndicesDynamic(dynamic);
}

void ContextBorrowingVBO::ForgetLostBuffers()
{
    ScopedApiContext scope(m_Client);
    m_Real->ForgetLostBuffers();
}

void ContextBorrowingVBO::ReservedStreamOperation()
{
    ScopedApiContext scope(m_Client);
    m_Real->ReservedStreamOperation();
}

bool ContextBorrowingDynamicVBO::ReserveChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices,
                                              int kind, void** outVertices, void** outIndices)
{
    ScopedApiContext scope(m_Client);
    return m_Real.ReserveChunk(channelMask, maxVertices, maxIndices, kind, outVertices, outIndices);
}

void ContextBorrowingDynamicVBO::CommitChunk(uint32_t vertexCount, uint32_t indexCount)
{
    ScopedApiContext scope(m_Client);
    m_Real.CommitChunk(vertexCount, indexCount);
}

void ContextBorrowingDynamicVBO::DrawCommittedChunk(const VertexChannelBinding& binding)
{
    ScopedApiContext scope(m_Client);
    m_Real.DrawCommittedChunk(binding);
}

void ContextBorrowingDynamicVBO::DropApiBuffers()
{
    ScopedApiContext scope(m_Client);
    m_Real.DropApiBuffers();
}

VBO* WorkerBufferOf(VBO* buffer)
{
    if (ContextBorrowingVBO* wrapper = dynamic_cast<ContextBorrowingVBO*>(buffer))
        return wrapper->GetReal();
    return buffer;
}
