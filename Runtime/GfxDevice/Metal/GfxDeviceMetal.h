#pragma once
// The Metal device (type 16): the engine's immediate-style render state mapped onto Metal's model. One command
// buffer per frame from the host's queue, render passes opened lazily with the surfaces' load and store
// actions, one render encoder at a time, cached pipeline and depth-stencil objects, constant blocks and
// buffer-backed vertex data. Always created bare, used from the rendering thread only.
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/FixedFunctionKey.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Metal/MetalConstantBuffers.h"
#include "Runtime/GfxDevice/Metal/MetalDepthStencilCache.h"
#include "Runtime/GfxDevice/Metal/MetalDrawTarget.h"
#include "Runtime/GfxDevice/Metal/MetalBuiltinMatrices.h"
#include "Runtime/GfxDevice/Metal/MetalEncoderBindings.h"
#include "Runtime/GfxDevice/Metal/MetalFogRecords.h"
#include "Runtime/GfxDevice/Metal/MetalTextureStages.h"
#include "Runtime/GfxDevice/Metal/MetalTextures.h"
#include "Runtime/GfxDevice/Metal/MetalImmediateVertices.h"
#include "Runtime/GfxDevice/Metal/MetalPipelineCache.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPasses.h"
#include "Runtime/GfxDevice/Metal/MetalRenderState.h"
#include "Runtime/GfxDevice/Metal/MetalVertexLayouts.h"
#include "Runtime/GfxDevice/StateObjectCache.h"

namespace metal
{
class Buffer;
class CommandBuffer;
class Device;
} // namespace metal
class DynamicMetalVBO;
class GpuProgramMetal;
class ProgramParameters;
class MetalBufferRing;

class GfxDeviceMetal : public GfxThreadableDevice, public MetalDrawTarget
{
public:
    static const int kMaxLights = 8;
    static const int kFogBufferBytes = 32768;

    // Null, logged, without a Metal device from the host. width and height: the host's screen size.
    static GfxDeviceMetal* Create(int width, int height);
    explicit GfxDeviceMetal(std::shared_ptr<metal::Device> device);
    ~GfxDeviceMetal() override;

    // Host entry points (the frame's command buffer belongs to the host).
    void StartFrame(uint32_t frame);
    void FrameCompleted(uint32_t frame);
    void EnsureCommandBuffer();
    const std::shared_ptr<metal::CommandBuffer>& CurrentCommandBuffer() const { return m_Passes.GetCommandBuffer(); }
    std::shared_ptr<metal::CommandBuffer> TakeCommandBuffer();
    MetalRenderPasses& GetPasses() { return m_Passes; }
    // The host's drawable surfaces copied into the device's records; a pending discard is kept.
    void SetBackBufferSurfaces(const MetalRenderSurface* color, const MetalRenderSurface* depth);
    uint32_t GetCurrentFrame() const { return m_CurrentFrame; }
    uint32_t GetLastCompletedFrame() const { return m_LastCompletedFrame.load(std::memory_order_acquire); }
    MetalConstantBuffers& GetConstantBuffers() { return m_Constants; }
    const std::shared_ptr<metal::Buffer>& GetFogBuffer() const { return m_FogBuffer; }
    const MetalFogRecords& GetFogRecords() const { return m_FogRecords; }
    int GetFogMode() const { return m_Fog.mode; }
    const std::shared_ptr<metal::Buffer>& GetDefaultAttributeBuffer() const { return m_DefaultAttributes; }
    size_t GetClassHandleCount() const { return m_ClassHandleCount; }

    // Lifetime and global state.
    void ResetCachedState() override;
    void Clear(uint32_t flags, const float color[4], float depth, int stencil) override;
    void SetFlipProjection(bool invert) override;

    // Render state (cached objects).
    const DeviceBlendState* GetBlendState(const GfxBlendState& state) override;
    const DeviceDepthState* GetDepthState(const GfxDepthState& state) override;
    const DeviceStencilState* GetStencilState(const GfxStencilState& state) override;
    const DeviceRasterState* GetRasterState(const GfxRasterState& state) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetUserFrontFaceFlip(bool flip) override;
    void SetWireframeMode(bool wireframe) override;
    bool IsWireframeMode() override;

    // Matrices and fixed-function state.
    void SetWorldMatrix(const float m[16]) override;
    void SetViewMatrix(const float m[16]) override;
    void SetProjectionMatrix(const float m[16]) override;
    void ComputeWorldViewMatrix(float out[16]) override;
    const float* GetWorldMatrix() override { return m_World; }
    const float* GetViewMatrix() override { return m_View; }
    const float* GetProjectionMatrix() override { return m_Projection; }
    const float* GetApiProjectionMatrix() override { return m_ApiProjection; }
    void SetNormalizeAndWinding(int mode, bool flip) override;
    void SetTexCoordTransform(int unit, int dimension, int texGenMode, bool identity, const float m[16]) override;
    bool TexGenNeedsPosition(int unit) override;
    bool TexGenNeedsNormal(int unit) override;
    bool AnyTexGenNeedsPosition() override { return m_TextureUnits.GetPositionMask() != 0; }
    bool AnyTexGenNeedsNormal() override { return m_TextureUnits.GetNormalMask() != 0; }
    const MetalTextureUnits& GetTextureUnits() const { return m_TextureUnits; }
    void SetFixedLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetFixedMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                          const float emissive[4], float shininess) override;
    void SetFixedColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int out[4]) override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() override { return false; }
    void GetScissorRect(int out[4]) override;
    bool IsProgramBound(int stage) override;
    // The stages are kept for the fixed-function programs; a pass with programs of its own never reads them.
    TextureCombinersHandle CreateCombinerProgram(int stageCount, const CombinerStageDescription* stages,
                                                 const Vitrail::PropertySheet* sheet, bool firstFlag,
                                                 bool secondFlag) override;
    void DeleteCombinerProgram(TextureCombinersHandle& combiner) override;
    void ApplyCombinerProgram(TextureCombinersHandle combiner, const Vitrail::PropertySheet* sheet) override;
    void DisableLightsFrom(int n) override;
    void SetFixedLight(int index, const DeviceLight& light) override;
    void SetFixedAmbient(const float color[4]) override;
    void EnableFog(const FogParams& fog) override;
    void DisableFog() override;

    // Buffers.
    VBO* NewVertexBuffer() override;
    void DeleteVertexBuffer(VBO* buffer) override;
    DynamicVBO& GetSharedDynamicBuffer() override;

    // Render surfaces and targets.
    RenderSurfaceHandle NewColorSurface(TextureID id, int width, int height, int samples, int depth, int dimension,
                                        int format, uint32_t flags) override;
    RenderSurfaceHandle NewDepthSurface(TextureID id, int width, int height, int samples, int dimension,
                                        int depthFormat, uint32_t flags) override;
    void DeleteSurface(RenderSurfaceHandle& surface) override;
    void BindSurfaces(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                      int face) override;
    RenderSurfaceHandle GetActiveColorSurface(int index) override;
    RenderSurfaceHandle GetActiveDepthSurface() override;
    // The destination's id takes the source's resolve texture (the resolve is the source pass's store).
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void DiscardSurface(RenderSurfaceHandle& surface) override;
    void DeleteTexture(TextureID id) override;
    void UploadTexture2D(TextureID id, int dimension, const uint8_t* data, int dataSize, int width, int height, int format,
                         int mipCount, uint32_t uploadFlags, int skipMips, int usage, int colorSpace) override;
    // Whole levels inside the data, slice by slice.
    void UploadTexture3D(TextureID id, const uint8_t* data, int dataSize, int width, int height, int depth, int format,
                         int mipCount, uint32_t uploadFlags) override;
    // The six faces, each down to the format's smallest level edge.
    void UploadTextureCube(TextureID id, const uint8_t* data, int dataSize, int faceDataSize, int size, int format,
                           int mipCount, uint32_t uploadFlags, int colorSpace) override;
    // Rows of level 0, unconverted; refused (logged) outside level 0 or with fewer bytes than the rows.
    void UploadTextureRect(TextureID id, const uint8_t* data, int dataSize, int mipLevel, int x, int y, int width,
                           int height, int format, int colorSpace) override;
    void SetSamplerParams(TextureID id, int dimension, int filter, int wrap, int anisoLevel, bool hasMipMaps,
                          int samplerExtra) override;
    // Fragment stage only (the layer samples in fragment functions); the record's texture and sampler as they
    // are now: later changes show at the next binding of another id.
    void BindTexture(int stage, int unit, int samplerUnit, TextureID id, int dimension, float mipBias) override;
    void* GetNativeTexture(TextureID id) override;
    void SetTextureDebugName(TextureID id, const char* name) override;
    // The id's texture becomes this one; the id loses its record.
    void SetMetalTextureRecord(TextureID id, std::shared_ptr<metal::Texture> texture);
    void ForgetNativeTextureForId(TextureID id);
    // A record holding the description's native texture, kept aside: the id shows it only once the caller
    // enters it (SetNativeTextureForId or RegisterNativeTexture). Id 0 prepares nothing.
    TextureID PrepareTextureId(TextureID id, const TextureUploadDescription* description) override;
    // The native texture (a layer texture's address, checked) becomes the id's texture; 1 when it did, 0 for id 0
    // or an address that is no live texture.
    int SetNativeTextureForId(TextureID id, void* texture) override;
    // As SetNativeTextureForId; handle 0 forgets the id's texture.
    void RegisterNativeTexture(TextureID id, uint64_t handle) override;
    // The device's 4 x 4 BGRA8 placeholder (made once) under the id, bilinear and clamped, until a real texture
    // replaces it.
    void CreatePlaceholderTexture(TextureID id);
    const MetalTextures& GetTextures() const { return *m_Textures; }

    // Frames.
    bool IsReadyForFrame() override { return true; }
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    bool IsValidState() override { return true; }
    void WaitForGpuIdle() override;

    // Immediate mode and read-back.
    void ImmAddVertex(float x, float y, float z) override;
    void ImmSetNormal(float x, float y, float z) override;
    void ImmSetColor(float r, float g, float b, float a) override;
    void ImmSetTexCoordAll(float x, float y, float z) override;
    void ImmSetTexCoord(int unit, float x, float y, float z) override;
    void ImmBegin(int kind) override;
    void ImmEnd() override;
    // Rows from the bottom of colour surface 0 (RGBA8); waits for the GPU.
    bool ReadPixelsRGBA(int left, int bottom, int width, int height, uint8_t* out) override;
    // Colour surface 0's rectangle, turned to rows from the bottom, into the image at (destX, destY); false with
    // nothing written when either rectangle lies outside. Waits for the GPU.
    bool ReadPixelsIntoImage(PixelImage& image, int left, int bottom, int width, int height, int destX,
                             int destY) override;
    // Colour surface 0's rectangle into the colour surface's texture at (0, 0); one error, nothing copied, when it
    // lies outside either.
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    // The bound depth target's depth into the depth surface's texture (the pre-pass's depth texture); nothing
    // without a bound depth texture or when the sizes differ.
    void CopyDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth) override;
    void PrepareDraw(bool immediateMode) override;
    GpuProgram* CreateProgramFromSource(const char* source, GpuProgramCreationRecord* record) override;

    int GetTargetWidth() override { return m_Passes.GetTargetWidth(); }
    int GetTargetHeight() override { return m_Passes.GetTargetHeight(); }
    void ReloadResources() override {}
    void* GetNativeDevice() override { return m_Device.get(); }

    // Threadable operations.
    bool IsCombinerStageSupported(uint32_t) override { return true; }
    // stages: MetalTextureStage records.
    void ApplyTextureStages(const void* stages, int stageCount) override;
    void ApplyResolvedCombinerStages(TextureCombinersHandle combiner, const CombinerStageValues* stages,
                                     int stageCount) override;
    void SetPassPrograms(const void* programs) override;
    void ApplyFogToProgram(void*) override {}

    // What the vertex buffers draw through.
    metal::Device& GetMetalDevice() override { return *m_Device; }
    metal::RenderCommandEncoder* GetDrawEncoder() override;
    MetalBufferRing& GetSharedIndexRing() override { return *m_IndexRing; }
    const MetalVertexLayoutEntry* GetVertexDescriptor(const VertexChannelBinding& binding,
                                                      const MetalChannelLayout channels[6], uint32_t strideWord) override;
    const MetalVertexLayoutEntry* GetDynamicLayoutDescriptor(const VertexChannelBinding& binding,
                                                              uint32_t channelMask) override;
    const MetalVertexLayoutEntry* GetImmediateVertexDescriptor(int unitCount, uint32_t flags) override;
    void BindVertexStream(const std::shared_ptr<metal::Buffer>& buffer, size_t offset, int stream) override;
    void BindDefaultAttributeBuffer() override;
    bool PrepareDrawState(const MetalVertexLayoutEntry* entry, const VertexChannelBinding& binding) override;
    void AddDrawStatistics(int primitives, int vertices) override;

    // The fixed-function state of a draw with this binding, as its generated programs are cached by.
    FixedFunctionKey MakeFixedFunctionKey(const VertexChannelBinding& binding);
    // The generated programs made in this process so far, per stage (failed ones included).
    static void GetFixedFunctionProgramCounts(size_t& vertex, size_t& fragment);
    // Draws dropped since the device was made for want of Metal programs (a pass with programs of another API).
    int GetDroppedDraws() const { return m_DroppedDraws; }

private:
    static void DrawImmediateBatch(void* self, int kind, const MetalImmediateVertex* vertices, int count);
    // The pass programs' pipeline on the encoder, their constant block bound with this draw's matrices.
    bool PreparePassPrograms(const MetalVertexLayoutEntry* entry);
    // The pipeline of the two programs on the encoder, their constant block bound with this draw's matrices;
    // programFog: the programs take the fog state in their own variants.
    bool PreparePrograms(const MetalVertexLayoutEntry* entry, GpuProgramMetal* const programs[3],
                         ProgramParameters* const tables[3], bool programFog);
    // A pass without programs: the generated programs of its fixed-function state.
    bool PrepareFixedFunction(const MetalVertexLayoutEntry* entry, const VertexChannelBinding& binding);
    void WriteBuiltinVectors(ProgramParameters& table, int slot);
    void SendFragmentTextures(metal::RenderCommandEncoder& encoder);
    // The vertex and fragment bindings kept aside, and put back, around a renderer's own textures.
    void SavePassTextures();
    void RestorePassTextures();
    // The rectangle of a surface (rows counted from the bottom) after the frame so far ran on the GPU, rows from
    // the top in the read-back format (the engine format of its bytes); false when it cannot be read.
    bool ReadSurfaceRect(const MetalRenderSurface& surface, int x, int y, int width, int height,
                         std::vector<uint8_t>& bytes, int& format);
    // Colour surface 0's rectangle into the image, rows from the bottom; false when it lies outside.
    bool ReadColorSurfaceInto(const PixelImage& into, int left, int bottom, int width, int height);
    // After a read-back: a new command buffer, the targets kept for a pass that loads them.
    void ResumeAfterReadBack(const MetalRenderTargetSet& targets);
    // The texture records following a stage's values: each binds its texture (fragment units 0..7 also set
    // their coordinate transform).
    void ApplyTextureValues(ProgramParameters& table, int stage, const uint8_t* at, const uint8_t* end);
    void WriteBuiltinMatrices(ProgramParameters* table, int slot);
    // The renderer's own values and textures into the draw's stages; the block is emptied after.
    void ApplyRendererProperties(ProgramParameters* const tables[3]);
    // The stage regions as the pass wrote them, kept while a renderer's values are in the block.
    void SavePassValues();
    void RestorePassValues();
    DynamicMetalVBO& SharedDynamic();
    // The open pass's encoder (the pass opened when needed); null when nothing may be drawn now.
    metal::RenderCommandEncoder* EncoderForDraw();
    const MetalVertexLayoutEntry* CachedLayout(const std::string& key, const MetalVertexLayoutEntry& built);
    const MetalVertexLayoutEntry* FindImmediateVertexDescriptor(int unitCount, uint32_t flags);

    std::shared_ptr<metal::Device> m_Device;
    std::unique_ptr<MetalTextures> m_Textures;
    std::shared_ptr<metal::Texture> m_Placeholder;
    // The ids bound per stage and unit (kNoTexture after a reset), the fragment textures and samplers they
    // resolved to, and what the current encoder was last given at each index.
    static const int kBoundTextureUnits = 32;
    static const int kFragmentTextureUnits = 16; // the layer's fragment texture indices
    static constexpr TextureID kNoTexture = ~TextureID(0);
    TextureID m_BoundTextureIds[6][kBoundTextureUnits];
    std::shared_ptr<metal::Texture> m_FragmentTextures[kFragmentTextureUnits];
    std::shared_ptr<metal::SamplerState> m_FragmentSamplers[kFragmentTextureUnits];
    const void* m_SentTextures[kFragmentTextureUnits] = {};
    const void* m_SentSamplers[kFragmentTextureUnits] = {};
    size_t m_ClassHandleCount = 0;
    MetalRenderPasses m_Passes;
    MetalRenderState m_State;
    MetalEncoderBindings m_Bindings;
    MetalConstantBuffers m_Constants;
    MetalDepthStencilCache m_DepthStencil;
    MetalPipelineCache m_Pipelines;
    MetalImmediateVertices m_Immediate;
    std::unique_ptr<MetalBufferRing> m_IndexRing;
    std::unique_ptr<DynamicMetalVBO> m_SharedDynamic;
    std::map<std::string, std::unique_ptr<MetalVertexLayoutEntry>> m_Layouts;
    const MetalVertexLayoutEntry* m_LastImmediateLayout = nullptr;
    int m_LastImmediateUnits = -1;
    uint32_t m_LastImmediateFlags = 0;
    uint64_t m_LastImmediateMasks = 0;
    MetalPipelineKey m_LastPipelineKey;
    std::shared_ptr<metal::RenderPipelineState> m_LastPipeline;
    StateObjectCache<DeviceBlendState, GfxBlendState> m_BlendStates;
    StateObjectCache<DeviceDepthState, GfxDepthState> m_DepthStates;
    StateObjectCache<DeviceStencilState, GfxStencilState> m_StencilStates;
    StateObjectCache<DeviceRasterState, GfxRasterState> m_RasterStates;
    std::shared_ptr<metal::Buffer> m_DefaultAttributes;
    std::shared_ptr<metal::Buffer> m_FogBuffer;
    MetalFogRecords m_FogRecords{kFogBufferBytes};
    FogParams m_Fog;
    int m_FogOffset = 0;
    float m_LastFog[8] = {-1, -1, -1, -1, -1, -1, -1, -1};

    float m_World[16], m_View[16], m_Projection[16], m_ApiProjection[16], m_ViewProjection[16], m_WorldView[16];
    uint32_t m_MatrixDirty = 7;
    float m_AlphaRef = 0;

    // Fixed-function inputs kept for the program generator.
    bool m_LightingOn = false, m_SeparateSpecular = false;
    int m_ColorMaterial = 0;
    int m_LightCount = 0;
    int m_LightTypes[kMaxLights] = {};
    float m_MaterialAmbient[4] = {}, m_MaterialDiffuse[4] = {}, m_MaterialSpecular[4] = {}, m_MaterialEmissive[4] = {};
    float m_MaterialShininess = 0;
    bool m_PassHasPrograms = false;
    GpuProgramMetal* m_PassPrograms[3] = {}; // by stage: 1 vertex, 2 fragment
    ProgramParameters* m_PassTables[3] = {};
    int m_PassSlotBytes[3] = {};
    std::vector<uint8_t> m_RendererSavedBytes[3];
    bool m_RendererValuesSaved = false;
    // The pass's vertex and fragment bindings while a renderer's own textures replace some for its draw.
    TextureID m_PassTextureIds[2][kBoundTextureUnits] = {};
    std::shared_ptr<metal::Texture> m_PassTextures[kFragmentTextureUnits];
    std::shared_ptr<metal::SamplerState> m_PassSamplers[kFragmentTextureUnits];
    bool m_RendererTexturesSaved = false;
    bool m_BlockDrawn = false; // the current block was read by a draw: the next one writes a copy
    bool m_ReportedOversizedBlock = false;
    bool m_StageProgramBound[6] = {};
    bool m_ReportedDroppedDraw = false;
    int m_DroppedDraws = 0;
    int m_ImmediateUnitCount = 0;
    MetalUnitCombiner m_UnitCombiners[MetalTextureUnits::kUnits];
    bool m_ReportedColorMaterial = false;
    MetalTextureUnits m_TextureUnits;
    uint64_t m_EncodedPass = 0; // the pass whose encoder the bindings and state were sent to

    uint32_t m_CurrentFrame = 0;
    uint32_t m_StartedFrame = UINT32_MAX;
    std::atomic<uint32_t> m_LastCompletedFrame{0};
};

// The Metal device in force (null when the current device is another).
GfxDeviceMetal* GetMetalGfxDevice();
