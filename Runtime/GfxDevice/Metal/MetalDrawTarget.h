#pragma once
// What the Metal device offers its vertex buffers for a draw: the open encoder, the buffer rings' frame, vertex
// descriptors, stream binding, the per-draw state and the statistics.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace metal
{
class Buffer;
class Device;
class RenderCommandEncoder;
} // namespace metal
class MetalBufferRing;
struct MetalChannelLayout;
struct MetalVertexLayoutEntry;
struct VertexChannelBinding;

class MetalDrawTarget
{
public:
    virtual ~MetalDrawTarget() {}
    virtual metal::Device& GetMetalDevice() = 0;
    // Null while no pass is open or the pass has no encoder: draws are encoded nowhere.
    virtual metal::RenderCommandEncoder* GetDrawEncoder() = 0;
    // Index lists made for one draw (expanded quads, caller arrays).
    virtual MetalBufferRing& GetSharedIndexRing() = 0;
    virtual const MetalVertexLayoutEntry* GetVertexDescriptor(const VertexChannelBinding& binding,
                                                              const MetalChannelLayout channels[6], uint32_t strideWord) = 0;
    virtual const MetalVertexLayoutEntry* GetDynamicLayoutDescriptor(const VertexChannelBinding& binding,
                                                                      uint32_t channelMask) = 0;
    virtual const MetalVertexLayoutEntry* GetImmediateVertexDescriptor(int unitCount, uint32_t flags) = 0;
    virtual void BindVertexStream(const std::shared_ptr<metal::Buffer>& buffer, size_t offset, int stream) = 0;
    virtual void BindDefaultAttributeBuffer() = 0;
    // False: the draw is dropped.
    virtual bool PrepareDrawState(const MetalVertexLayoutEntry* entry, const VertexChannelBinding& binding) = 0;
    virtual void AddDrawStatistics(int primitives, int vertices) = 0;
};
