#pragma once
// A device for the base-class tests: it records the name of every operation it implements itself, keeps the
// immediate-mode vertices it receives, and otherwise keeps the base behaviour.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/PropertySheetAccess.h"
#include "Runtime/GfxDevice/StateObjectCache.h"
#include "Runtime/GfxDevice/VBO.h"

// A buffer that only keeps its CPU copy; it counts ForgetLostBuffers, fills and draws, and can refuse stream
// writes.
class RecordingVBO : public BufferedVBO
{
public:
    struct Draw
    {
        uint32_t firstIndexByte, indexCount;
        int topology;
        uint32_t firstVertex, vertexCount;
    };
    void SetVertexData(const VertexBufferData& data) override
    {
        ++vertexFills;
        lastVertices = data;
    }
    void SetIndexData(const IndexBufferData& data) override
    {
        ++indexFills;
        lastIndices = data;
    }
    void DrawRange(const VertexChannelBinding&, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                   uint32_t firstVertex, uint32_t vertexCount) override
    {
        draws.push_back({firstIndexByte, indexCount, topology, firstVertex, vertexCount});
    }
    bool DrawsFromVertexCopy() const override { return drawsFromVertexCopy; }
    void FreeVertexCopy() override
    {
        ++freedCopies;
        BufferedVBO::FreeVertexCopy();
    }
    // Keeps the indices and range of every draw with caller indices.
    struct IndexedDraw
    {
        std::vector<uint16_t> indices;
        int topology;
        uint32_t firstVertex, endVertex, vertexCount;
    };
    void DrawWithIndices(const VertexChannelBinding&, const uint16_t* indices, uint32_t indexCount, int topology,
                         uint32_t firstVertex, uint32_t endVertex, uint32_t vertexCount) override
    {
        indexedDraws.push_back({std::vector<uint16_t>(indices, indices + indexCount), topology, firstVertex, endVertex,
                                vertexCount});
    }
    bool HasLostVertexBuffer() const override { return false; }
    bool BeginStreamWrite(VertexStreamWriteView& view, int stream) override;
    void EndStreamWrite(int stream) override;
    void ForgetLostBuffers() override { ++forgetCount; }

    bool refuseWrites = false, drawsFromVertexCopy = false;
    int forgetCount = 0, beginWrites = 0, endWrites = 0, vertexFills = 0, indexFills = 0, freedCopies = 0;
    VertexBufferData lastVertices;
    IndexBufferData lastIndices;
    std::vector<Draw> draws;
    std::vector<IndexedDraw> indexedDraws;
};

// A shared dynamic buffer whose chunks are plain memory: it keeps what was reserved, committed and drawn, and
// refuses reservations while refuseChunks is set.
class RecordingDynamicVBO : public DynamicVBO
{
public:
    bool ReserveChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int kind, void** outVertices,
                      void** outIndices) override;
    void CommitChunk(uint32_t vertexCount, uint32_t indexCount) override
    {
        committedVertices = vertexCount;
        committedIndices = indexCount;
    }
    void DrawCommittedChunk(const VertexChannelBinding&) override
    {
        ++drawnChunks;
        drawnVertexCounts.push_back(committedVertices);
        drawnIndexCounts.push_back(committedIndices);
    }

    bool refuseChunks = false;
    // The committed counts of every drawn chunk, in order.
    std::vector<uint32_t> drawnVertexCounts, drawnIndexCounts;
    uint32_t mask = 0, maxVertices = 0, maxIndices = 0, committedVertices = 0, committedIndices = 0;
    int kind = -1, drawnChunks = 0;
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
};

class RecordingGfxDevice : public GfxThreadableDevice
{
public:
    struct ImmVertex
    {
        float x, y, z;
    };

    RecordingGfxDevice();
    ~RecordingGfxDevice() override;

    // The recorded operation names in call order.
    std::vector<std::string> calls;
    std::vector<CombinerStageValues> resolvedStages; // of the last ApplyResolvedCombinerStages
    // Every sRGB write switch, in order.
    std::vector<bool> srgbWrites;
    std::vector<ImmVertex> immVertices;
    int immKind = -1;
    // The last states, values and grab rectangle the device received.
    const DeviceBlendState* lastBlend = nullptr;
    const DeviceDepthState* lastDepth = nullptr;
    const DeviceRasterState* lastRaster = nullptr;
    const DeviceStencilState* lastStencil = nullptr;
    float lastAlphaRef = 0;
    int lastStencilRef = 0;
    float lastColor[4] = {};
    float lastAmbient[4] = {};
    int lightsEnabled = -1;
    FogParams lastFog;
    int lastGrab[4] = {};
    int lastFilter = -1;
    bool programBound = false, refuseCombiners = false;
    int liveCombiners = 0;
    // How often an operation was recorded.
    int CountOf(const char* name) const;

    void ResetCachedState() override { Record("ResetCachedState"); }
    void Clear(uint32_t, const float*, float, int) override { Record("Clear"); }

    const DeviceBlendState* GetBlendState(const GfxBlendState& state) override;
    const DeviceDepthState* GetDepthState(const GfxDepthState& state) override;
    const DeviceStencilState* GetStencilState(const GfxStencilState& state) override;
    const DeviceRasterState* GetRasterState(const GfxRasterState& state) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override
    {
        Record("SetBlendState");
        lastBlend = state;
        lastAlphaRef = alphaRef;
    }
    void SetRasterState(const DeviceRasterState* state) override
    {
        Record("SetRasterState");
        lastRaster = state;
    }
    void SetDepthState(const DeviceDepthState* state) override
    {
        Record("SetDepthState");
        lastDepth = state;
    }
    // Keeps the whole description (both faces) and the reference.
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override
    {
        Record("SetStencilState");
        lastStencil = state;
        lastStencilRef = stencilRef;
    }
    void SetUserFrontFaceFlip(bool) override { Record("SetUserFrontFaceFlip"); }

    void SetWorldMatrix(const float m[16]) override;
    void SetViewMatrix(const float m[16]) override;
    void SetProjectionMatrix(const float m[16]) override;
    void ComputeWorldViewMatrix(float out[16]) override;
    const float* GetWorldMatrix() override { return m_World; }
    const float* GetViewMatrix() override { return m_BuiltinValues.matrices[kShaderMatView]; }
    const float* GetProjectionMatrix() override { return m_BuiltinValues.matrices[kShaderMatProj]; }
    void SetNormalizeAndWinding(int mode, bool flip) override;
    void SetFixedLighting(bool, bool, int) override { Record("SetFixedLighting"); }
    void SetFixedMaterial(const float*, const float*, const float*, const float*, float) override
    {
        Record("SetFixedMaterial");
    }
    void SetFixedColor(const float* color) override
    {
        Record("SetFixedColor");
        std::copy(color, color + 4, lastColor);
    }
    void SetViewport(int x, int y, int width, int height) override;
    void SetLinearToSRGBWrite(bool on) override
    {
        srgbWrites.push_back(on);
        m_SRGBWrite = on;
    }
    bool GetLinearToSRGBWrite() override { return m_SRGBWrite; }
    void GetViewport(int out[4]) override;
    void SetScissorRect(int, int, int, int) override { Record("SetScissorRect"); }
    void DisableScissor() override { Record("DisableScissor"); }
    bool IsScissorEnabled() override { return false; }
    void GetScissorRect(int out[4]) override { out[0] = out[1] = out[2] = out[3] = 0; }

    void DisableLightsFrom(int n) override
    {
        Record("DisableLightsFrom");
        lightsEnabled = n;
    }
    void SetFixedLight(int index, const DeviceLight& light) override;
    void SetFixedAmbient(const float* color) override
    {
        Record("SetFixedAmbient");
        std::copy(color, color + 4, lastAmbient);
    }
    void EnableFog(const FogParams& fog) override
    {
        Record("EnableFog");
        lastFog = fog;
    }
    void DisableFog() override { Record("DisableFog"); }

    VBO* NewVertexBuffer() override;
    void DeleteVertexBuffer(VBO* buffer) override;
    DynamicVBO& GetSharedDynamicBuffer() override;
    RecordingDynamicVBO& GetRecordingDynamicBuffer();

    RenderSurfaceHandle NewColorSurface(TextureID, int, int, int, int, int, int, uint32_t) override;
    RenderSurfaceHandle NewDepthSurface(TextureID, int, int, int, int, int, uint32_t) override;
    void DeleteSurface(RenderSurfaceHandle& surface) override;
    void BindSurfaces(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int, int) override;
    RenderSurfaceHandle GetActiveColorSurface(int) override { return m_ActiveColor; }
    RenderSurfaceHandle GetActiveDepthSurface() override { return m_ActiveDepth; }
    void DeleteTexture(TextureID) override { Record("DeleteTexture"); }

    bool IsReadyForFrame() override { return true; }
    void BeginFrame() override { Record("BeginFrame"); }
    void EndFrame() override { Record("EndFrame"); }
    void PresentFrame() override { Record("PresentFrame"); }
    bool IsValidState() override { return true; }
    void WaitForGpuIdle() override { Record("WaitForGpuIdle"); }
    void WaitOnCpuFence(uint32_t fence) override
    {
        Record("WaitOnCpuFence");
        lastFence = fence;
    }
    uint32_t lastFence = 0;

    void ImmAddVertex(float x, float y, float z) override;
    void ImmSetNormal(float, float, float) override { Record("ImmSetNormal"); }
    void ImmBegin(int kind) override;
    void ImmEnd() override { Record("ImmEnd"); }
    bool ReadPixelsRGBA(int, int, int, int, uint8_t*) override { return false; }
    void ReloadResources() override { Record("ReloadResources"); }

    // Combiner objects are plain allocations; creation fails while refuseCombiners is set.
    TextureCombinersHandle CreateCombinerProgram(int stageCount, const CombinerStageDescription*,
                                                 const Vitrail::PropertySheet*, bool, bool) override;
    void DeleteCombinerProgram(TextureCombinersHandle& combiner) override;
    void ApplyCombinerProgram(TextureCombinersHandle, const Vitrail::PropertySheet*) override
    {
        Record("ApplyCombinerProgram");
    }
    bool IsProgramBound(int) override { return programBound; }
    void GrabIntoRenderTexture(RenderSurfaceHandle, RenderSurfaceHandle, int x, int y, int width,
                               int height) override
    {
        Record("GrabIntoRenderTexture");
        lastGrab[0] = x;
        lastGrab[1] = y;
        lastGrab[2] = width;
        lastGrab[3] = height;
    }
    void SetSamplerParams(TextureID, int, int filter, int, int, bool, int) override
    {
        Record("SetSamplerParams");
        lastFilter = filter;
    }
    void ApplyTextureStages(const void*, int) override { Record("ApplyTextureStages"); }
    void ApplyResolvedCombinerStages(TextureCombinersHandle, const CombinerStageValues* stages, int count) override
    {
        Record("ApplyResolvedCombinerStages");
        resolvedStages.assign(stages, stages + (stages != nullptr && count > 0 ? count : 0));
    }
    void SetPassPrograms(const void*) override { Record("SetPassPrograms"); }
    void ApplyFogToProgram(void*) override { Record("ApplyFogToProgram"); }

private:
    void Record(const char* name) { calls.emplace_back(name); }

    float m_World[16];
    int m_Viewport[4] = {};
    StateObjectCache<DeviceBlendState, GfxBlendState> m_BlendStates;
    StateObjectCache<DeviceDepthState, GfxDepthState> m_DepthStates;
    StateObjectCache<DeviceStencilState, GfxStencilState> m_StencilStates;
    StateObjectCache<DeviceRasterState, GfxRasterState> m_RasterStates;
    std::unique_ptr<RecordingDynamicVBO> m_DynamicBuffer;
    std::vector<void*> m_Combiners;
    RenderSurfaceHandle m_ActiveColor = nullptr, m_ActiveDepth = nullptr;
    bool m_SRGBWrite = false;
};
