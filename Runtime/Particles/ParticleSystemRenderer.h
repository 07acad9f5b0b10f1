#pragma once
// The particle renderer's place in dynamic batching: its batch drawer in the batcher's table (kind 8).
struct DrawBatchEntry;
struct VertexChannelBinding;

class ParticleSystemRenderer
{
public:
    // Draws queued particle renderers as one chunk and reports it with GfxDevice::CountBatchedDraw. No particle
    // renderer exists yet, so there is nothing to draw.
    static void PrepareBatch(const DrawBatchEntry* entries, int count, const VertexChannelBinding& binding);
};
