#include "Runtime/GfxDevice/Metal/MetalEncoderBindings.h"

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/MetalVertexLayouts.h"

void MetalEncoderBindings::Reset()
{
    for (Stream& stream : m_Streams)
        stream = Stream();
    m_Pipeline.reset();
}

void MetalEncoderBindings::BindVertexStream(metal::RenderCommandEncoder* encoder,
                                            const std::shared_ptr<metal::Buffer>& buffer, size_t offset, int stream)
{
    if (stream < 0 || stream >= kStreamCount)
        return;
    Stream& bound = m_Streams[stream];
    if (bound.buffer == buffer && bound.offset == static_cast<long long>(offset))
        return;
    bound.buffer = buffer;
    bound.offset = static_cast<long long>(offset);
    if (encoder != nullptr)
        encoder->SetVertexBuffer(buffer, offset, uint32_t(stream + 1));
}

void MetalEncoderBindings::BindDefaultAttributes(metal::RenderCommandEncoder* encoder,
                                                 const std::shared_ptr<metal::Buffer>& buffer)
{
    if (encoder != nullptr)
        encoder->SetVertexBuffer(buffer, 0, kMetalDefaultAttributeIndex);
}

void MetalEncoderBindings::SetPipeline(metal::RenderCommandEncoder* encoder,
                                       const std::shared_ptr<metal::RenderPipelineState>& state)
{
    if (state == m_Pipeline)
        return;
    m_Pipeline = state;
    if (encoder != nullptr)
        encoder->SetRenderPipelineState(state);
}
