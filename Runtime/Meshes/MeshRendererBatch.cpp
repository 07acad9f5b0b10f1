// Drawing runs of queued mesh renderers: a static run (one combined mesh, subsets joined through one index
// list), a dynamic run (small meshes pre-transformed into the streaming buffer), else one renderer at a time.
#include <algorithm>
#include <bit>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceBatching.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Rendering/ObjectDrawState.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"

namespace
{
enum
{
    kMeshBatchMaxVertices = 300,
    kMeshBatchMaxVertexChannels = 900,
    kMeshBatchMaxDynamicIndices = 32000,
    kMeshBatchVertexLimit = 65536,
};

// One queued item resolved: its renderer, the mesh to draw, the buffer and the submesh drawn.
struct MeshBatchItem
{
    MeshRenderer* renderer = nullptr;
    Mesh* mesh = nullptr;
    VBO* buffer = nullptr;
    const SubMesh* subMesh = nullptr;
};

// False when the entry's renderer, mesh, buffer or submesh is missing.
bool ResolveMeshBatchItem(const DrawBatchEntry& entry, uint32_t channelMask, MeshBatchItem& out)
{
    out = MeshBatchItem();
    out.renderer = dynamic_cast<MeshRenderer*>(entry.renderer);
    if (out.renderer == nullptr)
        return false;
    out.mesh = out.renderer->GetMeshForRendering();
    // A mesh without submeshes has nothing to draw.
    if (out.mesh == nullptr || out.mesh->GetSubMeshCount() == 0)
        return false;
    out.buffer = out.mesh->GetSharedVBO(channelMask);
    if (out.buffer == nullptr)
        return false;
    const int32_t last = int32_t(out.mesh->GetSubMeshCount()) - 1;
    out.subMesh = &out.mesh->GetSubMesh(uint32_t(std::clamp<int32_t>(entry.subsetIndex, 0, last)));
    return true;
}

uint32_t MeshBatchStripExtra(int topology, uint32_t amount) { return topology == kTopologyTriangleStrip ? amount : 0; }

bool DynamicBatchingEnabled()
{
    const BuildSettings* settings = FindBuildSettings();
    return settings != nullptr && settings->enableDynamicBatching;
}

struct MeshBatchContext
{
    GfxDevice& device;
    const DrawBatchEntry* items;
    int count;
    const VertexChannelBinding& channels;
    uint32_t channelMask;
    float rememberedInvScale;
    const RendererPropertyBlock* firstBlock;
};

// Extends a static run from items[first]; answers the end of the run.
int ExtendStaticRun(const MeshBatchContext& context, int first, const MeshBatchItem& head, uint32_t& indexTotal)
{
    const int topology = head.subMesh->topology;
    const uint32_t available = context.channelMask & head.mesh->GetAvailableChannels();
    int end = first + 1;
    for (; end < context.count; ++end)
    {
        const DrawBatchEntry& entry = context.items[end];
        MeshBatchItem item;
        if (entry.transformKind != context.items[first].transformKind ||
            !ResolveMeshBatchItem(entry, context.channelMask, item) || !item.renderer->IsStaticallyBatched() ||
            item.mesh->GetInstanceID() != head.mesh->GetInstanceID() || item.subMesh->topology != topology ||
            item.buffer != head.buffer || (context.channelMask & item.mesh->GetAvailableChannels()) != available)
            break;
        const uint32_t add = item.subMesh->indexCount + MeshBatchStripExtra(topology, 3);
        if (indexTotal + add > GetMaxBatchIndices())
            break;
        indexTotal += add;
    }
    return end;
}

void DrawStaticRun(const MeshBatchContext& context, int first, int end, const MeshBatchItem& head)
{
    IndexBufferData indices;
    head.mesh->GetIndexBufferData(indices);
    context.device.BeginMeshBatch(context.channels, head.subMesh->topology);
    for (int i = first; i < end; ++i)
    {
        MeshBatchItem item;
        if (ResolveMeshBatchItem(context.items[i], context.channelMask, item))
            context.device.AddMeshToBatch(item.subMesh->firstVertex, item.subMesh->vertexCount, indices,
                                          item.subMesh->firstByte, item.subMesh->indexCount);
    }
    context.device.DrawMeshBatch(*head.buffer, context.items[first].transform.GetPtr(),
                                 context.items[first].transformKind, head.mesh->GetAvailableChannels());
    head.mesh->SetFence(context.device.InsertCpuFence());
}

// Extends a dynamic run from items[first]; answers the end of the run with its vertex and index totals.
int ExtendDynamicRun(const MeshBatchContext& context, int first, const MeshBatchItem& head, uint32_t& vertexTotal,
                     uint32_t& indexTotal)
{
    const int topology = head.subMesh->topology;
    const uint32_t available = context.channelMask & head.mesh->GetAvailableChannels();
    int end = first + 1;
    for (; end < context.count; ++end)
    {
        const DrawBatchEntry& entry = context.items[end];
        MeshBatchItem item;
        if (entry.transformKind != context.items[first].transformKind ||
            !ResolveMeshBatchItem(entry, context.channelMask, item) || item.renderer->IsStaticallyBatched() ||
            item.subMesh->topology != topology ||
            !CanDynamicBatch(*item.mesh, context.channelMask, item.subMesh->vertexCount) ||
            vertexTotal + item.subMesh->vertexCount >= kMeshBatchVertexLimit ||
            (context.channelMask & item.mesh->GetAvailableChannels()) != available)
            break;
        const uint32_t add = item.subMesh->indexCount + MeshBatchStripExtra(topology, 3);
        if (indexTotal + add > kMeshBatchMaxDynamicIndices)
            break;
        vertexTotal += item.subMesh->vertexCount;
        indexTotal += add;
    }
    return end;
}

// False when the streaming buffer refused the batch; the caller then draws the run one by one.
bool DrawDynamicRun(const MeshBatchContext& context, int first, int end, const MeshBatchItem& head,
                    uint32_t vertexTotal, uint32_t indexTotal)
{
    GfxDevice& device = context.device;
    const uint32_t available = context.channelMask & head.mesh->GetAvailableChannels();
    const uint32_t fence = device.PeekNextCpuFence();
    if (!device.BeginChunkBatch(context.channels, available, vertexTotal, indexTotal, head.subMesh->topology))
        return false;
    for (int i = first; i < end; ++i)
    {
        MeshBatchItem item;
        if (!ResolveMeshBatchItem(context.items[i], context.channelMask, item))
            continue;
        VertexBufferData vertices;
        item.mesh->GetVertexBufferData(available, vertices);
        IndexBufferData indices;
        item.mesh->GetIndexBufferData(indices);
        const SubMesh& subMesh = *item.subMesh;
        if (indices.indices == nullptr || subMesh.vertexCount == 0 || subMesh.indexCount == 0)
            continue;
        item.mesh->SetFence(fence);
        device.AddMeshToChunkBatch(context.items[i].transform.GetPtr(), vertices, subMesh.firstVertex,
                                   subMesh.vertexCount, indices, subMesh.firstByte, subMesh.indexCount);
    }
    // Pre-transformed vertices carry their uniform scale: normals are renormalised instead.
    int kind = context.items[first].transformKind;
    if ((kind & 1) != 0)
        kind = (kind & ~3) | 2;
    device.SetObjectScaleVector(1.0f);
    device.DrawChunkBatch(kind);
    device.InsertCpuFence();
    return true;
}

void DrawMeshRunOneByOne(const MeshBatchContext& context, int first, int end)
{
    for (int i = first; i < end; ++i)
    {
        const DrawBatchEntry& entry = context.items[i];
        MeshBatchItem item;
        if (!ResolveMeshBatchItem(entry, context.channelMask, item))
        {
            // A renderer of the mesh kind that is not a mesh renderer draws itself.
            if (entry.renderer != nullptr && dynamic_cast<MeshRenderer*>(entry.renderer) == nullptr)
            {
                ApplyObjectMatrix(entry.transform, entry.transformKind);
                entry.renderer->Render(entry.subsetIndex, context.channels);
            }
            continue;
        }
        if (context.firstBlock != nullptr)
            context.device.SetPerRendererProperties(context.firstBlock->GetView());
        context.device.SetObjectScaleVector(context.rememberedInvScale);
        ApplyObjectMatrix(entry.transform, entry.transformKind);
        DrawSubMeshFromBuffer(*item.buffer, *item.mesh, context.channels, entry.subsetIndex);
    }
}
} // namespace

bool CanDynamicBatch(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount)
{
    if (mesh.GetStreamCompression() != 0 || mesh.GetIndexBuffer().empty() || vertexCount > kMeshBatchMaxVertices)
        return false;
    return uint64_t(vertexCount) * uint32_t(std::popcount(channelMask)) <= kMeshBatchMaxVertexChannels;
}

void MeshRenderer::DrawBatch(const DrawBatchEntry* items, int count, const VertexChannelBinding& channels)
{
    if (items == nullptr || count <= 0)
        return;
    GfxDevice& device = GetGfxDevice();
    const MeshRenderer* firstRenderer = dynamic_cast<const MeshRenderer*>(items[0].renderer);
    const MeshBatchContext context{device,
                                   items,
                                   count,
                                   channels,
                                   channels.sourceMask,
                                   device.GetBuiltinValues().objectScale[3],
                                   firstRenderer != nullptr ? firstRenderer->GetCustomProperties() : nullptr};
    if (context.firstBlock != nullptr)
        device.SetPerRendererProperties(context.firstBlock->GetView());
    const bool dynamicOn = DynamicBatchingEnabled();
    const bool tangentForbidden = GetDeviceCapabilities().forbidsTangentDynamicBatching &&
                                  (context.channelMask >> kShaderChannelTangent & 1u) != 0;

    for (int i = 0; i < count;)
    {
        MeshBatchItem head;
        if (!ResolveMeshBatchItem(items[i], context.channelMask, head))
        {
            DrawMeshRunOneByOne(context, i, i + 1);
            ++i;
            continue;
        }
        const int topology = head.subMesh->topology;
        uint32_t indexTotal = head.subMesh->indexCount + MeshBatchStripExtra(topology, 1);
        int end = i + 1;
        if (head.renderer->IsStaticallyBatched())
        {
            end = ExtendStaticRun(context, i, head, indexTotal);
            IndexBufferData indices;
            head.mesh->GetIndexBufferData(indices);
            if (end - i >= 2 && indices.indices != nullptr)
            {
                DrawStaticRun(context, i, end, head);
                i = end;
                continue;
            }
        }
        else if (dynamicOn && topology != kTopologyLineStrip && indexTotal < kMeshBatchMaxDynamicIndices &&
                 CanDynamicBatch(*head.mesh, context.channelMask, head.subMesh->vertexCount))
        {
            uint32_t vertexTotal = head.subMesh->vertexCount;
            end = ExtendDynamicRun(context, i, head, vertexTotal, indexTotal);
            if (vertexTotal == 0 || indexTotal == 0)
            {
                i = end;
                continue;
            }
            if (end - i >= 2 && !tangentForbidden && DrawDynamicRun(context, i, end, head, vertexTotal, indexTotal))
            {
                i = end;
                continue;
            }
        }
        DrawMeshRunOneByOne(context, i, end);
        i = end;
    }
}
