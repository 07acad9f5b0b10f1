#pragma once
// A draw target for the Metal vertex buffers' tests: one recording encoder, one layout entry for every draw,
// the shared index ring, and the statistics added up.
#include <vector>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/MetalBufferRing.h"
#include "Runtime/GfxDevice/Metal/MetalDrawTarget.h"
#include "Runtime/GfxDevice/Metal/MetalVertexLayouts.h"

class RecordingDrawTarget : public MetalDrawTarget
{
public:
    metal::Device& GetMetalDevice() override { return device; }
    metal::RenderCommandEncoder* GetDrawEncoder() override { return &encoder; }
    MetalBufferRing& GetSharedIndexRing() override { return indexRing; }
    const MetalVertexLayoutEntry* GetVertexDescriptor(const VertexChannelBinding&, const MetalChannelLayout*,
                                                      uint32_t) override
    {
        return &layout;
    }
    const MetalVertexLayoutEntry* GetDynamicLayoutDescriptor(const VertexChannelBinding&, uint32_t) override
    {
        return &layout;
    }
    const MetalVertexLayoutEntry* GetImmediateVertexDescriptor(int, uint32_t) override { return &layout; }
    void BindVertexStream(const std::shared_ptr<metal::Buffer>& buffer, size_t offset, int stream) override
    {
        encoder.SetVertexBuffer(buffer, offset, uint32_t(stream + 1));
    }
    void BindDefaultAttributeBuffer() override {}
    bool PrepareDrawState(const MetalVertexLayoutEntry* entry, const VertexChannelBinding&) override
    {
        return entry != nullptr;
    }
    void AddDrawStatistics(int primitives, int vertices) override
    {
        ++draws;
        this->primitives += primitives;
        this->vertices += vertices;
    }
    std::vector<metal::EncodedRenderCall> Draws() const
    {
        std::vector<metal::EncodedRenderCall> found;
        for (const metal::EncodedRenderCall& call : encoder.GetCalls())
            if (call.kind == metal::EncodedRenderCall::kDrawPrimitives ||
                call.kind == metal::EncodedRenderCall::kDrawIndexedPrimitives)
                found.push_back(call);
        return found;
    }

    metal::Device device;
    MetalBufferRing indexRing{device};
    metal::RenderCommandEncoder encoder;
    MetalVertexLayoutEntry layout;
    int draws = 0, primitives = 0, vertices = 0;
};
