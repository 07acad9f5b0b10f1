#include "Runtime/Rendering/ForwardShadows.h"

#include <cstring>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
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
#include "Runtime/Rendering/ScreenSpaceShadows.h"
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


// The bounds of the queue's drawn receivers inside the shadow range; with a light, only those it lights.
MinMaxBox ReceiverBounds(const ForwardContext& context, const VisibleLight* litBy)
{
    const ShadowCullData range = ShadowCullDataForCamera(context.queues.GetCamera(), context.queues.GetCullingOutput());
    MinMaxBox receivers;
    for (size_t i = 0; i < context.queue.Size(); ++i)
    {
        const PreparedEntry& prepared = context.prepared[i];
        if (prepared.subShaderIndex < 0)
            continue;
        const VisibleRenderer& visible = *context.queue[i].visibleRenderer;
        if (visible.renderer == nullptr || !visible.renderer->GetReceiveShadows() ||
            !IsInShadowRange(range, visible.worldAABB))
            continue;
        if (litBy != nullptr)
        {
            const ForwardLightsBlock& block = context.LightBlock(prepared);
            bool lit = false;
            for (int j = 0; j < block.addLightCount && !lit; ++j)
                lit = block.GetLights()[j] == litBy;
            if (!lit)
                continue;
        }
        receivers.Encapsulate(visible.worldAABB.GetMin());
        receivers.Encapsulate(visible.worldAABB.GetMax());
    }
    return receivers;
}

void BindReceiver(RenderTexture& map, const Matrix4x4f& worldToShadow, const float shadowData[4],
                  const float fadeCenter[4])
{
    BindShadowReceiverParameters(map, worldToShadow);
    SetShadowBuiltinVector("_LightShadowData", shadowData);
    SetShadowBuiltinVector("orvel_ShadowFadeCenterAndType", fadeCenter);
}
} // namespace

bool LightMayCastShadows(const VisibleLight& light)
{
    return light.light != nullptr && light.light->GetShadows().m_Type != kShadowNone && light.shadowsInView &&
           QualityAllowsShadows() && IsShadowCapableDevice();
}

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
    if (m_Owned)
        GetTempRenderTexturePool().ReleaseTempBuffer(m_Map);
    SetNoShadowsKeywords();
}

void ForwardMainShadow::UseCollected(ForwardContext& context, RenderTexture* collected)
{
    SetNoShadowsKeywords();
    const CullingOutput* output = context.queues.GetCullingOutput();
    if (collected == nullptr || output == nullptr || !output->visibleLights.hasMainDirectional ||
        output->visibleLights.lights.Empty())
        return;
    const VisibleLight& light = output->visibleLights.lights[0];
    if (light.light == nullptr)
        return;
    m_Map = collected;
    m_Owned = false;
    m_Screen = true;
    m_Light = &light;
    m_WorldToShadow.SetIdentity();
    CalculateLightShadowData(context.queues.GetCamera(), m_ShadowData, m_FadeCenter, light.light->GetShadows().m_Strength);
}

void ForwardMainShadow::Prepare(ForwardContext& context)
{
    SetNoShadowsKeywords();
    const CullingOutput* output = context.queues.GetCullingOutput();
    if (output == nullptr || !output->visibleLights.hasMainDirectional || output->visibleLights.lights.Empty())
        return;
    const VisibleLight& light = output->visibleLights.lights[0];
    if (!LightMayCastShadows(light))
        return;
    Camera& camera = context.queues.GetCamera();
    const MinMaxBox receivers = ReceiverBounds(context, nullptr);
    Matrix4x4f matrices[4];
    ShadowCascadeData cascades;
    m_Map = RenderShadowMap(camera, *output, light, receivers, matrices, &cascades);
    const int shadowType = light.light->GetShadows().m_Type;
    CalculateLightShadowData(camera, m_ShadowData, m_FadeCenter, light.light->GetShadows().m_Strength);
    m_Screen = m_Map != nullptr && GetDeviceCapabilities().hasScreenSpaceShadows;
    if (m_Screen)
    {
        // The receivers' collector passes read the map once; the receivers then read what they collected.
        BindReceiver(*m_Map, matrices[0], m_ShadowData, m_FadeCenter);
        SetShadowKeywords(kLightDirectional, shadowType, false, AreSoftShadowsEnabled());
        m_Map = CollectScreenSpaceShadows(context, m_Map, light, matrices, cascades, AreSoftShadowsEnabled());
        SetNoShadowsKeywords();
    }
    // The map was the render target: the camera's own comes back.
    Camera::SetupRender(&camera, Camera::kRenderSetViewport);
    if (m_Map == nullptr)
        return;
    m_Light = &light;
    m_WorldToShadow = matrices[0];
    BindReceiver(*m_Map, m_WorldToShadow, m_ShadowData, m_FadeCenter);
}

void ForwardMainShadow::SetReceiverKeywords(bool receives) const
{
    if (m_Map == nullptr || m_Light == nullptr || !receives)
    {
        SetNoShadowsKeywords();
        return;
    }
    BindReceiver(*m_Map, m_WorldToShadow, m_ShadowData, m_FadeCenter);
    SetShadowKeywords(kLightDirectional, m_Light->light->GetShadows().m_Type, m_Screen, AreSoftShadowsEnabled());
}

ForwardAddShadows::~ForwardAddShadows()
{
    if (m_Maps.Empty())
        return;
    if (Vitrail::PropertySheet* global = Vitrail::GetGlobalProperties())
        global->SetTexture(ShadowMapTextureID(), nullptr);
    for (const Map& map : m_Maps)
        GetTempRenderTexturePool().ReleaseTempBuffer(map.texture);
    SetNoShadowsKeywords();
}

void ForwardAddShadows::Prepare(ForwardContext& context)
{
    const CullingOutput* output = context.queues.GetCullingOutput();
    if (output == nullptr)
        return;
    Camera& camera = context.queues.GetCamera();
    bool rendered = false;
    for (const VisibleLight& light : output->visibleLights.lights)
    {
        if ((light.type != kLightSpot && light.type != kLightPoint) || !LightMayCastShadows(light))
            continue;
        const MinMaxBox receivers = ReceiverBounds(context, &light);
        Matrix4x4f matrices[4];
        RenderTexture* texture = RenderShadowMap(camera, *output, light, receivers, matrices);
        rendered = true;
        if (texture == nullptr)
            continue;
        Map map{&light, texture, matrices[0], {}, {}, {}};
        if (light.type == kLightPoint)
        {
            const Vector3f position = light.light->GetWorldPosition();
            const float range = light.light->GetRange();
            map.positionRange[0] = position.x;
            map.positionRange[1] = position.y;
            map.positionRange[2] = position.z;
            map.positionRange[3] = range > 0.0f ? 1.0f / range : 0.0f;
        }
        CalculateLightShadowData(camera, map.shadowData, map.fadeCenter, light.light->GetShadows().m_Strength);
        m_Maps.PushBack(map);
    }
    // The maps were the render target: the camera's own comes back.
    if (rendered)
        Camera::SetupRender(&camera, Camera::kRenderSetViewport);
}

void ForwardAddShadows::SetupReceiver(const VisibleLight& light, bool receives) const
{
    if (receives)
        for (const Map& map : m_Maps)
            if (map.light == &light)
            {
                BindReceiver(*map.texture, map.worldToShadow, map.shadowData, map.fadeCenter);
                if (light.type == kLightPoint)
                    SetShadowBuiltinVector("_LightPositionRange", map.positionRange);
                SetShadowKeywords(light.type, light.light->GetShadows().m_Type, false, AreSoftShadowsEnabled());
                return;
            }
    SetNoShadowsKeywords();
}
