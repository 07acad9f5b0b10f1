#pragma once
// The OpenGL ES 3.0 device: the shared OpenGL ES device (GfxDeviceGLES.h) with render targets bound at once
// through cached framebuffer objects (multiple render targets, blits, invalidation), 3D textures, sized
// internal formats, data buffers from the pool, and uniform blocks.
#include <cstdint>
#include <memory>

#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"

class DataBufferGLES30;
class DynamicGLES3VBO;
class FramebufferCacheGLES30;
class RenderSurfaceGLES30;
struct FramebufferGLES30;

class GfxDeviceGLES30 : public GfxDeviceGLES
{
public:
    enum { kQuadCount = 512, kPooledImmBytes = 2048 };

    // Type 11. Null, logged, when the host gives no OpenGL ES 3.0 context.
    static GfxDeviceGLES30* Create(int width = 256, int height = 256);
    ~GfxDeviceGLES30() override;

    VBO* NewVertexBuffer() override;
    void DeleteVertexBuffer(VBO* buffer) override;
    DynamicVBO& GetSharedDynamicBuffer() override;
    // The shared OpenGL ES code's streaming buffer (client memory); this device's own geometry goes through
    // the shared dynamic buffer.
    DynamicGLES2VBO& GetStreamingVBO() override;
    // Mesh data lives in pool buffers, indices too; ranges are mapped where buffer mapping is usable.
    BufferRulesGLES GetBufferRules() const override;
    void DeclareUniformBuffer(int blockId, int size) override;
    void BindTexture(int stage, int unit, int samplerUnit, TextureID id, int dimension, float mipBias) override;
    void DeleteTexture(TextureID id) override;

    RenderSurfaceHandle NewColorSurface(TextureID id, int width, int height, int samples, int depth, int dimension,
                                        int format, uint32_t flags) override;
    RenderSurfaceHandle NewDepthSurface(TextureID id, int width, int height, int samples, int dimension,
                                        int depthFormat, uint32_t flags) override;
    void DeleteSurface(RenderSurfaceHandle& surface) override;
    void BindSurfaces(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                      int face) override;
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void DiscardSurface(RenderSurfaceHandle& surface) override;
    RenderSurfaceHandle GetActiveColorSurface(int index) override;
    RenderSurfaceHandle GetActiveDepthSurface() override;
    // Copies the depth of the bound target into a depth surface (blit).
    void CopyDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;

    void UploadTexture2D(TextureID id, int dimension, const uint8_t* data, int dataSize, int width, int height,
                         int format, int mipCount, uint32_t uploadFlags, int skipMips, int usage,
                         int colorSpace) override;
    void UploadTextureRect(TextureID id, const uint8_t* data, int dataSize, int mipLevel, int x, int y, int width,
                           int height, int format, int colorSpace) override;
    void UploadTextureCube(TextureID id, const uint8_t* data, int dataSize, int faceDataSize, int size, int format,
                           int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID id, const uint8_t* data, int dataSize, int width, int height, int depth, int format,
                         int mipCount, uint32_t uploadFlags) override;

    void BeginFrame() override;
    void EndFrame() override;
    void ImmEnd() override;
    void ReloadResources() override;
    void ForgetLostResources() override;
    void RemakeLostResources() override;
    int GetDefaultTargetFormat() override { return 0; }
    int GetDefaultHDRTargetFormat() override { return 2; }
    int GetTargetWidth() override;
    int GetTargetHeight() override;

    // Skinning through transform feedback (null without the capability).
    GPUSkinningInfo* NewGpuSkinning() override;
    void DeleteGpuSkinning(GPUSkinningInfo* info) override;
    void SetGpuSkinSource(GPUSkinningInfo* info, const void* vertices, const void* weights, bool dirty) override;
    void SetGpuSkinBones(GPUSkinningInfo* info, int count, const float* matrices) override;
    void RunGpuSkinning(GPUSkinningInfo* info, bool runNow) override;
    // GL's texture bindings changed behind the cache (the skinning bone textures): every unit is bound again.
    void ForgetTextureBindings();

    // Whether the colour channel of the vertex data about to be drawn holds 4 bytes.
    void SetVertexColorBytes(bool bytes) { m_State.vertexColorPresent = bytes; }
    // glUseProgram only when the program differs from the cached one.
    void UseProgramGLES30(uint32_t program);

    // The host's drawable buffers as surfaces (nothing is made in GL).
    RenderSurfaceGLES30* NewColorSurfaceFromNative(RenderSurfaceGLES30* reuse, uint32_t texture,
                                                   uint32_t renderBuffer, int width, int height, bool is32Bit,
                                                   int samples, bool backBuffer);
    RenderSurfaceGLES30* NewDepthSurfaceFromNative(RenderSurfaceGLES30* reuse, uint32_t texture,
                                                   uint32_t renderBuffer, int width, int height, int samples,
                                                   bool backBuffer);
    void DeleteNativeSurface(RenderSurfaceGLES30* surface);
    void FramebufferForNativeSurfaces(RenderSurfaceGLES30* color, RenderSurfaceGLES30* depth, uint32_t framebuffer);
    void SetDefaultFramebuffer(RenderSurfaceGLES30* color, RenderSurfaceGLES30* depth);
    void SetAndBindDefaultFramebuffer(RenderSurfaceGLES30* color, RenderSurfaceGLES30* depth);
    uint32_t DefaultFramebufferName() const;

    FramebufferGLES30* GetBoundFramebuffer() const { return m_Bound; }
    FramebufferCacheGLES30& GetFramebufferCache() { return *m_Framebuffers; }
    RenderSurfaceGLES30* BackBufferColorSurface() { return m_BackColor.get(); }
    RenderSurfaceGLES30* BackBufferDepthSurface() { return m_BackDepth.get(); }

    // After ForgetGLState: binds the requested framebuffer again with its viewport and scissor.
    void FlushPendingTargets() override;

protected:
    BoundTargetGLES BoundTarget() const override;
    bool PrepareTargetForClear() override;
    void ApplyViewportRect(const int rect[4]) override;
    void ApplyScissorRect(const int rect[4]) override;
    void ForgetTargetBinding() override;
    RenderStateOptionsGLES MakeRenderStateOptions() const override;
    FixedFunctionCachesGLES& FixedFunctionCaches() override;
    bool ReadBoundRGBA8(int left, int bottom, int width, int height, uint8_t* out) override;
    void ResetImmediateMode() override;

private:
    GfxDeviceGLES30();
    // Binds a framebuffer record: draw buffers, then the deferred invalidations of its surfaces.
    void BindFramebuffer(FramebufferGLES30* framebuffer);
    // The default record, or the platform framebuffer when there is none.
    void BindDefault();
    // The GL texture name of an id, generated and recorded when it has none; bound on unit 0.
    uint32_t PrepareTextureForWork(TextureID id, int dimension);

    std::unique_ptr<FramebufferCacheGLES30> m_Framebuffers;
    std::unique_ptr<RenderSurfaceGLES30> m_BackColor, m_BackDepth;
    FramebufferGLES30* m_Bound = nullptr;
    FramebufferGLES30* m_Default = nullptr;
    uint32_t m_PlatformFramebuffer = 0;
    // GL may hold another framebuffer binding than m_Bound.
    bool m_BindingForgotten = false;
    // A mipmapped target drawn into: its mips are made when another target is bound.
    RenderSurfaceGLES30* m_MipsPending = nullptr;
    DataBufferGLES30* m_QuadIndices = nullptr;
    std::unique_ptr<DynamicGLES2VBO> m_StreamingVBO;
    std::unique_ptr<DynamicGLES3VBO> m_SharedDynamic;
};
