#pragma once
// Colour and depth surfaces of the OpenGL ES 2.0 device, the framebuffer setups they form, and the target
// state: lazily bound setups, a framebuffer object per distinct setup, pending discards and first-use clears.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>

typedef uint32_t TextureID;
class GfxDeviceGLES20;

enum GLES2SurfaceFlags : uint32_t
{
    kGLES2SurfaceMipmaps = 1u << 1,
    kGLES2SurfaceSRGB = 1u << 2,
    kGLES2SurfaceDepthCompare = 1u << 3,
    kGLES2SurfaceRegenerateMips = 1u << 7,
};

struct GLES2Surface
{
    TextureID textureID = 0;
    int width = 0, height = 0;
    int samples = 1;
    uint32_t flags = 0;
    bool color = true;
    bool backBuffer = false;
    bool discardPending = false, clearPending = false;
    uint32_t renderBuffer = 0;
    int format = 0;    // render-texture format (colour) or depth format (0 none, 1 16-bit, 2 depth and stencil)
    int dimension = 2; // colour surfaces: 2 or 4
    bool hasStencil = false;
};

struct FramebufferSetup
{
    GLES2Surface* colors[4] = {};
    GLES2Surface* depth = nullptr;
    int count = 1, mipLevel = 0, face = -1;

    bool operator<(const FramebufferSetup& other) const;
    bool operator==(const FramebufferSetup& other) const;
    bool Uses(const GLES2Surface* surface) const;
};

// Formats of a render texture the GL calls need: colour format and type (0 when the index has none).
bool GetRenderTextureFormatGLES20(int format, uint32_t& glFormat, uint32_t& glType);
// The default framebuffer's render-texture format from its bit depths.
int RenderTextureFormatFromBits(int red, int green, int blue, int alpha);

class RenderTargetsGLES20
{
public:
    explicit RenderTargetsGLES20(GfxDeviceGLES20& device);
    ~RenderTargetsGLES20();
    RenderTargetsGLES20(const RenderTargetsGLES20&) = delete;
    RenderTargetsGLES20& operator=(const RenderTargetsGLES20&) = delete;

    GLES2Surface* NewColorSurface(TextureID id, int width, int height, int samples, int dimension, int format,
                                  uint32_t flags);
    GLES2Surface* NewDepthSurface(TextureID id, int width, int height, int samples, int depthFormat,
                                  uint32_t flags);
    // Destroys a surface's GL objects and the framebuffers that use it; true when it was freed (back-buffer
    // surfaces are neither).
    bool DestroySurface(GLES2Surface* surface);
    bool BindTargets(int count, GLES2Surface* const* colors, GLES2Surface* depth, int mipLevel, int face);
    void FlushPendingTargets();
    void DiscardSurface(GLES2Surface* surface);
    void ResolveSurface(GLES2Surface* source, GLES2Surface* destination);
    void GrabIntoSurface(GLES2Surface* surface, int x, int y, int width, int height);
    // Reads a rectangle of the bound target as RGBA8 into out (width × height × 4 bytes), resolving a
    // multisampled target first.
    bool ReadRGBA8(int x, int y, int width, int height, uint8_t* out);
    void BeginFrame();
    void EndFrame();
    // After a lost context: the framebuffer names died with it.
    void ForgetFramebuffers();
    // After a lost context: forgets the framebuffers, every surface's render buffer name and the default
    // framebuffer (captured again from the new context), deleting nothing.
    void ForgetAllNames();
    // GL may have another framebuffer, viewport or scissor now: the next flush binds the applied setup again.
    void ForgetBinding() { m_RebindApplied = true; }
    void CaptureDefaultFramebuffer();

    void SetViewport(const int rect[4]);
    void SetScissor(const int rect[4]);

    GLES2Surface* BoundColor() const { return m_Current.colors[0]; }
    GLES2Surface* BoundDepth() const { return m_Current.depth; }
    GLES2Surface* BackBufferColor() { return &m_BackColor; }
    GLES2Surface* BackBufferDepth() { return &m_BackDepth; }
    bool BoundTargetTakesColor() const;
    bool BoundColorIsMultisampled() const;
    // Both of the above in one look at the bound colour surface (a blend state sent reads them).
    void DescribeBoundColor(bool& takesColor, bool& multisampled) const;
    int BoundColorFormat() const;
    bool TargetsApplied() const { return m_Applied; }
    size_t CachedFramebufferCount() const { return m_Cache.size(); }
    uint32_t DefaultFramebuffer() const { return m_DefaultFramebuffer; }

    // Host entries: wrap GL objects the host made.
    GLES2Surface* NewColorSurfaceFromNative(GLES2Surface* surface, uint32_t textureName, uint32_t renderBuffer,
                                            int width, int height, bool is32Bit, int samples, bool backBuffer);
    GLES2Surface* NewDepthSurfaceFromNative(GLES2Surface* surface, uint32_t textureName, uint32_t renderBuffer,
                                            int width, int height, bool withStencil, int samples, bool backBuffer);
    void FramebufferForNativeSurfaces(GLES2Surface* color, GLES2Surface* depth, uint32_t framebuffer);
    // Frees a record made by the entries above: its cache entries go (the host owns the GL names) and the
    // targets fall back to the default setup when it was bound.
    void DestroyNativeSurface(GLES2Surface* surface);
    void SetDefaultFramebuffer(GLES2Surface* color, GLES2Surface* depth);
    void SetAndBindDefaultFramebuffer(GLES2Surface* color, GLES2Surface* depth);

private:
    GLES2Surface* WrapNativeSurface(GLES2Surface* surface, uint32_t textureName, uint32_t renderBuffer, int width,
                                    int height, int samples, bool backBuffer);
    uint32_t GetFramebuffer(const FramebufferSetup& setup);
    void BindSetup(const FramebufferSetup& setup);
    void DiscardApplied();
    void ClearPendingOnApplied();
    void ResolveInto(GLES2Surface* destination);
    GLES2Surface* ResolveToTemporary();
    void DropTemporary(GLES2Surface* temporary);
    FramebufferSetup DefaultSetup() const;
    uint32_t BoundFramebuffer() const;

    GfxDeviceGLES20& m_Device;
    GLES2Surface m_ColorPlaceholder, m_DepthPlaceholder, m_BackColor, m_BackDepth;
    FramebufferSetup m_Current, m_AppliedSetup;
    bool m_Applied = true;
    bool m_RebindApplied = false;
    int m_Viewport[4] = {}, m_Scissor[4] = {};
    uint32_t m_DefaultFramebuffer = 0;
    int m_DefaultColorFormat = 0;
    bool m_DefaultCaptured = false;
    std::map<FramebufferSetup, uint32_t> m_Cache;
    // The surfaces made by NewColorSurface and NewDepthSurface and not yet destroyed.
    std::set<GLES2Surface*> m_Surfaces;
};
