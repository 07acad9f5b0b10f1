#include "Runtime/GfxDevice/GfxDevice.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <sparsehash/dense_hash_map>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/Log.h"

namespace
{
std::atomic<uint32_t> gTextureIdCounter{10};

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

GfxDevice::GfxDevice()
{
    for (const BuiltinShaderParamIndices*& stage : m_StageIndices)
        stage = &m_DefaultIndices;
    m_BufferList = new ListElement();
    m_BufferList->prev = m_BufferList->next = m_BufferList;
    InitTextureMap();
}

GfxDevice::~GfxDevice()
{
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

TextureID GfxDevice::NewTextureId() { return gTextureIdCounter.fetch_add(1, std::memory_order_seq_cst) + 1; }

void GfxDevice::RegisterNativeTexture(TextureID id, uint64_t handle)
{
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

void ComputeFixedLightValues(const GfxFixedLight& light, const float v[16], float color[4], float position[4],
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

void GfxDevice::SetupLightValues(int index, const GfxFixedLight& light)
{
    if (index < 0 || index >= 8)
        return;
    float(*vectors)[4] = m_BuiltinValues.vectors;
    ComputeFixedLightValues(light, m_BuiltinValues.matrices[kShaderMatView], vectors[kShaderVecLightColor0 + index],
                            vectors[kShaderVecLightPosition0 + index], vectors[kShaderVecSpotDirection0 + index],
                            vectors[kShaderVecLightAtten0 + index]);
}
