#pragma once
// Turning a canvas's draw entries into batches: a batch depth per entry from overlaps and materials, a
// sort, neighbours with the same material and texture merged, and the vertices written, in canvas space
// and tinted, into hidden meshes of at most 65535 vertices, one submesh per batch.
#include <cstddef>
#include <cstdint>
#include <map>

#include "Runtime/UI/CanvasBatchData.h"

enum
{
    kCanvasChunkVertexLimit = 65536,
};

// The batch depth of each entry (-1 for entries that are not drawn).
void ComputeCanvasBatchDepths(const CanvasDrawEntry* entries, size_t count, int32_t* depths);
// Rebuilds every chunk of the map from the entries.
void BuildCanvasBatchChunks(const CanvasDrawEntry* entries, size_t count, std::map<int32_t, CanvasBatchChunk>& chunks,
                            float alpha);
// The alpha a canvas draws with: clamped to [0, 1] (NaN as 0), in steps of 1/255.
float QuantizeCanvasAlpha(float alpha);
// The vertices of an entry that are drawn: its whole quads.
inline int32_t CanvasDrawnVertexCount(const CanvasDrawEntry& entry)
{
    return entry.vertices != nullptr && entry.vertexCount > 0 ? (entry.vertexCount & ~3) : 0;
}
bool CanvasRectsOverlap(const Rectf& a, const Rectf& b);
