#include <cmath>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/IntermediateRenderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasBatchBuilder.h"
#include "Runtime/UI/CanvasManager.h"

// A canvas's per-frame work: order rebuild, flush and batch build, and its two ways onto the screen
// (one-frame renderers for world and camera canvases, direct draws for overlays).

using Orvel::GameObject;
using Orvel::Transform;

namespace
{
Transform* CanvasDrawTransformOf(const Orvel::Component& component)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}

// The batch's texture as the material's main texture while the batch draws: the device does not apply a
// renderer's own properties to the passes, so a texture handed to a canvas renderer would otherwise not show.
class CanvasBatchTextureScope
{
public:
    CanvasBatchTextureScope(Orvel::Material& material, const CanvasBatchChunk& chunk, size_t batch)
        : m_Material(material)
    {
        static const Vitrail::FastPropertyName mainTex("_MainTex");
        m_Property = mainTex.index;
        Texture* texture = batch < chunk.textures.size() && chunk.textures[batch] != 0
                               ? dynamic_cast<Texture*>(Object::FindLoadedObjectUnlocked(chunk.textures[batch]))
                               : nullptr;
        if (texture == nullptr || !material.HasProperty(m_Property))
            return;
        m_Previous = material.GetTexture(m_Property);
        if (m_Previous == texture)
            return;
        material.SetTexture(m_Property, texture);
        m_Swapped = true;
    }
    ~CanvasBatchTextureScope()
    {
        if (m_Swapped)
            m_Material.SetTexture(m_Property, m_Previous);
    }
    CanvasBatchTextureScope(const CanvasBatchTextureScope&) = delete;
    CanvasBatchTextureScope& operator=(const CanvasBatchTextureScope&) = delete;

private:
    Orvel::Material& m_Material;
    int m_Property = 0;
    Texture* m_Previous = nullptr;
    bool m_Swapped = false;
};

void CanvasDrawBatch(Canvas& canvas, const CanvasBatchChunk& chunk, size_t batch)
{
    Mesh* mesh = chunk.GetMesh();
    auto* material = dynamic_cast<Orvel::Material*>(Object::FindLoadedObjectUnlocked(chunk.materials[batch]));
    if (mesh == nullptr || material == nullptr || batch >= mesh->GetSubMeshCount())
        return;
    CanvasBatchTextureScope texture(*material, chunk, batch);
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f identity;
    identity.SetIdentity();
    const int passes = material->GetPassCount();
    for (int pass = 0; pass < passes; pass++)
    {
        const VertexChannelBinding* channels = material->SetPass(pass);
        if (channels == nullptr)
            continue;
        device.SetWorldMatrix(identity.GetPtr());
        device.SetViewMatrix(identity.GetPtr());
        device.SetProjectionMatrix(canvas.GetOverlayMatrix().GetPtr());
        if (const RendererPropertyBlock* block = chunk.propertyBlocks[batch].get())
            device.SetPerRendererProperties(block->GetView());
        DrawMeshRaw(*channels, *mesh, static_cast<int32_t>(batch));
    }
}
} // namespace

bool Canvas::UpdateBatches(Canvas& canvas)
{
    const float alpha = GetInheritedAlpha(canvas);
    if (canvas.m_BatchData.orderDirty)
        RebuildDrawOrder(canvas);
    if (CanvasManager* manager = GetCanvasManager())
        manager->FlushDirtyRenderers(&canvas);
    CanvasBatchData& data = canvas.m_BatchData;
    if (data.batchDirty)
    {
        BuildCanvasBatchChunks(data.entries.data(), alpha > 0.0f ? data.entries.size() : 0, data.chunks, alpha);
        data.batchDirty = false;
        canvas.MarkBoundsDirtyUpward();
    }
    return data.HasBatches();
}

AABB Canvas::GetBounds(Canvas& canvas)
{
    if (canvas.m_BoundsDirty)
    {
        Vector3f low(INFINITY, INFINITY, INFINITY), high(-INFINITY, -INFINITY, -INFINITY);
        auto add = [&low, &high](const AABB& box) {
            const Vector3f a = box.m_Center - box.m_Extent, b = box.m_Center + box.m_Extent;
            low = Vector3f(std::fmin(low.x, a.x), std::fmin(low.y, a.y), std::fmin(low.z, a.z));
            high = Vector3f(std::fmax(high.x, b.x), std::fmax(high.y, b.y), std::fmax(high.z, b.z));
        };
        for (const auto& chunk : canvas.m_BatchData.chunks)
            if (Mesh* mesh = chunk.second.GetMesh())
                add(mesh->GetBounds());
        for (Canvas* nested : canvas.m_NestedCanvases)
            add(GetBounds(*nested));
        canvas.m_BoundsMin = low;
        canvas.m_BoundsMax = high;
        canvas.m_BoundsDirty = false;
    }
    return AABB((canvas.m_BoundsMin + canvas.m_BoundsMax) * 0.5f, (canvas.m_BoundsMax - canvas.m_BoundsMin) * 0.5f);
}

void Canvas::SubmitBatches(Canvas& canvas, Camera* camera, int16_t& counter)
{
    if (camera != nullptr && !camera->IsAddedToManager())
        return;
    const bool hasBatches = UpdateBatches(canvas);
    const std::vector<Canvas*> nested = canvas.m_NestedCanvases;
    if (!hasBatches)
    {
        for (Canvas* child : nested)
            SubmitBatches(*child, camera, counter);
        return;
    }
    Transform* own = CanvasDrawTransformOf(canvas);
    GameObject* gameObject = canvas.GetGameObjectPtr();
    if (own == nullptr || gameObject == nullptr)
        return;
    const Matrix4x4f localToWorld = own->GetLocalToWorldMatrix();
    const int layer = static_cast<int>(gameObject->GetLayer());
    const AABB bounds = GetBounds(canvas.GetRootCanvas());
    Canvas& sorting = canvas.GetSortingCanvas();
    const int32_t sortingKey = (static_cast<int32_t>(sorting.m_SortingOrder) << 16) |
                               (static_cast<int32_t>(sorting.m_CachedSortingLayerIndex) & 0xFFFF);
    size_t nextNested = 0;
    for (auto& numbered : canvas.m_BatchData.chunks)
    {
        CanvasBatchChunk& chunk = numbered.second;
        for (size_t batch = 0; batch < chunk.GetBatchCount(); batch++)
        {
            if (chunk.placeholders[batch])
            {
                if (nextNested < nested.size())
                    SubmitBatches(*nested[nextNested++], camera, counter);
                continue;
            }
            counter++;
            IntermediateRenderer* renderer = IntermediateRenderer::AddMeshWithDistanceSortingOrder(
                localToWorld, chunk.GetMesh(), counter, bounds, PPtr<Orvel::Material>(chunk.materials[batch]), layer,
                false, false, static_cast<int>(batch), camera);
            if (renderer == nullptr)
                continue;
            renderer->SetSortingKey(sortingKey);
            if (const RendererPropertyBlock* block = chunk.propertyBlocks[batch].get())
            {
                renderer->GetOwnedProperties() = *block;
                renderer->SetPropertyBlock(&renderer->GetOwnedProperties());
                renderer->ComputeCustomPropertiesHash();
            }
        }
    }
}

void Canvas::DrawOverlay(Canvas& canvas)
{
    const bool hasBatches = UpdateBatches(canvas);
    const std::vector<Canvas*> nested = canvas.m_NestedCanvases;
    if (!hasBatches && nested.empty())
        return;
    GfxDevice& device = GetGfxDevice();
    device.SetLinearToSRGBWrite(IsLinearColorSpace());
    if (!hasBatches)
        for (Canvas* child : nested)
            DrawOverlay(*child);
    else
    {
        size_t nextNested = 0;
        for (auto& numbered : canvas.m_BatchData.chunks)
        {
            CanvasBatchChunk& chunk = numbered.second;
            for (size_t batch = 0; batch < chunk.GetBatchCount(); batch++)
            {
                if (chunk.placeholders[batch])
                {
                    if (nextNested < nested.size())
                        DrawOverlay(*nested[nextNested++]);
                    continue;
                }
                const ScreenManager* screen = GetScreenManagerPtr();
                Matrix4x4f projection;
                projection.SetOrtho(0.0f, screen != nullptr ? static_cast<float>(screen->GetWidth()) : 0.0f, 0.0f,
                                    screen != nullptr ? static_cast<float>(screen->GetHeight()) : 0.0f, -1000.0f, 1000.0f);
                if (Transform* own = CanvasDrawTransformOf(canvas))
                    canvas.m_OverlayMatrix = projection * own->GetLocalToWorldMatrix();
                else
                    canvas.m_OverlayMatrix = projection;
                CanvasDrawBatch(canvas, chunk, batch);
            }
        }
    }
    device.SetLinearToSRGBWrite(false);
}
