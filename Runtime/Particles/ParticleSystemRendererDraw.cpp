// Drawing particle renderers: alone, or queued ones grouped into batches of at most 5333 particles, each group
// written into one locked dynamic buffer and drawn with identity view and world matrices.
#include <cstring>

#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Particles/ParticleRenderParams.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/ParticleSystemRendererWalks.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"

namespace
{
ParticleSystemRenderer& RendererOf(const DrawBatchEntry& entry)
{
    return *static_cast<ParticleSystemRenderer*>(entry.renderer);
}
} // namespace

void ParticleSystemRenderer::Render(int, const VertexChannelBinding& binding)
{
    ParticleSystem::SyncJobs();
    ParticleSystem* system = QueryComponent<ParticleSystem>();
    if (system == nullptr || !IsGfxDeviceCreated() || GetRenderManager().GetCurrentCamera() == nullptr)
        return;
    const size_t count = CountRenderedParticles(*system);
    if (count == 0)
        return;
    if (const RendererPropertyBlock* block = GetCustomProperties())
        GetGfxDevice().SetPerRendererProperties(block->GetView());
    GenerateGeometry(*system, *this, binding, nullptr, count);
}

void ParticleSystemRenderer::PrepareBatch(const DrawBatchEntry* entries, int count, const VertexChannelBinding& binding)
{
    ParticleSystem::SyncJobs();
    if (count <= 0)
        return;
    int group = 0;
    size_t total = 0;
    for (int p = 0; p < count;)
    {
        ParticleSystem* system = RendererOf(entries[p]).QueryComponent<ParticleSystem>();
        if (system == nullptr)
        {
            ++p;
            continue;
        }
        const size_t c = CountRenderedParticles(*system);
        if (total + c <= kMaxParticlesPerBatch)
        {
            total += c;
            ++p;
        }
        else if (total > 0)
        {
            DrawBatch(entries + group, p - group, total, binding);
            group = p;
            total = 0;
        }
        else
        {
            DrawBatch(entries + p, 1, c, binding);
            group = ++p;
        }
    }
    if (group < count && total > 0)
        DrawBatch(entries + group, count - group, total, binding);
}

void ParticleSystemRenderer::DrawBatch(const DrawBatchEntry* entries, int count, size_t total,
                                       const VertexChannelBinding& binding)
{
    if (count <= 0 || !IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    if (const RendererPropertyBlock* block = RendererOf(entries[0]).GetCustomProperties())
        device.SetPerRendererProperties(block->GetView());
    Matrix4x4f saved;
    saved.CopyFrom(device.GetViewMatrix());
    DynamicVBO& chunks = device.GetSharedDynamicBuffer();
    ParticleQuadVertex* vertices = nullptr;
    if (total <= kMaxParticlesPerBatch)
    {
        void* locked = nullptr;
        void* indices = nullptr;
        if (!chunks.ReserveChunk(kParticleQuadChannels, uint32_t(total * 4), 0, kPrimitiveQuads, &locked, &indices) ||
            locked == nullptr)
            return;
        vertices = static_cast<ParticleQuadVertex*>(locked);
    }
    size_t written = 0;
    for (int i = 0; i < count; ++i)
    {
        ParticleSystemRenderer& renderer = RendererOf(entries[i]);
        ParticleSystem* system = renderer.QueryComponent<ParticleSystem>();
        const size_t c = system != nullptr ? CountRenderedParticles(*system) : 0;
        if (c == 0 || (vertices != nullptr && c > total - written))
            continue;
        ParticleQuadVertex* destination = vertices != nullptr ? vertices + written * 4 : nullptr;
        // A renderer that wrote nothing leaves collapsed quads, never the buffer's old contents.
        if (!GenerateGeometry(*system, renderer, binding, destination, c) && destination != nullptr)
            std::memset(static_cast<void*>(destination), 0, c * 4 * sizeof(ParticleQuadVertex));
        written += c;
    }
    if (vertices == nullptr)
        return;
    if (written < total)
        std::memset(static_cast<void*>(vertices + written * 4), 0, (total - written) * 4 * sizeof(ParticleQuadVertex));
    chunks.CommitChunk(uint32_t(total * 4), 0);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity.GetPtr());
    chunks.DrawCommittedChunk(binding);
    if (count >= 2)
        device.CountBatchedDraw(int(2 * total), int(4 * total), count);
    device.SetViewMatrix(saved.GetPtr());
}
