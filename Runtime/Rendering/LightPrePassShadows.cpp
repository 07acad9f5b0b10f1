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
    if (output == nullptr || light.type != kLightDirectional || !LightMayCastShadows(light) || bounds[0] > bounds[3] ||
        bounds[1] > bounds[4] || bounds[2] > bounds[5])
        return nullptr;
    Orvel::Material* collect =
        PrePassMaterial("Hidden/Internal-PrePassCollectShadows", "Internal-PrePassCollectShadows.shader", true);
    QualitySettings* quality = FindQualitySettings();
    if (collect == nullptr || quality == nullptr)
        return nullptr;
    const ShadowSettings& settings = light.light->GetShadows();
    // A hard-shadows-only quality level keeps soft lights hard.
    const int type = quality->GetCurrent().shadows == 1 ? std::min(settings.m_Type, int(kShadowHard)) : settings.m_Type;
    GfxDevice& device = GetGfxDevice();
    Camera& camera = queues.GetCamera();
    RenderTexture* collected = nullptr;
    {
        SavedDeviceMatrices saved(device);
        SetShadowKeywords(kLightDirectional, type, false, AreSoftShadowsEnabled());
        device.SetViewMatrix(queues.GetViewMatrix().GetPtr());
        device.SetStencilState(device.GetStencilState(GfxStencilState()), 0);
        // The receivers grow a little, so that surfaces lying on their bounds are inside the map.
        MinMaxBox receivers;
        receivers.Encapsulate(Vector3f(bounds[0] - 0.01f, bounds[1] - 0.01f, bounds[2] - 0.01f));
        receivers.Encapsulate(Vector3f(bounds[3] + 0.01f, bounds[4] + 0.01f, bounds[5] + 0.01f));
        Matrix4x4f matrices[4];
        ShadowCascadeData cascades;
        RenderTexture* map = RenderShadowMap(camera, *output, light, receivers, matrices, &cascades);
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
