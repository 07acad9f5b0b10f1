#pragma once
// The least OpenGL ES device (types 8 and 11): clear, viewport, surfaces, present, finish and read-back over
// the platform's OpenGL ES layer; the remaining operations keep the base behaviour or are logged no-ops,
// until the full OpenGL ES devices replace it.
#include <map>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"

class GLContext;
class GLSurface;

class GfxDeviceGLES : public GfxThreadableDevice
{
public:
    // Null, logged, when no context of the type's API comes up.
    static GfxDeviceGLES* Create(int type, int width = 256, int height = 256);
    ~GfxDeviceGLES() override;

    void ResetCachedState() override;
    void Clear(uint32_t flags, const float color[4], float depth, int stencil) override;
    void SetFlipProjection(bool) override {}

    const DeviceBlendState* GetBlendState(const GfxBlendState& state) override;
    const DeviceDepthState* GetDepthState(const GfxDepthState& state) override;
    const DeviceStencilState* GetStencilState(const GfxStencilState& state) override;
    const DeviceRasterState* GetRasterState(const GfxRasterState& state) override;
    void SetBlendState(const DeviceBlendState*, float) override {}
    void SetRasterState(const DeviceRasterState*) override {}
    void SetDepthState(const DeviceDepthState*) override {}
    void SetStencilState(const DeviceStencilState*, int) override {}
    void SetUserFrontFaceFlip(bool) override {}

    void SetWorldMatrix(const float m[16]) override;
    void SetViewMatrix(const float m[16]) override;
    void SetProjectionMatrix(const float m[16]) override;
    void ComputeWorldViewMatrix(float out[16]) override;
    const float* GetWorldMatrix() override { return m_World; }
    const float* GetViewMatrix() override { return m_BuiltinValues.matrices[kShaderMatView]; }
    const float* GetProjectionMatrix() override { return m_BuiltinValues.matrices[kShaderMatProj]; }
    void SetNormalizeAndWinding(int, bool) override {}
    void SetFixedLighting(bool, bool, int) override {}
    void SetFixedMaterial(const float*, const float*, const float*, const float*, float) override {}
    void SetFixedColor(const float*) override {}
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int out[4]) override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() override { return m_ScissorEnabled; }
    void GetScissorRect(int out[4]) override;

    void DisableLightsFrom(int) override {}
    void SetFixedLight(int index, const GfxFixedLight& light) override;
    void SetFixedAmbient(const float*) override {}
    void EnableFog(const FogParams&) override {}
    void DisableFog() override {}

    VBO* NewVertexBuffer() override;
    void DeleteVertexBuffer(VBO* buffer) override;
    DynamicVBO& GetSharedDynamicBuffer() override;

    RenderSurfaceHandle NewColorSurface(TextureID, int width, int height, int, int, int, int, uint32_t) override;
    RenderSurfaceHandle NewDepthSurface(TextureID, int width, int height, int, int, int, uint32_t) override;
    void DeleteSurface(RenderSurfaceHandle& surface) override;
    void BindSurfaces(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int, int) override;
    RenderSurfaceHandle GetActiveColorSurface(int index) override;
    RenderSurfaceHandle GetActiveDepthSurface() override { return m_ActiveDepth; }
    void DeleteTexture(TextureID) override {}

    bool IsReadyForFrame() override { return true; }
    void BeginFrame() override { m_InsideFrame = true; }
    void EndFrame() override { m_InsideFrame = false; }
    void PresentFrame() override;
    bool IsValidState() override { return true; }
    void WaitForGpuIdle() override;
    bool ReadPixelsRGBA(int left, int bottom, int width, int height, uint8_t* out) override;
    void ReloadResources() override;
    void* GetNativeTexture(TextureID id) override;
    int GetTargetWidth() override;
    int GetTargetHeight() override;

    void ApplyTextureStages(const void*, int) override {}
    void SetPassPrograms(const void*) override {}
    void ApplyFogToProgram(void*) override {}

    GLContext* GetContext() const { return m_Context.get(); }

private:
    GfxDeviceGLES() = default;
    struct Surface;

    std::unique_ptr<GLContext> m_Context;
    std::unique_ptr<GLSurface> m_Surface;
    float m_World[16];
    int m_Viewport[4] = {};
    int m_Scissor[4] = {};
    bool m_ScissorEnabled = false;
    std::vector<std::unique_ptr<DeviceBlendState>> m_BlendStates;
    std::vector<std::unique_ptr<DeviceDepthState>> m_DepthStates;
    std::vector<std::unique_ptr<DeviceStencilState>> m_StencilStates;
    std::vector<std::unique_ptr<DeviceRasterState>> m_RasterStates;
    RenderSurfaceHandle m_ActiveColor = nullptr, m_ActiveDepth = nullptr;
};
