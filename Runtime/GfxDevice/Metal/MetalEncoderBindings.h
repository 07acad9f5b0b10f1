#pragma once
// What the Metal device last set on the render encoder, so a steady draw re-sends nothing: the pipeline state
// by pointer, vertex streams 0..3 (buffer indices 1..4) by buffer and offset. Forgotten with the cached state.
#include <cstddef>
#include <memory>

namespace metal
{
class Buffer;
class RenderCommandEncoder;
class RenderPipelineState;
} // namespace metal

class MetalEncoderBindings
{
public:
    static const int kStreamCount = 4;

    void Reset();
    void BindVertexStream(metal::RenderCommandEncoder* encoder, const std::shared_ptr<metal::Buffer>& buffer,
                          size_t offset, int stream);
    // The default-attribute buffer, at index 5, each time a layout needs it.
    void BindDefaultAttributes(metal::RenderCommandEncoder* encoder, const std::shared_ptr<metal::Buffer>& buffer);
    void SetPipeline(metal::RenderCommandEncoder* encoder, const std::shared_ptr<metal::RenderPipelineState>& state);
    const std::shared_ptr<metal::RenderPipelineState>& GetPipeline() const { return m_Pipeline; }

private:
    struct Stream
    {
        std::shared_ptr<metal::Buffer> buffer;
        long long offset = -1;
    };
    Stream m_Streams[kStreamCount];
    std::shared_ptr<metal::RenderPipelineState> m_Pipeline;
};
