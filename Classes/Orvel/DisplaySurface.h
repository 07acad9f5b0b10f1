#pragma once
// The surface record of one display: the system drawable, an optional render target of another size, an
// optional multisampled colour buffer, the depth buffer, and the engine render surfaces wrapping them. A
// record is zero-filled when made; RecreateSurface (GlesHelper.h) fills and rebuilds it.
#include <cstdint>
#include <memory>

class GLContext;
namespace host
{
class HostLayer;
}
namespace metal
{
class CommandQueue;
class Device;
class Drawable;
class MetalLayer;
class Texture;
} // namespace metal

// An engine render surface (the graphics device's handle).
typedef void* OrvelRenderSurface;

struct OrvelDisplaySurfaceBase
{
    OrvelRenderSurface engineColorBuffer = nullptr;
    OrvelRenderSurface engineDepthBuffer = nullptr;
    OrvelRenderSurface systemColorBuffer = nullptr;
    OrvelRenderSurface systemDepthBuffer = nullptr;
    void* videoTextureCache = nullptr;
    void* videoCacheTexture = nullptr;
    void* videoPixelBuffer = nullptr;
    uint32_t targetWidth = 0, targetHeight = 0;
    uint32_t systemWidth = 0, systemHeight = 0;
    int32_t msaaSampleCount = 0;
    int32_t useVideoTextureCache = 0;
    int32_t use32BitColor = 0;
    int32_t use24BitDepth = 0;
    int32_t allowScreenshot = 0;
    int32_t api = 0;
};

struct OrvelDisplaySurfaceGLES : OrvelDisplaySurfaceBase
{
    host::HostLayer* layer = nullptr; // the view's layer; its size is the drawable's
    GLContext* context = nullptr;
    uint32_t systemFramebuffer = 0;
    uint32_t systemColorRenderbuffer = 0;
    uint32_t targetFramebuffer = 0;
    uint32_t targetTexture = 0;
    uint32_t msaaFramebuffer = 0;
    uint32_t msaaColorRenderbuffer = 0;
    uint32_t depthRenderbuffer = 0;
    uint32_t colorFormat = 0;
    uint32_t depthFormat = 0;
};

struct OrvelDisplaySurfaceMTL : OrvelDisplaySurfaceBase
{
    metal::MetalLayer* layer = nullptr;
    std::shared_ptr<metal::Device> device;
    std::shared_ptr<metal::CommandQueue> commandQueue;
    std::shared_ptr<metal::Drawable> drawable;
    std::shared_ptr<metal::Texture> systemColorTexture;
    std::shared_ptr<metal::Texture> targetColorTexture;
    std::shared_ptr<metal::Texture> targetMsaaColorTexture;
    std::shared_ptr<metal::Texture> depthTexture;
    std::shared_ptr<metal::Texture> stencilTexture;
    uint32_t colorFormat = 0;
    uint32_t depthFormat = 0;
};

struct RenderingSurfaceParams
{
    int32_t msaaSampleCount = 0;
    int32_t renderWidth = 0;  // 0 or below: the screen's width
    int32_t renderHeight = 0; // same for height
    bool use32BitColor = true;
    bool use24BitDepth = true;
    bool useVideoTextureCache = false;
};
