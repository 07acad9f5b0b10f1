#pragma once
// Buffers the threaded client hands out while the worker thread owns the API context: each wraps the real
// device's buffer and calls it with the context borrowed for the call (the client's TakeApiContext and
// DropApiContext around it), so the engine's buffer calls stay on the main thread and in order with the stream.
#include "Runtime/GfxDevice/VBO.h"

class GfxDevice;

// Takes the API context over to the calling thread for its lifetime (nothing on a device without a worker).
class ScopedApiContext
{
public:
    explicit ScopedApiContext(GfxDevice& device);
    ~ScopedApiContext();
    ScopedApiContext(const ScopedApiContext&) = delete;
    ScopedApiContext& operator=(const ScopedApiContext&) = delete;

private:
    GfxDevice& m_Device;
};

class ContextBorrowingVBO : public VBO
{
public:
    ContextBorrowingVBO(GfxDevice& client, VBO* real) : m_Client(client), m_Real(real) { Mirror(); }
    ~ContextBorrowingVBO() override;
    VBO* GetReal() const { return m_Real; }

    void SetVertexData(const VertexBufferData& data) override;
    void SetIndexData(const IndexBufferData& data) override;
    void DrawRange(const VertexChannelBinding& binding, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                   uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawWithIndices(const VertexChannelBinding& binding, const uint16_t* indices, uint32_t indexCount,
                         int topology, uint32_t firstVertex, uint32_t endVertex, uint32_t vertexCount) override;
    void RebuildApiBuffers() override;
    bool BeginStreamWrite(VertexStreamWriteView& view, int stream) override;
    void EndStreamWrite(int stream) override;
    bool IsStreamBeingWritten(int stream) const override { return m_Real->IsStreamBeingWritten(stream); }
    bool HasLostVertexBuffer() const override { return m_Real->HasLostVertexBuffer(); }
    bool HasLostIndexBuffer() const override { return m_Real->HasLostIndexBuffer(); }
    bool DrawsFromVertexCopy() const override { return m_Real->DrawsFromVertexCopy(); }
    bool DrawsFromIndexCopy() const override { return m_Real->DrawsFromIndexCopy(); }
    void FreeVertexCopy() override;
    void SetStreamMode(int stream, int mode) override;
    void SetIndicesDynamic(bool dynamic) override;
    int GetMemoryBytes() const override { return m_Real->GetMemoryBytes(); }
    void ForgetLostBuffers() override;
    void ReservedStreamOperation() override;

private:
    // The engine reads the stream modes and channel masks from this object: they follow the real buffer's.
    void Mirror();

    GfxDevice& m_Client;
    VBO* m_Real;
};

class ContextBorrowingDynamicVBO : public DynamicVBO
{
public:
    ContextBorrowingDynamicVBO(GfxDevice& client, DynamicVBO& real) : m_Client(client), m_Real(real) {}
    bool ReserveChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int kind, void** outVertices,
                      void** outIndices) override;
    void CommitChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawCommittedChunk(const VertexChannelBinding& binding) override;
    void DropApiBuffers() override;

private:
    GfxDevice& m_Client;
    DynamicVBO& m_Real;
};

// The real buffer behind a buffer the client handed out (the buffer itself when it is not a wrapper).
VBO* WorkerBufferOf(VBO* buffer);
