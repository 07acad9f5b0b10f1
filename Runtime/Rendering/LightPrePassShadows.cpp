#include "Runtime/Rendering/LightPrePassShadows.h"

#include <algorithm>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/PipelineState.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/ForwardShadows.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightPrePass.h"
#include "Runtime/Rendering/RenderQueues.h"
#include "Runtime/Rendering/ScreenSpaceShadows.h"
#include "Runtime/Rendering/ShadowKeywords.h"
#include "Runtime/Rendering/ShadowMaps.h"
#include "Runtime/Rendering/VisibleLights.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"

namespace
{
int PrePassShadowMapID()
{
    static const Vitrail::FastPropertyName s_Name("_ShadowMapTexture");
    return s_Name.index;
}

bool EmptyBounds(const float bounds[6])
{
    return bounds[0] > bounds[3] || bounds[1] > bounds[4] || bounds[2] > bounds[5];
}

// The light's shadow type as the quality level allows it: a hard-shadows-only level keeps soft lights hard.
int AllowedShadowType(const QualitySettings& quality, const ShadowSettings& settings)
{
    return quality.GetCurrent().shadows == 1 ? std::min(settings.m_Type, int(kShadowHard)) : settings.m_Type;
}

// The receivers grow a little, so that surfaces lying on their bounds are inside the map.
MinMaxBox GrownReceivers(const float bounds[6])
{
    MinMaxBox receivers;
    receivers.Encapsulate(Vector3f(bounds[0] - 0.01f, bounds[1] - 0.01f, bounds[2] - 0.01f));
    receivers.Encapsulate(Vector3f(bounds[3] + 0.01f, bounds[4] + 0.01f, bounds[5] + 0.01f));
    return receivers;
}
} // namespace

void DrawPrePassScreenQuad(GfxDevice& device, float z)
{
    LoadFullScreenOrthoMatrix(device, -1.0f, 100.0f);
    device.ImmBegin(kPrimitiveQuads);
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& corner : corners)
    {
        device.ImmSetTexCoordAll(corner[0], corner[1], 0);
        device.ImmAddVertex(corner[0], corner[1], z);
    }
    device.ImmEnd();
}

RenderTexture* CollectPrePassMainShadows(CameraRenderQueues& queues, const VisibleLight& light,
                                         const float bounds[6])
{
    SetNoShadowsKeywords();
    const CullingOutput* output = queues.GetCullingOutput();
    if (output == nullptr || light.type != kLightDirectional || !LightMayCastShadows(light) || EmptyBounds(bounds))
        return nullptr;
    Orvel::Material* collect =
        PrePassMaterial("Hidden/Internal-PrePassCollectShadows", "Internal-PrePassCollectShadows.shader", true);
    QualitySettings* quality = FindQualitySettings();
    if (collect == nullptr || quality == nullptr)
        return nullptr;
    const ShadowSettings& settings = light.light->GetShadows();
    const int type = AllowedShadowType(*quality, settings);
    GfxDevice& device = GetGfxDevice();
    Camera& camera = queues.GetCamera();
    RenderTexture* collected = nullptr;
    {
        SavedDeviceMatrices saved(device);
        SetShadowKeywords(kLightDirectional, type, false, AreSoftShadowsEnabled());
        device.SetViewMatrix(queues.GetViewMatrix().GetPtr());
        device.SetStencilState(device.GetStencilState(GfxStencilState()), 0);
        Matrix4x4f matrices[4];
        ShadowCascadeData cascades;
        RenderTexture* map = RenderShadowMap(camera, *output, light, GrownReceivers(bounds), matrices, &cascades);
        if (map != nullptr)
        {
            // The receivers' own fade towards the shadow distance, as forward receivers have it.
            float data[4], fadeCenter[4];
            CalculateLightShadowData(camera, data, fadeCenter, settings.m_Strength);
            BindShadowReceiverParameters(*map, matrices[0]);
            SetShadowBuiltinVector("_LightShadowData", data);
            SetShadowBuiltinVector("orvel_ShadowFadeCenterAndType", fadeCenter);
            SetShadowSplitParams(matrices, cascades.splitDistances, cascades.splitSpheres);
            SetShadowKeywords(kLightDirectional, type, false, false);
            collected = GetTempRenderTexturePool().GetTempBuffer(-1, -1, 0, kRTFormatARGB32, 0,
                                                                 TempRenderTexturePool::kReadWriteDefault, 1);
            if (collected != nullptr && RenderTexture::EnsureCreated(collected) != nullptr &&
                RenderTexture::SetActive(collected))
            {
                device.SetViewport(0, 0, collected->GetDataWidth(), collected->GetDataHeight());
                const float clear[4] = {1, 0, 1, 0};
                device.Clear(kClearColor, clear, 1.0f, 0);
                collect->SetTexture(PrePassShadowMapID(), map);
                // Each corner's texture coordinate is its place on screen, from which the shader finds the depth.
                if (collect->ApplyPassOfShader(0, collect->GetShader(), 0) != nullptr)
                    DrawPrePassScreenQuad(device, 0.1f);
                collect->SetTexture(PrePassShadowMapID(), nullptr);
            }
            else if (collected != nullptr)
            {
                GetTempRenderTexturePool().ReleaseTempBuffer(collected);
                collected = nullptr;
            }
            GetTempRenderTexturePool().ReleaseTempBuffer(map);
        }
        if (collected != nullptr && type == kShadowSoft && AreSoftShadowsEnabled())
            collected = BlurScreenSpaceShadows(collected, camera.GetFar(), settings.m_Softness, settings.m_SoftnessFade);
    }
    SetCameraClipPlaneConstants(device);
    if (collected == nullptr)
    {
        SetNoShadowsKeywords();
        return nullptr;
    }
    Matrix4x4f identity;
    identity.SetIdentity();
    BindShadowReceiverParameters(*collected, identity);
    SetShadowKeywords(kLightDirectional, type, true, AreSoftShadowsEnabled());
    return collected;
}

RenderTexture* RenderPrePassLightShadowMap(CameraRenderQueues& queues, const VisibleLight& light,
                                           const float bounds[6])
{
    SetNoShadowsKeywords();
    const CullingOutput* output = queues.GetCullingOutput();
    QualitySettings* quality = FindQualitySettings();
    if (output == nullptr || quality == nullptr || (light.type != kLightSpot && light.type != kLightPoint) ||
        !LightMayCastShadows(light) || EmptyBounds(bounds))
        return nullptr;
    const ShadowSettings& settings = light.light->GetShadows();
    const int type = AllowedShadowType(*quality, settings);
    GfxDevice& device = GetGfxDevice();
    Camera& camera = queues.GetCamera();
    Matrix4x4f matrices[4];
    RenderTexture* map = nullptr;
    {
        SavedDeviceMatrices saved(device);
        SetShadowKeywords(light.type, type, false, AreSoftShadowsEnabled());
        device.SetViewMatrix(queues.GetViewMatrix().GetPtr());
        device.SetStencilState(device.GetStencilState(GfxStencilState()), 0);
        map = RenderShadowMap(camera, *output, light, GrownReceivers(bounds), matrices);
    }
    SetCameraClipPlaneConstants(device);
    device.SetNormalizeAndWinding(0, false);
    if (map == nullptr)
    {
        SetNoShadowsKeywords();
        return nullptr;
    }
    // A point light's cube map holds distances from the light over its range; a spot's map is seen through its cone.
    BindShadowReceiverParameters(*map, matrices[0]);
    if (light.type == kLightPoint)
    {
        const Vector3f position = light.light->GetWorldPosition();
        const float range = light.light->GetRange();
        const float positionRange[4] = {position.x, position.y, position.z, range > 0.0f ? 1.0f / range : 0.0f};
        SetShadowBuiltinVector("_LightPositionRange", positionRange);
    }
    const float data[4] = {1.0f - settings.m_Strength, 0, 0, 0};
    SetShadowBuiltinVector("_LightShadowData", data);
    SetShadowKeywords(light.type, type, false, AreSoftShadowsEnabled());
    return map;
}
