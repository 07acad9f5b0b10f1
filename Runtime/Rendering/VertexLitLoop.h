#pragma once
// Drawing of one render queue on the vertex-lit path: every object lit per vertex by fixed-function lights, no
// shadows and no additive passes. One pass key per drawable pass, sorted, then drawn with per-object state set
// only when it changes and draws handed to the dynamic batcher in between.
#include <cstdint>

#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/Rendering/ForwardLoop.h"
#include "Runtime/Rendering/RenderQueues.h"

struct VertexLitContext
{
    VertexLitContext(CameraRenderQueues& queues, DynamicArray<QueueEntry>& queue);

    CameraRenderQueues& queues;
    DynamicArray<QueueEntry>& queue;
    DynamicArray<PreparedEntry> prepared;
    // Per object: a light count and that many light references, addressed by offset.
    DynamicArray<uint8_t> vertexLights;
    DynamicArray<PassKey> passKeys;
    DynamicArray<PassSortKey> sortKeys;
    DynamicArray<uint64_t> sortScratch;
    DrawBatcher batcher;
};

namespace VertexLitDrawer
{
// Lightmapped here means an index below the lightmap settings' count whose lightmap has a texture.
bool IsLightmapped(int lightmapIndex);
void Prepare(CameraRenderQueues& queues, DynamicArray<QueueEntry>& queue, bool opaque, bool linear, bool clear);
// Builds the entries and sorted pass keys without drawing.
void BuildPassKeys(VertexLitContext& context, bool opaque);
void Draw(VertexLitContext& context, bool linearWrite, bool clear);
} // namespace VertexLitDrawer
