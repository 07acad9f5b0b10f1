#pragma once
// A mesh's vertex streams and 16-bit index list in Metal buffers. Dynamic streams keep three copies, so a
// rewrite never touches the copy the GPU may still read; static buffers are rewritten in place only when
// their size is unchanged.
#include <cstdint>
#include <memory>

#include "Runtime/GfxDevice/Metal/MetalVertexLayouts.h"
#include "Runtime/GfxDevice/VBO.h"

class MetalDrawTarget;
namespace metal
{
class Buffer;
} // namespace metal

class MetalVBO : public VBO
{
public:
    static const int kCopies = 3;

    explicit MetalVBO(MetalDrawTarget& target) : m_Target(target) {}

    void SetVertexData(const VertexBufferData& data) override;
    void SetIndexData(const IndexBufferData& data) override;
    void DrawRange(const VertexChannelBinding& binding, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                   uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawWithIndices(const VertexChannelBinding& binding, const uint16_t* indices, uint32_t indexCount,
                         int topology, uint32_t firstVertex, uint32_t endVertex, uint32_t vertexCount) override;
    bool BeginStreamWrite(VertexStreamWriteView& view, int stream) override;
    void EndStreamWrite(int) override {}
    bool HasLostVertexBuffer() const override { return false; }
    int GetMemoryBytes() const override;

    int GetCurrentCopy() const { return m_CurrentCopy; }
    const std::shared_ptr<metal::Buffer>& GetStreamBuffer(int copy, int stream) const { return m_Buffers[copy][stream]; }
    const std::shared_ptr<metal::Buffer>& GetIndexBuffer() const { return m_IndexBuffer; }

private:
    bool HasDynamicData() const;
    bool BindForDraw(const VertexChannelBinding& binding);

    MetalDrawTarget& m_Target;
    std::shared_ptr<metal::Buffer> m_Buffers[kCopies][kMaxVertexStreams];
    std::shared_ptr<metal::Buffer> m_IndexBuffer;
    MetalChannelLayout m_Channels[kShaderChannelCount];
    uint32_t m_IndexBytes = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_StrideWord = 0;
    int m_CurrentCopy = 0;
};
