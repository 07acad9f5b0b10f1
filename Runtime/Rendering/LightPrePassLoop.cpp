// The pre-pass loop: sort the opaque entries, draw the base pass (normals, depth, stencil marks), give the lighting
// step its depth texture, light, then draw the final pass and the depth-normals texture when the camera asks.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/PipelineState.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/Blit.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/ForwardLights.h"
#include "Runtime/Rendering/ForwardLoop.h"
#include "Runtime/Rendering/ForwardShadows.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/LightPrePass.h"
#include "Runtime/Rendering/LightPrePassLighting.h"
#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/ObjectDrawState.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/ReplacementRendering.h"
#include "Runtime/Rendering/ShadowCullData.h"
#include "Runtime/Rendering/ShadowKeywords.h"
#include "Runtime/Rendering/VisibleLights.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Shaders/GrabPasses.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Textures/Texture2D.h"

namespace
{

// The pre-pass order: layer, order and queue, then lightmap, static batch, material and nearest first.
bool PrePassBefore(const QueueEntry& a, const QueueEntry& b)
{
    if (a.sortingLayer != b.sortingLayer)
        return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder)
        return a.sortingOrder < b.sortingOrder;
    if (a.renderQueue != b.renderQueue)
        return a.renderQueue < b.renderQueue;
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex;
    if (a.staticBatchKey != b.staticBatchKey)
        return a.staticBatchKey > b.staticBatchKey;
    const int32_t ma = a.material->GetInstanceID(), mb = b.material->GetInstanceID();
    if (ma != mb)
        return ma < mb;
    if (a.sortDistance != b.sortDistance)
        return a.sortDistance > b.sortDistance;
    return a.distanceSortOrder > b.distanceSortOrder;
}

int PrePassSubShader(const QueueEntry& entry)
{
    if (entry.subShaderIndex >= 0)
        return entry.subShaderIndex;
    Vitrail::RuntimeShader* runtime = entry.shader != nullptr ? entry.shader->GetRuntimeShader() : nullptr;
    return runtime != nullptr ? runtime->GetPathSubShaderIndex(Vitrail::kRenderPathPrePass) : -1;
}

// Pass application leaves the stencil to the loop while it lives.
class LoopStencilScope
{
public:
    LoopStencilScope() : m_Was(RenderLoopState::Default().applyStencil) { RenderLoopState::SetDefaultApplyStencil(false); }
    ~LoopStencilScope() { RenderLoopState::SetDefaultApplyStencil(m_Was); }
    LoopStencilScope(const LoopStencilScope&) = delete;
    LoopStencilScope& operator=(const LoopStencilScope&) = delete;

private:
    bool m_Was;
};

// What one object pass draws with; equal states in a row share one set-up.
struct ObjectPassState
{
    const Orvel::Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShader = -1;
    int pass = -1;
    int stencil = -1;
    int transformType = 0;
    int lightmapIndex = 0;
    float scaleOffset[4] = {};
    uint32_t propertiesHash = 0;
    float invScale = 0, lodFade = 0;
    const BaseRenderer* probeRenderer = nullptr;

    bool SameAs(const ObjectPassState& o) const
    {
        return material == o.material && shader == o.shader && subShader == o.subShader && pass == o.pass &&
               stencil == o.stencil && transformType == o.transformType && lightmapIndex == o.lightmapIndex &&
               std::equal(scaleOffset, scaleOffset + 4, o.scaleOffset) && propertiesHash == o.propertiesHash &&
               std::fabs(invScale - o.invScale) <= 1e-6f && std::fabs(lodFade - o.lodFade) <= 1e-6f &&
               probeRenderer == o.probeRenderer;
    }
};

ObjectPassState PassStateOf(const QueueEntry& entry, int subShader, int pass)
{
    ObjectPassState state;
    state.material = entry.material;
    state.shader = entry.shader;
    state.subShader = subShader;
    state.pass = pass;
    state.transformType = entry.visibleRenderer->transformType;
    state.propertiesHash = entry.visibleRenderer->renderer->GetCustomPropertiesHash();
    state.invScale = entry.invScale;
    state.lodFade = entry.lodFade;
    return state;
}

void GrowBounds(float bounds[6], const AABB& box)
{
    const Vector3f lo = box.GetMin(), hi = box.GetMax();
    bounds[0] = std::min(bounds[0], lo.x);
    bounds[1] = std::min(bounds[1], lo.y);
    bounds[2] = std::min(bounds[2], lo.z);
    bounds[3] = std::max(bounds[3], hi.x);
    bounds[4] = std::max(bounds[4], hi.y);
    bounds[5] = std::max(bounds[5], hi.z);
}

RenderTexture* ScreenTexture(int depthFormat, int colorFormat)
{
    RenderTexture* texture = GetTempRenderTexturePool().GetTempBuffer(-1, -1, depthFormat, colorFormat, 0,
                                                                      TempRenderTexturePool::kReadWriteDefault, 1);
    if (texture != nullptr)
        texture->SetFilterMode(0);
    return texture;
}

// Binds the texture's colour with the depth the pre-pass draws against.
void BindWithDepth(RenderTexture& texture, RenderSurfaceHandle depth)
{
    RenderSurfaceHandle color = texture.GetColorSurface();
    RenderTexture* textures[1] = {&texture};
    RenderTexture::SetActiveSurfaces(1, &color, depth, textures, 0, -1, 0);
}

// Draws every entry with a pre-pass subshader through its base passes; with stencil, each with its mark.
void DrawBasePasses(CameraRenderQueues& queues, const DynamicArray<QueueEntry>& opaque, const LayerStencilTable* table,
                    DynamicArray<QueueEntry>* remaining, float receivers[6])
{
    GfxDevice& device = GetGfxDevice();
    DrawBatcher& batcher = queues.GetForwardKeptLists().batcher;
    GfxStencilState marking;
    marking.enabled = 1;
    marking.readMask = 255;
    marking.writeMask = kPrePassStencilWriteMask;
    marking.funcFront = marking.funcBack = 8;
    marking.passFront = marking.passBack = 2;
    const DeviceStencilState* stencil = table != nullptr ? device.GetStencilState(marking) : nullptr;
    const ShadowCullData* shadows = static_cast<const ShadowCullData*>(
        queues.GetCullingOutput() != nullptr ? queues.GetCullingOutput()->shadowCullData : nullptr);
    const float shadowDistance = shadows != nullptr ? shadows->shadowDistance : std::numeric_limits<float>::infinity();
    const LightmapSettings* lightmaps = GetLightmapSettings();
    LightProbes* probes = GetLightProbes();
    const bool probesCount = probes != nullptr && probes->GetProbeCount() > 0 && lightmaps != nullptr &&
                             lightmaps->GetLightmapsMode() != kLightmapsModeDual;
    const Matrix4x4f& view = queues.GetViewMatrix();
    ObjectPassState previous;
    const VertexChannelBinding* binding = nullptr;
    for (size_t i = 0; i < opaque.Size(); ++i)
    {
        const QueueEntry& entry = opaque[i];
        VisibleRenderer& visible = *entry.visibleRenderer;
        BaseRenderer& renderer = *visible.renderer;
        const int subShader = PrePassSubShader(entry);
        const Vector3f extent = visible.worldAABB.GetExtent();
        const float reach = std::fabs(view.Get(2, 0)) * extent.x + std::fabs(view.Get(2, 1)) * extent.y +
                            std::fabs(view.Get(2, 2)) * extent.z;
        const bool beyond = shadowDistance < entry.viewDepth - reach;
        const bool receives = !beyond && renderer.GetReceiveShadows();
        if (subShader < 0)
        {
            if (remaining != nullptr)
            {
                if (receives && receivers != nullptr)
                    GrowBounds(receivers, visible.worldAABB);
                remaining->PushBack(entry);
            }
            continue;
        }
        Vitrail::RuntimeShader* runtime = entry.shader->GetRuntimeShader();
        if (subShader >= runtime->GetSubShaderCount())
            continue;
        const Vitrail::SubShader& passes = runtime->GetSubShader(subShader);
        SetObjectLODFade(device, entry.lodFade, entry.invScale);
        renderer.ApplyCustomProperties(*entry.material, entry.shader, subShader);
        const bool intermediate = renderer.GetRendererKind() == kRendererIntermediate;
        const int value = table == nullptr ? 0
                          : PrePassStencilValue(entry.lightmapIndex < 254, probesCount,
                                                ProbeLitRenderer(&renderer, probes) != nullptr, intermediate, beyond,
                                                renderer.GetLayer(), *table);
        for (int p = 0; p < passes.GetPassCount(); ++p)
        {
            if (passes.GetPass(p)->GetLightMode() != Vitrail::kLightModePrePassBase)
                continue;
            ObjectPassState state = PassStateOf(entry, subShader, p);
            state.stencil = value;
            if (binding == nullptr || !state.SameAs(previous))
            {
                batcher.Flush();
                if (stencil != nullptr)
                    device.SetStencilState(stencil, value);
                binding = entry.material->ApplyPassOfShader(p, entry.shader, subShader);
                previous = state;
            }
            if (receives && receivers != nullptr)
                GrowBounds(receivers, visible.worldAABB);
            if (binding != nullptr)
                batcher.Add(&renderer, entry.subsetIndex, *binding, visible.worldMatrix, visible.transformType);
        }
    }
    batcher.Flush();
}

// A target without a depth buffer a texture can share (the back buffer) has the normals buffer bring its own.
RenderTexture* RenderBasePass(CameraRenderQueues& queues, const DynamicArray<QueueEntry>& opaque, RenderTexture* target,
                              const LayerStencilTable& table, DynamicArray<QueueEntry>& remaining, float receivers[6],
                              RenderSurfaceHandle& depthSurface)
{
    GfxDevice& device = GetGfxDevice();
    const bool ownDepth = target == nullptr || target->GetDepthSurface() == nullptr;
    RenderTexture* normals = ScreenTexture(ownDepth ? 2 : 0, 0);
    if (normals == nullptr)
        return nullptr;
    RenderTexture::EnsureCreated(normals);
    depthSurface = ownDepth ? normals->GetDepthSurface() : target->GetDepthSurface();
    BindWithDepth(*normals, depthSurface);
    const float clear[4] = {0, 0, 0, 0};
    const bool keepDepth = !ownDepth && queues.GetCamera().GetClearFlags() == kCameraClearNothing;
    device.Clear(keepDepth ? kClearColor : (kClearColor | kClearDepth | kClearStencil), clear, 1.0f, 0);
    queues.KeepTemporaryTexture(normals);
    device.SetViewMatrix(queues.GetViewMatrix().GetPtr());
    DrawBasePasses(queues, opaque, &table, &remaining, receivers);
    return normals;
}

// The forward-drawn entries join the depth (the color and depth given): all of them when the camera asks for a depth
// texture, else the receivers a shadowing main light's collected shadows fall on.
void DrawRemainingDepth(CameraRenderQueues& queues, const DynamicArray<QueueEntry>& remaining, RenderTexture& color,
                        RenderSurfaceHandle depth, const VisibleLightList& lights)
{
    Camera& camera = queues.GetCamera();
    const bool asked = (camera.GetDepthTextureMode() & 1) != 0;
    const bool mainShadows = lights.hasMainDirectional && !lights.lights.Empty() && LightMayCastShadows(lights.lights[0]);
    if (remaining.Empty() || (!asked && !mainShadows))
        return;
    Shader* depthShader = FindCameraDepthShader("Hidden/Camera-DepthTexture", "Camera-DepthTexture.shader");
    if (depthShader == nullptr)
        return;
    DynamicArray<QueueEntry> receivers(kMemTempAlloc);
    if (!asked)
        for (const QueueEntry& entry : remaining)
        {
            Vitrail::RuntimeShader* runtime = entry.shader != nullptr ? entry.shader->GetRuntimeShader() : nullptr;
            if (entry.visibleRenderer->renderer->GetReceiveShadows() && runtime != nullptr &&
                runtime->GetPathSubShaderIndex(Vitrail::kRenderPathForward) >= 0)
                receivers.PushBack(entry);
        }
    if (!asked && receivers.Empty())
        return;
    BindWithDepth(color, depth);
    GetGfxDevice().SetViewMatrix(queues.GetViewMatrix().GetPtr());
    RenderQueueWithReplacement(asked ? remaining : receivers, depthShader, "RenderType");
}

RenderTexture* CombineDepthNormals(CameraRenderQueues& queues, RenderTexture* target)
{
    Orvel::Material* material =
        PrePassMaterial("Hidden/Internal-CombineDepthNormals", "Internal-CombineDepthNormals.shader", false);
    RenderTexture* texture = material != nullptr ? ScreenTexture(0, 0) : nullptr;
    if (texture != nullptr)
    {
        RenderTexture::SetActive(texture);
        const float clear[4] = {0.5f, 0.5f, 1.0f, 1.0f};
        GetGfxDevice().Clear(kClearColor, clear, 1.0f, 0);
        // The blit binds the texture again: outside a device frame it begins one, which binds the back buffer.
        BlitWithMaterial(nullptr, texture, material, 0, true);
        queues.KeepTemporaryTexture(texture);
        Vitrail::SetGlobalTexture(*texture, Vitrail::FastPropertyName("_CameraDepthNormalsTexture").index);
    }
    RenderTexture::SetActive(target);
    return texture;
}

// The objects write their depth again here: a target that lent the base pass no depth buffer has none of them yet.
void RenderFinalPass(CameraRenderQueues& queues, const DynamicArray<QueueEntry>& opaque, RenderTexture* target,
                     RenderTexture* lightBuffer, bool hdr, bool linear, bool sharedDepth)
{
    GfxDevice& device = GetGfxDevice();
    Camera& camera = queues.GetCamera();
    device.SetNormalizeAndWinding(0, false);
    RenderTexture::SetActive(target);
    const bool linearWrite = !hdr && linear && (target == nullptr || target->GetSRGB());
    device.SetLinearToSRGBWrite(linearWrite);
    camera.Clear(sharedDepth);
    device.SetViewMatrix(queues.GetViewMatrix().GetPtr());

    Vitrail::PropertySheet* global = Vitrail::GetGlobalProperties();
    const int lightBufferID = Vitrail::FastPropertyName("_LightBuffer").index;
    if (lightBuffer != nullptr)
        Vitrail::SetGlobalTexture(*lightBuffer, lightBufferID);
    else if (global != nullptr)
        global->SetTexture(lightBufferID, hdr ? static_cast<Texture*>(GetBlackTexture()) : GetBuiltinNamedTexture(0));
    const int hdrKeyword = KeywordRegistry::GetKeywordIndex("HDR_LIGHT_PREPASS_ON");
    if (hdrKeyword >= 0 && hdrKeyword < kMaxShaderKeywords)
    {
        const ShaderKeywordMask bit = ShaderKeywordMask(1) << hdrKeyword;
        GetGlobalKeywordMask() = hdr ? (GetGlobalKeywordMask() | bit) : (GetGlobalKeywordMask() & ~bit);
    }

    float ambient[3] = {0, 0, 0};
    if (RenderSettings* settings = GetRenderSettings())
    {
        const StoredColorRGBAf color = ColorInActiveSpace(settings->GetAmbientLight());
        ambient[0] = color.r * 3.5449078f;
        ambient[1] = color.g * 3.5449078f;
        ambient[2] = color.b * 3.5449078f;
    }
    const LightmapSettings* lightmaps = GetLightmapSettings();
    LightProbes* probes = GetLightProbes();
    DrawBatcher& batcher = queues.GetForwardKeptLists().batcher;
    ObjectPassState previous;
    const VertexChannelBinding* binding = nullptr;
    Matrix4x4f identity;
    identity.SetIdentity();
    for (size_t i = 0; i < opaque.Size(); ++i)
    {
        const QueueEntry& entry = opaque[i];
        const int subShader = PrePassSubShader(entry);
        if (subShader < 0)
            continue;
        Vitrail::RuntimeShader* runtime = entry.shader->GetRuntimeShader();
        if (subShader >= runtime->GetSubShaderCount())
            continue;
        VisibleRenderer& visible = *entry.visibleRenderer;
        BaseRenderer& renderer = *visible.renderer;
        const Vitrail::SubShader& passes = runtime->GetSubShader(subShader);
        const Vector4f offset = entry.staticBatchKey != 0 ? Vector4f(1, 1, 0, 0) : renderer.GetLightmapTilingOffset();
        Renderer* probeLit = ProbeLitRenderer(&renderer, probes);
        SetObjectLODFade(device, entry.lodFade, entry.invScale);
        renderer.ApplyCustomProperties(*entry.material, entry.shader, subShader);
        for (int p = 0; p < passes.GetPassCount(); ++p)
        {
            if (passes.GetPass(p)->GetLightMode() != Vitrail::kLightModePrePassFinal)
                continue;
            ObjectPassState state = PassStateOf(entry, subShader, p);
            state.lightmapIndex = entry.lightmapIndex;
            state.scaleOffset[0] = offset.x;
            state.scaleOffset[1] = offset.y;
            state.scaleOffset[2] = offset.z;
            state.scaleOffset[3] = offset.w;
            // Probe light differs per object.
            state.probeRenderer = probeLit;
            if (binding == nullptr || !state.SameAs(previous))
            {
                batcher.Flush();
                device.SetWorldMatrix(identity.GetPtr());
                SetupObjectLightmaps(lightmaps, entry.lightmapIndex, state.scaleOffset, false);
                float sh[9][3] = {};
                if (probeLit != nullptr)
                    AddProbeLight(*probes, *probeLit, visible.worldAABB.GetCenter(), sh);
                for (int c = 0; c < 3; ++c)
                    sh[0][c] += ambient[c];
                SetSHConstants(sh, device);
                binding = entry.material->ApplyPassOfShader(p, entry.shader, subShader);
                previous = state;
            }
            if (binding != nullptr)
                batcher.Add(&renderer, entry.subsetIndex, *binding, visible.worldMatrix, visible.transformType);
        }
    }
    batcher.Flush();
    device.SetLinearToSRGBWrite(false);
}

} // namespace

void LightPrePassDrawer::Run(CameraRenderQueues& queues, DynamicArray<QueueEntry>& opaque,
                             DynamicArray<QueueEntry>& remaining, const VisibleLightList& lights, bool linear,
                             Output& output)
{
    output = Output();
    remaining.ResizeUninitialized(0);
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    Camera& camera = queues.GetCamera();
    std::sort(opaque.begin(), opaque.end(), PrePassBefore);

    // The lighting passes' shadows and lightmaps fade towards the shadow distance by these.
    float fade[4], fadeCenter[4];
    CalculateLightShadowData(camera, fade, fadeCenter, 1.0f);
    SetShadowBuiltinVector("orvel_LightmapFade", fade);
    SetShadowBuiltinVector("orvel_ShadowFadeCenterAndType", fadeCenter);
    if (RenderSettings* settings = GetRenderSettings())
    {
        const StoredColorRGBAf ambient = ColorInActiveSpace(settings->GetAmbientLight());
        const float value[4] = {ambient.r, ambient.g, ambient.b, settings->GetAmbientLight().a};
        SetShadowBuiltinVector("orvel_Ambient", value);
    }

    // The camera's current target: its own texture, or the intermediate one the pre-pass path always draws into.
    RenderTexture* target = RenderTexture::EnsureCreated(camera.GetCurrentTargetTexture());
    LayerStencilTable table;
    BuildLayerStencilBits(table, LayerExclusionMaskOfLights());
    float receivers[6] = {std::numeric_limits<float>::infinity(),  std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::infinity(),  -std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    RenderTexture* normals = nullptr;
    RenderSurfaceHandle depthSurface = nullptr;
    {
        LoopStencilScope stencil;
        normals = RenderBasePass(queues, opaque, target, table, remaining, receivers, depthSurface);
    }
    if (normals == nullptr)
    {
        // Without a normals buffer nothing can be lit: everything is drawn forward.
        remaining.ResizeUninitialized(0);
        for (size_t i = 0; i < opaque.Size(); ++i)
            remaining.PushBack(opaque[i]);
        RenderTexture::SetActive(target);
        return;
    }
    RenderTexture* depth = nullptr;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const bool nativeDepth = caps.supportsRenderTextureFormat[1];
    if (nativeDepth && IsGLES2ClassDevice(device))
    {
        // The objects' depth drawn again into a texture of its own.
        depth = ScreenTexture(2, 1);
        if (depth != nullptr)
        {
            RenderTexture::SetActive(depth);
            queues.KeepTemporaryTexture(depth);
            const float clear[4] = {0, 0, 0, 0};
            device.Clear(kClearColor | kClearDepth | kClearStencil, clear, 1.0f, 0);
            device.SetViewMatrix(queues.GetViewMatrix().GetPtr());
            DrawBasePasses(queues, opaque, nullptr, nullptr, nullptr);
            output.separateDepth = true;
            DrawRemainingDepth(queues, remaining, *depth, depth->GetDepthSurface(), lights);
        }
    }
    else if (nativeDepth && (device.GetRenderer() == kGfxRendererOpenGLES30 || device.GetRenderer() == kGfxRendererMetal))
    {
        // The forward-drawn receivers join the marked depth, which the device then copies into a texture: the
        // lights test the marks in that depth while they read the copy, never the image they are tested against.
        DrawRemainingDepth(queues, remaining, *normals, depthSurface, lights);
        depth = ScreenTexture(target != nullptr && target->GetDepthFormat() != 0 ? target->GetDepthFormat() : 2, 1);
        if (depth != nullptr && RenderTexture::EnsureCreated(depth) != nullptr)
        {
            queues.KeepTemporaryTexture(depth);
            BindWithDepth(*normals, depthSurface);
            device.CopyDepthIntoTexture(depth->GetColorSurface(), depth->GetDepthSurface());
            output.separateDepth = true;
        }
    }
    output.depthTexture = depth;

    RenderTexture* lightBuffer = nullptr;
    {
        LoopStencilScope stencil;
        PrePassLightingInput input{queues, lights, depthSurface, depth, normals, table, receivers, fade};
        output.screenShadowTexture = RenderPrePassLighting(input, lightBuffer);
    }
    if (camera.GetClearStencilAfterLightingPass())
    {
        // The marks' own depth-stencil, bound again: when no light drew, the substitute light buffer is bound alone.
        BindWithDepth(*normals, depthSurface);
        const float none[4] = {0, 0, 0, 0};
        device.Clear(kClearStencil, none, 1.0f, 0);
    }
    RenderFinalPass(queues, opaque, target, lightBuffer, PrePassHDRLightBuffer(camera), linear,
                    target != nullptr && depthSurface == target->GetDepthSurface());
    queues.KeepTemporaryTexture(lightBuffer);
    if ((camera.GetDepthTextureMode() & 2) != 0 && depth != nullptr)
        output.depthNormalsTexture = CombineDepthNormals(queues, target);
    device.SetViewMatrix(queues.GetViewMatrix().GetPtr());
    device.SetNormalizeAndWinding(0, false);
}
