#pragma once
// The Metal device's render targets and passes: a pass opens lazily on the first clear or draw after the
// targets were set, takes its load and store actions from the surfaces, and a clear right after binding folds
// into the pass begin. One render encoder at a time; the frame's command buffer belongs to the host.
#include <cstdint>
#include <memory>

namespace metal
{
class CommandBuffer;
class RenderCommandEncoder;
class Texture;
} // namespace metal

// A render surface of the device (the host's drawable surfaces use the same record).
struct MetalRenderSurface
{
    enum Flags : uint32_t
    {
        kHasMipMaps = 1u << 1,
        kSRGB = 1u << 2,
        kNoBackingTexture = 1u << 6,
        kGenerateMipMaps = 1u << 7,
    };
    uintptr_t textureId = 0;
    int32_t width = 0, height = 0;
    int32_t samples = 1;
    uint32_t flags = 0;
    uint8_t loadAction = 0;  // 2: contents may be discarded at the next pass begin
    uint8_t storeAction = 0; // 1: contents need not be stored at the next pass end
    uint8_t isColor = 1;
    uint8_t isBackBuffer = 0;
    std::shared_ptr<metal::Texture> texture;       // colour (multisampled when samples > 1) or depth
    std::shared_ptr<metal::Texture> secondTexture; // colour: resolve target; depth: stencil
};

// Compared byte for byte: no implicit padding.
struct MetalRenderTargetSet
{
    MetalRenderSurface* colors[4] = {};
    MetalRenderSurface* depth = nullptr;
    int32_t count = 0;
    int32_t mip = 0;
    int32_t face = 0;
    int32_t padding = 0;
};

struct MetalRect
{
    int32_t x = 0, y = 0, width = 0, height = 0;
};

class MetalRenderPasses
{
public:
    enum PassState
    {
        kTargetsSet = 0,
        kPassOpen = 1,
        kPassEnded = 2,
    };
    enum BindResult
    {
        kBindUnchanged,
        kBindChanged, // the caller counts the change and resets its cached state
        kBindRefused,
    };
    enum ClearResult
    {
        kClearFolded,
        kClearWithQuad, // a pass is open: the caller draws the clear
        kClearRefused,
    };

    MetalRenderPasses();

    void SetCommandBuffer(std::shared_ptr<metal::CommandBuffer> buffer) { m_CommandBuffer = std::move(buffer); }
    const std::shared_ptr<metal::CommandBuffer>& GetCommandBuffer() const { return m_CommandBuffer; }

    // The host's drawable surfaces: copied, marked discardable (a frame never loads the last drawable) and bound.
    BindResult StartFrame(const MetalRenderSurface& color, const MetalRenderSurface& depth);
    MetalRenderSurface& GetBackBufferColor() { return m_BackBufferColor; }
    MetalRenderSurface& GetBackBufferDepth() { return m_BackBufferDepth; }

    // Counts outside 1..4, a missing colour surface 0 and mip levels outside its chain are refused (logged).
    BindResult BindSurfaces(int count, MetalRenderSurface* const* colors, MetalRenderSurface* depth, int mip, int face);
    void SetRenderTargets(const MetalRenderTargetSet& targets);
    void BeginRenderPass(uint32_t clearFlags, const float color[4], int stencil, float depth);
    // False (logged) when the last pass ended and no targets were bound since: nothing may be drawn.
    bool EnsureRenderPass();
    void EndRenderPass();
    ClearResult Clear(uint32_t clearFlags, const float color[4], float depth, int stencil);

    void SetViewport(const MetalRect& rect);
    void SetScissorRect(const MetalRect& rect);
    void DisableScissor();
    // As the engine set them; the pass uses the context's (reset when targets change).
    const MetalRect& GetViewport() const { return m_EngineViewport; }
    const MetalRect& GetScissorRect() const { return m_EngineScissor; }
    const MetalRect& GetPassViewport() const { return m_Viewport; }
    const MetalRect& GetPassScissor() const { return m_Scissor; }

    PassState GetPassState() const { return m_PassState; }
    const MetalRenderTargetSet& GetTargets() const { return m_Targets; }
    metal::RenderCommandEncoder* GetEncoder() const { return m_Encoder.get(); }
    // Counts the passes begun: a new encoder has none of the last one's state.
    uint64_t GetPassSerial() const { return m_PassSerial; }
    int GetTargetWidth() const { return m_Targets.colors[0] != nullptr ? m_Targets.colors[0]->width : 0; }
    int GetTargetHeight() const { return m_Targets.colors[0] != nullptr ? m_Targets.colors[0]->height : 0; }

private:
    void ApplyViewport();
    void ApplyScissor();
    MetalRect FromBottomRow(const MetalRect& rect) const;

    std::shared_ptr<metal::CommandBuffer> m_CommandBuffer;
    std::shared_ptr<metal::RenderCommandEncoder> m_Encoder;
    PassState m_PassState = kPassEnded;
    uint64_t m_PassSerial = 0;
    MetalRenderTargetSet m_Targets;
    MetalRect m_Viewport, m_Scissor;
    MetalRect m_EngineViewport, m_EngineScissor;
    MetalRenderSurface m_BackBufferColor, m_BackBufferDepth;
};
