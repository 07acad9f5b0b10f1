#include "Runtime/GfxDevice/Metal/MetalPipelineCache.h"

#include <cstdio>
#include <string>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/MetalStateConversion.h"
#include "Runtime/GfxDevice/Metal/MetalVertexLayouts.h"
#include "Runtime/GfxDevice/PipelineState.h"
#include "Runtime/Utilities/Log.h"

static_assert(sizeof(MetalPipelineKey) == 4 * sizeof(void*) + 8 * 4 + 8, "pipeline keys have no implicit padding");

std::shared_ptr<metal::RenderPipelineState> MetalPipelineCache::Get(const MetalPipelineKey& key, int colorCount,
                                                                    const std::shared_ptr<metal::Function>& vertexFunction,
                                                                    const std::shared_ptr<metal::Function>& fragmentFunction)
{
    auto found = m_States.find(key);
    if (found != m_States.end())
        return found->second;

    metal::RenderPipelineDescriptor descriptor;
    descriptor.depthAttachmentPixelFormat = key.depthFormat;
    descriptor.stencilAttachmentPixelFormat = key.stencilFormat;
    descriptor.sampleCount = uint32_t(key.sampleCount);
    for (int i = 0; i < colorCount && i < metal::RenderPipelineDescriptor::kMaxColorAttachments; ++i)
    {
        metal::RenderPipelineColorAttachmentDescriptor attachment;
        attachment.pixelFormat = key.colorFormats[i];
        if (key.blend != nullptr && attachment.pixelFormat != 0 && MetalBlendingEnabled(key.blend->source))
        {
            const GfxBlendState& blend = key.blend->source;
            attachment.blendingEnabled = true;
            attachment.rgbBlendOperation = MetalBlendOperationOf(blend.blendOp);
            attachment.alphaBlendOperation = MetalBlendOperationOf(blend.blendOpAlpha);
            attachment.sourceRGBBlendFactor = MetalBlendFactorOf(blend.srcBlend);
            attachment.destinationRGBBlendFactor = MetalBlendFactorOf(blend.dstBlend);
            attachment.sourceAlphaBlendFactor = MetalBlendFactorOf(blend.srcBlendAlpha);
            attachment.destinationAlphaBlendFactor = MetalBlendFactorOf(blend.dstBlendAlpha);
            attachment.writeMask = blend.renderTargetWriteMask;
        }
        descriptor.colorAttachments[i] = attachment;
    }
    descriptor.vertexFunction = vertexFunction;
    descriptor.fragmentFunction = fragmentFunction;
    if (key.layout != nullptr)
        descriptor.vertexDescriptor = key.layout->descriptor;

    metal::Error error;
    std::shared_ptr<metal::RenderPipelineState> state = m_Device.NewRenderPipelineState(descriptor, &error);
    if (!state)
    {
        const std::string message = "Metal: Error creating pipeline state: " + error.localizedDescription + "\n" +
                                    error.localizedFailureReason + "\n";
        LogErrorToConsole("%s", message.c_str());
    }
    m_States.emplace(key, state);
    return state;
}
