#pragma once
// The one rendering interface of the engine, the base state every device shares, and the base of the real
// (threadable) devices.
#include <cstdint>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"

class VBO;
class DynamicVBO;
struct VertexChannelBinding;

enum GfxDeviceRenderer
{
    kGfxRendererNone = 4,
    kGfxRendererOpenGLES20 = 8,
    kGfxRendererOpenGLES30 = 11,
    kGfxRendererMetal = 16,
};

enum { kClearColor = 1, kClearDepth = 2, kClearStencil = 4 };

struct GfxBlendState
{
    uint8_t srcBlend = 1, dstBlend = 0, srcBlendAlpha = 1, dstBlendAlpha = 0, blendOp = 0, blendOpAlpha = 0;
    uint8_t renderTargetWriteMask = 15, alphaTest = 8, alphaToMask = 0;
};
struct GfxDepthState { uint8_t depthWrite = 1, depthFunc = 4; };
struct GfxStencilState
{
    uint8_t enabled = 0, readMask = 255, writeMask = 255, funcFront = 8, passFront = 0, failFront = 0, zFailFront = 0;
};
struct GfxRasterState { uint8_t cullMode = 2; int32_t depthBias = 0; float slopeDepthBias = 0; };

// A cached, immutable state object: pointer equality means state equality.
struct DeviceBlendState { GfxBlendState source; };
struct DeviceDepthState { GfxDepthState source; };
struct DeviceStencilState { GfxStencilState source; };
struct DeviceRasterState { GfxRasterState source; };

struct GfxFixedLight
{
    float position[4] = {0, 0, 1, 0}; // or direction for directional lights
    float spotDirection[4] = {0, 0, 1, 0};
    float color[4] = {0, 0, 0, 0};
    float range = 0, attenuationQuad = 0, spotAngle = 0;
    int type = 0; // 1 directional
};

struct FogParams
{
    int mode = 0;
    float color[4] = {};
    float density = 0, start = 0, end = 0;
};

typedef void* RenderSurfaceHandle;
typedef uint32_t TextureID;

// The default-texture records of the built-in value store.
struct BuiltinTextureRecord
{
    TextureID textureID = 0;
    int dimension = 5;
    float texelSize[2] = {1.0f, 1.0f};
    float mipBias = 0;
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool identity = true;
    float scaleOffset[4] = {1.0f, 1.0f, 0, 0};
    int32_t words[3] = {-1, -1, 0};
};

struct BuiltinShaderValues
{
    float vectors[kBuiltinVectorCount][4];
    float matrices[kBuiltinMatrixCount][16];
    BuiltinTextureRecord textures[kBuiltinTextureCount];
    float objectScale[4];
    BuiltinShaderValues();
};

struct ListElement;

class GfxDevice
{
public:
    GfxDevice();
    virtual ~GfxDevice();

    // Lifetime and global state.
    virtual void ResetCachedState() = 0;
    virtual void BeginNativePluginAccess() { ResetCachedState(); }
    virtual void EndNativePluginAccess() { ResetCachedState(); }
    virtual void SetDeviceOptionWord(int value) { m_OptionWord = value; }
    virtual void Clear(uint32_t flags, const float color[4], float depth, int stencil) = 0;
    virtual void SetFlipProjection(bool invert);

    // Render state objects.
    virtual const DeviceBlendState* GetBlendState(const GfxBlendState& state) = 0;
    virtual const DeviceDepthState* GetDepthState(const GfxDepthState& state) = 0;
    virtual const DeviceStencilState* GetStencilState(const GfxStencilState& state) = 0;
    virtual const DeviceRasterState* GetRasterState(const GfxRasterState& state) = 0;
    virtual void RecordBlendState(const DeviceBlendState* state, const void* alphaRef, const void* sheet);
    virtual void SetBlendState(const DeviceBlendState* state, float alphaRef) = 0;
    virtual void SetRasterState(const DeviceRasterState* state) = 0;
    virtual void SetDepthState(const DeviceDepthState* state) = 0;
    virtual void SetStencilState(const DeviceStencilState* state, int stencilRef) = 0;
    virtual void SetLinearToSRGBWrite(bool) {}
    virtual bool GetLinearToSRGBWrite() { return false; }
    virtual void SetUserFrontFaceFlip(bool flip) = 0;
    virtual void SetWireframeMode(bool) {}
    virtual bool IsWireframeMode() { return false; }

    // Matrices and fixed-function state.
    virtual void SetObjectMatrixAndKind(const float m[16], int kind);
    virtual void SetWorldMatrix(const float m[16]) = 0;
    virtual void SetViewMatrix(const float m[16]) = 0;
    virtual void SetProjectionMatrix(const float m[16]) = 0;
    virtual void ComputeWorldViewMatrix(float out[16]) = 0;
    virtual const float* GetWorldMatrix() = 0;
    virtual const float* GetViewMatrix() = 0;
    virtual const float* GetProjectionMatrix() = 0;
    virtual const float* GetApiProjectionMatrix() { return GetProjectionMatrix(); }
    virtual void SetObjectScaleVector(float value);
    virtual void SetNormalizeAndWinding(int mode, bool flip) = 0;
    virtual void SetFixedLighting(bool on, bool separateSpecular, int colorMaterial) = 0;
    virtual void RecordMaterial(const void* material);
    virtual void SetFixedMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                  const float emissive[4], float shininess) = 0;
    virtual void RecordColor(const void* color);
    virtual void SetFixedColor(const float color[4]) = 0;
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void GetViewport(int out[4]) = 0;
    virtual void SetScissorRect(int x, int y, int width, int height) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() = 0;
    virtual void GetScissorRect(int out[4]) = 0;

    // Lights and fog.
    virtual void DisableLightsFrom(int n) = 0;
    virtual void SetFixedLight(int index, const GfxFixedLight& light) = 0;
    virtual void SetFixedAmbient(const float color[4]) = 0;
    virtual void RecordFog(const void* fog);
    virtual void EnableFog(const FogParams& fog) = 0;
    virtual void DisableFog() = 0;

    // Buffers and skinning.
    virtual VBO* NewVertexBuffer() = 0;
    virtual void DeleteVertexBuffer(VBO* buffer) = 0;
    virtual DynamicVBO& GetSharedDynamicBuffer() = 0;

    // Render surfaces.
    virtual RenderSurfaceHandle NewColorSurface(TextureID id, int width, int height, int samples, int depth,
                                                int dimension, int format, uint32_t flags) = 0;
    virtual RenderSurfaceHandle NewDepthSurface(TextureID id, int width, int height, int samples, int dimension,
                                                int depthFormat, uint32_t flags) = 0;
    virtual void DeleteSurface(RenderSurfaceHandle& surface) = 0;
    virtual void BindSurfaces(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                              int face) = 0;
    virtual void BindSurfacesWithFlags(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                       int mipLevel, int face, uint32_t)
    {
        BindSurfaces(count, colors, depth, mipLevel, face);
    }
    virtual RenderSurfaceHandle GetActiveColorSurface(int index) = 0;
    virtual RenderSurfaceHandle GetActiveDepthSurface() = 0;
    virtual RenderSurfaceHandle GetBackBufferColor() { return m_BackBufferColor; }
    virtual RenderSurfaceHandle GetBackBufferDepth() { return m_BackBufferDepth; }
    virtual void SetBackBufferColor(RenderSurfaceHandle surface) { m_BackBufferColor = surface; }
    virtual void SetBackBufferDepth(RenderSurfaceHandle surface) { m_BackBufferDepth = surface; }
    virtual bool IsTargetSizeSupported(int width, int height, int colorFormat, int depthFormat);

    // Texture ids.
    virtual TextureID NewTextureId();
    virtual void FreeTextureId(TextureID) {}
    virtual void RegisterNativeTexture(TextureID id, uint64_t handle);
    virtual void DeleteTexture(TextureID id) = 0;

    // Frames and presentation.
    virtual bool IsReadyForFrame() = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    virtual void PresentFrameOf(const void*) { PresentFrame(); }
    virtual bool IsValidState() = 0;
    virtual bool HandleInvalidState() { return true; }
    virtual void WaitForGpuIdle() = 0;

    // Read-back.
    virtual bool ReadPixelsRGBA(int left, int bottom, int width, int height, uint8_t* out) = 0;

    // Statistics and native handles.
    virtual void ResetFrameStats() { m_Stats.ResetCounters(); }
    virtual void BeginFrameStats();
    virtual void EndFrameStats();
    virtual GfxDeviceStats& GetFrameStats();
    virtual GfxDeviceStats& RestoreFrameStats();
    virtual int GetTargetWidth() { return 0; }
    virtual int GetTargetHeight() { return 0; }
    virtual void ReloadResources() = 0;
    virtual void* GetNativeTexture(TextureID) { return nullptr; }
    virtual int GetNativeTextureName(TextureID id);

    bool GetFlipProjection() const { return m_InvertProjection; }
    int GetRenderer() const { return m_Renderer; }
    BuiltinShaderValues& GetBuiltinValues() { return m_BuiltinValues; }
    GfxDeviceStats& GetLiveStats() { return m_Stats; }
    int GetDeviceOptionWord() const { return m_OptionWord; }
    // Looks a texture up in the process-wide texture map: found, with its handle.
    static bool FindNativeTexture(TextureID id, uint64_t& handle);
    // The device's buffer list (a circular list around a sentinel).
    ListElement* GetBufferListSentinel() { return m_BufferList; }

protected:
    // Fills the built-in light vectors of a fixed-function light from the view matrix.
    void SetupLightValues(int index, const GfxFixedLight& light);

    BuiltinShaderValues m_BuiltinValues;
    GfxDeviceStats m_Stats, m_SavedStats;
    BuiltinShaderParamIndices m_DefaultIndices;
    const BuiltinShaderParamIndices* m_StageIndices[6];
    bool m_InsideFrame = false, m_IsRecording = false, m_ThirdFlag = false;
    bool m_InvertProjection = false;
    int m_Renderer = kGfxRendererNone;
    bool m_UsesOpenGLTextureCoords = false, m_UsesHalfTexelOffset = false;
    int m_OptionWord = 0;
    int m_BackBufferDepthFormat = 0;
    RenderSurfaceHandle m_BackBufferColor = nullptr, m_BackBufferDepth = nullptr;
    ListElement* m_BufferList = nullptr;
};

class GfxThreadableDevice : public GfxDevice
{
public:
    virtual void OnThreadAttached() {}
    virtual bool IsCombinerStageSupported(uint32_t) { return true; }
    virtual void ApplyTextureStages(const void* stages, int stageCount) = 0;
    virtual void SetPassPrograms(const void* programs) = 0;
    virtual void ApplyFogToProgram(void* program) = 0;
    virtual int SetNativeTextureForId(TextureID, void*) { return 0; }
};

// Fixed-function light values (built-in vectors) for a light seen through view matrix V.
void ComputeFixedLightValues(const GfxFixedLight& light, const float view[16], float color[4], float position[4],
                             float spotDirection[4], float attenuation[4]);
