#include "Runtime/Rendering/SceneCulling.h"

#include "Runtime/Math/Intersection.h"

bool IsSceneEntryVisible(const SceneEntry& entry, const AABB& bounds, const CullingInput& input)
{
    const uint32_t layer = static_cast<uint32_t>(entry.layer) & 31u;
    if ((input.cullingMask & (1u << layer)) == 0)
        return false;
    if (entry.renderer == nullptr || entry.pendingRemoval)
        return false;
    if (entry.lodMask != 0)
    {
        // An index outside the selected groups has no level switched on.
        if (input.lodMasks == nullptr || entry.lodGroupIndex >= static_cast<uint32_t>(input.lodMaskCount) ||
            (input.lodMasks[entry.lodGroupIndex] & entry.lodMask) == 0)
            return false;
    }
    const float distance = input.layerCullDistances[layer];
    if (input.layerCullMode == kLayerCullSpherical)
    {
        if (distance == 0.0f)
            return true;
        const Vector3f offset = bounds.GetCenter() - input.eyePosition;
        return Dot(offset, offset) <= distance * distance;
    }
    if (input.layerCullMode == kLayerCullPlanar)
    {
        const Plane farPlane(input.cullingPlanes[5].normal, distance);
        return IntersectAABBPlanes(bounds, &farPlane, 1);
    }
    return true;
}

void FilterVisibleIndices(VisibleIndexList& list, const SceneEntry* entries, const AABB* bounds,
                          const CullingInput& input)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < list.count; ++i)
    {
        const int32_t index = list.indices[i];
        if (IsSceneEntryVisible(entries[index], bounds[index], input))
            list.indices[kept++] = index;
    }
    list.count = kept;
}

void FrustumCullRendererLists(const CullingInput& input, CullingOutput& output)
{
    for (int l = 0; l < kRendererListCount; ++l)
    {
        const RendererList& candidates = input.lists[l];
        VisibleIndexList& visible = output.visible[l];
        visible.count = 0;
        const int32_t count = candidates.count < visible.capacity ? candidates.count : visible.capacity;
        int32_t written = 0;
        for (int32_t k = 0; k < count; ++k)
            if (IntersectAABBPlanes(candidates.bounds[k], input.cullingPlanes, input.planeCount))
                visible.indices[written++] = k;
        visible.count = written;
        FilterVisibleIndices(visible, candidates.entries, candidates.bounds, input);
    }
}
