#pragma once
// The OpenGL ES 3.0 device's shared dynamic buffer: one-off geometry (GUI, particles, batched sprites) is
// written into a chunk and drawn once. Parts under 1,024 bytes stay in CPU arrays and draw from there;
// larger ones are written straight into mapped pool buffers (or, when mapping fails, into the CPU arrays and
// uploaded on commit).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/VBO.h"

class DataBufferGLES30;
class GfxDeviceGLES;

class DynamicGLES3VBO : public DynamicVBO
{
public:
    enum
    {
        kMinBufferBytes = 1024,
        kMaxQuads = 16384, // quad q uses vertices 4q..4q+3: 16-bit indices end there
    };
    static const size_t kMaxChunkBytes;

    explicit DynamicGLES3VBO(GfxDeviceGLES& device);
    ~DynamicGLES3VBO() override;

    // False (logged) only for a chunk that cannot be described: an unknown kind, a missing pointer, a size
    // past kMaxChunkBytes.
    bool ReserveChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int kind, void** outVertices,
                      void** outIndices) override;
    void CommitChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawCommittedChunk(const VertexChannelBinding& binding) override;
    // After a lost context: the chunk's and the quad indices' buffers are forgotten.
    void DropApiBuffers() override;

    // The pool buffers of the committed chunk (null for a part drawn from CPU memory).
    const DataBufferGLES30* GetChunkVertexBuffer() const { return m_Vertices.buffer; }
    const DataBufferGLES30* GetChunkIndexBuffer() const { return m_Indices.buffer; }
    const DataBufferGLES30* GetQuadIndexBuffer() const { return m_QuadIndices; }
    uint32_t GetChunkVertexCount() const { return m_VertexCount; }
    uint32_t GetChunkIndexCount() const { return m_IndexCount; }

private:
    // Vertices or indices of the current chunk: in the CPU array or a pool buffer, mapped while being written.
    struct ChunkPart
    {
        std::vector<uint8_t> cpu;
        DataBufferGLES30* buffer = nullptr;
        bool mapped = false;
        size_t reserved = 0;
    };

    // Points the part at a mapped pool buffer or the CPU array; null only when the CPU array cannot grow.
    void* ReservePart(ChunkPart& part, size_t bytes, int usage, bool wantsBuffer);
    void CommitPart(ChunkPart& part, size_t bytes, int usage);
    void ReleasePart(ChunkPart& part, bool forget);
    void FinishChunk(bool forget);
    // The shared quad indices for at least quads quads.
    DataBufferGLES30* QuadIndices(uint32_t quads);

    GfxDeviceGLES& m_Device;
    ChunkPart m_Vertices, m_Indices;
    int m_Kind = 0;
    uint32_t m_Mask = 0, m_Stride = 0, m_VertexCount = 0, m_IndexCount = 0;
    bool m_ChunkOpen = false;
    DataBufferGLES30* m_QuadIndices = nullptr;
};
