#pragma once
// Forward drawing of one render queue: a subshader per entry, the object's light block, one pass key per
// drawable pass, sorted, then drawn with per-object state set only when it changes and draws handed to the
// dynamic batcher in between.
#include <cstdint>

#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/Rendering/ForwardLights.h"
#include "Runtime/Rendering/RenderQueues.h"

class ForwardAddShadows;
class ForwardMainShadow;

struct PreparedEntry
{
    float invScale;
    float lodFade;
    uint64_t lightBlockOffset;
    // -1: not drawn.
    int32_t subShaderIndex;
    bool vertexLit;
};

struct ForwardContext
{
    explicit ForwardContext(CameraRenderQueues& queues, DynamicArray<QueueEntry>& queue);

    CameraRenderQueues& queues;
    DynamicArray<QueueEntry>& queue;
    DynamicArray<PreparedEntry> prepared;
    // Blocks addressed by offset: the buffer is reserved for the whole queue before any block is built.
    DynamicArray<uint8_t> lightData;
    DynamicArray<PassKey> passKeys;
    // The pass keys with their packed sort order, sorted, then written back to passKeys.
    DynamicArray<PassSortKey> sortKeys;
    DynamicArray<uint64_t> sortScratch;
    // The queue's last sort, kept by the camera (none: every sort runs).
    PassSortMemo* sortMemo = nullptr;
    float receiverBounds[6];
    DynamicArray<int32_t> receivers;
    // The main light's shadow while the opaque keys are drawn; none otherwise.
    const ForwardMainShadow* mainShadow = nullptr;
    // The additive spot lights' shadows at the same time.
    const ForwardAddShadows* addShadows = nullptr;

    const ForwardLightsBlock& LightBlock(const PreparedEntry& entry) const
    {
        return *reinterpret_cast<const ForwardLightsBlock*>(lightData.Data() + entry.lightBlockOffset);
    }
};

// What the forward draws of one camera fill, kept by its queues from frame to frame so that a steady scene
// draws without allocating.
struct ForwardKeptLists
{
    DynamicArray<PreparedEntry> prepared{kMemRenderer};
    DynamicArray<uint8_t> lightData{kMemRenderer};
    DynamicArray<PassKey> passKeys{kMemRenderer};
    DynamicArray<PassSortKey> sortKeys{kMemRenderer};
    DynamicArray<uint64_t> sortScratch{kMemRenderer};
    PassSortMemo opaqueSort;
    PassSortMemo transparentSort;
    DrawBatcher batcher;
};

// The entry's run of light indices in the culling output (none when it has no run).
int ObjectLightRun(const CullingOutput* output, const VisibleRenderer* visible, const int32_t*& indices);

namespace ForwardDrawer
{
// The lights are the culling output's visible lights and per-object light runs.
void Prepare(CameraRenderQueues& queues, DynamicArray<QueueEntry>& queue, bool opaque, bool fromPrePass,
             RenderTexture* screenShadowTexture, bool linear, bool firstOpaque);
// Builds the context's entries and sorted pass keys without drawing (the draw step runs them).
void BuildPassKeys(ForwardContext& context, bool opaque, bool rgbmVertexLightmaps);
void Draw(ForwardContext& context, RenderTexture* screenShadowTexture, bool fromPrePass, bool linearWrite,
          bool firstOpaque);
// Whether a pass of that light mode draws for the entry (lightmapped and RGBM only matter for vertex-lit ones).
bool PassQualifies(int lightMode, bool softVegetationRequired, bool vertexLit, bool lightmapped, bool rgbm,
                   int addLightCount);
} // namespace ForwardDrawer

