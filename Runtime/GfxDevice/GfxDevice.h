#pragma once
// The one rendering interface of the engine, the base state every device shares, and the base of the real
// (threadable) devices.
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/PipelineState.h"
#include "Runtime/GfxDevice/StateObjectCache.h"
#include "Runtime/Utilities/DynamicArray.h"

class VBO;
class DynamicVBO;
struct VertexChannelBinding;
class CpuSkinningJobs;

enum GfxDeviceRenderer
{
    kGfxRendererNone = 4,
    kGfxRendererOpenGLES20 = 8,
    kGfxRendererOpenGLES30 = 11,
    kGfxRendererMetal = 16,
};

enum { kClearColor = 1, kClearDepth = 2, kClearStencil = 4 };

struct DeviceLight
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

struct BuiltinShaderValues
{
    float vectors[kBuiltinVectorCount][4];
    float matrices[kBuiltinMatrixCount][16];
    float objectScale[4];
    BuiltinShaderValues();
};

struct ListElement;
struct VertexStreamWriteView;
struct SkinningJobInfo;
struct VertexBufferData;
struct IndexBufferData;
class PixelImage;
class GpuProgram;
class GpuProgramParameters;
struct StageProgramTable;
struct GpuProgramCreationRecord;
class GPUSkinningInfo;
struct CombinerStageDescription;
struct CombinerStageValues;
struct TextureUploadDescription;
namespace Vitrail
{
class PropertySheet;
}

// A fixed-function texture-combiner object of a pass; null when none.
struct TextureCombinersHandle
{
    void* object = nullptr;
    // Frees the object once its device is gone (a shader outliving it); null when nothing would be left to free.
    void (*releaseWithoutDevice)(void* object) = nullptr;
};
typedef void* ComputeProgramHandle;
typedef void* ComputeBufferHandle;

// One property a renderer overrides: id, shape and the index of its first value word.
struct RendererPropertyRecord
{
    int32_t name = -1;
    uint8_t rows = 1, columns = 1, textureDimension = 0;
    int32_t arraySize = 1;
    int32_t offset = 0;
};
// The records and value words of a renderer's property block, as the device takes them.
struct RendererPropertyBlockView
{
    const RendererPropertyRecord* records = nullptr;
    size_t recordCount = 0;
    const uint32_t* values = nullptr;
    size_t valueCount = 0;
};

class GfxThreadableDevice;

class GfxDevice
{
public:
    GfxDevice();
    virtual ~GfxDevice();
    // The device as a threadable one, or null (a virtual call: no cast on the draw path).
    virtual GfxThreadableDevice* GetThreadableDevice() { return nullptr; }
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // Lifetime and global state.
    // Back to the state of a new device: every cached GL value and every requested value reset.
    virtual void ResetCachedState() = 0;
    // GL may hold anything now (objects were deleted, foreign code drew): the tracked GL values become unknown
    // and are issued again at the next draw, while the state the engine asked for (viewport, texture stages,
    // program, fog, lights, render states) stays.
    virtual void ForgetGLState() { ResetCachedState(); }
    virtual void BeginNativePluginAccess() { ForgetGLState(); }
    virtual void EndNativePluginAccess() { ForgetGLState(); }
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
    // The pipeline state of a whole description, its four parts interned through the getters above; made once
    // and kept while the device lives (pointer equality means state equality).
    const DevicePipelineState* GetPipelineState(const GfxPipelineState& state);
    // Applies a pipeline state: its blend (with the alpha reference), depth and raster parts, and with
    // applyStencil its stencil part. The same state with the same references again sends nothing.
    virtual void SetPipelineState(const DevicePipelineState* state, float alphaRef, int stencilRef, bool applyStencil);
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

    // Textures, programs and lights.
    virtual TextureCombinersHandle CreateCombinerProgram(int stageCount, const CombinerStageDescription* stages,
                                                         const Vitrail::PropertySheet* sheet, bool firstFlag,
                                                         bool secondFlag);
    virtual void DeleteCombinerProgram(TextureCombinersHandle& combiner);
    virtual void ApplyCombinerProgram(TextureCombinersHandle combiner, const Vitrail::PropertySheet* sheet);
    virtual void BindTexture(int stage, int unit, int samplerUnit, TextureID id, int dimension, float mipBias);
    virtual void SetSamplerParams(TextureID id, int dimension, int filter, int wrap, int anisoLevel, bool hasMipMaps,
                                  int samplerExtra);
    virtual void SetTexCoordTransform(int unit, int dimension, int texGenMode, bool identity, const float m[16]);
    virtual void SetTextureDebugName(TextureID, const char*) {}
    virtual void SetPerRendererProperties(const RendererPropertyBlockView& block);
    // The GPU program for a variant's text on this device, filling the creation record (null: none kept).
    virtual GpuProgram* CreateProgramFromSource(const char* source, GpuProgramCreationRecord* record);
    // Binds the six stages' program tables (each null or a stage's table) on a device that is not threadable.
    virtual void SetShadersMainThread(StageProgramTable* const* stages, const Vitrail::PropertySheet* sheet);
    virtual bool IsProgramBound(int stage);
    // A shader sub-program, destroyed by the shader module's function (which gives its GPU program back here).
    virtual void DeleteSubProgram(void* subProgram);
    virtual void DeleteGpuProgram(GpuProgram* program);
    virtual void DeclareUniformBuffer(int, int) {}
    virtual void DisableLightsFrom(int n) = 0;
    virtual void SetFixedLight(int index, const DeviceLight& light) = 0;
    virtual void SetFixedAmbient(const float color[4]) = 0;
    virtual void RecordFog(const void* fog);
    virtual void EnableFog(const FogParams& fog) = 0;
    virtual void DisableFog() = 0;

    // Buffers, skinning and batching.
    virtual VBO* NewVertexBuffer() = 0;
    virtual void DeleteVertexBuffer(VBO* buffer) = 0;
    virtual DynamicVBO& GetSharedDynamicBuffer() = 0;
    virtual void BeginCpuSkinning(int count);
    virtual bool QueueCpuSkin(const SkinningJobInfo& record, VBO* destination);
    virtual void FinishCpuSkinning();
    // Batching (the shared state and its rules: GfxDeviceBatching.cpp). The adds answer false, logged, and leave
    // the batch as it was when the mesh or sprite would not fit or its data does not hold up.
    virtual void BeginMeshBatch(const VertexChannelBinding& binding, int topology);
    virtual bool AddMeshToBatch(uint32_t firstVertex, uint32_t vertexCount, const IndexBufferData& indices,
                                uint32_t firstIndexByte, uint32_t indexCount);
    // channelWord travels with the call for devices that record it; drawing does not read it.
    virtual void DrawMeshBatch(VBO& buffer, const float matrix[16], int transformKind, uint32_t channelWord);
    virtual bool BeginChunkBatch(const VertexChannelBinding& binding, uint32_t channelMask, uint32_t maxVertices,
                                 uint32_t maxIndices, int topology);
    virtual bool AddMeshToChunkBatch(const float matrix[16], const VertexBufferData& vertices, uint32_t firstVertex,
                                     uint32_t vertexCount, const IndexBufferData& indices, uint32_t firstIndexByte,
                                     uint32_t indexCount);
    virtual void DrawChunkBatch(int transformKind);
    virtual bool AddSpriteToChunkBatch(const float matrix[16], const void* vertices, uint32_t vertexCount,
                                       const uint16_t* indices, uint32_t indexCount, uint32_t color);
    virtual void CountBatchedDraw(int triangles, int vertices, int batchedObjects);
    virtual GPUSkinningInfo* NewGpuSkinning() { return nullptr; }
    virtual void DeleteGpuSkinning(GPUSkinningInfo*) {}
    virtual void RunGpuSkinning(GPUSkinningInfo*, bool) {}
    virtual void SetGpuSkinSource(GPUSkinningInfo*, const void*, const void*, bool) {}
    virtual void SetGpuSkinBones(GPUSkinningInfo*, int, const float*) {}

    // Render surfaces and targets.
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
    virtual void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination);
    virtual void DiscardSurface(RenderSurfaceHandle& surface);
    virtual void SkipRestoreOfCurrentTarget() {}
    virtual void SkipRestoreOfSurface(RenderSurfaceHandle) {}
    virtual void CopyDepthIntoTexture(RenderSurfaceHandle, RenderSurfaceHandle) {}
    virtual RenderSurfaceHandle GetActiveColorSurface(int index) = 0;
    virtual RenderSurfaceHandle GetActiveDepthSurface() = 0;
    virtual RenderSurfaceHandle GetBackBufferColor() { return m_BackBufferColor; }
    virtual RenderSurfaceHandle GetBackBufferDepth() { return m_BackBufferDepth; }
    virtual void SetBackBufferColor(RenderSurfaceHandle surface) { m_BackBufferColor = surface; }
    virtual void SetBackBufferDepth(RenderSurfaceHandle surface) { m_BackBufferDepth = surface; }
    virtual bool IsTargetSizeSupported(int width, int height, int colorFormat, int depthFormat);
    virtual void SetSurfaceFlags(RenderSurfaceHandle, uint32_t, uint32_t) {}

    // Texture ids and uploads.
    // Ids given back by FreeTextureId are handed out again.
    virtual TextureID NewTextureId();
    // Forgets the id's GL name (the caller deleted the texture first) and makes the id reusable.
    virtual void FreeTextureId(TextureID id);
    virtual TextureID PrepareTextureId(TextureID id, const TextureUploadDescription*) { return id; }
    virtual void RegisterNativeTexture(TextureID id, uint64_t handle);
    virtual void UploadTexture2D(TextureID id, int dimension, const uint8_t* data, int dataSize, int width,
                                 int height, int format, int mipCount, uint32_t uploadFlags, int skipMips, int usage,
                                 int colorSpace);
    virtual void UploadTextureRect(TextureID id, const uint8_t* data, int dataSize, int mipLevel, int x, int y,
                                   int width, int height, int format, int colorSpace);
    virtual void UploadTextureCube(TextureID id, const uint8_t* data, int dataSize, int faceDataSize, int size,
                                   int format, int mipCount, uint32_t uploadFlags, int colorSpace);
    virtual void UploadTexture3D(TextureID id, const uint8_t* data, int dataSize, int width, int height, int depth,
                                 int format, int mipCount, uint32_t uploadFlags);
    virtual void DeleteTexture(TextureID id) = 0;
    virtual void ReservedPairQuery(int, int, int, int, int, int, uint32_t out[2]);
    virtual void ReservedUploadOperation(int, int, int, int, int, const void*, size_t) {}

    // Frames and presentation.
    virtual bool IsReadyForFrame() = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    virtual void PresentFrameOf(const void*) { PresentFrame(); }
    virtual bool IsValidState() = 0;
    virtual bool HandleInvalidState() { return true; }
    // Between BeginFrame and EndFrame.
    bool IsInsideFrame() const { return m_InsideFrame; }
    virtual void ResetTransientResources() {}
    virtual void WaitForGpuIdle() = 0;
    virtual uint32_t InsertCpuFence() { return 0; }
    virtual uint32_t PeekNextCpuFence() { return 0; }
    virtual void WaitOnCpuFence(uint32_t) {}
    virtual void TakeApiContext() {}
    virtual void DropApiContext() {}

    // Immediate mode and read-back.
    virtual void DrawImmediateShape(int kind, float cx, float cy, float cz, float size);
    virtual void ImmAddVertex(float x, float y, float z);
    virtual void ImmSetNormal(float x, float y, float z);
    virtual void ImmSetColor(float r, float g, float b, float a);
    virtual void ImmSetTexCoordAll(float x, float y, float z);
    virtual void ImmSetTexCoord(int unit, float x, float y, float z);
    virtual void ImmBegin(int kind);
    virtual void ImmEnd();
    virtual bool ReadPixelsRGBA(int left, int bottom, int width, int height, uint8_t* out) = 0;
    virtual bool ReadPixelsIntoImage(PixelImage& image, int left, int bottom, int width, int height, int destX,
                                     int destY);
    virtual void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y,
                                       int width, int height);
    virtual void PrepareDraw(bool immediateMode);
    virtual void ReservedEmptyOperation() {}

    // Fixed-function texgen queries: false while a GPU vertex program is bound.
    virtual bool TexGenNeedsPosition(int) { return false; }
    virtual bool TexGenNeedsNormal(int) { return false; }
    virtual bool AnyTexGenNeedsPosition() { return false; }
    virtual bool AnyTexGenNeedsNormal() { return false; }

    // Statistics, native handles and plug-ins.
    virtual void ReservedSyncOperation() {}
    virtual void ResetFrameStats() { m_Stats.ResetCounters(); }
    virtual void BeginFrameStats();
    virtual void EndFrameStats();
    virtual GfxDeviceStats& GetFrameStats();
    virtual GfxDeviceStats& RestoreFrameStats();
    virtual void SyncFrameStats() {}
    virtual int GetTargetWidth() { return 0; }
    virtual int GetTargetHeight() { return 0; }
    virtual void ReservedOperationA() {}
    virtual void ReservedOperationB() {}
    virtual void ReloadResources() = 0;
    virtual int GetDefaultTargetFormat() { return 0; }
    virtual int GetDefaultHDRTargetFormat() { return 2; }
    virtual void* GetNativeDevice() { return nullptr; }
    virtual void* GetNativeTexture(TextureID) { return nullptr; }
    virtual int GetNativeTextureName(TextureID id);
    virtual void RunPluginEvent(int eventId);
    virtual int NewComputeBufferId();
    virtual void FreeComputeBufferId(int) {}

    // Compute and reserved operations: only the compute shader asset calls the four named ones.
    virtual void ReservedComputeOperationA(int, const void*, size_t, int) {}
    virtual void ReservedComputeOperationB() {}
    virtual void ReservedComputeOperationC() {}
    virtual void ReservedComputeOperationD() {}
    virtual void ReservedComputeOperationE() {}
    virtual void ReservedComputeOperationF() {}
    virtual ComputeProgramHandle CreateComputeProgram(const uint8_t*, size_t) { return nullptr; }
    virtual void DeleteComputeProgram(ComputeProgramHandle&) {}
    virtual void CreateComputeConstantBuffers(int, const uint32_t*, ComputeBufferHandle*) {}
    virtual void DeleteComputeConstantBuffers(int, ComputeBufferHandle*) {}
    virtual void ReservedComputeOperationG() {}
    virtual void ReservedComputeOperationH() {}
    virtual void ReservedComputeOperationI() {}
    virtual void DispatchCompute(ComputeProgramHandle, const ComputeBufferHandle*, const TextureID*,
                                 const ComputeBufferHandle*, int, int, int)
    {
    }
    virtual void ReservedComputeOperationJ() {}
    virtual void ReservedComputeOperationK() {}
    virtual void ReservedComputeOperationL() {}
    virtual void SetStereoEye(int) {}
    virtual int ReservedZeroQuery() { return 0; }
    virtual void SetDrawMarkerCount(int) {}

    bool GetFlipProjection() const { return m_InvertProjection; }
    // While set, property-bound fixed-function state goes to the Record* forms unresolved.
    bool IsRecording() const { return m_IsRecording; }
    // Set when rendered textures need no vertical correction.
    bool UsesOpenGLTextureCoords() const { return m_UsesOpenGLTextureCoords; }
    int GetRenderer() const { return m_Renderer; }
    // The values a device in front of another one reads and writes are the other device's.
    BuiltinShaderValues& GetBuiltinValues() { return m_SharedBuiltins != nullptr ? *m_SharedBuiltins : m_BuiltinValues; }
    GfxDeviceStats& GetLiveStats() { return m_Stats; }
    int GetDeviceOptionWord() const { return m_OptionWord; }
    bool UsesHalfTexelOffset() const { return m_UsesHalfTexelOffset; }
    int GetBackBufferDepthFormat() const { return m_BackBufferDepthFormat; }
    // The fog mode of the current pass state (0 none); pass programs are bound in its fog variant.
    int GetBaseFogMode() const { return m_BaseFogMode; }
    void SetBaseFogMode(int mode)
    {
        if (m_BaseFogMode == mode)
            return;
        m_BaseFogMode = mode;
        TouchStatePart(kStatePartFog);
    }
    // Moves on whenever state a pass sets may have changed (pass programs, fixed-function values, render states,
    // fog, textures, targets, resets): a pass applied again under the stamp it left behind has nothing to send.
    // 0 on devices that keep no stamp.
    uint64_t GetStateStamp() const { return m_StateStamp; }
    // The parts of a pass's state a device changes apart from the rest: each knows the stamp it last moved at,
    // so a pass applied again sends only the parts changed since it left them.
    enum StatePart
    {
        kStatePartFog,
        kStatePartPrograms,
        kStatePartLighting,
        kStatePartMaterial,
        kStatePartColor,
        kStatePartPipeline,
        kStatePartCount
    };
    // Any change not kept apart counts as a change of every part.
    void TouchState()
    {
        if (m_StateStamp != 0)
            m_AllPartsChangedAt = ++m_StateStamp;
    }
    void TouchStatePart(StatePart part)
    {
        if (m_StateStamp != 0)
            m_PartChangedAt[part] = ++m_StateStamp;
    }
    // The part is what it was at that stamp; never so for stamp 0 (a device that keeps none, or no stamp noted).
    bool IsStatePartUnchangedSince(StatePart part, uint64_t stamp) const
    {
        return stamp != 0 && m_PartChangedAt[part] <= stamp && m_AllPartsChangedAt <= stamp;
    }
    // Looks a texture up in the process-wide texture map: found, with its handle.
    static bool FindNativeTexture(TextureID id, uint64_t& handle);
    // Counts devices made in this process: device objects kept by others (state objects, programs) belong to the
    // generation that made them and are made again, never used, under another.
    static uint32_t GetDeviceGeneration();
    // The generation this device was made in: what the layers above key their per-device state by.
    uint32_t GetGeneration() const { return m_Generation; }
    // Removes one id from the texture map, or every id (after a lost context, when no name is valid).
    static void ForgetNativeTexture(TextureID id);
    static void ForgetAllNativeTextures();
    static size_t NativeTextureCount();
    // The device's buffer list (a circular list around a sentinel).
    ListElement* GetBufferListSentinel() { return m_BufferList; }
    // The per-renderer property arrays of the next draws.
    const DynamicArray<RendererPropertyRecord>& GetPerRendererRecords() const { return m_PerRendererRecords; }
    const DynamicArray<uint32_t>& GetPerRendererValues() const { return m_PerRendererValues; }

protected:
    // Fills the built-in light vectors of a fixed-function light from the view matrix.
    void SetupLightValues(int index, const DeviceLight& light);

    BuiltinShaderValues m_BuiltinValues;
    BuiltinShaderValues* m_SharedBuiltins = nullptr;
    GfxDeviceStats m_Stats, m_SavedStats;
    BuiltinShaderParamIndices m_DefaultIndices;
    const BuiltinShaderParamIndices* m_StageIndices[6];
    DynamicArray<RendererPropertyRecord> m_PerRendererRecords;
    DynamicArray<uint32_t> m_PerRendererValues;
    bool m_InsideFrame = false, m_IsRecording = false, m_ThirdFlag = false;
    bool m_InvertProjection = false;
    int m_Renderer = kGfxRendererNone;
    bool m_UsesOpenGLTextureCoords = false, m_UsesHalfTexelOffset = false;
    int m_OptionWord = 0;
    int m_BaseFogMode = 0;
    int m_BackBufferDepthFormat = 0;
    RenderSurfaceHandle m_BackBufferColor = nullptr, m_BackBufferDepth = nullptr;
    ListElement* m_BufferList = nullptr;
    CpuSkinningJobs* m_CpuSkinning = nullptr;
    // A device that moves the stamp at every such change starts it at 1. Every pass apply reads the stamps: they
    // share one cache line of their own, wherever the fields before them end.
    alignas(64) uint64_t m_StateStamp = 0;
    uint64_t m_AllPartsChangedAt = 0;
    uint64_t m_PartChangedAt[kStatePartCount] = {};

private:
    StateObjectCache<DevicePipelineState, GfxPipelineState> m_PipelineStates;
    uint32_t m_Generation = 0;
};

class GfxThreadableDevice : public GfxDevice
{
public:
    GfxThreadableDevice* GetThreadableDevice() override { return this; }
    // Called once on the rendering thread when a client attaches; onWorkerThread false there.
    virtual void OnThreadAttached(bool /*onWorkerThread*/) {}
    virtual bool IsCombinerStageSupported(uint32_t) { return true; }
    virtual void ApplyTextureStages(const void* stages, int stageCount) = 0;
    // A combiner's stages resolved already (where the property sheet lives, as the threaded client does):
    // the device only binds them; the combiner's own stage descriptions are not read.
    virtual void ApplyResolvedCombinerStages(TextureCombinersHandle combiner, const CombinerStageValues* stages,
                                             int stageCount) = 0;
    virtual void SetPassPrograms(const void* programs) = 0;
    virtual void ApplyFogToProgram(void* program) = 0;
    virtual int SetNativeTextureForId(TextureID, void*) { return 0; }
};

// Calls VBO::ForgetLostBuffers on every buffer in the device's buffer list.
void ForgetAllLostBuffers(GfxDevice& device);
// Converts an engine projection matrix into the API's clip space in place: nothing when flags bit 0 is set;
// otherwise the second row is negated when flip is set, and clip depth -1..1 maps to 0..1.
void ConvertProjectionForApi(float matrix[16], uint32_t flags, bool flip);

// Fixed-function light values (built-in vectors) for a light seen through view matrix V.
void ComputeFixedLightValues(const DeviceLight& light, const float view[16], float color[4], float position[4],
                             float spotDirection[4], float attenuation[4]);
