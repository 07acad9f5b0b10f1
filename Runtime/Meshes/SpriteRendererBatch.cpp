// Runs of queued sprite renderers drawn as one dynamic batch each: the sprites' vertices are transformed into
// the device's streaming buffer, so each run costs one draw call.
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Meshes/SpriteRenderer.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"
#include "Runtime/Sprites/Sprite.h"

namespace
{
SpriteRenderer* BatchedSpriteRenderer(const DrawBatchEntry& entry)
{
    return static_cast<SpriteRenderer*>(entry.renderer);
}

// The sprite an entry draws with its counts; null when it does not resolve or has nothing to draw.
Sprite* ResolveBatchedSprite(const DrawBatchEntry& entry, SpriteDrawCounts& counts)
{
    Sprite* sprite = BatchedSpriteRenderer(entry)->ResolveSprite();
    if (sprite == nullptr)
        return nullptr;
    counts = GetSpriteDrawCounts(*sprite);
    return counts.indexCount != 0 ? sprite : nullptr;
}
} // namespace

void SpriteRenderer::DrawSpriteRun(const DrawBatchEntry* items, int count, uint32_t indexTotal, uint32_t vertexTotal,
                                   const VertexChannelBinding& channels)
{
    if (count <= 0 || indexTotal == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    if (const RendererPropertyBlock* block = BatchedSpriteRenderer(items[0])->GetCustomProperties())
        device.SetPerRendererProperties(block->GetView());
    const uint32_t channelMask = GetSpriteChannelMask(channels.sourceMask);
    const uint32_t fence = device.PeekNextCpuFence();
    if (!device.BeginChunkBatch(channels, channelMask, vertexTotal, indexTotal, kPrimitiveTriangles))
        return;
    for (int i = 0; i < count; ++i)
    {
        SpriteDrawCounts counts;
        Sprite* sprite = ResolveBatchedSprite(items[i], counts);
        if (sprite == nullptr)
            continue;
        const SpriteRenderData& data = sprite->GetRenderData();
        sprite->SetRenderFence(fence);
        device.AddSpriteToChunkBatch(items[i].transform.GetPtr(), data.vertices.data(), counts.vertexCount,
                                     data.indices.data(), counts.indexCount,
                                     BatchedSpriteRenderer(items[i])->GetPackedColor());
    }
    device.SetObjectScaleVector(1.0f);
    device.DrawChunkBatch(0);
    device.InsertCpuFence();
}

void SpriteRenderer::DrawBatch(const DrawBatchEntry* items, int count, const VertexChannelBinding& channels)
{
    int first = 0;
    uint32_t pendingIndices = 0, pendingVertices = 0;
    for (int i = 0; i < count;)
    {
        SpriteDrawCounts counts;
        // Entries without a sprite to draw stay inside the run; the run's walk skips them.
        if (ResolveBatchedSprite(items[i], counts) == nullptr)
        {
            ++i;
            continue;
        }
        if (pendingIndices + counts.indexCount <= kMaxBatchIndices)
        {
            pendingIndices += counts.indexCount;
            pendingVertices += counts.vertexCount;
            ++i;
            continue;
        }
        if (pendingIndices == 0)
        {
            // Too large for any run: drawn as a batch of one.
            DrawSpriteRun(items + i, 1, counts.indexCount, counts.vertexCount, channels);
            first = ++i;
            continue;
        }
        DrawSpriteRun(items + first, i - first, pendingIndices, pendingVertices, channels);
        first = i;
        pendingIndices = pendingVertices = 0;
    }
    if (pendingIndices != 0)
        DrawSpriteRun(items + first, count - first, pendingIndices, pendingVertices, channels);
}
