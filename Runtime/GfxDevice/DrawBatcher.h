#pragma once
// Dynamic batching's queue: the render loops hand it every draw; draws of batchable renderers wait until the
// channel binding or the renderer kind changes and then go together to the batch drawer of their kind.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Matrix4x4.h"

class BaseRenderer;
struct VertexChannelBinding;

struct DrawBatchEntry
{
    Matrix4x4f transform; // object to world
    BaseRenderer* renderer;
    int32_t subsetIndex;
    int32_t transformKind;
};

// Draws count (two or more) queued entries of one renderer kind with one binding.
typedef void (*BatchDrawFunction)(const DrawBatchEntry* entries, int count, const VertexChannelBinding& binding);
// The render mode of a particle renderer; mode 4 is never batched.
typedef int (*ParticleRenderModeFunction)(const BaseRenderer& renderer);

class DrawBatcher
{
public:
    enum { kInitialCapacity = 128, kParticleModeNeverBatched = 4 };

    DrawBatcher();
    DrawBatcher(const DrawBatcher&) = delete;
    DrawBatcher& operator=(const DrawBatcher&) = delete;

    // Queues the draw, or draws it at once when its binding, the device's texgen or its renderer does not
    // allow batching. A new binding or renderer kind flushes the queue first. The renderer must stay alive
    // until the next Flush (the render loop destroys renderers only after its render ends).
    void Add(BaseRenderer* renderer, int subsetIndex, const VertexChannelBinding& binding, const Matrix4x4f& transform,
             int transformKind);
    // One entry is drawn alone; more go to their kind's batch drawer, or are drawn one by one when the kind
    // has none. The queue keeps its capacity.
    void Flush();

    int GetQueuedCount() const { return int(m_Entries.size()); }
    size_t GetCapacity() const { return m_Entries.capacity(); }

    // The drawer table, filled by the renderer modules (1 meshes, 4 sprites, 8 particles).
    static void SetDrawer(int rendererKind, BatchDrawFunction drawer);
    static BatchDrawFunction GetDrawer(int rendererKind);
    static void SetParticleRenderModeQuery(ParticleRenderModeFunction query);
    static ParticleRenderModeFunction GetParticleRenderModeQuery();

private:
    static bool IsBatchable(const BaseRenderer& renderer, const VertexChannelBinding& binding);
    static void DrawAlone(const DrawBatchEntry& entry, const VertexChannelBinding& binding);

    std::vector<DrawBatchEntry> m_Entries;
    const VertexChannelBinding* m_Binding = nullptr;
    int m_Kind = 0;
};
