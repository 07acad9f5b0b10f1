// The Metal device's draws: what its vertex buffers draw through, immediate mode and the pass programs.
#include <algorithm>
#include <cstring>
#include <string>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/Metal/DynamicMetalVBO.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/TextureStateRecord.h"
#include "Runtime/GfxDevice/Metal/MetalBufferRing.h"
#include "Runtime/GfxDevice/Metal/MetalVBO.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Utilities/Log.h"

namespace metaldraw
{
// Where the fog programs read the fog record.
enum
{
    kMetalFogVertexIndex = 6,
    kMetalFogFragmentIndex = 1,
};

// Layout cache keys: the bytes of what a layout is built from.
template <class T>
void AppendBytes(std::string& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

void AppendBinding(std::string& key, const VertexChannelBinding& binding)
{
    AppendBytes(key, binding.targetMask);
    AppendBytes(key, binding.sourceMask);
    key.append(reinterpret_cast<const char*>(binding.sourceForTarget), sizeof(binding.sourceForTarget));
    key.push_back(binding.direct ? 1 : 0);
}

void AppendTexGenMasks(std::string& key, const MetalTextureUnits& units)
{
    AppendBytes(key, units.GetPositionMask());
    AppendBytes(key, units.GetNormalMask());
}
} // namespace metaldraw

VBO* GfxDeviceMetal::NewVertexBuffer()
{
    MetalVBO* buffer = new MetalVBO(*this);
    buffer->InsertAfter(*m_BufferList);
    return buffer;
}

void GfxDeviceMetal::DeleteVertexBuffer(VBO* buffer) { delete buffer; }

DynamicMetalVBO& GfxDeviceMetal::SharedDynamic()
{
    if (!m_SharedDynamic)
        m_SharedDynamic.reset(new DynamicMetalVBO(*this, int(m_CurrentFrame), int(GetLastCompletedFrame())));
    return *m_SharedDynamic;
}

DynamicVBO& GfxDeviceMetal::GetSharedDynamicBuffer() { return SharedDynamic(); }

metal::RenderCommandEncoder* GfxDeviceMetal::GetDrawEncoder() { return m_Passes.GetEncoder(); }

const MetalVertexLayoutEntry* GfxDeviceMetal::CachedLayout(const std::string& key, const MetalVertexLayoutEntry& built)
{
    std::unique_ptr<MetalVertexLayoutEntry>& entry = m_Layouts[key];
    if (!entry)
        entry.reset(new MetalVertexLayoutEntry(built));
    return entry.get();
}

const MetalVertexLayoutEntry* GfxDeviceMetal::GetVertexDescriptor(const VertexChannelBinding& binding,
                                                                  const MetalChannelLayout channels[6], uint32_t strideWord)
{
    std::string key(1, 'm');
    metaldraw::AppendBinding(key, binding);
    key.append(reinterpret_cast<const char*>(channels), sizeof(MetalChannelLayout) * 6);
    metaldraw::AppendBytes(key, strideWord);
    metaldraw::AppendTexGenMasks(key, m_TextureUnits);
    auto found = m_Layouts.find(key);
    if (found != m_Layouts.end())
        return found->second.get();
    return CachedLayout(key, BuildMetalMeshVertexLayout(binding, channels, strideWord, m_TextureUnits.GetPositionMask(),
                                                        m_TextureUnits.GetNormalMask()));
}

const MetalVertexLayoutEntry* GfxDeviceMetal::GetDynamicLayoutDescriptor(const VertexChannelBinding& binding,
                                                                         uint32_t channelMask)
{
    std::string key(1, 'd');
    metaldraw::AppendBinding(key, binding);
    metaldraw::AppendBytes(key, channelMask);
    metaldraw::AppendTexGenMasks(key, m_TextureUnits);
    auto found = m_Layouts.find(key);
    if (found != m_Layouts.end())
        return found->second.get();
    MetalChannelLayout channels[6];
    const uint32_t stride = MetalDynamicChannelLayout(channelMask, channels);
    return CachedLayout(key, BuildMetalMeshVertexLayout(binding, channels, stride, m_TextureUnits.GetPositionMask(),
                                                        m_TextureUnits.GetNormalMask()));
}

const MetalVertexLayoutEntry* GfxDeviceMetal::GetImmediateVertexDescriptor(int unitCount, uint32_t flags)
{
    // Immediate draws repeat one layout: the last one answers without building a key.
    const uint64_t masks = uint64_t(m_TextureUnits.GetPositionMask()) << 32 | m_TextureUnits.GetNormalMask();
    if (m_LastImmediateLayout != nullptr && unitCount == m_LastImmediateUnits && flags == m_LastImmediateFlags &&
        masks == m_LastImmediateMasks)
        return m_LastImmediateLayout;
    m_LastImmediateUnits = unitCount;
    m_LastImmediateFlags = flags;
    m_LastImmediateMasks = masks;
    m_LastImmediateLayout = FindImmediateVertexDescriptor(unitCount, flags);
    return m_LastImmediateLayout;
}

const MetalVertexLayoutEntry* GfxDeviceMetal::FindImmediateVertexDescriptor(int unitCount, uint32_t flags)
{
    std::string key(1, 'i');
    metaldraw::AppendBytes(key, unitCount);
    metaldraw::AppendBytes(key, flags);
    metaldraw::AppendTexGenMasks(key, m_TextureUnits);
    auto found = m_Layouts.find(key);
    if (found != m_Layouts.end())
        return found->second.get();
    return CachedLayout(key, BuildMetalImmediateVertexLayout(unitCount, flags, m_TextureUnits.GetPositionMask(),
                                                             m_TextureUnits.GetNormalMask()));
}

metal::RenderCommandEncoder* GfxDeviceMetal::EncoderForDraw()
{
    // The vertex buffers bind their streams before the draw's state: the pass opens on whichever comes first.
    if (!m_Passes.EnsureRenderPass())
        return nullptr;
    if (m_Passes.GetPassSerial() != m_EncodedPass)
    {
        m_EncodedPass = m_Passes.GetPassSerial();
        m_Bindings.Reset();
        std::fill(std::begin(m_SentTextures), std::end(m_SentTextures), nullptr);
        std::fill(std::begin(m_SentSamplers), std::end(m_SentSamplers), nullptr);
        m_State.MarkEncoderChanged();
    }
    return m_Passes.GetEncoder();
}

void GfxDeviceMetal::BindVertexStream(const std::shared_ptr<metal::Buffer>& buffer, size_t offset, int stream)
{
    if (metal::RenderCommandEncoder* encoder = EncoderForDraw())
        m_Bindings.BindVertexStream(encoder, buffer, offset, stream);
}

void GfxDeviceMetal::BindDefaultAttributeBuffer()
{
    if (metal::RenderCommandEncoder* encoder = EncoderForDraw())
        m_Bindings.BindDefaultAttributes(encoder, m_DefaultAttributes);
}

bool GfxDeviceMetal::PrepareDrawState(const MetalVertexLayoutEntry* entry, const VertexChannelBinding& binding)
{
    if (entry == nullptr || (EncoderForDraw() == nullptr && m_Passes.GetPassState() != MetalRenderPasses::kPassOpen))
        return false;
    if (!m_State.ApplyToEncoder(m_Passes.GetEncoder(), m_DepthStencil, MetalDepthStencilCache::SystemSwapsStencilFaces()))
        return false;
    if (m_PassHasPrograms)
        return PreparePassPrograms(entry);
    if (IsProgramBound(1) || IsProgramBound(2))
    {
        // A pass whose programs were not made for this device: said once, then dropped quietly.
        ++m_DroppedDraws;
        if (!m_ReportedDroppedDraw)
        {
            m_ReportedDroppedDraw = true;
            ErrorString("Metal: draws of a pass whose programs are not Metal programs are dropped");
        }
        return false;
    }
    return PrepareFixedFunction(entry, binding);
}

bool GfxDeviceMetal::PreparePassPrograms(const MetalVertexLayoutEntry* entry)
{
    return PreparePrograms(entry, m_PassPrograms, m_PassTables, true);
}

bool GfxDeviceMetal::PreparePrograms(const MetalVertexLayoutEntry* entry, GpuProgramMetal* const programs[3],
                                     ProgramParameters* const tables[3], bool programFog)
{
    metal::RenderCommandEncoder* encoder = m_Passes.GetEncoder();
    const MetalRenderTargetSet& targets = m_Passes.GetTargets();
    MetalPipelineKey key;
    key.vertexProgram = programs[1];
    key.fragmentProgram = programs[2];
    key.layout = entry;
    key.blend = m_State.GetBlendState();
    for (int i = 0; i < targets.count && i < 4; ++i)
        if (targets.colors[i] != nullptr && targets.colors[i]->texture)
            key.colorFormats[i] = targets.colors[i]->texture->GetPixelFormat();
    if (targets.depth != nullptr && targets.depth->texture)
        key.depthFormat = targets.depth->texture->GetPixelFormat();
    key.sampleCount = targets.colors[0] != nullptr ? targets.colors[0]->samples : 1;
    // The pass's programs take fog in their own variants.
    key.fogMode = programFog && m_Fog.mode > 0 && m_Fog.mode < GpuProgramMetal::kFogModes ? m_Fog.mode : 0;
    // A steady draw asks for the same pipeline again: the last one answers without the cache's search.
    if (!m_LastPipeline || std::memcmp(&key, &m_LastPipelineKey, sizeof(key)) != 0)
    {
        m_LastPipelineKey = key;
        m_LastPipeline = m_Pipelines.Get(key, targets.count, programs[1]->FunctionForFog(key.fogMode),
                                         programs[2]->FunctionForFog(key.fogMode));
    }
    const std::shared_ptr<metal::RenderPipelineState>& pipeline = m_LastPipeline;
    if (!pipeline)
        return false; // logged once by the cache
    m_Bindings.SetPipeline(encoder, pipeline);
    if (m_BlockDrawn)
    {
        // The GPU reads the last draw's block later: this draw's values go into a copy of it.
        m_Constants.CopyForward();
        m_BlockDrawn = false;
        RestorePassValues();
    }
    else
        m_RendererValuesSaved = false; // a new block holds the pass's own values
    WriteBuiltinMatrices(tables[1], 1);
    WriteBuiltinMatrices(tables[2], 2);
    if (m_RendererTexturesSaved)
    {
        // The last renderer's own textures were for its draw only.
        RestorePassTextures();
        m_RendererTexturesSaved = false;
    }
    ApplyRendererProperties(tables);
    if (encoder != nullptr)
    {
        m_Constants.Bind(1, *encoder);
        m_Constants.Bind(2, *encoder);
        SendFragmentTextures(*encoder);
        if (key.fogMode > 0 && m_FogBuffer)
        {
            encoder->SetVertexBuffer(m_FogBuffer, size_t(m_FogRecords.GetOffset()), metaldraw::kMetalFogVertexIndex);
            encoder->SetFragmentBuffer(m_FogBuffer, size_t(m_FogRecords.GetOffset()) + 16, metaldraw::kMetalFogFragmentIndex);
        }
    }
    m_BlockDrawn = true;
    return true;
}

void GfxDeviceMetal::WriteBuiltinMatrices(ProgramParameters* table, int slot)
{
    uint8_t* region = m_Constants.SlotAddress(slot);
    if (table == nullptr || region == nullptr)
        return;
    float worldView[16];
    ComputeWorldViewMatrix(worldView);
    MetalMatrixInputs inputs;
    inputs.world = m_World;
    inputs.worldView = worldView;
    inputs.projection = m_ApiProjection;
    inputs.objectScale = GetBuiltinValues().objectScale;
    inputs.normalization = m_State.GetNormalizationMode();
    inputs.activeUnits = m_ImmediateUnitCount;
    inputs.units = &m_TextureUnits;
    WriteMetalBuiltinMatrices(table->GetBuiltinIndices(), inputs, region, m_PassSlotBytes[slot]);
}

void GfxDeviceMetal::ApplyRendererProperties(ProgramParameters* const tables[3])
{
    if (m_PerRendererRecords.Empty())
        return;
    struct Binder
    {
        GfxDeviceMetal* device;
        int stage;
        static void Bind(void* context, const TextureParameter& param, uint32_t texture)
        {
            Binder& binder = *static_cast<Binder*>(context);
            GfxDeviceMetal& device = *binder.device;
            if (param.unit < 0 || param.unit >= 32)
                return;
            if (!device.m_RendererTexturesSaved)
            {
                device.SavePassTextures();
                device.m_RendererTexturesSaved = true;
            }
            device.BindTexture(binder.stage, param.unit, param.samplerUnit, TextureID(texture), param.dimension, 0.0f);
        }
    };
    SavePassValues();
    for (int stage = 1; stage <= 2; ++stage)
    {
        if (tables[stage] == nullptr)
            continue;
        Binder binder{this, stage};
        GpuProgramMetal::WriteRendererProperties(*tables[stage], m_PerRendererRecords.begin(), m_PerRendererRecords.Size(),
                                                 m_PerRendererValues.begin(), m_PerRendererValues.Size(),
                                                 m_Constants.SlotAddress(stage), m_PassSlotBytes[stage], &Binder::Bind, &binder);
    }
    // The block belongs to one renderer's draw.
    m_PerRendererRecords.Clear();
    m_PerRendererValues.Clear();
}

void GfxDeviceMetal::SavePassValues()
{
    if (m_RendererValuesSaved)
        return; // the saved bytes are still the pass's own
    for (int stage = 1; stage <= 2; ++stage)
    {
        const uint8_t* region = m_Constants.SlotAddress(stage);
        const size_t bytes = region != nullptr ? size_t(std::max(m_PassSlotBytes[stage], 0)) : 0;
        m_RendererSavedBytes[stage].assign(region, region + bytes);
    }
    m_RendererValuesSaved = true;
}

void GfxDeviceMetal::RestorePassValues()
{
    // The copied block still holds the last renderer's own values: the next draw gets the pass's back.
    if (!m_RendererValuesSaved)
        return;
    for (int stage = 1; stage <= 2; ++stage)
    {
        uint8_t* region = m_Constants.SlotAddress(stage);
        const std::vector<uint8_t>& saved = m_RendererSavedBytes[stage];
        if (region != nullptr && !saved.empty() && saved.size() <= size_t(std::max(m_PassSlotBytes[stage], 0)))
            std::memcpy(region, saved.data(), saved.size());
    }
    m_RendererValuesSaved = false;
}

void GfxDeviceMetal::AddDrawStatistics(int primitives, int vertices) { m_Stats.AddDraw(primitives, vertices); }

GpuProgram* GfxDeviceMetal::CreateProgramFromSource(const char* source, GpuProgramCreationRecord* record)
{
    if (source == nullptr || (std::strncmp(source, "metal_vs", 8) != 0 && std::strncmp(source, "metal_fs", 8) != 0))
        return GfxDevice::CreateProgramFromSource(source, record);
    GpuProgramCreationRecord unused;
    return new GpuProgramMetal(*m_Device, source, record != nullptr ? *record : unused);
}

void GfxDeviceMetal::SetPassPrograms(const void* programs)
{
    const PassProgramsDescription* pass = static_cast<const PassProgramsDescription*>(programs);
    m_RendererTexturesSaved = false;
    for (int stage = 0; stage < kShaderStageCount; ++stage)
        m_StageProgramBound[stage] = pass != nullptr && pass->programs[stage] != nullptr;
    m_PassHasPrograms = false;
    m_Passes.EnsureRenderPass();
    for (int stage = 1; stage <= 2; ++stage)
    {
        m_PassPrograms[stage] = pass != nullptr ? dynamic_cast<GpuProgramMetal*>(pass->programs[stage]) : nullptr;
        m_PassTables[stage] = pass != nullptr ? pass->parameters[stage] : nullptr;
        if (m_PassPrograms[stage] == nullptr || !m_PassPrograms[stage]->FunctionForFog(0) || m_PassTables[stage] == nullptr)
            return; // a fixed-function stage: no program is made for it here
    }
    m_Constants.StartBlock();
    for (int stage = 1; stage <= 2; ++stage)
    {
        m_PassSlotBytes[stage] = m_PassPrograms[stage]->ConstantBytes(*m_PassTables[stage]);
        m_Constants.ReserveSlot(stage, m_PassSlotBytes[stage]);
    }
    if (!m_Constants.FinishLayout())
    {
        if (!m_ReportedOversizedBlock)
            ErrorString("Metal: a pass's constants do not fit a constant buffer; its draws are skipped");
        m_ReportedOversizedBlock = true;
        return;
    }
    for (int stage = 1; stage <= 2; ++stage)
    {
        const uint8_t* values = pass->values[stage];
        const uint8_t* textures = m_PassPrograms[stage]->WriteConstants(*m_PassTables[stage], values,
                                                                        m_Constants.SlotAddress(stage), m_PassSlotBytes[stage]);
        if (textures != nullptr)
            ApplyTextureValues(*m_PassTables[stage], stage, textures, values + pass->valueSizes[stage]);
    }
    m_BlockDrawn = false;
    m_PassHasPrograms = true;
}

void GfxDeviceMetal::ApplyTextureValues(ProgramParameters& table, int stage, const uint8_t* at, const uint8_t* end)
{
    for (const TextureParameter& param : table.GetTextureParams())
    {
        if (end - at < int64_t(sizeof(Vitrail::TextureStateRecord)))
            return;
        Vitrail::TextureStateRecord record;
        std::memcpy(&record, at, sizeof(record));
        at += sizeof(record);
        // The bound-texture table has 32 units; units past it are ignored.
        if (param.unit < 0 || param.unit >= 32)
            continue;
        BindTexture(stage, param.unit, param.samplerUnit, TextureID(record.texture), param.dimension,
                    stage == 2 ? record.mipBias : 0.0f);
        if (stage == 2 && param.unit < MetalTextureUnits::kUnits)
            SetTexCoordTransform(param.unit, int(record.flags & Vitrail::TextureStateRecord::kFlagDimensionMask),
                                 int(record.flags >> Vitrail::TextureStateRecord::kFlagTexGenShift & 0xF),
                                 (record.flags & Vitrail::TextureStateRecord::kFlagIdentity) != 0, record.matrix);
    }
}

void GfxDeviceMetal::PrepareDraw(bool) { m_Passes.EnsureRenderPass(); }

void GfxDeviceMetal::ImmBegin(int kind) { m_Immediate.Begin(kind); }
void GfxDeviceMetal::ImmSetNormal(float x, float y, float z) { m_Immediate.SetNormal(x, y, z); }
void GfxDeviceMetal::ImmSetColor(float r, float g, float b, float a) { m_Immediate.SetColor(r, g, b, a); }
void GfxDeviceMetal::ImmSetTexCoordAll(float x, float y, float z) { m_Immediate.SetTexCoordAll(x, y, z); }
void GfxDeviceMetal::ImmSetTexCoord(int unit, float x, float y, float z) { m_Immediate.SetTexCoord(unit, x, y, z); }
void GfxDeviceMetal::ImmAddVertex(float x, float y, float z) { m_Immediate.AddVertex(x, y, z); }
void GfxDeviceMetal::ImmEnd() { m_Immediate.End(); }

void GfxDeviceMetal::DrawImmediateBatch(void* self, int kind, const MetalImmediateVertex* vertices, int count)
{
    GfxDeviceMetal& device = *static_cast<GfxDeviceMetal*>(self);
    // A pass's vertex program is fed every channel it reads; without one the position and colour, and the
    // texture units come from the fixed-function stages.
    if (device.IsProgramBound(1) && device.m_PassPrograms[1] != nullptr)
    {
        device.SharedDynamic().DrawImmediate(kind, 0, device.m_PassPrograms[1]->GetChannels(), count, vertices);
        return;
    }
    VertexChannelBinding binding;
    binding.Bind(kShaderChannelVertex, 1);
    // Immediate vertices always carry their colour, as on the other devices.
    if (!device.IsProgramBound(1))
        binding.Bind(kShaderChannelColor, 2);
    const int unitCount = device.IsProgramBound(1) ? 0 : device.m_ImmediateUnitCount;
    device.SharedDynamic().DrawImmediate(kind, unitCount, binding, count, vertices);
}
