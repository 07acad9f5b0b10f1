// The Metal device's draws: what its vertex buffers draw through, immediate mode and the pass programs.
#include <cstring>
#include <string>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/Metal/DynamicMetalVBO.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalBufferRing.h"
#include "Runtime/GfxDevice/Metal/MetalVBO.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Utilities/Log.h"

namespace metaldraw
{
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
    auto found = m_Layouts.find(key);
    if (found != m_Layouts.end())
        return found->second.get();
    return CachedLayout(key, BuildMetalMeshVertexLayout(binding, channels, strideWord, 0, 0));
}

const MetalVertexLayoutEntry* GfxDeviceMetal::GetDynamicLayoutDescriptor(const VertexChannelBinding& binding,
                                                                         uint32_t channelMask)
{
    std::string key(1, 'd');
    metaldraw::AppendBinding(key, binding);
    metaldraw::AppendBytes(key, channelMask);
    auto found = m_Layouts.find(key);
    if (found != m_Layouts.end())
        return found->second.get();
    MetalChannelLayout channels[6];
    const uint32_t stride = MetalDynamicChannelLayout(channelMask, channels);
    return CachedLayout(key, BuildMetalMeshVertexLayout(binding, channels, stride, 0, 0));
}

const MetalVertexLayoutEntry* GfxDeviceMetal::GetImmediateVertexDescriptor(int unitCount, uint32_t flags)
{
    std::string key(1, 'i');
    metaldraw::AppendBytes(key, unitCount);
    metaldraw::AppendBytes(key, flags);
    auto found = m_Layouts.find(key);
    if (found != m_Layouts.end())
        return found->second.get();
    return CachedLayout(key, BuildMetalImmediateVertexLayout(unitCount, flags, 0, 0));
}

void GfxDeviceMetal::BindVertexStream(const std::shared_ptr<metal::Buffer>& buffer, size_t offset, int stream)
{
    m_Bindings.BindVertexStream(m_Passes.GetEncoder(), buffer, offset, stream);
}

void GfxDeviceMetal::BindDefaultAttributeBuffer()
{
    m_Bindings.BindDefaultAttributes(m_Passes.GetEncoder(), m_DefaultAttributes);
}

bool GfxDeviceMetal::PrepareDrawState(const MetalVertexLayoutEntry* entry, const VertexChannelBinding&)
{
    if (entry == nullptr || !m_Passes.EnsureRenderPass())
        return false;
    if (m_Passes.GetPassSerial() != m_EncodedPass)
    {
        m_EncodedPass = m_Passes.GetPassSerial();
        m_Bindings.Reset();
        m_State.MarkEncoderChanged();
    }
    if (!m_State.ApplyToEncoder(m_Passes.GetEncoder(), m_DepthStencil, MetalDepthStencilCache::SystemSwapsStencilFaces()))
        return false;
    if (!m_PassHasPrograms)
    {
        // No Metal program is made for fixed-function passes on this device yet: said once, then dropped quietly.
        ++m_DroppedDraws;
        if (!m_ReportedDroppedDraw)
        {
            m_ReportedDroppedDraw = true;
            ErrorString("Metal: draws that need fixed-function programs are dropped (no Metal program for the pass)");
        }
        return false;
    }
    return true;
}

void GfxDeviceMetal::AddDrawStatistics(int primitives, int vertices) { m_Stats.AddDraw(primitives, vertices); }

void GfxDeviceMetal::SetPassPrograms(const void* programs)
{
    const PassProgramsDescription* pass = static_cast<const PassProgramsDescription*>(programs);
    for (int stage = 0; stage < kShaderStageCount; ++stage)
        m_StageProgramBound[stage] = pass != nullptr && pass->programs[stage] != nullptr;
    // Programs made for this device come with the Metal program objects; none is made yet.
    m_PassHasPrograms = false;
    m_Passes.EnsureRenderPass();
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
    VertexChannelBinding binding;
    int unitCount = 0;
    if (!device.IsProgramBound(1))
    {
        binding.Bind(kShaderChannelVertex, 1); // position input
        unitCount = device.m_ImmediateUnitCount;
    }
    device.SharedDynamic().DrawImmediate(kind, unitCount, binding, count, vertices);
}
