// A camera's cull: "OnPreCull", the culling input from the camera and the culling scene, plane culling of the
// renderer lists, the visible renderers with their transforms, the became-visible notices and
// "OnWillRenderObject".
#include <cmath>
#include <limits>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CameraPassScope.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/CullingScene.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/LODGroupRegistry.h"
#include "Runtime/Rendering/LightCulling.h"
#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/OcclusionCulling.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/SceneCulling.h"
#include "Runtime/Rendering/ShadowCullData.h"
#include "Runtime/Rendering/TerrainCulling.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// Flags of a culling request.
enum
{
    kCullEvenWhenDisabled = 1,
    kCullWithOcclusion = 2,
    kCullLightsAndShadows = 4
};

// NaN gives 0; values outside the integer range saturate.
int32_t TruncateToInt(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

float Length(const Vector3f& v) { return std::sqrt(Dot(v, v)); }

// Some material of the renderer has a shader without a pre-pass subshader.
bool NeedsForwardPass(BaseRenderer& renderer)
{
    const int count = renderer.GetMaterialCount();
    for (int i = 0; i < count; ++i)
    {
        Orvel::Material* material = renderer.GetMaterial(i).Get();
        if (material == nullptr)
            continue;
        Shader* shader = material->GetShader();
        // Shaders are parsed on first use.
        Shader::EnsureParsed(shader);
        Vitrail::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
        if (runtime == nullptr || runtime->GetPathSubShaderIndex(Vitrail::kRenderPathPrePass) < 0)
            return true;
    }
    return false;
}

void SendMessageTo(BaseRenderer& renderer, const MessageIdentifier& message)
{
    MessageData data;
    static_cast<Renderer&>(renderer).SendMessage(message, data);
}
} // namespace

void Camera::SetLayerCullDistances(const float distances[32])
{
    for (int i = 0; i < 32; ++i)
        m_LayerCullDistances[i] = distances[i];
}

void Camera::Cull(Camera* camera, CullingOutput& output)
{
    if (camera == nullptr)
        return;
    CullingRequest request{camera, nullptr, 0, false, kCullLightsAndShadows, nullptr, 0};
    if (camera->m_OcclusionCulling)
        request.flags |= kCullWithOcclusion;
    CustomCull(request, output);
}

void Camera::CustomCull(const CullingRequest& request, CullingOutput& output)
{
    Camera* camera = request.camera;
    if (camera == nullptr)
        return;
    if (camera->m_IsCulling)
    {
        ErrorStringObject("Recursive culling with the same camera is not possible.", camera->GetInstanceID());
        return;
    }
    if (!camera->IsValidToRender())
        return;
    const int32_t cameraID = camera->GetInstanceID();
    MessageData data;
    camera->SendMessage(kOnPreCull, data);
    // Outside a camera pass the callback may have destroyed the camera.
    if (PPtr<Camera>(cameraID).Get() != camera)
        return;
    Orvel::GameObject* gameObject = camera->GetGameObjectPtr();
    const bool usable = gameObject != nullptr && gameObject->IsActive() && camera->GetEnabled();
    if (!usable && (request.flags & kCullEvenWhenDisabled) == 0)
        return;
    camera->m_IsCulling = true;
    // Nothing the output points at is freed while the callbacks below run.
    CameraPassScope scope(camera->GetInstanceID());
    if (camera->GetCullingMask() != 0)
        if (ITerrainManager* terrain = GetITerrainManager())
            terrain->SubmitTerrains(camera->GetCullingMask());
    CullingScene& scene = GetScene();
    scene.UpdateDirtyBounds();
    PrepareCullingInput(request, camera->GetResolvedRenderingPath(), output);
    // The camera's own replacement shader comes with the render sequence; an explicit one is taken here.
    output.replacementShader = request.replacementShader;
    output.replacementTag = request.replacementShader != nullptr ? request.replacementTag : 0;
    output.hasReplacementTag = request.replacementShader != nullptr && request.hasReplacementTag;
    // What light culling and the render loops read of the camera's shadows; the output owns it.
    FreeWithLabel(output.shadowCullData, kMemCulling);
    output.shadowCullData = nullptr;
    if (output.input.cullLightsAndShadows)
        AllocateShadowCullData(*camera, output);
    CullScene(output.input, output);
    output.cullingDone = true;
    camera->m_IsCulling = false;
}

void Camera::PrepareCullingInput(const CullingRequest& request, int renderingPath, CullingOutput& output)
{
    CullingInput& input = output.input;
    CullingScene& scene = GetScene();
    input.lists[kStaticRenderers] = RendererList{scene.GetBounds(), scene.GetEntries(), scene.GetStaticCount()};
    input.lists[kDynamicRenderers] =
        RendererList{scene.GetDynamicBounds(), scene.GetDynamicEntries(), scene.GetDynamicCount()};
    IntermediateRenderers& sceneOneFrame = scene.GetIntermediateRenderers();
    input.lists[kSceneIntermediateRenderers] =
        RendererList{sceneOneFrame.GetBounds(), sceneOneFrame.GetEntries(), sceneOneFrame.GetCount()};
    IntermediateRenderers& cameraOneFrame = request.camera->GetIntermediateRenderers();
    input.lists[kCameraIntermediateRenderers] =
        RendererList{cameraOneFrame.GetBounds(), cameraOneFrame.GetEntries(), cameraOneFrame.GetCount()};
    output.terrainEntries.ResizeUninitialized(0);
    output.terrainBounds.ResizeUninitialized(0);
    if (ITerrainManager* terrain = GetITerrainManager())
        terrain->CollectTreeRenderers(output.terrainEntries, output.terrainBounds);
    const size_t terrainCount = output.terrainEntries.Size() < output.terrainBounds.Size() ? output.terrainEntries.Size()
                                                                                           : output.terrainBounds.Size();
    input.lists[kTerrainRenderers] =
        RendererList{output.terrainBounds.Data(), output.terrainEntries.Data(), static_cast<int32_t>(terrainCount)};
    for (int l = 0; l < kRendererListCount; ++l)
        AllocateVisibleIndices(output, l, input.lists[l].count);

    input.occlusionData[0] = nullptr;
    input.occlusionData[1] = nullptr;
    if ((request.flags & kCullWithOcclusion) != 0 && scene.GetOcclusionQuery() != nullptr)
        input.occlusionData[0] = scene.GetOcclusionData();
    DestroyOcclusionVisibility(output);
    if (input.occlusionData[0] != nullptr)
        if (const occlusion::Kit* kit = occlusion::GetOcclusionKit())
            CreateOcclusionVisibility(output, kit->clusterCount(scene.GetOcclusionData()));

    CalculateCullingParameters(request.camera, input);
    input.useOcclusionForRenderers = input.occlusionData[0] != nullptr || input.occlusionData[1] != nullptr;
    input.useOcclusionForShadowCasters = input.useOcclusionForRenderers && input.occlusionData[0] != nullptr;
    input.useOcclusionForLights = input.useOcclusionForShadowCasters;
    input.output = &output;
    input.queryHook = request.queryHook;
    input.queryFlags = request.queryFlags;
    input.query = scene.GetOcclusionQuery();
    input.cullLightsAndShadows = (request.flags & kCullLightsAndShadows) != 0;

    switch (renderingPath)
    {
    case kRenderPathPrePass:
    {
        input.skipLightmappedShadowCasters = false;
        bool anyForward = false;
        for (const RendererList& list : input.lists)
            for (int32_t i = 0; i < list.count; ++i)
            {
                const SceneEntry& entry = list.entries[i];
                // A renderer waiting for removal may be gone.
                if (entry.renderer == nullptr || entry.pendingRemoval)
                    continue;
                const bool needsForward = NeedsForwardPass(*entry.renderer);
                entry.renderer->SetNeedsForward(needsForward);
                anyForward = anyForward || needsForward;
            }
        input.cullPerObjectLights = anyForward;
        break;
    }
    case kRenderPathVertex:
        input.skipLightmappedShadowCasters = false;
        input.cullPerObjectLights = true;
        break;
    default:
    {
        const LightmapSettings* lightmaps = GetLightmapSettings();
        input.skipLightmappedShadowCasters = lightmaps == nullptr || !lightmaps->UseDualLightmapsInForward();
        input.cullPerObjectLights = true;
        break;
    }
    }
    input.renderingPath = renderingPath;

    // One level byte and one fade per LOD group record, selected for this camera.
    if (const LODGroupRegistry* lods = GetLODGroupRegistryPtr())
    {
        output.lodLevels.ResizeUninitialized(size_t(lods->RecordCount()));
        output.lodFades.ResizeUninitialized(size_t(lods->RecordCount()));
        const Camera& camera = *request.camera;
        const LODSelectionCamera view{camera.GetFieldOfView(), camera.GetOrthographicSize(), camera.GetAspect(),
                                      camera.GetOrthographic(), camera.GetPosition()};
        lods->SelectLODs(view, output.lodLevels.Data(), output.lodFades.Data());
    }
    else
    {
        output.lodLevels.ResizeInitialized(1, 0);
        output.lodFades.ResizeInitialized(1, 0.0f);
    }
    input.lodMasks = output.lodLevels.Data();
    input.lodMaskCount = static_cast<int32_t>(output.lodLevels.Size());
}

void Camera::CalculateCullingParameters(Camera* camera, CullingInput& input)
{
    input.worldToClip = camera->GetWorldToClipMatrix();
    input.eyePosition = camera->GetPosition();
    Plane planes[6];
    float base = 0.0f;
    CalculateFrustumPlanes(camera, planes, input.worldToClip, base, false, camera->m_FarClip);
    FillCullingInput(camera, input, planes, 6);
    if (camera->m_SphericalLayerCulling)
    {
        for (int i = 0; i < 32; ++i)
            input.layerCullDistances[i] = camera->m_LayerCullDistances[i];
        input.layerCullMode = kLayerCullSpherical;
        return;
    }
    for (int i = 0; i < 32; ++i)
    {
        const float distance = camera->m_LayerCullDistances[i] != 0.0f ? camera->m_LayerCullDistances[i] : camera->m_FarClip;
        input.layerCullDistances[i] = base + distance;
    }
    input.layerCullMode = kLayerCullPlanar;
}

void Camera::FillCullingInput(Camera* camera, CullingInput& input, const Plane* planes, int count)
{
    input.lodPosition = camera->GetPosition();
    input.lodFieldOfView = camera->m_FieldOfView;
    input.orthographicSize = camera->m_OrthographicSize;
    input.pixelHeight = TruncateToInt(camera->GetCameraRect(false).height);
    count = count < 0 ? 0 : (count > kCullingPlaneCapacity ? kCullingPlaneCapacity : count);
    for (int i = 0; i < count; ++i)
        input.cullingPlanes[i] = planes[i];
    input.planeCount = count;
    input.layerCullMode = kLayerCullNone;
    input.orthographic = camera->m_Orthographic;
    input.cullingMask = camera->GetCullingMask();
    input.worldToClip = camera->GetWorldToClipMatrix();
    input.eyePosition = camera->GetPosition();
}

void Camera::CalculateFrustumPlanes(Camera* camera, Plane planes[6], const Matrix4x4f& worldToClip, float& baseDistance,
                                    bool force, float farDistance)
{
    float extracted[6][4];
    FrustumPlanesFromMatrix(worldToClip.GetPtr(), extracted);
    for (int i = 0; i < 6; ++i)
        planes[i] = Plane(extracted[i][0], extracted[i][1], extracted[i][2], extracted[i][3]);
    if (!camera->m_ImplicitWorldToCamera && !force)
    {
        baseDistance = planes[5].d - farDistance;
        return;
    }
    const Matrix4x4f cameraToWorld = camera->GetCameraToWorldMatrix();
    const Vector3f position(cameraToWorld.Get(0, 3), cameraToWorld.Get(1, 3), cameraToWorld.Get(2, 3));
    Vector3f back(cameraToWorld.Get(0, 2), cameraToWorld.Get(1, 2), cameraToWorld.Get(2, 2));
    const float length = Length(back);
    back = length > 1e-5f ? back * (1.0f / length) : Vector3f(0, 0, 0);
    const Vector3f forward = -back;
    const float along = Dot(position, forward);
    planes[4] = Plane(forward, -along - camera->m_NearClip);
    planes[5] = Plane(back, along + farDistance);
    baseDistance = along;
}

void UpdateVisibleRendererTransforms(CullingOutput& output)
{
    for (VisibleRenderer& visible : output.visibleRenderers)
    {
        BaseRenderer& renderer = *visible.renderer;
        // GetWorldAABB rebuilds the transform info when either flag is set and clears both.
        renderer.GetWorldAABB();
        const TransformInfo& info = renderer.GetTransformInfo();
        visible.worldMatrix = info.worldMatrix;
        visible.worldAABB = info.worldAABB;
        visible.localAABB = info.localAABB;
        visible.invScale = info.invScale;
        visible.transformType = info.transformType;
    }
}

void CullSceneLights(const CullingInput& input, CullingOutput& output)
{
    UpdateVisibleRendererTransforms(output);
    output.perObjectLightIndices.ResizeUninitialized(0);
    output.perObjectLightOffsets.ResizeUninitialized(0);
    output.shadowCastingLights.ResizeUninitialized(0);
    output.visibleLights.Clear();
    if (const ShadowCullData* shadow = static_cast<const ShadowCullData*>(output.shadowCullData))
        CullLights(input, *shadow, output.visibleLights);
    if (!input.cullPerObjectLights)
        return;
    const size_t count = output.visibleRenderers.Size();
    const LightmapSettings* lightmaps = GetLightmapSettings();
    const bool dual = lightmaps != nullptr && lightmaps->GetLightmapsMode() == kLightmapsModeDual;
    // Outside dual mode, probe-lit objects count as lightmapped: baked lights reach them through the probes.
    LightProbes* probes = dual || input.renderingPath == kRenderPathVertex ? nullptr : GetLightProbes();
    output.perObjectLightIndices.Reserve(count * 3);
    output.perObjectLightOffsets.ResizeInitialized(count + 1, 0);
    for (size_t i = 0; i < count; ++i)
    {
        output.perObjectLightOffsets[i] = static_cast<int32_t>(output.perObjectLightIndices.Size());
        const VisibleRenderer& visible = output.visibleRenderers[i];
        BaseRenderer& renderer = *visible.renderer;
        const bool lightmapped = renderer.IsLightmapped() || ProbeLitRenderer(&renderer, probes) != nullptr;
        CullLightsForRenderer(output.visibleLights, visible.worldAABB, visible.localAABB, visible,
                              renderer.GetRendererKind(), 1u << (renderer.GetLayer() & 31), lightmapped, dual,
                              visible.invScale, output.perObjectLightIndices);
    }
    output.perObjectLightOffsets[count] = static_cast<int32_t>(output.perObjectLightIndices.Size());
}

void CullScene(CullingInput& input, CullingOutput& output)
{
    if (input.useOcclusionForRenderers)
        OcclusionCullRendererLists(input, output);
    else
        FrustumCullRendererLists(input, output);

    // The entry of each visible renderer: the table neither grows nor shrinks until the notices are done.
    DynamicArray<const SceneEntry*> entries(kMemCulling);
    output.visibleRenderers.ResizeUninitialized(0);
    for (int l = 0; l < kRendererListCount; ++l)
    {
        const VisibleIndexList& visible = output.visible[l];
        const RendererList& list = input.lists[l];
        for (int32_t i = 0; i < visible.count; ++i)
        {
            const SceneEntry& entry = list.entries[visible.indices[i]];
            VisibleRenderer record{};
            record.renderer = entry.renderer;
            // Without a LOD mask no fade applies; a LOD-controlled renderer takes its group's.
            record.lodFade = kNoLODFade;
            if (entry.lodMask != 0 && entry.lodGroupIndex < output.lodFades.Size())
                record.lodFade = output.lodFades[entry.lodGroupIndex];
            output.visibleRenderers.PushBack(record);
            entries.PushBack(&entry);
        }
    }

    CullingScene& scene = GetScene();
    scene.MarkVisible(output);
    {
        CullingSceneLock lock(scene);
        for (size_t i = 0; i < entries.Size(); ++i)
            if (entries[i]->wantsWillRender && !entries[i]->pendingRemoval)
                SendMessageTo(*entries[i]->renderer, kOnWillRenderObject);
    }
    // A renderer whose removal was asked for by a notice is invisible for the rest of this camera.
    size_t kept = 0;
    for (size_t i = 0; i < entries.Size(); ++i)
        if (!entries[i]->pendingRemoval)
            output.visibleRenderers[kept++] = output.visibleRenderers[i];
    output.visibleRenderers.ResizeUninitialized(kept);

    // Per-object light runs follow the final visible list.
    if (input.cullLightsAndShadows)
        CullSceneLights(input, output);
    UpdateVisibleRendererTransforms(output);
}
