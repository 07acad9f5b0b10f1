#include "Runtime/GfxDevice/DrawBatcher.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Rendering/BaseRenderer.h"

namespace
{
enum { kDrawerTableSize = 16 };

// Zero-initialised before any static initialiser of a renderer module fills it.
BatchDrawFunction s_Drawers[kDrawerTableSize];
ParticleRenderModeFunction s_ParticleRenderMode;
} // namespace

DrawBatcher::DrawBatcher() { m_Entries.reserve(kInitialCapacity); }

void DrawBatcher::SetDrawer(int rendererKind, BatchDrawFunction drawer)
{
    if (rendererKind >= 0 && rendererKind < kDrawerTableSize)
        s_Drawers[rendererKind] = drawer;
}

BatchDrawFunction DrawBatcher::GetDrawer(int rendererKind)
{
    return rendererKind >= 0 && rendererKind < kDrawerTableSize ? s_Drawers[rendererKind] : nullptr;
}

void DrawBatcher::SetParticleRenderModeQuery(ParticleRenderModeFunction query) { s_ParticleRenderMode = query; }
ParticleRenderModeFunction DrawBatcher::GetParticleRenderModeQuery() { return s_ParticleRenderMode; }

bool DrawBatcher::IsBatchable(const BaseRenderer& renderer, const VertexChannelBinding& binding)
{
    if ((binding.sourceMask >> kShaderChannelVertex & 1u) == 0)
        return false;
    GfxDevice& device = GetGfxDevice();
    if (device.AnyTexGenNeedsPosition() || device.AnyTexGenNeedsNormal())
        return false;
    switch (renderer.GetRendererKind())
    {
    case kRendererMesh:
    case kRendererSprite: return true;
    case kRendererParticleSystem:
        return s_ParticleRenderMode == nullptr || s_ParticleRenderMode(renderer) != kParticleModeNeverBatched;
    default: return false;
    }
}

void DrawBatcher::DrawAlone(const DrawBatchEntry& entry, const VertexChannelBinding& binding)
{
    // What ApplyObjectMatrix does for the render loops.
    GetGfxDevice().SetObjectMatrixAndKind(entry.transform.GetPtr(), entry.transformKind);
    entry.renderer->Render(entry.subsetIndex, binding);
}

void DrawBatcher::Add(BaseRenderer* renderer, int subsetIndex, const VertexChannelBinding& binding,
                      const Matrix4x4f& transform, int transformKind)
{
    if (renderer == nullptr)
        return;
    const int kind = renderer->GetRendererKind();
    if (&binding != m_Binding || kind != m_Kind)
    {
        Flush();
        m_Binding = &binding;
        m_Kind = kind;
    }
    const DrawBatchEntry entry = {transform, renderer, subsetIndex, transformKind};
    if (!IsBatchable(*renderer, binding))
    {
        DrawAlone(entry, binding);
        return;
    }
    if (m_Entries.size() == m_Entries.capacity())
        m_Entries.reserve(m_Entries.capacity() * 2);
    m_Entries.push_back(entry);
}

void DrawBatcher::Flush()
{
    if (!m_Entries.empty() && m_Binding != nullptr)
    {
        BatchDrawFunction drawer = GetDrawer(m_Kind);
        if (m_Entries.size() >= 2 && drawer != nullptr)
            drawer(m_Entries.data(), int(m_Entries.size()), *m_Binding);
        else
            for (const DrawBatchEntry& entry : m_Entries)
                DrawAlone(entry, *m_Binding);
    }
    m_Entries.clear();
    m_Binding = nullptr;
    m_Kind = 0;
}
