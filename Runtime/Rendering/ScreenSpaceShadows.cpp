#include "Runtime/Rendering/ScreenSpaceShadows.h"

#include <algorithm>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/ForwardLoop.h"
#include "Runtime/Rendering/ForwardShadows.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/ShadowCullData.h"
#include "Runtime/Rendering/ShadowKeywords.h"
#include "Runtime/Rendering/ShadowMaps.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"

namespace
{
// A pool texture handed back on every way out unless it is kept.
struct PooledScreenTexture
{
    RenderTexture* texture;
    explicit PooledScreenTexture(RenderTexture* t) : texture(t) {}
    ~PooledScreenTexture()
    {
        if (texture != nullptr)
            GetTempRenderTexturePool().ReleaseTempBuffer(texture);
    }
    PooledScreenTexture(const PooledScreenTexture&) = delete;
    PooledScreenTexture& operator=(const PooledScreenTexture&) = delete;
};

float CollectorClipDepth(const Matrix4x4f& worldToClip, const Vector3f& c, float& w)
{
    w = worldToClip.Get(3, 0) * c.x + worldToClip.Get(3, 1) * c.y + worldToClip.Get(3, 2) * c.z + worldToClip.Get(3, 3);
    return worldToClip.Get(2, 0) * c.x + worldToClip.Get(2, 1) * c.y + worldToClip.Get(2, 2) * c.z +
           worldToClip.Get(2, 3);
}

// The receivers in shadow range whose shader collects shadows, sorted by collector state, mesh and depth.
void CollectorKeys(ForwardContext& context, DynamicArray<ShadowCasterSortEntry>& entries)
{
    Camera& camera = context.queues.GetCamera();
    const ShadowCullData range = ShadowCullDataForCamera(camera, context.queues.GetCullingOutput());
    const Matrix4x4f worldToClip = camera.GetWorldToClipMatrix();
    for (size_t i = 0; i < context.queue.Size(); ++i)
    {
        const int subShader = context.prepared[i].subShaderIndex;
        const QueueEntry& entry = context.queue[i];
        if (subShader < 0 || entry.visibleRenderer == nullptr || entry.visibleRenderer->renderer == nullptr ||
            entry.material == nullptr || entry.shader == nullptr ||
            entry.shader->GetShadowCollectorPassToUse(subShader) == nullptr)
            continue;
        const VisibleRenderer& visible = *entry.visibleRenderer;
        if (!IsInShadowRange(range, visible.worldAABB))
            continue;
        BaseRenderer& renderer = *visible.renderer;
        renderer.GetWorldAABB();
        float w = 0.0f;
        const float z = CollectorClipDepth(worldToClip, visible.worldAABB.GetCenter(), w);
        entries.PushBack(ShadowCasterSortEntry{MakeShadowCasterKey(entry.material->GetShadowCollectorStateKey(),
                                                                   renderer.GetMeshKey(),
                                                                   renderer.GetTransformInfo().transformType, z, w),
                                               uint32_t(i), 0});
    }
    SortShadowCasterEntries(entries.Data(), entries.Size());
}

void DrawCollectors(ForwardContext& context, const DynamicArray<ShadowCasterSortEntry>& entries)
{
    ShadowPassBatch batch(ShadowPassBatch::kCollector);
    for (const ShadowCasterSortEntry& sorted : entries)
    {
        const QueueEntry& entry = context.queue[sorted.object];
        batch.Draw(sorted.key, *entry.visibleRenderer->renderer, *entry.material, entry.shader,
                   context.prepared[sorted.object].subShaderIndex, entry.subsetIndex);
    }
}
} // namespace

RenderTexture* CollectScreenSpaceShadows(ForwardContext& context, RenderTexture* shadowMap, const VisibleLight& light,
                                         const Matrix4x4f matrices[4], const ShadowCascadeData& cascades,
                                         bool softShadows)
{
    PooledScreenTexture map(shadowMap);
    if (shadowMap == nullptr || light.light == nullptr || !IsGfxDeviceCreated())
        return nullptr;
    Camera& camera = context.queues.GetCamera();
    DynamicArray<ShadowCasterSortEntry> entries(kMemTempAlloc);
    entries.Reserve(context.queue.Size());
    CollectorKeys(context, entries);

    const Rectf pixels = camera.GetPixelRect();
    const int width = std::max(1, int(pixels.width)), height = std::max(1, int(pixels.height));
    PooledScreenTexture collected(GetTempRenderTexturePool().GetTempBuffer(
        width, height, kDepthFormat24, kRTFormatARGB32, 0, TempRenderTexturePool::kReadWriteLinear, 1));
    if (collected.texture == nullptr || (!collected.texture->IsCreated() && !collected.texture->Create()))
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    RenderTexture::SetActive(collected.texture);
    device.SetViewport(0, 0, width, height);
    // Where no receiver is drawn the surface is lit.
    const float white[4] = {1, 1, 1, 0};
    device.Clear(kClearColor | kClearDepth | kClearStencil, white, 1.0f, 0);
    Camera::SetupRender(&camera, 0);
    device.SetViewport(0, 0, width, height);
    BindShadowReceiverParameters(*shadowMap, matrices[0]);
    SetShadowSplitParams(matrices, cascades.splitDistances, cascades.splitSpheres);
    device.SetViewMatrix(context.queues.GetViewMatrix().GetPtr());
    device.SetObjectScaleVector(1.0f);
    DrawCollectors(context, entries);

    RenderTexture* result = collected.texture;
    collected.texture = nullptr;
    const ShadowSettings& settings = light.light->GetShadows();
    if (settings.m_Type == kShadowSoft && softShadows)
        result = BlurScreenSpaceShadows(result, camera.GetFar(), settings.m_Softness, settings.m_SoftnessFade);
    return result;
}
