#pragma once
// The threaded client's shared dynamic buffer: one-off geometry is written into client memory and shipped to the
// worker in one command, where the real device's shared dynamic buffer takes and draws it.
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/VBO.h"

class GfxDeviceClient;
class GfxCommandWriter;

class ThreadedDynamicVBO : public DynamicVBO
{
public:
    explicit ThreadedDynamicVBO(GfxDeviceClient& client) : m_Client(client) {}
    // Always succeeds: the scratch arrays grow to the reserved counts.
    bool ReserveChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int kind, void** outVertices,
                      void** outIndices) override;
    void CommitChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawCommittedChunk(const VertexChannelBinding& binding) override;

    bool IsChunkReady() const { return m_ChunkReady; }
    uint32_t GetStride() const { return m_Stride; }

private:
    GfxDeviceClient& m_Client;
    uint32_t m_ChannelMask = 0;
    uint32_t m_MaxVertices = 0, m_MaxIndices = 0;
    int m_Kind = 0;
    bool m_ChunkInProgress = false;
    uint32_t m_Stride = 0;
    std::vector<uint8_t> m_VertexScratch;
    std::vector<uint16_t> m_IndexScratch;
    bool m_ChunkReady = false;
};

// A chunk's vertex stride: the default sizes of the channels in the mask.
uint32_t DynamicChunkStride(uint32_t channelMask);

// The record of a committed chunk; its vertices (and indices) follow as streamed data.
struct GfxCommitChunkRecord
{
    uint32_t channelMask, stride, vertexCount, indexCount, primitiveKind;
};
static_assert(sizeof(GfxCommitChunkRecord) == 20, "the chunk record is 20 bytes");
static_assert(sizeof(VertexChannelBinding) == 40, "the channel binding travels as 40 bytes");
