#pragma once
// The Metal device's one buffer for one-off geometry (dynamic batches, immediate mode, GUI): chunks are
// written into three-slot vertex and index rings selected per frame, quads draw through a prebuilt index list.
#include <cstdint>
#include <memory>

#include "Runtime/GfxDevice/Metal/MetalBufferRing.h"
#include "Runtime/GfxDevice/VBO.h"

class MetalDrawTarget;
struct MetalImmediateVertex;

class DynamicMetalVBO : public DynamicVBO
{
public:
    static const int kVertexRingBytes = 1048576;
    static const int kIndexRingBytes = 65536;

    DynamicMetalVBO(MetalDrawTarget& target, int frame, int lastCompletedFrame);
    void SelectFrame(int frame, int lastCompletedFrame);

    bool ReserveChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int kind, void** outVertices,
                      void** outIndices) override;
    void CommitChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawCommittedChunk(const VertexChannelBinding& binding) override;
    // Immediate mode: kind 0 triangles, 1 strip, 2 quads, 3 lines; other kinds draw nothing but still count.
    void DrawImmediate(int kind, int unitCount, const VertexChannelBinding& binding, int vertexCount,
                       const MetalImmediateVertex* vertices);

private:
    const std::shared_ptr<metal::Buffer>& QuadIndices();

    MetalDrawTarget& m_Target;
    MetalBufferRing m_Vertices;
    MetalBufferRing m_Indices;
    std::shared_ptr<metal::Buffer> m_QuadIndices;
    bool m_ChunkInUse = false;
    uint32_t m_ChannelMask = 0;
    uint32_t m_Stride = 0;
    int m_Kind = 0;
    uint32_t m_MaxVertices = 0, m_MaxIndices = 0;
    uint32_t m_VertexCount = 0, m_IndexCount = 0;
    // The chunk's buffers as reserved: a later reservation may replace a ring's buffer.
    std::shared_ptr<metal::Buffer> m_VertexBuffer, m_IndexBuffer;
    int m_VertexOffset = 0, m_IndexOffset = 0;
};
