#include "Runtime/GfxDevice/GfxDevice.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>
#include <sparsehash/dense_hash_map>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceBatching.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/RenderEventCallbacks.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/Log.h"

namespace
{
std::atomic<uint32_t> gTextureIdCounter{10};
std::atomic<int32_t> gComputeBufferIdCounter{0};
std::atomic<uint32_t> gDeviceGeneration{0};
// Ids given back, reused before the counter moves on.
std::mutex gFreeTextureIdsMutex;
std::vector<TextureID> gFreeTextureIds;

typedef google::dense_hash_map<uint64_t, uint64_t> TextureIdMap;
TextureIdMap* gTextureMap = nullptr;

void InitTextureMap()
{
    if (gTextureMap != nullptr)
        return;
    static TextureIdMap map(32);
    map.set_empty_key(uint64_t(-1));
    map.set_deleted_key(uint64_t(-2));
    map.set_resizing_parameters(0.2f, 0.5f);
    gTextureMap = &map;
}

double SecondsNow()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}
} // namespace

BuiltinShaderValues::BuiltinShaderValues()
{
    memset(vectors, 0, sizeof(vectors));
    memset(matrices, 0, sizeof(matrices));
    memset(objectScale, 0, sizeof(objectScale));
    for (int i = 0; i < 8; ++i)
        vectors[kShaderVecLightPosition0 + i][0] = 1.0f;
}

uint32_t GfxDevice::GetDeviceGeneration() { return gDeviceGeneration.load(std::memory_order_acquire); }

GfxDevice::GfxDevice()
{
    m_Generation = gDeviceGeneration.fetch_add(1, std::memory_order_acq_rel) + 1;
    for (const BuiltinShaderParamIndices*& stage : m_StageIndices)
        stage = &m_DefaultIndices;
    m_BufferList = new ListElement();
    m_BufferList->prev = m_BufferList->next = m_BufferList;
    InitTextureMap();
}

GfxDevice::~GfxDevice()
{
    gDeviceGeneration.fetch_add(1, std::memory_order_acq_rel);
    FinishCpuSkinning();
    FreeBatchIndexList();
    while (m_BufferList->next != m_BufferList)
        m_BufferList->next->Unlink();
    delete m_BufferList;
}

void GfxDevice::SetFlipProjection(bool invert)
{
    if (m_InvertProjection == invert)
        return;
    m_InvertProjection = invert;
    m_BuiltinValues.vectors[kShaderVecProjectionParams][0] = invert ? -1.0f : 1.0f;
    float* projection = m_BuiltinValues.matrices[kShaderMatProj];
    projection[5] = -projection[5];
    projection[13] = -projection[13];
}

const DevicePipelineState* GfxDevice::GetPipelineState(const GfxPipelineState& description)
{
    return m_PipelineStates.FindOrAdd(description, [this](DevicePipelineState& state) {
        state.blend = GetBlendState(state.source.blend);
        state.depth = GetDepthState(state.source.depth);
        state.raster = GetRasterState(state.source.raster);
        state.stencil = GetStencilState(state.source.stencil);
    });
}

void GfxDevice::SetPipelineState(const DevicePipelineState* state, float alphaRef, int stencilRef, bool applyStencil)
{
    if (state == nullptr)
        return;
    SetBlendState(state->blend, alphaRef);
    SetDepthState(state->depth);
    SetRasterState(state->raster);
    if (applyStencil)
        SetStencilState(state->stencil, stencilRef);
}

void GfxDevice::RecordBlendState(const DeviceBlendState*, const void*, const void*)
{
    ErrorString("GfxDevice does not support recording");
}
void GfxDevice::RecordMaterial(const void*) { ErrorString("GfxDevice does not support recording"); }
void GfxDevice::RecordColor(const void*) { ErrorString("GfxDevice does not support recording"); }
void GfxDevice::RecordFog(const void*) { ErrorString("GfxDevice does not support recording"); }

void GfxDevice::SetObjectMatrixAndKind(const float m[16], int kind)
{
    SetWorldMatrix(m);
    SetNormalizeAndWinding(kind & 3, ((kind >> 2) & 1) != 0);
}

void GfxDevice::SetObjectScaleVector(float value)
{
    float* scale = m_BuiltinValues.objectScale;
    scale[0] = scale[1] = scale[2] = 0;
    scale[3] = value;
}

bool GfxDevice::IsTargetSizeSupported(int width, int height, int, int)
{
    int maximum = GetDeviceCapabilities().maxRenderTextureSize;
    return width <= maximum && height <= maximum;
}

TextureID GfxDevice::NewTextureId()
{
    {
        std::lock_guard<std::mutex> lock(gFreeTextureIdsMutex);
        if (!gFreeTextureIds.empty())
        {
            TextureID id = gFreeTextureIds.back();
            gFreeTextureIds.pop_back();
            return id;
        }
    }
    return gTextureIdCounter.fetch_add(1, std::memory_order_seq_cst) + 1;
}

void GfxDevice::FreeTextureId(TextureID id)
{
    if (id == 0)
        return;
    ForgetNativeTexture(id);
    std::lock_guard<std::mutex> lock(gFreeTextureIdsMutex);
    gFreeTextureIds.push_back(id);
}

void GfxDevice::ForgetNativeTexture(TextureID id)
{
    if (gTextureMap != nullptr)
        gTextureMap->erase(uint64_t(id));
}

void GfxDevice::ForgetAllNativeTextures()
{
    if (gTextureMap != nullptr)
        gTextureMap->clear();
}

size_t GfxDevice::NativeTextureCount() { return gTextureMap != nullptr ? gTextureMap->size() : 0; }

void GfxDevice::RegisterNativeTexture(TextureID id, uint64_t handle)
{
    // Passes resolve an id to its name when they bind it: one applied again binds the new name.
    TouchState();
    InitTextureMap();
    (*gTextureMap)[uint64_t(id)] = handle;
}

bool GfxDevice::FindNativeTexture(TextureID id, uint64_t& handle)
{
    if (gTextureMap == nullptr)
        return false;
    auto found = gTextureMap->find(uint64_t(id));
    if (found == gTextureMap->end())
        return false;
    handle = found->second;
    return true;
}

int GfxDevice::GetNativeTextureName(TextureID id)
{
    uint64_t handle = 0;
    return FindNativeTexture(id, handle) ? int(uint32_t(handle)) : 0;
}

void GfxDevice::BeginFrameStats()
{
    m_Stats.timing = true;
    m_Stats.frameStartTime = SecondsNow();
}

void GfxDevice::EndFrameStats()
{
    m_Stats.timing = false;
    m_Stats.frameTime += float(SecondsNow() - m_Stats.frameStartTime);
}

GfxDeviceStats& GfxDevice::GetFrameStats()
{
    m_SavedStats.CopyCountersFrom(m_Stats);
    return m_SavedStats;
}

GfxDeviceStats& GfxDevice::RestoreFrameStats()
{
    m_Stats.CopyCountersFrom(m_SavedStats);
    return m_Stats;
}

void ComputeFixedLightValues(const DeviceLight& light, const float v[16], float color[4], float position[4],
                             float spotDirection[4], float attenuation[4])
{
    memcpy(color, light.color, sizeof(float) * 4);
    const float* p = light.position;
    // Column-major: element (row r, column c) is v[c * 4 + r].
    auto rotate = [v](const float* d, float* out) {
        for (int r = 0; r < 3; ++r)
            out[r] = v[r] * d[0] + v[4 + r] * d[1] + v[8 + r] * d[2];
    };
    if (light.type == 1)
    {
        rotate(p, position);
        for (int r = 0; r < 3; ++r)
            position[r] = -position[r];
        position[3] = 0;
    }
    else
    {
        rotate(p, position);
        for (int r = 0; r < 3; ++r)
            position[r] += v[12 + r];
        position[3] = 1;
    }
    float rangeSquared = light.range * light.range;
    if (light.spotAngle > 0)
    {
        rotate(light.spotDirection, spotDirection);
        for (int r = 0; r < 3; ++r)
            spotDirection[r] = -spotDirection[r];
        spotDirection[3] = 0;
        float radians = light.spotAngle / 360.0f * 2.0f * 3.1415927f;
        float c = std::cos(radians * 0.25f);
        float d = std::cos(radians * 0.5f);
        attenuation[0] = d;
        attenuation[1] = c == d ? 1.0f : 1.0f / (c - d);
    }
    else
    {
        spotDirection[0] = spotDirection[1] = spotDirection[3] = 0;
        spotDirection[2] = 1;
        attenuation[0] = -1;
        attenuation[1] = 1;
    }
    attenuation[2] = light.attenuationQuad;
    attenuation[3] = rangeSquared;
}

void GfxDevice::SetupLightValues(int index, const DeviceLight& light)
{
    if (index < 0 || index >= 8)
        return;
    float(*vectors)[4] = m_BuiltinValues.vectors;
    ComputeFixedLightValues(light, m_BuiltinValues.matrices[kShaderMatView], vectors[kShaderVecLightColor0 + index],
                            vectors[kShaderVecLightPosition0 + index], vectors[kShaderVecSpotDirection0 + index],
                            vectors[kShaderVecLightAtten0 + index]);
}

// An operation this device does not implement: logged once per operation, then silently ignored.
#define GFX_UNSUPPORTED(name)                                                                                    \
    do                                                                                                           \
    {                                                                                                            \
        static std::atomic<bool> s_Logged{false};                                                                \
        if (!s_Logged.exchange(true))                                                                            \
            WarningString("GfxDevice::" name " is not supported by this device");                               \
    } while (0)

TextureCombinersHandle GfxDevice::CreateCombinerProgram(int, const CombinerStageDescription*,
                                                        const Vitrail::PropertySheet*, bool, bool)
{
    GFX_UNSUPPORTED("CreateCombinerProgram");
    return TextureCombinersHandle();
}
void GfxDevice::DeleteCombinerProgram(TextureCombinersHandle& combiner)
{
    if (combiner.object != nullptr)
        GFX_UNSUPPORTED("DeleteCombinerProgram");
    combiner.object = nullptr;
}
void GfxDevice::ApplyCombinerProgram(TextureCombinersHandle, const Vitrail::PropertySheet*)
{
    GFX_UNSUPPORTED("ApplyCombinerProgram");
}
void GfxDevice::BindTexture(int, int, int, TextureID, int, float) { GFX_UNSUPPORTED("BindTexture"); }
void GfxDevice::SetSamplerParams(TextureID, int, int, int, int, bool, int) { GFX_UNSUPPORTED("SetSamplerParams"); }
void GfxDevice::SetTexCoordTransform(int, int, int, bool, const float*) { GFX_UNSUPPORTED("SetTexCoordTransform"); }

void GfxDevice::SetPerRendererProperties(const RendererPropertyBlockView& block)
{
    const RendererPropertyRecord* records = block.records;
    const uint32_t* values = block.values;
    size_t recordCount = records != nullptr ? block.recordCount : 0;
    size_t valueCount = values != nullptr ? block.valueCount : 0;
    if (!m_PerRendererRecords.Assign(records, records + recordCount) ||
        !m_PerRendererValues.Assign(values, values + valueCount))
    {
        m_PerRendererRecords.Clear();
        m_PerRendererValues.Clear();
    }
}

GpuProgram* GfxDevice::CreateProgramFromSource(const char* source, GpuProgramCreationRecord* record)
{
    GpuProgramCreationRecord unused;
    return ::CreateProgramFromSource(source, GetRenderer(), record != nullptr ? *record : unused);
}
void GfxDevice::SetShadersMainThread(StageProgramTable* const*, const Vitrail::PropertySheet*)
{
    ErrorString("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}
bool GfxDevice::IsProgramBound(int) { return false; }
void GfxDevice::DeleteSubProgram(void* subProgram)
{
    if (subProgram == nullptr)
        return;
    if (SubProgramDestroyFunction destroy = GetSubProgramDestroyFunction())
        destroy(subProgram);
    else
        ErrorString("A sub-program was given back with no shader module to destroy it");
}
void GfxDevice::DeleteGpuProgram(GpuProgram* program)
{
    if (program != nullptr)
        ORVEL_DELETE(program, kMemShader);
}

void GfxDevice::CountBatchedDraw(int triangles, int vertices, int batchedObjects)
{
    m_Stats.batches += 1;
    m_Stats.batchedDrawCalls += batchedObjects;
    m_Stats.batchedTriangles += triangles;
    m_Stats.batchedVertices += vertices;
}

void GfxDevice::ResolveColorSurface(RenderSurfaceHandle, RenderSurfaceHandle) { GFX_UNSUPPORTED("ResolveColorSurface"); }
void GfxDevice::DiscardSurface(RenderSurfaceHandle&) {}

void GfxDevice::UploadTexture2D(TextureID, int, const uint8_t*, int, int, int, int, int, uint32_t, int, int, int)
{
    GFX_UNSUPPORTED("UploadTexture2D");
}
void GfxDevice::UploadTextureRect(TextureID, const uint8_t*, int, int, int, int, int, int, int, int)
{
    GFX_UNSUPPORTED("UploadTextureRect");
}
void GfxDevice::UploadTextureCube(TextureID, const uint8_t*, int, int, int, int, int, uint32_t, int)
{
    GFX_UNSUPPORTED("UploadTextureCube");
}
void GfxDevice::UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, int, int, uint32_t)
{
    GFX_UNSUPPORTED("UploadTexture3D");
}
void GfxDevice::ReservedPairQuery(int, int, int, int, int, int, uint32_t out[2])
{
    out[0] = 1;
    out[1] = 1;
}

void GfxDevice::ImmAddVertex(float, float, float) { GFX_UNSUPPORTED("ImmAddVertex"); }
void GfxDevice::ImmSetNormal(float, float, float) { GFX_UNSUPPORTED("ImmSetNormal"); }
void GfxDevice::ImmSetColor(float, float, float, float) { GFX_UNSUPPORTED("ImmSetColor"); }
void GfxDevice::ImmSetTexCoordAll(float, float, float) { GFX_UNSUPPORTED("ImmSetTexCoordAll"); }
void GfxDevice::ImmSetTexCoord(int, float, float, float) { GFX_UNSUPPORTED("ImmSetTexCoord"); }
void GfxDevice::ImmBegin(int) { GFX_UNSUPPORTED("ImmBegin"); }
void GfxDevice::ImmEnd() { GFX_UNSUPPORTED("ImmEnd"); }
bool GfxDevice::ReadPixelsIntoImage(PixelImage&, int, int, int, int, int, int)
{
    GFX_UNSUPPORTED("ReadPixelsIntoImage");
    return false;
}
void GfxDevice::GrabIntoRenderTexture(RenderSurfaceHandle, RenderSurfaceHandle, int, int, int, int)
{
    GFX_UNSUPPORTED("GrabIntoRenderTexture");
}
void GfxDevice::PrepareDraw(bool) {}

void GfxDevice::RunPluginEvent(int eventId)
{
    BeginNativePluginAccess();
    RunRenderEventCallbacks(eventId);
    EndNativePluginAccess();
}

int GfxDevice::NewComputeBufferId() { return gComputeBufferIdCounter.fetch_add(1, std::memory_order_seq_cst) + 1; }

void ForgetAllLostBuffers(GfxDevice& device)
{
    ListElement* sentinel = device.GetBufferListSentinel();
    for (ListElement* element = sentinel->next; element != sentinel; element = element->next)
        static_cast<VBO*>(element)->ForgetLostBuffers();
}

void ConvertProjectionForApi(float m[16], uint32_t flags, bool flip)
{
    if ((flags & 1u) != 0)
        return;
    if (flip)
        for (int column = 0; column < 4; ++column)
            m[column * 4 + 1] = -m[column * 4 + 1];
    for (int column = 0; column < 4; ++column)
        m[column * 4 + 2] = m[column * 4 + 2] * 0.5f + m[column * 4 + 3] * 0.5f;
}
