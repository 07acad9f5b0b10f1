#pragma once
// The OpenGL ES 2.0 device: the shared OpenGL ES device (GfxDeviceGLES.h) with render targets bound lazily,
// its own vertex buffers and streaming buffer, and texture upload with software decompression.
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"

class RenderTargetsGLES20;
struct GLES2Surface;

class GfxDeviceGLES20 : public GfxDeviceGLES
{
public:
    enum { kQuadIndexCount = 2048 * 6 };

    // Type 8 (or 11 on request: a context of that type drawn as OpenGL ES 2.0). Null, logged, when the host
    // gives no context.
    static GfxDeviceGLES20* Create(int type = kGfxRendererOpenGLES20, int width = 256, int height = 256);
    ~GfxDeviceGLES20() override;

    // A GLES2VBO linked into the device's buffer list; free it with DeleteVertexBuffer before the device.
    VBO* NewVertexBuffer() override;
    void DeleteVertexBuffer(VBO* buffer) override;
    // The device's one DynamicGLES2VBO, made on first use.
    DynamicVBO& GetSharedDynamicBuffer() override;
    DynamicGLES2VBO& GetStreamingVBO() override;
    // From the driver flags, read at every use.
    BufferRulesGLES GetBufferRules() const override;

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
    void UploadTexture2D(TextureID id, int dimension, const uint8_t* data, int dataSize, int width, int height,
                         int format, int mipCount, uint32_t uploadFlags, int skipMips, int usage,
                         int colorSpace) override;
    void UploadTextureRect(TextureID id, const uint8_t* data, int dataSize, int mipLevel, int x, int y, int width,
                           int height, int format, int colorSpace) override;
    void UploadTextureCube(TextureID id, const uint8_t* data, int dataSize, int faceDataSize, int size, int format,
                           int mipCount, uint32_t uploadFlags, int colorSpace) override;
    // OpenGL ES 2.0 has no 3D textures: refused with an error, nothing uploaded.
    void UploadTexture3D(TextureID id, const uint8_t* data, int dataSize, int width, int height, int depth, int format,
                         int mipCount, uint32_t uploadFlags) override;

    void BeginFrame() override;
    void EndFrame() override;
    void ImmEnd() override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    void ReloadResources() override;
    void ForgetLostResources() override;
    void RemakeLostResources() override;
    int GetDefaultTargetFormat() override;
    int GetDefaultHDRTargetFormat() override;
    int GetTargetWidth() override;
    int GetTargetHeight() override;

    void FlushPendingTargets() override;
    RenderTargetsGLES20& GetTargets() { return *m_Targets; }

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
    GfxDeviceGLES20();
    // With finishBeforeTextureUpload: glFinish before the first upload of a frame into an existing texture.
    void WaitBeforeTextureUpload(TextureID id);

    std::unique_ptr<RenderTargetsGLES20> m_Targets;
    int m_ContextType = kGfxRendererOpenGLES20;
    bool m_FinishedForUpload = false;
    uint32_t m_QuadIndexBuffer = 0;
    std::vector<uint16_t> m_QuadIndices;
    std::unique_ptr<DynamicGLES2VBO> m_StreamingVBO;
};
