#pragma once
// The OpenGL ES 2.0 device's shared dynamic buffer: one-off geometry (GUI, particles, batched sprites) is
// written into a chunk and drawn from it. With client arrays (this platform) chunks live in CPU scratch
// areas; otherwise they stream through rings of GL buffers, or one mapped buffer with streamBuffersMapped.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Runtime/GfxDevice/VBO.h"

class GfxDeviceGLES;
class StreamBufferChain;

// Chunk kinds: 0 indexed triangles, 1 strip, 2 quads, 3 indexed strip, 4 indexed lines, 5 indexed points,
// 6 indexed triangles.
enum DynamicChunkKind
{
    kChunkTriangles = 0, kChunkStrip, kChunkQuads, kChunkIndexedStrip, kChunkLines, kChunkPoints,
    kChunkQuadTriangles, kChunkKindCount
};

// The shared quad index pattern: quad q of vertices 4q..4q+3 as the triangles (4q+1, 4q+2, 4q) and
// (4q+2, 4q+3, 4q); 6 indices per quad.
void FillQuadIndicesGLES20(uint16_t* out, uint32_t quads);

class DynamicGLES2VBO : public DynamicVBO
{
public:
    enum
    {
        kMaxQuads = 16380, // 65,520 vertices: the largest quad batch 16-bit indices reach
        kScratchVertexBytes = 8096, kScratchIndexBytes = 4096,
    };
    static const size_t kMaxChunkBytes;

    explicit DynamicGLES2VBO(GfxDeviceGLES& device);
    ~DynamicGLES2VBO() override;

    bool ReserveChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int kind, void** outVertices,
                      void** outIndices) override;
    void CommitChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawCommittedChunk(const VertexChannelBinding& binding) override;
    void DropApiBuffers() override;

    // Device-level streaming: where to write bytes for a target (GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER);
    // forceBuffers streams through GL buffers even with client arrays. EndStreamChunk answers the GL buffer
    // to draw from, 0 for client memory (the pointer Begin gave). 0 bytes means all bytes begun.
    void* BeginStreamChunk(uint32_t target, size_t bytes, bool forceBuffers);
    uint32_t EndStreamChunk(size_t bytes, bool forceBuffers);

    size_t GetReservedVertexBytes() const { return m_ReservedVertexBytes; }
    size_t GetReservedIndexBytes() const { return m_ReservedIndexBytes; }
    bool DrawsFromClientVertices() const { return m_ClientVertices; }
    bool DrawsFromClientIndices() const { return m_ClientIndices; }
    uint32_t GetChunkChannelMask() const { return m_Mask; }
    uint32_t GetChunkVertexCount() const { return m_VertexCount; }
    uint32_t GetChunkIndexCount() const { return m_IndexCount; }
    // The chains of the last chunk (null with CPU memory).
    const StreamBufferChain* GetChunkVertexChain() const { return m_ChunkVertexChain; }
    const StreamBufferChain* GetChunkIndexChain() const { return m_ChunkIndexChain; }
    uint32_t GetQuadIndexBuffer() const { return m_QuadIndexBuffer; }

    // The small chain unless a large one exists and the request suits it better.
    static StreamBufferChain* ChooseChain(StreamBufferChain* small, StreamBufferChain* large, size_t bytes);

protected:
    // clientVertices/clientIndices: chunks are written to and drawn from CPU scratch areas.
    DynamicGLES2VBO(GfxDeviceGLES& device, bool clientVertices, bool clientIndices);

private:
    static uint8_t* GrowScratch(uint8_t*& scratch, size_t& capacity, size_t bytes);
    void MakeQuadIndexBuffer();
    void ForcedChains(uint32_t target, StreamBufferChain*& chain);

    GfxDeviceGLES& m_Device;
    bool m_ClientVertices = false, m_ClientIndices = false;
    std::unique_ptr<StreamBufferChain> m_SmallVertices, m_LargeVertices, m_SmallIndices, m_LargeIndices;
    std::unique_ptr<StreamBufferChain> m_ForcedVertices, m_ForcedIndices;
    StreamBufferChain* m_ChunkVertexChain = nullptr;
    StreamBufferChain* m_ChunkIndexChain = nullptr;
    StreamBufferChain* m_OpenStreamChain = nullptr;
    uint8_t* m_VertexScratch = nullptr;
    uint8_t* m_IndexScratch = nullptr;
    size_t m_VertexScratchBytes = 0, m_IndexScratchBytes = 0;
    uint16_t* m_QuadIndices = nullptr;
    uint32_t m_QuadIndexBuffer = 0;

    bool m_ChunkOpen = false;
    bool m_IndicesReadable = false;
    int m_Kind = 0;
    uint32_t m_Mask = 0, m_Stride = 0, m_VertexCount = 0, m_IndexCount = 0;
    size_t m_ReservedVertexBytes = 0, m_ReservedIndexBytes = 0;
    uint8_t* m_ChunkVertices = nullptr;
    uint16_t* m_ChunkIndices = nullptr;
    size_t m_ChannelOffsets[kShaderChannelCount] = {};
    size_t m_StreamBytes = 0;
};
