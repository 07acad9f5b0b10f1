#pragma once
// What the two OpenGL ES devices share: the whole fixed-function state kept by the device, every GL value
// it sets cached (calls that change nothing are skipped), transforms, lights, fog, texture units, immediate
// geometry gathering and the draw-time program set-up (generated fixed-function programs or the bound user
// GLSL program). Each device keeps its own caches; render targets, buffers and uploads are its own.
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/StateObjectCache.h"

class DynamicGLES2VBO;
class FixedFunctionCachesGLES;
class GlslGpuProgramGLES;
class ProgramParameters;
struct ConstantBuffer;
struct RenderStateOptionsGLES;

// One immediate-mode vertex as it is streamed: 124 bytes.
struct ImmVertexRecord
{
    float position[3];
    float normal[3];
    uint8_t color[4];
    float texCoords[8][3];
};
static_assert(sizeof(ImmVertexRecord) == 124, "an immediate vertex is 124 bytes");

// One fixed-function texture stage as the device applies it.
struct TextureStageGLES
{
    TextureID texture = 0;
    int dimension = 2;
    int texGen = 0;
    bool identityMatrix = true;
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float color[4] = {};
    int32_t colorCombiner = -1, alphaCombiner = -1;
};

// How a device's mesh and streaming buffers keep and send their data; each device states its own.
struct BufferRulesGLES
{
    // Small dynamic vertex data stays in client memory and is drawn from there.
    bool clientArraysForDynamic = false;
    // Indices may be drawn from client memory.
    bool clientIndexArrays = false;
    // Whole buffers (the extension's form) or ranges of them can be mapped for writing.
    bool mapBuffer = false, mapBufferRange = false;
    // Streamed geometry goes through one orphaned and mapped buffer instead of a ring of buffers.
    bool streamBuffersMapped = false;
};

// SetPassPrograms receives a PassProgramsDescription (GraphicsHelper.h); the device reads the vertex/fragment
// pair's entry 1.

class GfxDeviceGLES : public GfxThreadableDevice
{
public:
    enum { kImmBatchVertices = 2044, kMaxLightsGLES = 4 };
    enum { kImmTriangles = 0, kImmTriangleStrip = 1, kImmQuads = 2, kImmLines = 3 };
    enum DirtyBits : uint32_t { kDirtyWorld = 1, kDirtyView = 2, kDirtyProjection = 4 };

    ~GfxDeviceGLES() override;

    void ResetCachedState() override;
    void ForgetGLState() override;
    void Clear(uint32_t flags, const float color[4], float depth, int stencil) override;
    void SetFlipProjection(bool) override {}

    const DeviceBlendState* GetBlendState(const GfxBlendState& state) override;
    const DeviceDepthState* GetDepthState(const GfxDepthState& state) override;
    const DeviceStencilState* GetStencilState(const GfxStencilState& state) override;
    const DeviceRasterState* GetRasterState(const GfxRasterState& state) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetPipelineState(const DevicePipelineState* state, float alphaRef, int stencilRef, bool applyStencil) override;
    void SetUserFrontFaceFlip(bool flip) override;

    void SetWorldMatrix(const float m[16]) override;
    void SetViewMatrix(const float m[16]) override;
    void SetProjectionMatrix(const float m[16]) override;
    void ComputeWorldViewMatrix(float out[16]) override;
    const float* GetWorldMatrix() override { return m_World; }
    const float* GetViewMatrix() override { return m_BuiltinValues.matrices[kShaderMatView]; }
    const float* GetProjectionMatrix() override { return m_Projection; }
    void SetNormalizeAndWinding(int mode, bool flip) override;
    void SetFixedLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetFixedMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                          const float emissive[4], float shininess) override;
    void SetFixedColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int out[4]) override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() override { return m_ScissorEnabled == 1; }
    void GetScissorRect(int out[4]) override;

    TextureCombinersHandle CreateCombinerProgram(int stageCount, const CombinerStageDescription* stages,
                                                 const Vitrail::PropertySheet* sheet, bool, bool) override;
    void DeleteCombinerProgram(TextureCombinersHandle& combiner) override;
    // Resolves a pass's texture stages with the sheet and applies them (CombinersGLES20.cpp).
    void ApplyCombinerProgram(TextureCombinersHandle combiner, const Vitrail::PropertySheet* sheet) override;
    // Binds a texture a draw samples: the unit keeps it as its requested texture until the next stage bind.
    void BindTexture(int stage, int unit, int samplerUnit, TextureID id, int dimension, float mipBias) override;
    // Binds a texture on unit 0 to work on it (upload, parameters, surfaces); the draws' requested textures
    // stay, and the next draw binds them again where this changed GL.
    void BindTextureForWork(TextureID id, int dimension);
    void SetSamplerParams(TextureID id, int dimension, int filter, int wrap, int anisoLevel, bool hasMipMaps,
                          int samplerExtra) override;
    void SetTexCoordTransform(int unit, int dimension, int texGenMode, bool identity, const float m[16]) override;
    void SetShadersMainThread(StageProgramTable* const* stages, const Vitrail::PropertySheet* sheet) override;
    bool IsProgramBound(int) override { return m_UserProgram != nullptr; }
    void DisableLightsFrom(int n) override;
    void SetFixedLight(int index, const DeviceLight& light) override;
    void SetFixedAmbient(const float color[4]) override;
    void EnableFog(const FogParams& fog) override;
    void DisableFog() override;


    bool IsValidState() override;
    bool HandleInvalidState() override;
    void WaitForGpuIdle() override;
    void TakeApiContext() override;
    void DropApiContext() override;

    void ImmAddVertex(float x, float y, float z) override;
    void ImmSetNormal(float x, float y, float z) override;
    void ImmSetColor(float r, float g, float b, float a) override;
    void ImmSetTexCoordAll(float x, float y, float z) override;
    void ImmSetTexCoord(int unit, float x, float y, float z) override;
    void ImmBegin(int kind) override;
    void PrepareDraw(bool immediateMode) override;
    // A rectangle outside the bound target, or one that does not fit the image, reads nothing: false.
    bool ReadPixelsRGBA(int left, int bottom, int width, int height, uint8_t* out) override;
    bool ReadPixelsIntoImage(PixelImage& image, int left, int bottom, int width, int height, int destX,
                             int destY) override;

    bool TexGenNeedsPosition(int unit) override;
    bool TexGenNeedsNormal(int unit) override;
    bool AnyTexGenNeedsPosition() override;
    bool AnyTexGenNeedsNormal() override;

    void DeleteTexture(TextureID id) override;
    bool IsReadyForFrame() override { return true; }
    void PresentFrame() override;
    void* GetNativeTexture(TextureID id) override;

    void ApplyTextureStages(const void* stages, int stageCount) override;
    void ApplyResolvedCombinerStages(TextureCombinersHandle combiner, const CombinerStageValues* stages,
                                     int stageCount) override;
    void SetPassPrograms(const void* programs) override;
    void ApplyFogToProgram(void* program) override;

    // The streaming buffer mesh buffers draw their one-off geometry through.
    virtual DynamicGLES2VBO& GetStreamingVBO() = 0;
    virtual BufferRulesGLES GetBufferRules() const = 0;
    // Applies a pending render-target change (targets bound lazily).
    virtual void FlushPendingTargets() {}
    // The two halves of ReloadResources after a lost context: every name of the old context forgotten, then
    // every resource made again.
    virtual void ForgetLostResources() = 0;
    virtual void RemakeLostResources() = 0;
    // The next SetBlendState, or else the next draw, applies the requested blend state in full.
    void ForgetBlendState() { m_State.renderStates.ForgetBlend(); }
    DeviceStateGLES& GetState() { return m_State; }
    size_t GetImmVertexCount() const { return m_ImmVertices.size(); }
    const FogStateGLES& GetFog() const { return m_State.fog; }
    GlslGpuProgramGLES* GetUserProgram() const { return m_UserProgram; }

protected:
    GfxDeviceGLES();

    // What the bound target asks of blend states.
    virtual BoundTargetGLES BoundTarget() const = 0;
    // A clear is about to write the bound target: bind what is pending; false when it has no colour buffer.
    virtual bool PrepareTargetForClear() = 0;
    // The viewport and scissor rectangles reach GL.
    virtual void ApplyViewportRect(const int rect[4]) = 0;
    virtual void ApplyScissorRect(const int rect[4]) = 0;
    // GL may hold any framebuffer binding.
    virtual void ForgetTargetBinding() {}
    virtual RenderStateOptionsGLES MakeRenderStateOptions() const = 0;
    // Reads a checked rectangle of the bound target as RGBA8 (width × height × 4 bytes).
    virtual bool ReadBoundRGBA8(int left, int bottom, int width, int height, uint8_t* out) = 0;
    // This device's own fixed-function caches.
    virtual FixedFunctionCachesGLES& FixedFunctionCaches() = 0;
    // Draws the gathered immediate vertices from base (client memory, or offsets into the bound array buffer)
    // with quads indexed from quadIndexBuffer (at most maxQuads of them), then forgets the vertices.
    void DrawImmediateBatch(const uint8_t* base, uint32_t quadIndexBuffer, int maxQuads);
    void SetBuiltinVector(int index, const float value[4]);
    void SetBuiltinVector(int index, float x, float y, float z, float w);
    virtual void ResetImmediateMode();
    // Binds name on a unit in GL unless the cache says it is there.
    void BindUnitGL(int unit, uint32_t name, int dimension);

    DeviceStateGLES m_State;
    std::vector<ImmVertexRecord> m_ImmVertices;
    int m_Viewport[4] = {}, m_Scissor[4] = {};
    int m_ScissorEnabled = -1;
    int m_ImmKind = 0;
    int m_ActiveTextureUnit = -1;
    // The deletion of a texture name also generates one unused name (a desktop emulator's need).
    bool m_GenNameOnTextureDelete = false;
    // Texture targets beyond 2D and cube maps.
    bool m_Has3DTextures = false;

private:
    // Binds one texture record of a program's packed parameters to its sampler's unit.
    static void ApplyTextureRecord(DeviceStateGLES& state, int unit, int dimension, const uint8_t* record);
    void ApplyFrontFace();
    void RefreshUnitMasks(int unit);
    // Sends the per-object matrices a program reads: plain uniforms, or into their uniform blocks' buffers.
    void UploadObjectUniforms(ProgramParameters& parameters);
    // A user program's uniform blocks get their pool buffers bound at the binding points reflection gave them.
    void BindUserUniformBlocks(ProgramParameters& parameters);
    // The pool key of a program's block: its name's property id.
    static int BlockKey(const ConstantBuffer& buffer);
    // Marks the GL copies of blend, depth, stencil, raster, scissor and texture state unknown.
    void ForgetGLValues();
    // After ForgetGLState: issues the requested render states again.
    void ReissueForgottenState();
    // Before a draw: every unit in use holds the texture its draws asked for.
    void BindRequestedTextures();

    float m_World[16], m_Projection[16], m_WorldView[16];
    uint32_t m_Dirty = 7;
    int m_NormalizationMode = -1;

    float m_MatAmbient[4], m_MatDiffuse[4], m_MatSpecular[4], m_MatEmission[4];
    float m_Shininess = 0, m_Ambient[4], m_FFColor[4];

    uint32_t m_TexGenPositionMask = 0, m_TexGenNormalMask = 0;

    GlslGpuProgramGLES* m_UserProgram = nullptr;
    ProgramParameters* m_UserParameters = nullptr;
    std::vector<uint8_t> m_UserValues;
    size_t m_UserValuesSize = 0;
    uint64_t m_UserValuesStamp = 0; // the pass's stamp of these values (0: none)
    // The set sent before the current one, kept so that two passes applied in turn trade the two sets instead
    // of copying their values at every switch.
    GlslGpuProgramGLES* m_SpareProgram = nullptr;
    ProgramParameters* m_SpareParameters = nullptr;
    std::vector<uint8_t> m_SpareValues;
    size_t m_SpareValuesSize = 0;
    uint64_t m_SpareValuesStamp = 0;
    // The pass's values with a renderer's property block over them, for one draw.
    std::vector<uint8_t> m_RendererValues;

    // The texture (GL name, -1 none) and dimension each unit's draws asked for through BindTexture.
    int32_t m_RequestedTexture[DeviceStateGLES::kTextureUnitCount];
    int m_RequestedDimension[DeviceStateGLES::kTextureUnitCount] = {};
    // Set by ForgetGLState until the next draw re-issues the requested state.
    bool m_GLStateForgotten = false;

    StateObjectCache<DeviceBlendState, GfxBlendState> m_BlendStates;
    StateObjectCache<DeviceDepthState, GfxDepthState> m_DepthStates;
    StateObjectCache<DeviceStencilState, GfxStencilState> m_StencilStates;
    StateObjectCache<DeviceRasterState, GfxRasterState> m_RasterStates;

    ImmVertexRecord m_ImmCurrent;

    struct BuiltinSlots
    {
        int ffColor, envColor0, emission, ambient, diffuse, specular, shininess, alphaRef, fogColor, fogParams,
            lightModelAmbient;
    } m_Slots;
};
