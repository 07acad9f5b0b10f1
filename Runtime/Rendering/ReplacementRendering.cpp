#include "Runtime/Rendering/ReplacementRendering.h"

#include <algorithm>
#include <cmath>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderQueues.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Textures/RenderTexture.h"

namespace
{

struct ReplacementTag
{
    bool none;
    int id;
};

ReplacementTag InternTag(const std::string& name)
{
    return name.empty() ? ReplacementTag{true, -1} : ReplacementTag{false, Vitrail::GetShaderTagID(name)};
}

Matrix4x4f CurrentViewMatrix()
{
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    Matrix4x4f view;
    if (camera != nullptr)
        view = camera->GetWorldToCameraMatrix();
    else
        view.SetIdentity();
    return view;
}

// NaN sorts as the farthest depth: the order stays strict and the sort never reads outside the items.
float OrderedDepth(float depth) { return std::isnan(depth) ? -INFINITY : depth; }

bool DrawsBefore(const ReplacementItem& a, const ReplacementItem& b)
{
    if (a.sortingLayer != b.sortingLayer)
        return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder)
        return a.sortingOrder < b.sortingOrder;
    if (a.subShaderIndex != b.subShaderIndex)
        return a.subShaderIndex < b.subShaderIndex;
    const float da = OrderedDepth(a.sortDepth), db = OrderedDepth(b.sortDepth);
    if (da != db)
        return da > db;
    return a.distanceSortOrder > b.distanceSortOrder;
}

} // namespace

Shader* FindCameraDepthShader(const char* name, const char* resourceName)
{
    if (ScriptMapper* mapper = GetScriptMapper())
        if (Shader* shader = mapper->FindShader(name))
            return shader;
    return static_cast<Shader*>(GetBuiltinResources().GetResource(Shader::kClassID, resourceName));
}

void AddReplacementItem(std::vector<ReplacementItem>& items, Orvel::Material* material, Shader* replacement, bool noTag,
                        int tagId, const VisibleRenderer& visible, int materialIndex, int32_t sortingKey,
                        float sortDepth, uint16_t distanceSortOrder)
{
    if (material == nullptr)
        material = Orvel::Material::GetSharedHiddenMaterial();
    if (material == nullptr || replacement == nullptr)
        return;
    int subShader = 0;
    if (!noTag)
    {
        Shader* own = material->GetShader();
        Vitrail::RuntimeShader* runtime = own != nullptr ? own->GetRuntimeShader() : nullptr;
        if (runtime == nullptr)
            return;
        int value = runtime->GetTag(tagId, 1);
        if (value < 0)
            value = runtime->GetTag(tagId, 0);
        if (value < 0)
            return;
        subShader = replacement->FindSubShaderWithTagValue(tagId, value);
        if (subShader < 0)
            return;
    }
    ReplacementItem item;
    item.sortDepth = sortDepth;
    item.subShaderIndex = subShader;
    item.material = material;
    item.visible = &visible;
    item.replacement = replacement;
    item.materialIndex = materialIndex;
    item.sortingLayer = static_cast<int16_t>(sortingKey & 0xFFFF);
    item.sortingOrder = static_cast<int16_t>((static_cast<uint32_t>(sortingKey) >> 16) & 0xFFFF);
    item.distanceSortOrder = distanceSortOrder;
    items.push_back(item);
}

void SortReplacementItems(std::vector<ReplacementItem>& items)
{
    std::sort(items.begin(), items.end(), &DrawsBefore);
}

void DrawReplacementItems(const Matrix4x4f& view, std::vector<ReplacementItem>& items)
{
    if (!IsGfxDeviceCreated())
        return;
    SortReplacementItems(items);
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(view.GetPtr());
    for (const ReplacementItem& item : items)
    {
        BaseRenderer& renderer = *item.visible->renderer;
        device.SetObjectScaleVector(1.0f);
        renderer.ApplyCustomProperties(*item.material, item.replacement, item.subShaderIndex);
        Vitrail::RuntimeShader* runtime = item.replacement->GetRuntimeShader();
        if (runtime == nullptr || item.subShaderIndex >= runtime->GetSubShaderCount())
            continue;
        const int passes = runtime->GetSubShader(item.subShaderIndex).GetPassCount();
        for (int pass = 0; pass < passes; ++pass)
            if (const VertexChannelBinding* channels =
                    item.material->ApplyPassOfShader(pass, item.replacement, item.subShaderIndex))
            {
                device.SetObjectMatrixAndKind(item.visible->worldMatrix.GetPtr(), item.visible->transformType);
                renderer.Render(renderer.GetSubsetIndex(item.materialIndex), *channels);
            }
    }
}

void RenderVisibleWithReplacement(const DynamicArray<VisibleRenderer>& visible, Shader* replacement,
                                  const std::string& tagName)
{
    if (replacement == nullptr)
        return;
    const ReplacementTag tag = InternTag(tagName);
    const Matrix4x4f view = CurrentViewMatrix();
    std::vector<ReplacementItem> items;
    items.reserve(visible.Size() / 4);
    for (size_t i = 0; i < visible.Size(); ++i)
    {
        const VisibleRenderer& record = visible[i];
        if (record.renderer == nullptr)
            continue;
        const BaseRenderer& renderer = *record.renderer;
        const Vector3f centre = record.worldAABB.GetCenter();
        const float depth = view.Get(2, 0) * centre.x + view.Get(2, 1) * centre.y + view.Get(2, 2) * centre.z +
                            view.Get(2, 3);
        const uint16_t distanceOrder = static_cast<uint16_t>(renderer.GetDistanceSortOrder());
        for (int m = 0; m < renderer.GetMaterialCount(); ++m)
            AddReplacementItem(items, renderer.GetMaterial(m).Get(), replacement, tag.none, tag.id, record, m,
                               renderer.GetSortingKey(), depth, distanceOrder);
    }
    DrawReplacementItems(view, items);
}

void RenderQueueWithReplacement(const DynamicArray<QueueEntry>& entries, Shader* replacement,
                                const std::string& tagName)
{
    if (replacement == nullptr)
        return;
    const ReplacementTag tag = InternTag(tagName);
    std::vector<ReplacementItem> items;
    items.reserve(entries.Size() / 4);
    for (size_t i = 0; i < entries.Size(); ++i)
    {
        const QueueEntry& entry = entries[i];
        if (entry.visibleRenderer == nullptr || entry.visibleRenderer->renderer == nullptr)
            continue;
        const BaseRenderer& renderer = *entry.visibleRenderer->renderer;
        AddReplacementItem(items, renderer.GetMaterial(entry.materialIndex).Get(), replacement, tag.none, tag.id,
                           *entry.visibleRenderer, entry.materialIndex, renderer.GetSortingKey(), entry.sortDistance,
                           entry.distanceSortOrder);
    }
    DrawReplacementItems(CurrentViewMatrix(), items);
}

void UpdateCameraDepthTexturesFromQueue(Camera& camera, RenderTexture* depthTarget, RenderTexture* depthNormalsTarget,
                                        const DynamicArray<QueueEntry>& entries, bool separateDepth, bool opaqueStage,
                                        bool opaqueCall)
{
    if (depthTarget == nullptr || entries.Size() == 0)
        return;
    const uint32_t setupFlags = opaqueCall ? Camera::kRenderSetViewport
                                           : Camera::kRenderSetViewport | Camera::kRenderAlternateTarget;
    RenderTexture* cameraTarget = camera.GetCurrentTargetTexture();
    RenderSurfaceHandle cameraDepth =
        cameraTarget != nullptr ? cameraTarget->GetDepthSurface() : GetGfxDevice().GetBackBufferDepth();
    const bool nativeDepth = GetDeviceCapabilities().supportsRenderTextureFormat[kRTFormatDepth];
    Shader* depthShader = FindCameraDepthShader("Hidden/Camera-DepthTexture", "Camera-DepthTexture.shader");
    if (nativeDepth && !opaqueStage && (camera.GetDepthTextureMode() & 1) != 0 && depthShader != nullptr)
    {
        if (separateDepth)
            RenderTexture::SetActive(depthTarget);
        else
        {
            RenderSurfaceHandle color = depthTarget->GetColorSurface();
            RenderTexture::SetActiveSurfaces(1, &color, cameraDepth, &depthTarget, 0, -1, 0);
        }
        RenderQueueWithReplacement(entries, depthShader, "RenderType");
        Camera::SetupRender(&camera, setupFlags);
    }
    Shader* normalsShader = FindCameraDepthShader("Hidden/Camera-DepthNormalTexture", "Camera-DepthNormalTexture.shader");
    if (depthNormalsTarget != nullptr && (camera.GetDepthTextureMode() & 2) != 0 && normalsShader != nullptr)
    {
        RenderSurfaceHandle color = depthNormalsTarget->GetColorSurface();
        RenderTexture::SetActiveSurfaces(1, &color, cameraDepth, &depthNormalsTarget, 0, -1, 0);
        RenderQueueWithReplacement(entries, normalsShader, "RenderType");
        Camera::SetupRender(&camera, setupFlags);
    }
}
