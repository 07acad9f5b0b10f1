#pragma once
// The threaded form of the device: it stands where the engine expects its one device and, for every operation,
// writes a command into the current stream (while serializing), answers from the state it mirrors, or calls the
// real device directly. Without a worker thread every operation takes the direct path.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/Threaded/ClientRecords.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"
#include "Runtime/GfxDevice/Threaded/ThreadedCommands.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"

class CommandRingBuffer;
class GfxDeviceWorker;
class ThreadedDynamicVBO;
using ThreadedDisplayListPatchValue = ThreadedDisplayList::PatchValue;
struct StageProgramTable;

// Flag bits of CreateGfxDeviceClient.
enum : uint32_t
{
    kGfxClientThreaded = 1,
    kGfxClientFactoryFlag = 2,
    kGfxClientNone = 4,
    kGfxClientRemoteWorker = 8,
    kGfxClientNoWorkerThread = 16,
};

// One stream the client writes to and what a recording collects beside it.
struct DisplayListRecording
{
    CommandRingBuffer* stream = nullptr;
    RecordedBindingSet patches;
    bool recordFailed = false;
    bool programsSet = false;
    bool stageBound[6] = {};
    int32_t fogRecordOffset = -1;
};

// Bit 2: the bare device of the type. Otherwise the client over the device its worker makes (bit 0 threaded,
// bit 3 remote worker over memoryBlock, bit 4 the worker starts no thread); null when no device can be made.
// bufferSize 0 means 8 MiB.
GfxDevice* CreateGfxDeviceClient(int type, uint32_t flags, uint32_t bufferSize, void* memoryBlock);
// The same over a real device the caller made (tests, benchmarks); the client owns it.
GfxDevice* CreateGfxDeviceClientOver(GfxDevice* realDevice, uint32_t flags, uint32_t bufferSize, void* memoryBlock);

class GfxDeviceClient : public GfxDevice
{
public:
    GfxDeviceClient(bool threaded, bool remote, uint32_t bufferSize, void* memoryBlock);
    ~GfxDeviceClient() override;

    // Completes creation once the worker made the real device (or, remote, once the capabilities arrived).
    void AttachRealDevice(GfxDevice* device);
    void ReadRemoteCapabilities();
    GfxDeviceWorker* GetWorker() const { return m_Worker; }
    GfxDevice* GetRealDevice() const { return m_RealDevice; }
    bool IsThreaded() const { return m_Threaded; }
    bool IsSerializing() const { return m_Serialize; }
    // For the client's buffers: the writer of the current stream, and a command's id written when serializing.
    GfxCommandWriter& GetCommandWriter() { return m_Writer; }
    bool BeginClientCommand(uint32_t id, uint64_t inlineBytes = 0) { return Begin(id, inlineBytes); }
    bool IsRecordingList() const { return m_RecordDepth > 0; }
    CommandRingBuffer* GetCurrentStream() const { return m_CurrentStream; }
    const DisplayListRecording& GetCurrentContext() const { return *m_CurrentContext; }
    uint32_t GetTexGenPositionMask() const { return m_TexGenPositionMask; }
    uint32_t GetTexGenNormalMask() const { return m_TexGenNormalMask; }
    size_t GetStateCacheSize(int which) const;

    bool BeginRecording();
    bool EndRecording(ThreadedDisplayList** outList);
    // What the display lists did since the client was made: recordings that gave a list, those that failed, and
    // the calls of finished lists (the one play that ends a recording is not a call).
    struct DisplayListCounters
    {
        uint64_t recorded = 0, failed = 0, called = 0;
    };
    const DisplayListCounters& GetDisplayListCounters() const { return m_ListCounters; }
    // Moves whenever an invalid device state was handled: lists recorded before it are not to be called again.
    uint32_t GetListEpoch() const { return m_ListEpoch; }
    // Plays a list with the current values of its patches: a call command behind which the worker patches and
    // replays it, or (unthreaded) patched in place and replayed on this thread.
    void PlayDisplayList(ThreadedDisplayList& list, const std::vector<ThreadedDisplayListPatchValue>& values);
    // What a played list leaves the mirrors: fog off, its last fog record (32 bytes), the six stage flags.
    void OnListDisabledFog();
    void OnListFogRecord(const uint8_t* record);
    const FogParams& GetFogMirror() const { return m_Fog; }
    void OnListSetPrograms(const bool stageBound[6]);

    void ResetCachedState() override;
    void ForgetGLState() override;
    void BeginNativePluginAccess() override {}
    void EndNativePluginAccess() override {}
    void SetDeviceOptionWord(int value) override;
    void Clear(uint32_t flags, const float color[4], float depth, int stencil) override;
    void SetFlipProjection(bool invert) override;

    const DeviceBlendState* GetBlendState(const GfxBlendState& state) override;
    const DeviceDepthState* GetDepthState(const GfxDepthState& state) override;
    const DeviceStencilState* GetStencilState(const GfxStencilState& state) override;
    const DeviceRasterState* GetRasterState(const GfxRasterState& state) override;
    void RecordBlendState(const DeviceBlendState* state, const void* alphaRef, const void* sheet) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetLinearToSRGBWrite(bool enable) override;
    bool GetLinearToSRGBWrite() override { return m_LinearToSRGB; }
    void SetUserFrontFaceFlip(bool flip) override;
    void SetWireframeMode(bool wire) override;
    bool IsWireframeMode() override { return m_Wireframe; }

    void SetWorldMatrix(const float m[16]) override;
    void SetViewMatrix(const float m[16]) override;
    void SetProjectionMatrix(const float m[16]) override;
    void ComputeWorldViewMatrix(float out[16]) override;
    const float* GetWorldMatrix() override { return m_World; }
    const float* GetViewMatrix() override { return m_View; }
    const float* GetProjectionMatrix() override { return m_Projection; }
    const float* GetApiProjectionMatrix() override { return m_ApiProjection; }
    void SetObjectScaleVector(float value) override;
    void SetNormalizeAndWinding(int mode, bool flip) override;
    void SetFixedLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void RecordMaterial(const void* material) override;
    void SetFixedMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                          const float emissive[4], float shininess) override;
    void RecordColor(const void* color) override;
    void SetFixedColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int out[4]) override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() override { return m_ScissorState == 1; }
    void GetScissorRect(int out[4]) override;

    TextureCombinersHandle CreateCombinerProgram(int stageCount, const CombinerStageDescription* stages,
                                                 const Vitrail::PropertySheet* sheet, bool vertexColorOrLighting,
                                                 bool addSpecular) override;
    void DeleteCombinerProgram(TextureCombinersHandle& combiner) override;
    void ApplyCombinerProgram(TextureCombinersHandle combiner, const Vitrail::PropertySheet* sheet) override;
    void BindTexture(int stage, int unit, int samplerUnit, TextureID id, int dimension, float mipBias) override;
    void SetSamplerParams(TextureID id, int dimension, int filter, int wrap, int anisoLevel, bool hasMipMaps,
                          int samplerExtra) override;
    void SetTexCoordTransform(int unit, int dimension, int texGenMode, bool identity, const float m[16]) override;
    void SetTextureDebugName(TextureID id, const char* name) override;
    void SetPerRendererProperties(const RendererPropertyBlockView& block) override;
    GpuProgram* CreateProgramFromSource(const char* source, GpuProgramCreationRecord* record) override;
    void SetShadersMainThread(StageProgramTable* const* stages, const Vitrail::PropertySheet* sheet) override;
    bool IsProgramBound(int stage) override;
    void DeleteSubProgram(void* subProgram) override;
    void DeclareUniformBuffer(int bufferId, int size) override;
    void DisableLightsFrom(int n) override;
    void SetFixedLight(int index, const DeviceLight& light) override;
    void SetFixedAmbient(const float color[4]) override;
    void RecordFog(const void* fog) override;
    void EnableFog(const FogParams& fog) override;
    void DisableFog() override;

    VBO* NewVertexBuffer() override;
    void DeleteVertexBuffer(VBO* buffer) override;
    DynamicVBO& GetSharedDynamicBuffer() override;
    void BeginCpuSkinning(int count) override;
    bool QueueCpuSkin(const SkinningJobInfo& record, VBO* destination) override;
    void FinishCpuSkinning() override;
    void BeginMeshBatch(const VertexChannelBinding& binding, int topology) override;
    bool AddMeshToBatch(uint32_t firstVertex, uint32_t vertexCount, const IndexBufferData& indices,
                        uint32_t firstIndexByte, uint32_t indexCount) override;
    void DrawMeshBatch(VBO& buffer, const float matrix[16], int transformKind, uint32_t channelWord) override;
    bool BeginChunkBatch(const VertexChannelBinding& binding, uint32_t channelMask, uint32_t maxVertices,
                         uint32_t maxIndices, int topology) override;
    bool AddMeshToChunkBatch(const float matrix[16], const VertexBufferData& vertices, uint32_t firstVertex,
                             uint32_t vertexCount, const IndexBufferData& indices, uint32_t firstIndexByte,
                             uint32_t indexCount) override;
    void DrawChunkBatch(int transformKind) override;
    bool AddSpriteToChunkBatch(const float matrix[16], const void* vertices, uint32_t vertexCount,
                               const uint16_t* indices, uint32_t indexCount, uint32_t color) override;
    void CountBatchedDraw(int triangles, int vertices, int batchedObjects) override;
    GPUSkinningInfo* NewGpuSkinning() override;
    void DeleteGpuSkinning(GPUSkinningInfo* info) override;
    void RunGpuSkinning(GPUSkinningInfo* info, bool last) override;
    void SetGpuSkinSource(GPUSkinningInfo* info, const void* vertices, const void* weights, bool dirty) override;
    void SetGpuSkinBones(GPUSkinningInfo* info, int count, const float* poses) override;

    RenderSurfaceHandle NewColorSurface(TextureID id, int width, int height, int samples, int depth, int dimension,
                                        int format, uint32_t flags) override;
    RenderSurfaceHandle NewDepthSurface(TextureID id, int width, int height, int samples, int dimension,
                                        int depthFormat, uint32_t flags) override;
    void DeleteSurface(RenderSurfaceHandle& surface) override;
    void BindSurfaces(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                      int face) override;
    void BindSurfacesWithFlags(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                               int face, uint32_t flags) override;
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void DiscardSurface(RenderSurfaceHandle& surface) override;
    void SkipRestoreOfCurrentTarget() override {}
    void SkipRestoreOfSurface(RenderSurfaceHandle) override {}
    void CopyDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth) override;
    RenderSurfaceHandle GetActiveColorSurface(int index) override;
    RenderSurfaceHandle GetActiveDepthSurface() override { return m_ActiveDepth; }
    bool IsTargetSizeSupported(int width, int height, int colorFormat, int depthFormat) override;
    void SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepMask) override;

    TextureID PrepareTextureId(TextureID id, const TextureUploadDescription* description) override;
    void RegisterNativeTexture(TextureID id, uint64_t handle) override;
    void UploadTexture2D(TextureID id, int dimension, const uint8_t* data, int dataSize, int width, int height,
                         int format, int mipCount, uint32_t uploadFlags, int skipMips, int usage,
                         int colorSpace) override;
    void UploadTextureRect(TextureID id, const uint8_t* data, int dataSize, int mipLevel, int x, int y, int width,
                           int height, int format, int colorSpace) override;
    void UploadTextureCube(TextureID id, const uint8_t* data, int dataSize, int faceDataSize, int size, int format,
                           int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID id, const uint8_t* data, int dataSize, int width, int height, int depth, int format,
                         int mipCount, uint32_t uploadFlags) override;
    void DeleteTexture(TextureID id) override;
    void ReservedPairQuery(int a, int b, int c, int d, int e, int f, uint32_t out[2]) override;
    void ReservedUploadOperation(int a, int b, int c, int d, int e, const void* data, size_t length) override;

    bool IsReadyForFrame() override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override { PresentFrameOf(nullptr); }
    void PresentFrameOf(const void* record) override;
    bool IsValidState() override;
    bool HandleInvalidState() override;
    void ResetTransientResources() override;
    void WaitForGpuIdle() override;
    uint32_t InsertCpuFence() override;
    uint32_t PeekNextCpuFence() override;
    void WaitOnCpuFence(uint32_t fence) override;
    // The texture map belongs to the worker while it runs: a freed id leaves it once the worker is past every
    // command that may still bind the texture.
    void FreeTextureId(TextureID id) override;
    // Returns once the worker has read everything written so far (a yielding wait).
    void CatchUpWithWorker();
    void TakeApiContext() override;
    void DropApiContext() override;

    void ImmAddVertex(float x, float y, float z) override;
    void ImmSetNormal(float x, float y, float z) override;
    void ImmSetColor(float r, float g, float b, float a) override;
    void ImmSetTexCoordAll(float x, float y, float z) override;
    void ImmSetTexCoord(int unit, float x, float y, float z) override;
    void ImmBegin(int kind) override;
    void ImmEnd() override;
    bool ReadPixelsRGBA(int left, int bottom, int width, int height, uint8_t* out) override;
    bool ReadPixelsIntoImage(PixelImage& image, int left, int bottom, int width, int height, int destX,
                             int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    void PrepareDraw(bool) override {}

    bool TexGenNeedsPosition(int unit) override;
    bool TexGenNeedsNormal(int unit) override;
    bool AnyTexGenNeedsPosition() override;
    bool AnyTexGenNeedsNormal() override;

    void ReservedSyncOperation() override;
    void ResetFrameStats() override;
    void BeginFrameStats() override;
    void EndFrameStats() override;
    GfxDeviceStats& GetFrameStats() override;
    GfxDeviceStats& RestoreFrameStats() override;
    void SyncFrameStats() override;
    void ReloadResources() override {}
    int GetDefaultTargetFormat() override;
    int GetDefaultHDRTargetFormat() override;
    void* GetNativeDevice() override;
    void* GetNativeTexture(TextureID id) override;
    int GetNativeTextureName(TextureID id) override;
    void RunPluginEvent(int eventId) override;

    ComputeProgramHandle CreateComputeProgram(const uint8_t* code, size_t length) override;
    void DeleteComputeProgram(ComputeProgramHandle& handle) override;
    void CreateComputeConstantBuffers(int count, const uint32_t* sizes, ComputeBufferHandle* out) override;
    void DeleteComputeConstantBuffers(int count, ComputeBufferHandle* handles) override;
    void DispatchCompute(ComputeProgramHandle program, const ComputeBufferHandle* buffers, const TextureID* textures,
                         const ComputeBufferHandle* outputs, int x, int y, int z) override;
    void SetStereoEye(int eye) override;
    void SetDrawMarkerCount(int count) override;

private:
    template <class Record, class Source> using StateCache = std::map<std::array<uint8_t, sizeof(Source)>, Record>;

    bool WritesCommands() const { return m_Serialize; }
    GfxDevice& Real() { return *m_RealDevice; }
    // Whether a worker thread holds the API context: direct calls then borrow it for their duration.
    bool WorkerOwnsContext() const;
    // Writes a command's id when serializing; false (nothing written) when not serializing or refused.
    bool Begin(uint32_t id, uint64_t inlineBytes = 0);
    void Commit() { m_Writer.Commit(); }
    void WaitForWorker();
    // Logs once that the worker stopped reading the stream.
    void ReportLostStream();
    void MarkRecordFailed();
    void SetStream(DisplayListRecording& context);
    RenderSurfaceHandle RealSurface(RenderSurfaceHandle surface, bool depth);
    void UpdateTexGenMasks(int unit, int texGenMode);
    void BindSurfacesInternal(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel, int face,
                              bool withFlags, uint32_t flags);
    void WriteFogRecord(const GfxFogRecord& record);
    // A texture upload's record and data (by the data layout rule); uploads cannot be replayed from a list.
    template <class Record>
    void WriteUpload(uint32_t id, const Record& record, const uint8_t* data, int dataSize);
    // The client's lasting copy of a pass's stage table, for commands read after the pass has rebound its own.
    const StageProgramTable* StageTableCopy(const StageProgramTable& table);

    GfxDeviceWorker* m_Worker = nullptr;
    // Made when threaded: the shared dynamic buffer the engine gets.
    std::unique_ptr<ThreadedDynamicVBO> m_ThreadedDynamicBuffer;
    bool m_ReportedLostStream = false;
    GfxDevice* m_RealDevice = nullptr;
    bool m_Threaded;
    bool m_Serialize;
    bool m_Remote;
    int m_RecordDepth = 0;
    int m_RecordingContextCount = 1;
    CommandRingBuffer* m_CurrentStream = nullptr;
    DisplayListRecording m_Contexts[2];
    DisplayListRecording* m_CurrentContext = nullptr;
    GfxCommandWriter m_Writer;
    StateCache<ClientBlendState, GfxBlendState> m_BlendStates;
    StateCache<ClientDepthState, GfxDepthState> m_DepthStates;
    StateCache<ClientStencilState, GfxStencilState> m_StencilStates;
    StateCache<ClientRasterState, GfxRasterState> m_RasterStates;
    // Keyed by the programs, tables and stage they hold; a copy never changes once made.
    std::map<std::array<uintptr_t, 2 * kFogModeCount + 1>, StageProgramTable> m_StageTables;
    float m_World[16], m_View[16], m_Projection[16], m_ApiProjection[16], m_WorldView[16];
    uint32_t m_TransformDirty = 7;
    int m_Viewport[4] = {};
    int m_Scissor[4] = {};
    int m_ScissorState = -1;
    ClientRenderSurface* m_ActiveColors[4] = {};
    ClientRenderSurface* m_ActiveDepth = nullptr;
    ClientRenderSurface m_BackBufferColorRecord, m_BackBufferDepthRecord;
    int m_ApiContextTakes = 0;
    uint32_t m_CpuFenceCounter = 0;
    bool m_PresentPending = false;
    uint32_t m_PresentNumber = 0;
    uint32_t m_TexGenPositionMask = 0, m_TexGenNormalMask = 0;
    bool m_LinearToSRGB = false, m_Wireframe = false;
    FogParams m_Fog;
    DisplayListCounters m_ListCounters;
    uint32_t m_ListEpoch = 0;
    bool m_EndingRecording = false;
};
