#pragma once
// The threaded client's vertex buffer: it keeps the CPU copy and stream layout the engine reads, and forwards every
// change to a real buffer. Threaded, the real buffer lives on the worker, reached through a heap cell the worker
// fills (commands carry the cell, never the buffer); unthreaded, it is called directly.
#include <atomic>
#include <cstdint>

#include "Runtime/GfxDevice/VBO.h"

class GfxDeviceClient;

// Holds the worker's real buffer; written once by the worker, read by the client only for its memory size.
struct ThreadedBufferCell
{
    std::atomic<VBO*> real{nullptr};
};

class ThreadedVBO : public BufferedVBO
{
public:
    explicit ThreadedVBO(GfxDeviceClient& client);
    ~ThreadedVBO() override;

    void SetVertexData(const VertexBufferData& data) override;
    void SetIndexData(const IndexBufferData& data) override;
    void DrawRange(const VertexChannelBinding& binding, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                   uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawWithIndices(const VertexChannelBinding& binding, const uint16_t* indices, uint32_t indexCount,
                         int topology, uint32_t firstVertex, uint32_t endVertex, uint32_t vertexCount) override;
    void RebuildApiBuffers() override;
    bool BeginStreamWrite(VertexStreamWriteView& view, int stream) override;
    void EndStreamWrite(int stream) override;
    bool HasLostVertexBuffer() const override;
    bool HasLostIndexBuffer() const override;
    void SetThreadedWrapper(void* flag) override { m_DropVertexCopy = (uintptr_t(flag) & 0xFF) != 0; }
    void SetStreamMode(int stream, int mode) override;
    void SetIndicesDynamic(bool dynamic) override;
    int GetMemoryBytes() const override;
    void ForgetLostBuffers() override { m_VertexLost = m_IndexLost = true; }
    void ReservedStreamOperation() override;

    ThreadedBufferCell* GetCell() const { return m_Cell; }
    // The real buffer: the unthreaded one, or what the worker stored in the cell (for code on the render thread).
    VBO* GetRealBuffer() const { return m_RealBuffer != nullptr ? m_RealBuffer : m_Cell->real.load(std::memory_order_acquire); }
    uint32_t GetVertexBytes() const { return m_VertexBytes; }
    uint32_t GetIndexBytes() const { return m_IndexBytes; }

private:
    bool Serializing() const;
    // Writes a command carrying only the cell.
    void WriteCellCommand(uint32_t id);

    GfxDeviceClient& m_Client;
    ThreadedBufferCell* m_Cell;
    VBO* m_RealBuffer = nullptr;
    bool m_MadeThreaded;
    uint32_t m_VertexBytes = 0, m_IndexBytes = 0;
    bool m_DropVertexCopy = false;
    bool m_VertexLost = false, m_IndexLost = false;
};

// The records of the buffer commands (after the cell where the command has one of its own).
struct GfxVBODrawRangeRecord
{
    uint64_t cell;
    VertexChannelBinding binding;
    int32_t firstIndexByte, indexCount, topology, firstVertex, vertexCount;
    int32_t pad;
};
struct GfxVBODrawIndicesRecord
{
    uint64_t cell;
    VertexChannelBinding binding;
    int32_t indexCount, topology, firstVertex, endVertex, vertexCount;
    int32_t pad;
};
struct GfxVBOStreamRecord
{
    uint64_t cell;
    uint32_t stream, value;
};
static_assert(sizeof(GfxVBODrawRangeRecord) == 72 && sizeof(GfxVBODrawIndicesRecord) == 72, "draw records are 72 bytes");
static_assert(sizeof(GfxVBOStreamRecord) == 16, "stream records are 16 bytes");

// The real buffer behind a buffer the client handed out (the buffer itself when it is not the client's).
VBO* RealBufferOf(VBO* buffer);
