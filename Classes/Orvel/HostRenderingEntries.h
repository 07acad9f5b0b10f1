#pragma once
// The engine entry points the host's display and view code calls (engine surfaces, back buffer, frame
// steps, screen manager and player settings). Each is a replaceable slot: the engine side installs its
// own; until then the slots hold stand-ins that keep plain records and a small state of their own, so the
// host code runs and can be checked on its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Classes/Orvel/DisplaySurface.h"

class DisplayManager;
namespace host
{
class HostScreen;
}
namespace metal
{
class CommandBuffer;
}

// Size and sampling of a Metal engine surface.
struct HostMetalSurfaceDesc
{
    int width = 0;
    int height = 0;
    int samples = 1;
    bool backBuffer = true;
};

struct OrvelHostEntries
{
    // OpenGL ES engine surfaces.
    std::function<OrvelRenderSurface(int eaglAPI, OrvelRenderSurface existing, uint32_t texture, uint32_t renderbuffer,
                                     int width, int height, bool use32Bit, int samples, bool backBuffer)>
        HostCreateColorSurfaceGLES, HostCreateDepthSurfaceGLES;
    std::function<void(int eaglAPI, OrvelRenderSurface surface)> HostDestroyColorSurfaceGLES, HostDestroyDepthSurfaceGLES;
    std::function<void(int eaglAPI, OrvelRenderSurface color, OrvelRenderSurface depth, uint32_t framebuffer)>
        HostBindSurfaceFramebufferGLES;
    std::function<void(int eaglAPI, OrvelRenderSurface color, OrvelRenderSurface depth)> HostSetBackBufferGLES;
    std::function<void(uint32_t targetTexture, int targetWidth, int targetHeight, int systemWidth, int systemHeight)>
        HostBlitLowerResGLES;
    std::function<bool()> HostIsScreenshotPending;
    std::function<void()> HostCaptureScreenshot;

    // Metal engine surfaces and frames.
    std::function<OrvelRenderSurface(OrvelRenderSurface existing, const std::shared_ptr<metal::Texture>& texture,
                                      const std::shared_ptr<metal::Texture>& second, const HostMetalSurfaceDesc& desc)>
        HostCreateColorSurfaceMetal, HostCreateDepthSurfaceMetal;
    std::function<OrvelRenderSurface(OrvelRenderSurface existing, bool color, const HostMetalSurfaceDesc& desc)>
        HostCreateBackBufferSurfaceMetal;
    std::function<void(OrvelRenderSurface surface)> HostDestroySurfaceMetal;
    std::function<void(OrvelRenderSurface color, OrvelRenderSurface depth)> HostSetBackBufferMetal, HostSetRenderTargetMetal;
    std::function<void(OrvelRenderSurface color, OrvelRenderSurface depth, uint32_t frame)> HostStartFrameMetal;
    // The Metal device's command buffer of the frame (present is scheduled on it); HostEndFrameMetal hands
    // it over for commit and the device forgets it.
    std::function<std::shared_ptr<metal::CommandBuffer>()> HostCurrentCommandBufferMetal, HostEndFrameMetal;
    std::function<void(uint32_t frame)> HostFrameCompletedMetal;
    std::function<void(const std::shared_ptr<metal::Texture>& target, int targetWidth, int targetHeight, int systemWidth,
                       int systemHeight)>
        HostBlitLowerResMetal;

    // Displays.
    std::function<void(OrvelRenderSurface color, OrvelRenderSurface depth)> HostReleaseDisplaySurfaces;
    std::function<void(DisplayManager& manager)> HostUpdateDisplayList;
    std::function<void(unsigned width, unsigned height)> HostRequestResolution;

    // Screen manager, player settings and frames, for the views.
    std::function<void(unsigned width, unsigned height, int orientation)> HostSetSurfaceSize;
    std::function<void(int& width, int& height)> HostGetRenderingSize, HostGetSurfaceSize;
    std::function<void(OrvelRenderSurface color, OrvelRenderSurface depth)> HostSetBackBufferSurfaces;
    std::function<bool(unsigned orientationBit)> HostIsOrientationEnabled;
    std::function<int()> HostGetRequestedOrientation;
    std::function<bool()> HostUse32BitDisplayBuffer, HostUse24BitDepthBuffer, HostUseOSAutorotation, HostIsPaused;
    std::function<int(int defaultSamples)> HostQualityAntiAliasing;
    std::function<void()> HostFinishRendering;
    // One engine frame in its normal form (the frame driver's).
    std::function<void()> RepaintFrameNormal;
};

// Copies a texture onto a framebuffer of the current context, stretched from the texture's size to the given
// size (a framebuffer blit where the context has one, else a textured quad).
void BlitTextureOntoFramebuffer(uint32_t texture, uint32_t framebuffer, int textureWidth, int textureHeight, int width,
                                int height);

// The entries in force (stand-ins until replaced).
OrvelHostEntries& GetHostEntries();
// A fresh table of the stand-ins (the slot census tells a replaced entry from one still standing in).
OrvelHostEntries MakeHostStandInEntries();

// What the stand-ins keep: an engine surface record per surface, and the state they answer from.
struct HostStandInSurface
{
    bool color = true;
    bool backBuffer = false;
    int api = 0;
    uint32_t texture = 0;
    uint32_t renderbuffer = 0;
    uint32_t framebuffer = 0;
    int width = 0;
    int height = 0;
    int samples = 0;
    bool use32Bit = true;
    std::shared_ptr<metal::Texture> metalTexture;  // Metal: the texture (colour or depth)
    std::shared_ptr<metal::Texture> metalSecond;   // Metal: resolve texture (colour) or stencil (depth)
};

struct HostStandInState
{
    int requestedOrientation = 1;
    unsigned enabledOrientations = 1 | 2 | 4 | 8;
    int renderingWidth = 0, renderingHeight = 0; // 0: the surface size
    int surfaceWidth = 0, surfaceHeight = 0;
    int contentOrientation = 1;
    bool use32BitDisplayBuffer = true;
    bool use24BitDepthBuffer = true;
    bool useOSAutorotation = true;
    bool paused = false;
    int antiAliasing = -1; // below 0: no quality settings, the default is used
    bool screenshotPending = false;

    OrvelRenderSurface backBufferColor = nullptr, backBufferDepth = nullptr;
    OrvelRenderSurface renderTargetColor = nullptr, renderTargetDepth = nullptr;
    int liveSurfaces = 0;
    int blits = 0;
    int screenshots = 0;
    int finishRenderingCalls = 0;
    int framesRendered = 0;
    std::vector<OrvelRenderSurface> releasedDisplaySurfaces;
    std::vector<const host::HostScreen*> displayList; // the last list given to the engine
    int displayListUpdates = 0;
    std::vector<std::pair<unsigned, unsigned>> requestedResolutions;
    std::shared_ptr<metal::CommandQueue> metalQueue;      // queue the stand-in device takes frames from
    std::shared_ptr<metal::CommandBuffer> metalFrameBuffer;
    std::vector<uint32_t> metalFramesStarted, metalFramesCompleted;
};

HostStandInState& GetHostStandIn();
// Back to the stand-ins with a fresh state (surfaces the old state still counts must be gone).
void ResetHostEntries();
