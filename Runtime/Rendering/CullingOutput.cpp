#include "Runtime/Rendering/CullingOutput.h"

#include <cstring>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Rendering/OcclusionCulling.h"

CullingOutput::CullingOutput()
    : visibleRenderers(kMemCulling), perObjectLightIndices(kMemCulling), perObjectLightOffsets(kMemCulling),
      shadowCastingLights(kMemCulling), lodLevels(kMemCulling), lodFades(kMemCulling), terrainEntries(kMemCulling),
      terrainBounds(kMemCulling)
{
    for (VisibleIndexList& list : visible)
        list = VisibleIndexList{nullptr, 0, 0};
    occlusionVisibility = nullptr;
    std::memset(static_cast<void*>(&input), 0, sizeof(input));
    shadowCullData = nullptr;
    replacementShader = nullptr;
    replacementTag = 0;
    hasReplacementTag = false;
    cullingDone = false;
}

CullingOutput::~CullingOutput() { DestroyCullingOutput(*this); }

void CreateCullingOutput(CullingOutput& output)
{
    DestroyCullingOutput(output);
    std::memset(static_cast<void*>(&output.input), 0, sizeof(output.input));
    output.replacementShader = nullptr;
    output.replacementTag = 0;
    output.hasReplacementTag = false;
    output.cullingDone = false;
}

void AllocateVisibleIndices(CullingOutput& output, int list, int32_t capacity)
{
    VisibleIndexList& indices = output.visible[list];
    FreeWithLabel(indices.indices, kMemCulling);
    indices = VisibleIndexList{nullptr, 0, 0};
    if (capacity <= 0)
        return;
    indices.indices = static_cast<int32_t*>(
        MallocWithLabel(static_cast<size_t>(capacity) * sizeof(int32_t), 16, kMemCulling, 0, "", __LINE__));
    if (indices.indices != nullptr)
        indices.capacity = capacity;
}

void DestroyCullingOutput(CullingOutput& output)
{
    DestroyOcclusionVisibility(output);
    for (VisibleIndexList& list : output.visible)
    {
        FreeWithLabel(list.indices, kMemCulling);
        list = VisibleIndexList{nullptr, 0, 0};
    }
    FreeWithLabel(output.shadowCullData, kMemCulling);
    output.shadowCullData = nullptr;
    output.visibleRenderers.Clear();
    output.visibleLights.lights.Clear();
    output.visibleLights.Clear();
    output.perObjectLightIndices.Clear();
    output.perObjectLightOffsets.Clear();
    output.shadowCastingLights.Clear();
    output.lodLevels.Clear();
    output.lodFades.Clear();
    output.terrainEntries.Clear();
    output.terrainBounds.Clear();
    output.cullingDone = false;
}
