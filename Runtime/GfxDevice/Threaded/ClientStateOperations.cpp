// The client's render state, matrices and fixed-function operations: cached state records, the mirrors it
// answers from, and the recorded forms whose property-bound values get patch entries.
#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/BoundStateArguments.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/Threaded/ClientAddress.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/Math/MatrixKernels.h"
#include "Runtime/Threads/CommandRingBuffer.h"

namespace
{

template <class Source> std::array<uint8_t, sizeof(Source)> KeyOf(const Source& source)
{
    std::array<uint8_t, sizeof(Source)> key;
    memcpy(key.data(), &source, sizeof(Source));
    return key;
}

// Finds or makes the client record of a description; a new one gets its real state now (direct path) or from
// the worker (the create command with the record's address).
// Without a worker thread the real state is made here even while recording, so the record is complete when the
// direct path uses it after the recording.
template <class Record, class Cache, class Source, class MakeReal>
const Record* FindOrMakeState(Cache& cache, const Source& source, bool serialize, bool threaded,
                              GfxCommandWriter& writer, uint32_t createCommand, MakeReal makeReal)
{
    auto inserted = cache.try_emplace(KeyOf(source));
    Record& record = inserted.first->second;
    if (!inserted.second)
        return &record;
    record.source = source;
    if (serialize)
    {
        if (writer.BeginCommand(createCommand))
        {
            writer.Write<uint64_t>(reinterpret_cast<uintptr_t>(&record));
            writer.Commit();
        }
    }
    // Threaded and not serializing, the calling thread holds the context for the moment: the real state is made
    // here too, since no command will make it.
    if (!threaded || !serialize)
        record.real = makeReal(source);
    return &record;
}
} // namespace

void GfxDeviceClient::ResetCachedState()
{
    memcpy(m_World, kClientIdentityMatrix, sizeof(m_World));
    memcpy(m_View, kClientIdentityMatrix, sizeof(m_View));
    memcpy(m_Projection, kClientIdentityMatrix, sizeof(m_Projection));
    memcpy(m_ApiProjection, kClientIdentityMatrix, sizeof(m_ApiProjection));
    memcpy(m_WorldView, kClientIdentityMatrix, sizeof(m_WorldView));
    m_TransformDirty = 7;
    m_Fog.mode = -1;
    std::fill(m_Fog.color, m_Fog.color + 4, -1.0f);
    m_Fog.density = m_Fog.start = m_Fog.end = -1.0f;
    if (!m_Serialize)
        Real().ResetCachedState();
    else
        Begin(kGfxCmdResetCachedState);
}

void GfxDeviceClient::SetDeviceOptionWord(int value)
{
    m_OptionWord = value;
    if (!m_Serialize)
        Real().SetDeviceOptionWord(value);
    else if (Begin(kGfxCmdSetDeviceOptionWord))
        m_Writer.Write<int32_t>(value);
}

void GfxDeviceClient::Clear(uint32_t flags, const float color[4], float depth, int stencil)
{
    if (!m_Serialize)
    {
        Real().Clear(flags, color, depth, stencil);
        return;
    }
    if (!Begin(kGfxCmdClear))
        return;
    GfxClearRecord record = {flags, {color[0], color[1], color[2], color[3]}, depth, stencil};
    m_Writer.Write(record);
    Commit();
}

void GfxDeviceClient::SetFlipProjection(bool invert)
{
    if (invert == m_InvertProjection)
        return;
    if (!m_Serialize)
    {
        // The real device flips the shared built-in projection itself.
        m_InvertProjection = invert;
        Real().SetFlipProjection(invert);
        return;
    }
    GfxDevice::SetFlipProjection(invert);
    if (Begin(kGfxCmdSetFlipProjection))
        m_Writer.Write<uint32_t>(invert ? 1 : 0);
}

const DeviceBlendState* GfxDeviceClient::GetBlendState(const GfxBlendState& state)
{
    return FindOrMakeState<ClientBlendState>(m_BlendStates, state, m_Serialize, m_Threaded, m_Writer,
                                             kGfxCmdCreateBlendState,
                                             [this](const GfxBlendState& s) { return Real().GetBlendState(s); });
}

const DeviceDepthState* GfxDeviceClient::GetDepthState(const GfxDepthState& state)
{
    return FindOrMakeState<ClientDepthState>(m_DepthStates, state, m_Serialize, m_Threaded, m_Writer,
                                             kGfxCmdCreateDepthState,
                                             [this](const GfxDepthState& s) { return Real().GetDepthState(s); });
}

const DeviceStencilState* GfxDeviceClient::GetStencilState(const GfxStencilState& state)
{
    return FindOrMakeState<ClientStencilState>(m_StencilStates, state, m_Serialize, m_Threaded, m_Writer,
                                               kGfxCmdCreateStencilState,
                                               [this](const GfxStencilState& s) { return Real().GetStencilState(s); });
}

const DeviceRasterState* GfxDeviceClient::GetRasterState(const GfxRasterState& state)
{
    return FindOrMakeState<ClientRasterState>(m_RasterStates, state, m_Serialize, m_Threaded, m_Writer,
                                              kGfxCmdCreateRasterState,
                                              [this](const GfxRasterState& s) { return Real().GetRasterState(s); });
}

void GfxDeviceClient::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    const ClientBlendState* record = static_cast<const ClientBlendState*>(state);
    if (!m_Serialize)
    {
        Real().SetBlendState(record != nullptr ? record->real : nullptr, alphaRef);
        return;
    }
    if (!Begin(kGfxCmdSetBlendState))
        return;
    m_Writer.Write<uint64_t>(reinterpret_cast<uintptr_t>(record));
    m_Writer.Write<float>(alphaRef);
}

void GfxDeviceClient::RecordBlendState(const DeviceBlendState* state, const void* arguments, const void*)
{
    const BoundBlendArguments& bound = *static_cast<const BoundBlendArguments*>(arguments);
    if (!m_Writer.BeginCommand(kGfxCmdSetBlendState))
        return;
    m_Writer.Write<uint64_t>(reinterpret_cast<uintptr_t>(state));
    float* alphaRef = reinterpret_cast<float*>(m_Writer.Reserve(sizeof(float), 4));
    if (alphaRef != nullptr)
        RecordFloatValue(&m_CurrentContext->patches, bound.alphaRef, *alphaRef,
                         static_cast<const uint8_t*>(m_CurrentStream->GetBuffer()), bound.sheet);
}

void GfxDeviceClient::SetRasterState(const DeviceRasterState* state)
{
    const ClientRasterState* record = static_cast<const ClientRasterState*>(state);
    if (!m_Serialize)
        Real().SetRasterState(record != nullptr ? record->real : nullptr);
    else if (Begin(kGfxCmdSetRasterState))
        m_Writer.Write<uint64_t>(reinterpret_cast<uintptr_t>(record));
}

void GfxDeviceClient::SetDepthState(const DeviceDepthState* state)
{
    const ClientDepthState* record = static_cast<const ClientDepthState*>(state);
    if (!m_Serialize)
        Real().SetDepthState(record != nullptr ? record->real : nullptr);
    else if (Begin(kGfxCmdSetDepthState))
        m_Writer.Write<uint64_t>(reinterpret_cast<uintptr_t>(record));
}

void GfxDeviceClient::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    const ClientStencilState* record = static_cast<const ClientStencilState*>(state);
    if (!m_Serialize)
    {
        Real().SetStencilState(record != nullptr ? record->real : nullptr, stencilRef);
        return;
    }
    if (!Begin(kGfxCmdSetStencilState))
        return;
    m_Writer.Write<uint64_t>(reinterpret_cast<uintptr_t>(record));
    m_Writer.Write<int32_t>(stencilRef);
}

void GfxDeviceClient::SetLinearToSRGBWrite(bool enable)
{
    m_LinearToSRGB = enable;
    if (!m_Serialize)
        Real().SetLinearToSRGBWrite(enable);
    else if (Begin(kGfxCmdSetLinearToSRGBWrite))
        m_Writer.Write<uint32_t>(enable ? 1 : 0);
}

void GfxDeviceClient::SetUserFrontFaceFlip(bool flip)
{
    if (!m_Serialize)
        Real().SetUserFrontFaceFlip(flip);
    else if (Begin(kGfxCmdSetUserFrontFaceFlip))
        m_Writer.Write<uint32_t>(flip ? 1 : 0);
}

void GfxDeviceClient::SetWireframeMode(bool wire)
{
    m_Wireframe = wire;
    if (!m_Serialize)
        Real().SetWireframeMode(wire);
    else if (Begin(kGfxCmdSetWireframeMode))
        m_Writer.Write<uint32_t>(wire ? 1 : 0);
}

void GfxDeviceClient::SetWorldMatrix(const float m[16])
{
    m_TransformDirty |= 1;
    memcpy(m_World, m, sizeof(m_World));
    if (!m_Serialize)
        Real().SetWorldMatrix(m);
    else if (Begin(kGfxCmdSetWorldMatrix))
        m_Writer.WriteBytes(m, sizeof(float) * 16, 4);
}

void GfxDeviceClient::SetViewMatrix(const float m[16])
{
    m_TransformDirty |= 3;
    memcpy(m_View, m, sizeof(m_View));
    memcpy(m_World, kClientIdentityMatrix, sizeof(m_World));
    if (!m_Serialize)
    {
        Real().SetViewMatrix(m);
        return;
    }
    float(*matrices)[16] = m_BuiltinValues.matrices;
    memcpy(matrices[kShaderMatView], m, sizeof(float) * 16);
    MatrixMultiply4x4(m_ApiProjection, m, matrices[2]);
    if (Begin(kGfxCmdSetViewMatrix))
        m_Writer.WriteBytes(m, sizeof(float) * 16, 4);
}

void GfxDeviceClient::SetProjectionMatrix(const float m[16])
{
    m_TransformDirty |= 4;
    memcpy(m_Projection, m, sizeof(m_Projection));
    memcpy(m_ApiProjection, m, sizeof(m_ApiProjection));
    ConvertProjectionForApi(m_ApiProjection, m_UsesOpenGLTextureCoords ? 1u : 0u, m_InvertProjection);
    if (!m_Serialize)
        Real().SetProjectionMatrix(m);
    else if (Begin(kGfxCmdSetProjectionMatrix))
        m_Writer.WriteBytes(m, sizeof(float) * 16, 4);
}

void GfxDeviceClient::ComputeWorldViewMatrix(float out[16])
{
    if (m_TransformDirty & 3)
    {
        MatrixMultiply4x4(m_View, m_World, m_WorldView);
        m_TransformDirty &= ~3u;
    }
    memcpy(out, m_WorldView, sizeof(m_WorldView));
}

void GfxDeviceClient::SetObjectScaleVector(float value)
{
    if (!m_Serialize)
    {
        Real().SetObjectScaleVector(value);
        return;
    }
    GfxDevice::SetObjectScaleVector(value);
    if (Begin(kGfxCmdSetObjectScaleVector))
        m_Writer.Write<float>(value);
}

void GfxDeviceClient::SetNormalizeAndWinding(int mode, bool flip)
{
    if (!m_Serialize)
    {
        Real().SetNormalizeAndWinding(mode, flip);
        return;
    }
    if (!Begin(kGfxCmdSetNormalizeAndWinding))
        return;
    GfxNormalizeRecord record = {mode, uint8_t(flip ? 1 : 0), {}};
    m_Writer.Write(record);
}

void GfxDeviceClient::SetFixedLighting(bool on, bool separateSpecular, int colorMaterial)
{
    if (!m_Serialize)
    {
        Real().SetFixedLighting(on, separateSpecular, colorMaterial);
        return;
    }
    if (!Begin(kGfxCmdSetFixedLighting))
        return;
    GfxFixedLightingRecord record = {uint8_t(on ? 1 : 0), uint8_t(separateSpecular ? 1 : 0), {}, colorMaterial};
    m_Writer.Write(record);
}

void GfxDeviceClient::SetFixedMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                       const float emissive[4], float shininess)
{
    if (!m_Serialize)
    {
        Real().SetFixedMaterial(ambient, diffuse, specular, emissive, shininess);
        return;
    }
    if (!Begin(kGfxCmdSetFixedMaterial))
        return;
    GfxMaterialRecord record;
    memcpy(record.ambient, ambient, 16);
    memcpy(record.diffuse, diffuse, 16);
    memcpy(record.specular, specular, 16);
    memcpy(record.emissive, emissive, 16);
    record.shininess = shininess;
    m_Writer.Write(record);
}

void GfxDeviceClient::RecordMaterial(const void* arguments)
{
    const BoundMaterialArguments& bound = *static_cast<const BoundMaterialArguments*>(arguments);
    if (!m_Writer.BeginCommand(kGfxCmdSetFixedMaterial))
        return;
    GfxMaterialRecord* record = reinterpret_cast<GfxMaterialRecord*>(m_Writer.Reserve(sizeof(GfxMaterialRecord), 4));
    if (record == nullptr)
        return;
    const uint8_t* start = static_cast<const uint8_t*>(m_CurrentStream->GetBuffer());
    RecordedBindingSet* patches = &m_CurrentContext->patches;
    const BoundColorArgument* colors[4] = {&bound.ambient, &bound.diffuse, &bound.specular, &bound.emission};
    float* targets[4] = {record->ambient, record->diffuse, record->specular, record->emissive};
    for (int i = 0; i < 4; ++i)
        RecordVectorValue(patches, colors[i]->vectorProperty, colors[i]->components, targets[i], start, bound.sheet);
    RecordFloatValue(patches, bound.shininess, record->shininess, start, bound.sheet);
}

void GfxDeviceClient::SetFixedColor(const float color[4])
{
    if (!m_Serialize)
        Real().SetFixedColor(color);
    else if (Begin(kGfxCmdSetFixedColor))
        m_Writer.WriteBytes(color, sizeof(float) * 4, 4);
}

void GfxDeviceClient::RecordColor(const void* arguments)
{
    const BoundColorArguments& bound = *static_cast<const BoundColorArguments*>(arguments);
    if (!m_Writer.BeginCommand(kGfxCmdSetFixedColor))
        return;
    float* color = reinterpret_cast<float*>(m_Writer.Reserve(sizeof(float) * 4, 4));
    if (color != nullptr)
        RecordVectorValue(&m_CurrentContext->patches, bound.color.vectorProperty, bound.color.components, color,
                          static_cast<const uint8_t*>(m_CurrentStream->GetBuffer()), bound.sheet);
}

void GfxDeviceClient::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
    if (!m_Serialize)
        Real().SetViewport(x, y, width, height);
    else if (Begin(kGfxCmdSetViewport))
        m_Writer.Write(GfxRectRecord{x, y, width, height});
}

void GfxDeviceClient::GetViewport(int out[4]) { std::copy(m_Viewport, m_Viewport + 4, out); }

void GfxDeviceClient::SetScissorRect(int x, int y, int width, int height)
{
    m_ScissorState = 1;
    m_Scissor[0] = x;
    m_Scissor[1] = y;
    m_Scissor[2] = width;
    m_Scissor[3] = height;
    if (!m_Serialize)
        Real().SetScissorRect(x, y, width, height);
    else if (Begin(kGfxCmdSetScissorRect))
        m_Writer.Write(GfxRectRecord{x, y, width, height});
}

void GfxDeviceClient::DisableScissor()
{
    m_ScissorState = 0;
    if (!m_Serialize)
        Real().DisableScissor();
    else
        Begin(kGfxCmdDisableScissor);
}

void GfxDeviceClient::GetScissorRect(int out[4]) { std::copy(m_Scissor, m_Scissor + 4, out); }

void GfxDeviceClient::UpdateTexGenMasks(int unit, int texGenMode)
{
    if (unit < 0 || unit > 31)
        return;
    const uint32_t bit = 1u << unit;
    const bool position = texGenMode == 2 || texGenMode == 3;
    const bool normal = texGenMode == 1 || texGenMode == 4 || texGenMode == 5;
    m_TexGenPositionMask = position ? m_TexGenPositionMask | bit : m_TexGenPositionMask & ~bit;
    m_TexGenNormalMask = normal ? m_TexGenNormalMask | bit : m_TexGenNormalMask & ~bit;
}

void GfxDeviceClient::SetTexCoordTransform(int unit, int dimension, int texGenMode, bool identity, const float m[16])
{
    UpdateTexGenMasks(unit, texGenMode);
    if (!m_Serialize)
    {
        Real().SetTexCoordTransform(unit, dimension, texGenMode, identity, m);
        return;
    }
    if (!Begin(kGfxCmdSetTexCoordTransform))
        return;
    GfxTexCoordRecord record = {unit, dimension, texGenMode, uint8_t(identity ? 1 : 0), {}, {}};
    memcpy(record.matrix, m != nullptr ? m : kClientIdentityMatrix, sizeof(record.matrix));
    m_Writer.Write(record);
}

bool GfxDeviceClient::TexGenNeedsPosition(int unit)
{
    if (m_CurrentContext->stageBound[1] || unit < 0 || unit > 31)
        return false;
    return (m_TexGenPositionMask >> unit & 1u) != 0;
}

bool GfxDeviceClient::TexGenNeedsNormal(int unit)
{
    if (m_CurrentContext->stageBound[1] || unit < 0 || unit > 31)
        return false;
    return (m_TexGenNormalMask >> unit & 1u) != 0;
}

bool GfxDeviceClient::AnyTexGenNeedsPosition() { return !m_CurrentContext->stageBound[1] && m_TexGenPositionMask != 0; }
bool GfxDeviceClient::AnyTexGenNeedsNormal() { return !m_CurrentContext->stageBound[1] && m_TexGenNormalMask != 0; }

void GfxDeviceClient::DisableLightsFrom(int n)
{
    // A negative count would zero values before the light table.
    n = std::clamp(n, 0, 8);
    if (!m_Serialize)
    {
        Real().DisableLightsFrom(n);
        return;
    }
    for (int i = n; i < 8; ++i)
        std::fill(m_BuiltinValues.vectors[kShaderVecLightColor0 + i],
                  m_BuiltinValues.vectors[kShaderVecLightColor0 + i] + 4, 0.0f);
    if (Begin(kGfxCmdDisableLightsFrom))
        m_Writer.Write<int32_t>(n);
}

void GfxDeviceClient::SetFixedLight(int index, const DeviceLight& light)
{
    if (index < 0 || index > 7)
        return;
    if (!m_Serialize)
    {
        Real().SetFixedLight(index, light);
        return;
    }
    SetupLightValues(index, light);
    if (!Begin(kGfxCmdSetFixedLight))
        return;
    m_Writer.Write<int32_t>(index);
    static_assert(sizeof(DeviceLight) == 64, "the light record is 64 bytes");
    m_Writer.WriteBytes(&light, sizeof(DeviceLight), 4);
}

void GfxDeviceClient::SetFixedAmbient(const float color[4])
{
    if (!m_Serialize)
    {
        Real().SetFixedAmbient(color);
        return;
    }
    int ambient = -1;
    if (BuiltinShaderParams::FindVector("glstate_lightmodel_ambient", ambient) && ambient >= 0)
        std::copy(color, color + 4, m_BuiltinValues.vectors[ambient]);
    if (Begin(kGfxCmdSetFixedAmbient))
        m_Writer.WriteBytes(color, sizeof(float) * 4, 4);
}

void GfxDeviceClient::WriteFogRecord(const GfxFogRecord& record)
{
    m_Fog.mode = record.mode;
    std::copy(record.color, record.color + 4, m_Fog.color);
    m_Fog.density = record.density;
    m_Fog.start = record.start;
    m_Fog.end = record.end;
}

void GfxDeviceClient::EnableFog(const FogParams& fog)
{
    const GfxFogRecord record = {
        fog.mode, {fog.color[0], fog.color[1], fog.color[2], fog.color[3]}, fog.density, fog.start, fog.end};
    WriteFogRecord(record);
    if (!m_Serialize)
    {
        Real().SetBaseFogMode(m_BaseFogMode);
        Real().EnableFog(fog);
        return;
    }
    if (!Begin(kGfxCmdEnableFog))
        return;
    if (m_RecordDepth > 0)
        m_CurrentContext->fogRecordOffset = int32_t(m_Writer.NextOffset(4));
    m_Writer.Write(record);
}

void GfxDeviceClient::RecordFog(const void* arguments)
{
    const BoundFogArguments& bound = *static_cast<const BoundFogArguments*>(arguments);
    if (!m_Writer.BeginCommand(kGfxCmdEnableFog))
        return;
    const uint32_t offset = m_Writer.NextOffset(4);
    GfxFogRecord* record = reinterpret_cast<GfxFogRecord*>(m_Writer.Reserve(sizeof(GfxFogRecord), 4));
    if (record == nullptr)
        return;
    const uint8_t* start = static_cast<const uint8_t*>(m_CurrentStream->GetBuffer());
    RecordedBindingSet* patches = &m_CurrentContext->patches;
    record->mode = bound.mode;
    RecordVectorValue(patches, bound.color.vectorProperty, bound.color.components, record->color, start, bound.sheet);
    RecordFloatValue(patches, bound.density, record->density, start, bound.sheet);
    RecordFloatValue(patches, bound.start, record->start, start, bound.sheet);
    RecordFloatValue(patches, bound.end, record->end, start, bound.sheet);
    WriteFogRecord(*record);
    m_CurrentContext->fogRecordOffset = int32_t(offset);
}

void GfxDeviceClient::DisableFog()
{
    m_Fog.mode = 0;
    m_BaseFogMode = 0;
    if (!m_Serialize)
    {
        Real().SetBaseFogMode(0);
        Real().DisableFog();
        return;
    }
    if (m_RecordDepth > 0)
        m_CurrentContext->fogRecordOffset = -2;
    Begin(kGfxCmdDisableFog);
}
