#include "Runtime/Rendering/ForwardShadows.h"

#include <cstring>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/ForwardLoop.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/ShadowCullData.h"
#include "Runtime/Rendering/ShadowKeywords.h"
#include "Runtime/Rendering/ShadowMaps.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"

namespace
{
int ShadowMapTextureID()
{
    static const Vitrail::FastPropertyName s_Name("_ShadowMapTexture");
    return s_Name.index;
}

bool QualityAllowsShadows()
{
    QualitySettings* quality = FindQualitySettings();
    return quality != nullptr && quality->GetCurrent().shadows > 0 && quality->GetShadowDistance() > 0.0f;
}
} // namespace

void BindShadowReceiverParameters(RenderTexture& map, const Matrix4x4f& worldToShadow)
{
    if (Vitrail::PropertySheet* global = Vitrail::GetGlobalProperties())
        global->SetTexture(ShadowMapTextureID(), &map);
    SetShadowBuiltinMatrix("_World2Shadow", worldToShadow);
    const float u = 0.25f / float(map.GetDataWidth()), v = 0.25f / float(map.GetDataHeight());
    const float offsets[4][4] = {{-u, -v, 0, 0}, {u, -v, 0, 0}, {-u, v, 0, 0}, {u, v, 0, 0}};
    static const char* const kNames[4] = {"_ShadowOffsets0", "_ShadowOffsets1", "_ShadowOffsets2", "_ShadowOffsets3"};
    for (int i = 0; i < 4; ++i)
        SetShadowBuiltinVector(kNames[i], offsets[i]);
}

ForwardMainShadow::~ForwardMainShadow()
{
    if (m_Map == nullptr)
        return;
    if (Vitrail::PropertySheet* global = Vitrail::GetGlobalProperties())
        global->SetTexture(ShadowMapTextureID(), nullptr);
    GetTempRenderTexturePool().ReleaseTempBuffer(m_Map);
    SetNoShadowsKeywords();
}

void ForwardMainShadow::Prepare(ForwardContext& context)
{
    SetNoShadowsKeywords();
    const CullingOutput* output = context.queues.GetCullingOutput();
    if (output == nullptr || !output->visibleLights.hasMainDirectional || output->visibleLights.lights.Empty())
        return;
    const VisibleLight& light = output->visibleLights.lights[0];
    if (light.light == nullptr || light.light->GetShadows().m_Type == kShadowNone || !light.shadowsInView ||
        !QualityAllowsShadows() || !IsShadowCapableDevice())
        return;
    Camera& camera = context.queues.GetCamera();
    ShadowCullData range;
    SetupShadowCullData(camera, range);
    MinMaxBox receivers;
    for (size_t i = 0; i < context.queue.Size(); ++i)
    {
        if (context.prepared[i].subShaderIndex < 0)
            continue;
        const VisibleRenderer& visible = *context.queue[i].visibleRenderer;
        if (visible.renderer == nullptr || !visible.renderer->GetReceiveShadows() ||
            !IsInShadowRange(range, visible.worldAABB))
            continue;
        receivers.Encapsulate(visible.worldAABB.GetMin());
        receivers.Encapsulate(visible.worldAABB.GetMax());
    }
    Matrix4x4f matrices[4];
    m_Map = RenderShadowMap(camera, *output, light, receivers, matrices);
    // The map was the render target: the camera's own comes back.
    Camera::SetupRender(&camera, Camera::kRenderSetViewport);
    if (m_Map == nullptr)
        return;
    m_Light = &light;
    BindShadowReceiverParameters(*m_Map, matrices[0]);
    float data[4], fade[4];
    CalculateLightShadowData(camera, data, fade, light.light->GetShadows().m_Strength);
    SetShadowBuiltinVector("_LightShadowData", data);
    SetShadowBuiltinVector("orvel_ShadowFadeCenterAndType", fade);
}

void ForwardMainShadow::SetReceiverKeywords(bool receives) const
{
    if (m_Map == nullptr || m_Light == nullptr || !receives)
    {
        SetNoShadowsKeywords();
        return;
    }
    SetShadowKeywords(kLightDirectional, m_Light->light->GetShadows().m_Type, false, AreSoftShadowsEnabled());
}
