#pragma once
// The Metal device's side of the host: the facts the host gives (its Metal device, the main display's command
// queue, frame rendering start, present, the clear quad) through hooks it fills, and the entry points the host
// calls each frame. The entry points act on the current Metal device and do nothing without one.
#include <cstdint>
#include <memory>

namespace metal
{
class CommandBuffer;
class CommandQueue;
class Device;
class Texture;
} // namespace metal
class GfxDevice;
struct MetalRenderSurface;

struct MetalHostHooks
{
    // The Metal device the host made; null: no Metal here.
    std::shared_ptr<metal::Device> (*device)() = nullptr;
    // The main display's command queue, asked each time a command buffer is needed.
    std::shared_ptr<metal::CommandQueue> (*commandQueue)() = nullptr;
    // The display manager starts the frame (the drawables are acquired).
    void (*startFrameRendering)() = nullptr;
    // The device is done with the frame.
    void (*presentFrame)() = nullptr;
    // Draws a clear inside an open pass (the shader library's clear quad).
    void (*clearWithQuad)(GfxDevice& device, uint32_t flags, const float color[4]) = nullptr;
};

// Null members are skipped.
void SetMetalHostHooks(const MetalHostHooks& hooks);
const MetalHostHooks& GetMetalHostHooks();

void MetalBeginFrame(const MetalRenderSurface* color, const MetalRenderSurface* depth, uint32_t frame);
void SetBackBufferSurfacesMetal(const MetalRenderSurface* color, const MetalRenderSurface* depth);
std::shared_ptr<metal::CommandBuffer> MetalCurrentCommandBuffer();
std::shared_ptr<metal::CommandBuffer> MetalTakeCommandBuffer();
// From the command buffer's completion handler, on the GPU's thread.
void MetalFrameCompleted(uint32_t frame);
void MetalSetRenderTargets(MetalRenderSurface* color, MetalRenderSurface* depth);
void MetalEndRenderPass();
// The texture id that now maps to the texture: the surface's id (a new one given to a surface without one), or
// a new id without a surface; 0 without a device or a texture.
uint32_t RegisterNativeMetalTexture(MetalRenderSurface* surface, const std::shared_ptr<metal::Texture>& texture);
// The id shows the device's small placeholder until a frame's texture replaces it (the video textures).
void CreateMetalPlaceholderTexture(uint32_t id);
