#include "Runtime/Rendering/OcclusionCulling.h"

#include <cstring>
#include <new>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Rendering/SceneCulling.h"

namespace
{
struct OcclusionVisibility
{
    occlusion::IndexList objects;
    occlusion::IndexList clusters;
    occlusion::VisibilityResult result;
};

constexpr size_t kShadowStackBytes = 1999;
} // namespace

void CreateOcclusionVisibility(CullingOutput& output, int32_t clusterCount)
{
    DestroyOcclusionVisibility(output);
    void* block = ORVEL_MALLOC(kMemCulling, sizeof(OcclusionVisibility));
    auto* visibility = new (block) OcclusionVisibility{};
    const VisibleIndexList& list0 = output.visible[kStaticRenderers];
    visibility->objects = occlusion::IndexList{list0.indices, list0.capacity, 0};
    const int32_t clusters = clusterCount > 0 ? clusterCount : 0;
    int32_t* clusterStorage =
        clusters > 0 ? static_cast<int32_t*>(ORVEL_MALLOC(kMemCulling, size_t(clusters) * sizeof(int32_t))) : nullptr;
    visibility->clusters = occlusion::IndexList{clusterStorage, clusters, 0};
    void* depth = ORVEL_MALLOC_ALIGNED(kMemCulling, occlusion::kDepthBufferSize, 16);
    visibility->result = occlusion::VisibilityResult{&visibility->objects, depth, &visibility->clusters};
    output.occlusionVisibility = visibility;
}

void DestroyOcclusionVisibility(CullingOutput& output)
{
    auto* visibility = static_cast<OcclusionVisibility*>(output.occlusionVisibility);
    if (visibility == nullptr)
        return;
    FreeWithLabel(visibility->clusters.storage, kMemCulling);
    FreeWithLabel(visibility->result.depthBuffer, kMemCulling);
    FreeWithLabel(visibility, kMemCulling);
    output.occlusionVisibility = nullptr;
}

occlusion::VisibilityResult* GetOcclusionVisibility(const CullingOutput& output)
{
    auto* visibility = static_cast<OcclusionVisibility*>(output.occlusionVisibility);
    return visibility != nullptr ? &visibility->result : nullptr;
}

void SetupOcclusionCamera(const CullingInput& input, occlusion::CameraDescription& camera)
{
    std::memcpy(camera.worldToClip, input.worldToClip.GetPtr(), sizeof camera.worldToClip);
    camera.eye[0] = input.eyePosition.x;
    camera.eye[1] = input.eyePosition.y;
    camera.eye[2] = input.eyePosition.z;
    // Planes are packed as four floats (normal, distance), the kit's layout.
    camera.extraPlanes = input.planeCount > 6 ? &input.cullingPlanes[6].normal.x : nullptr;
    camera.extraPlaneCount = input.planeCount > 6 ? input.planeCount - 6 : 0;
}

void OcclusionCullRendererLists(CullingInput& input, CullingOutput& output)
{
    const occlusion::Kit* kit = occlusion::GetOcclusionKit();
    occlusion::VisibilityResult* result = GetOcclusionVisibility(output);
    auto* query = static_cast<occlusion::Query*>(input.query);
    occlusion::CameraDescription camera{};
    SetupOcclusionCamera(input, camera);
    int status = occlusion::kQueryNoAnswer;
    if (kit != nullptr && result != nullptr && query != nullptr)
    {
        kit->setHook(query, input.queryHook);
        status = kit->queryVisibility(query, input.queryFlags | 2u, *result, camera);
    }
    if (status == occlusion::kQueryNoAnswer)
    {
        input.useOcclusionForRenderers = false;
        input.useOcclusionForShadowCasters = false;
        FrustumCullRendererLists(input, output);
        return;
    }
    VisibleIndexList& statics = output.visible[kStaticRenderers];
    statics.count = result->objects->Count();
    const RendererList& staticList = input.lists[kStaticRenderers];
    // The kit's indices are data objects; only those that are entries of this list count.
    int32_t inRange = 0;
    for (int32_t i = 0; i < statics.count; ++i)
        if (statics.indices[i] >= 0 && statics.indices[i] < staticList.count)
            statics.indices[inRange++] = statics.indices[i];
    statics.count = inRange;
    FilterVisibleIndices(statics, staticList.entries, staticList.bounds, input);
    result->objects->count = statics.count;
    for (int l = kDynamicRenderers; l < kRendererListCount; ++l)
    {
        const RendererList& candidates = input.lists[l];
        VisibleIndexList& visible = output.visible[l];
        const int32_t count = candidates.count < visible.capacity ? candidates.count : visible.capacity;
        int32_t written = 0;
        for (int32_t k = 0; k < count; ++k)
        {
            const Vector3f min = candidates.bounds[k].GetMin(), max = candidates.bounds[k].GetMax();
            const float lo[3] = {min.x, min.y, min.z}, hi[3] = {max.x, max.y, max.z};
            if (kit->boxVisible(result->depthBuffer, lo, hi) != 0)
                visible.indices[written++] = k;
        }
        visible.count = written;
        FilterVisibleIndices(visible, candidates.entries, candidates.bounds, input);
    }
}

void OcclusionCullShadowCasters(const CullingInput& input, CullingOutput& output)
{
    const occlusion::Kit* kit = occlusion::GetOcclusionKit();
    const CullingOutput* cameraOutput = input.output;
    occlusion::VisibilityResult* cameraResult = cameraOutput != nullptr ? GetOcclusionVisibility(*cameraOutput) : nullptr;
    auto* query = static_cast<occlusion::Query*>(input.query);
    for (VisibleIndexList& list : output.visible)
        list.count = 0;
    if (kit == nullptr || cameraResult == nullptr || query == nullptr || input.occlusionData[0] == nullptr)
    {
        FrustumCullRendererLists(input, output);
        return;
    }
    occlusion::CameraDescription camera{};
    SetupOcclusionCamera(input, camera);
    int32_t starts[kRendererListCount] = {};
    int32_t boxCount = 0;
    for (int l = kDynamicRenderers; l < kRendererListCount; ++l)
    {
        starts[l] = boxCount;
        boxCount += input.lists[l].count;
    }
    DynamicArray<int32_t> cameraIndices(kMemCulling);
    for (int l = kDynamicRenderers; l < kRendererListCount; ++l)
    {
        const VisibleIndexList& seen = cameraOutput->visible[l];
        for (int32_t i = 0; i < seen.count; ++i)
            cameraIndices.PushBack(seen.indices[i] + starts[l]);
    }
    DynamicArray<float> boxes(kMemCulling);
    boxes.ResizeUninitialized(size_t(boxCount) * 6);
    for (int l = kDynamicRenderers; l < kRendererListCount; ++l)
        for (int32_t k = 0; k < input.lists[l].count; ++k)
        {
            const Vector3f min = input.lists[l].bounds[k].GetMin(), max = input.lists[l].bounds[k].GetMax();
            float* box = &boxes[size_t(starts[l] + k) * 6];
            box[0] = min.x, box[1] = min.y, box[2] = min.z, box[3] = max.x, box[4] = max.y, box[5] = max.z;
        }
    // Up to a few hundred boxes the work list stays on the stack.
    alignas(16) int32_t stackWork[kShadowStackBytes / sizeof(int32_t)];
    DynamicArray<int32_t> heapWork(kMemCulling);
    int32_t* work = stackWork;
    if (size_t(boxCount) * 4 + 15 > kShadowStackBytes)
    {
        heapWork.ResizeUninitialized(size_t(boxCount));
        work = heapWork.Data();
    }
    VisibleIndexList& statics = output.visible[kStaticRenderers];
    occlusion::IndexList staticList{statics.indices, statics.capacity, 0};
    occlusion::IndexList workList{work, boxCount, 0};
    occlusion::IndexList seenList{cameraIndices.Data(), int32_t(cameraIndices.Size()), int32_t(cameraIndices.Size())};
    kit->setHook(query, input.queryHook);
    void* block = ORVEL_MALLOC_ALIGNED(kMemCulling, occlusion::kShadowCullerSize, 16);
    const float direction[3] = {input.lightDirection.x, input.lightDirection.y, input.lightDirection.z};
    occlusion::ShadowCuller* culler = kit->createShadowCuller(block, static_cast<const occlusion::Data*>(input.occlusionData[0]),
                                                              *cameraResult, direction, boxes.Data(), boxCount, seenList);
    kit->staticCasters(query, culler, staticList);
    statics.count = staticList.Count() < input.lists[kStaticRenderers].count ? staticList.Count()
                                                                               : input.lists[kStaticRenderers].count;
    kit->dynamicCasters(query, culler, workList);
    for (int32_t i = 0; i < workList.Count(); ++i)
    {
        const int32_t index = work[i];
        int l = kRendererListCount - 1;
        while (l > kDynamicRenderers && index < starts[l])
            --l;
        VisibleIndexList& list = output.visible[l];
        if (index - starts[l] < input.lists[l].count && list.count < list.capacity)
            list.indices[list.count++] = index - starts[l];
    }
    for (int l = 0; l < kRendererListCount; ++l)
        FilterVisibleIndices(output.visible[l], input.lists[l].entries, input.lists[l].bounds, input);
    FreeWithLabel(block, kMemCulling);
}
