// One camera's render after its cull: the re-entry guard, velocity, depth textures, target and viewport with the
// per-camera shader constants, the script messages around the path's render loop, and the clean-up.
#include <cmath>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CameraPassScope.h"
#include "Runtime/Rendering/Flare.h"
#include "Runtime/Rendering/FlareTable.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/Blit.h"
#include "Runtime/Rendering/ImageFilters.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderQueues.h"
#include "Runtime/Rendering/ReplacementRendering.h"
#include "Runtime/Rendering/ScreenRects.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/GrabPasses.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const char kReentryWarning[] = "Attempting to render from a camera that is currently rendering. Create a copy of the "
                               "camera (Camear.CopyFrom) if you wish to do this.";

void SetBuiltinVector(GfxDevice& device, const char* name, float x, float y, float z, float w)
{
    int index = -1;
    if (!BuiltinShaderParams::FindVector(name, index) || index < 0 || index >= kBuiltinVectorCount)
        return;
    float* v = device.GetBuiltinValues().vectors[index];
    v[0] = x;
    v[1] = y;
    v[2] = z;
    v[3] = w;
}

void SetBuiltinMatrix(GfxDevice& device, const char* name, const Matrix4x4f& matrix)
{
    int index = -1;
    if (!BuiltinShaderParams::FindMatrix(name, index) || index < 0 || index >= kBuiltinMatrixCount)
        return;
    for (int i = 0; i < 16; ++i)
        device.GetBuiltinValues().matrices[index][i] = matrix[i];
}

float ClampDeltaTime(float dt)
{
    // NaN takes the lower bound.
    return dt > 0.2f ? 0.2f : (dt >= 0.005f ? dt : 0.005f);
}

int QualityAntiAliasing()
{
    QualitySettings* quality = FindQualitySettings();
    return quality != nullptr ? quality->GetCurrent().antiAliasing : 0;
}

int SoftParticlesKeyword()
{
    static int index = KeywordRegistry::GetKeywordIndex("SOFTPARTICLES_ON");
    return index;
}

void SetGlobalKeyword(int index, bool on)
{
    if (index < 0 || index >= kMaxShaderKeywords)
        return;
    const ShaderKeywordMask bit = ShaderKeywordMask(1) << index;
    GetGlobalKeywordMask() = on ? (GetGlobalKeywordMask() | bit) : (GetGlobalKeywordMask() & ~bit);
}

// A depth texture cleared, drawn with the depth shader over the visible renderers of "RenderType" it knows, and
// published. Without the shader the cleared texture is still published (shaders reading it see the far plane).
RenderTexture* RenderDepthTexture(Camera* camera, const CullingOutput& output, const char* shaderName,
                                  const char* resourceName, int format, const float clearColor[4],
                                  RenderTexture* previous, const char* property)
{
    if (previous != nullptr)
        GetTempRenderTexturePool().ReleaseTempBuffer(previous);
    RenderTexture* texture = GetTempRenderTexturePool().GetTempBuffer(-1, -1, 1, format, 0,
                                                                      TempRenderTexturePool::kReadWriteDefault, 1);
    if (texture == nullptr)
        return nullptr;
    texture->SetFilterMode(0);
    RenderTexture::SetActive(texture, 0, -1);
    GfxDevice& device = GetGfxDevice();
    device.Clear(kClearColor | kClearDepth | kClearStencil, clearColor, 1.0f, 0);
    Camera::SetupRender(camera, 0);
    if (Shader* shader = FindCameraDepthShader(shaderName, resourceName))
        RenderVisibleWithReplacement(output.visibleRenderers, shader, "RenderType");
    device.SetNormalizeAndWinding(0, false);
    Vitrail::SetGlobalTexture(*texture, Vitrail::FastPropertyName(property).index);
    return texture;
}
} // namespace

int Camera::GetRenderingPath(Camera* camera)
{
    int path = camera->GetResolvedRenderingPath();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (path == kRenderPathPrePass &&
        !(caps.supportsPrePassLighting && !camera->m_Orthographic && RenderTexture::IsEnabled()))
        path = kRenderPathForward;
    if (path == kRenderPathForward && caps.shaderCaps < 20)
        path = kRenderPathVertex;
    return path;
}

bool Camera::IsStereoEnabled(Camera* camera)
{
    if (camera->GetTargetTexture() != nullptr)
        return false;
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr && screen->IsStereoscopic();
}

void Camera::Render(Camera* camera, CullingOutput& output, uint32_t flags)
{
    if (camera == nullptr || !camera->IsValidToRender() || !output.cullingDone)
        return;
    if (camera->m_IsRendering)
    {
        WarningStringObject(kReentryWarning, camera->GetInstanceID());
        return;
    }
    // Renderers, materials and the camera itself outlive the scripts run below until the render ends.
    CameraPassScope scope(camera->GetInstanceID());
    camera->m_IsRendering = true;
    const Vector3f position = camera->GetPosition();
    const TimeManager* time = GetTimeManager();
    const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
    camera->m_Velocity = (position - camera->m_LastPosition) * inverseDelta;
    camera->m_LastPosition = position;
    GetRenderManager().SetCurrentCamera(camera);

    UpdateDepthTextures(camera, output);
    SetupRender(camera, flags | kRenderPrepareFilters);
    DoRender(camera, output, nullptr, flags);
    const bool explicitRender = (flags & kRenderExplicit) != 0;
    if (explicitRender || camera->GetEnabled())
    {
        if (output.replacementShader == nullptr)
            RenderFlares(camera);
        RunCameraImageFilters(*camera->m_RenderQueues, camera->GetTargetTexture(), false);
    }
    camera->m_CurrentTarget = camera->GetTargetTexture();
    camera->m_IsRendering = false;
    if ((flags & kRenderNoMessages) == 0 && (explicitRender || camera->GetEnabled()))
        RenderGUILayer(camera);
    // The first eye of a stereo pair keeps the camera's one-frame renderers for the second.
    if ((flags & kRenderKeepIntermediate) == 0)
        camera->m_IntermediateRenderers.Clear(0);
    camera->m_RenderQueues->ReleaseTemporaryTextures();
    camera->SetDepthTextures(nullptr, nullptr);
}

void Camera::UpdateDepthTextures(Camera* camera, CullingOutput& output)
{
    SetGlobalKeyword(SoftParticlesKeyword(), false);
    QualitySettings* quality = FindQualitySettings();
    const bool soft = quality != nullptr && quality->GetCurrent().softParticles;
    const bool prepass = GetRenderingPath(camera) == kRenderPathPrePass;
    int mode = camera->m_DepthTextureMode;
    if (soft && prepass)
        SetGlobalKeyword(SoftParticlesKeyword(), true);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // Native depth textures: the depth render-texture format.
    const bool nativeDepth = caps.supportsRenderTextureFormat[1];
    if (prepass)
    {
        mode = nativeDepth ? (mode & ~1) : (mode | 1);
        mode &= ~2;
    }
    if (mode == 0 || caps.shaderCaps < 20 || !RenderTexture::IsEnabled() || !caps.supportsRenderTextureFormat[1] ||
        !IsGfxDeviceCreated())
        return;
    if ((mode & 1) != 0 && soft)
        SetGlobalKeyword(SoftParticlesKeyword(), true);
    if (!camera->IsValidToRender())
        return;
    RenderTexture* depth = camera->m_DepthTexture;
    RenderTexture* depthNormals = camera->m_DepthNormalsTexture;
    camera->m_DepthTexture = camera->m_DepthNormalsTexture = nullptr;
    if ((mode & 1) != 0)
    {
        const float white[4] = {1, 1, 1, 1};
        depth = RenderDepthTexture(camera, output, "Hidden/Camera-DepthTexture", "Camera-DepthTexture.shader", 1, white,
                                   depth, "_CameraDepthTexture");
    }
    if ((mode & 2) != 0)
    {
        const float normal[4] = {0.5f, 0.5f, 1, 1};
        depthNormals = RenderDepthTexture(camera, output, "Hidden/Camera-DepthNormalTexture",
                                          "Camera-DepthNormalTexture.shader", 0, normal, depthNormals,
                                          "_CameraDepthNormalsTexture");
    }
    camera->m_DepthTexture = depth;
    camera->m_DepthNormalsTexture = depthNormals;
    RenderTexture::SetActive(camera->m_CurrentTarget);
}

bool Camera::NeedsIntermediateTarget() const
{
    if (GetRenderingPath(const_cast<Camera*>(this)) == kRenderPathPrePass)
        return true;
    if (GetDeviceCapabilities().hasMultiSample && QualityAntiAliasing() > 1)
        return false;
    return !m_RenderQueues->GetImageFilters().IsEmpty();
}

void Camera::AddImageFilter(const ImageFilter& filter) { m_RenderQueues->GetImageFilters().Add(filter); }

void Camera::RemoveImageFilter(Object* object, ImageFilterFunction function)
{
    m_RenderQueues->GetImageFilters().Remove(object, function);
}

bool Camera::RendersDirectlyToBackBuffer() const
{
    if (NeedsIntermediateTarget() || GetTargetTexture() != nullptr || m_ColorTargetTextures[0] != nullptr)
        return false;
    const bool multisampled = GetDeviceCapabilities().hasMultiSample && QualityAntiAliasing() > 1;
    return multisampled || (m_ClearFlags != kCameraClearSkybox && m_ClearFlags != kCameraClearSolidColor);
}

void Camera::SetupRender(Camera* camera, uint32_t flags)
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    const int path = GetRenderingPath(camera);
    const int antiAliasing = QualityAntiAliasing();
    camera->m_UsingHDR = camera->m_HDR && DeviceHasHDRTargets() && (antiAliasing == 0 || path == kRenderPathPrePass);
    ImageFilters& filters = camera->m_RenderQueues->GetImageFilters();
    const bool needsIntermediate = camera->NeedsIntermediateTarget();
    RenderTexture* target = camera->GetTargetTexture();
    const int chainAntiAliasing = target != nullptr && GetDeviceCapabilities().hasMultiSample && path != kRenderPathPrePass
                                      ? target->GetAntiAliasing()
                                      : 1;
    if ((flags & kRenderPrepareFilters) != 0)
        filters.PrepareTargets(needsIntermediate, camera->m_UsingHDR, chainAntiAliasing);
    RenderTexture* current = nullptr;
    if (!camera->RendersDirectlyToBackBuffer())
    {
        if ((flags & kRenderAlternateTarget) != 0)
            current = filters.GetFinalResult();
        else
        {
            current = filters.GetFirstTarget();
            // Drawing over what the target already holds starts from a copy of it (once, as the render starts).
            if (current != nullptr && target != nullptr && (flags & kRenderPrepareFilters) != 0 &&
                (camera->m_ClearFlags == kCameraClearDepth || camera->m_ClearFlags == kCameraClearNothing))
                Graphics::Blit(target, current);
        }
    }
    if (current == nullptr)
        current = target;

    RenderManager& manager = GetRenderManager();
    const Rectf cameraRect = camera->GetCameraRect(false);
    const float pixels[4] = {cameraRect.x, cameraRect.y, cameraRect.width, cameraRect.height};
    manager.SetCurrentViewport(RectfToRectInt(pixels));
    if ((flags & kRenderSetViewport) != 0)
    {
        current = RenderTexture::IsEnabled() ? RenderTexture::EnsureCreated(current) : nullptr;
        bool backBuffer = current == nullptr;
        RenderTexture* first = filters.GetFirstTarget();
        if (current != nullptr && current == filters.GetSecondTarget() && first != nullptr &&
            RenderTexture::EnsureCreated(first) != nullptr)
        {
            // The chain's second texture has no depth: drawing after the opaque filters tests against the first's.
            RenderSurfaceHandle color = current->GetColorSurface();
            RenderTexture::SetActiveSurfaces(1, &color, first->GetDepthSurface(), &current, 0, -1, 0);
        }
        else if (current != nullptr)
            RenderTexture::SetActive(current, 0, current->GetDimension() == 4 ? camera->m_TargetCubeFace : -1);
        else if (camera->m_ColorTargetTextures[0] != nullptr)
        {
            RenderTexture::SetActiveSurfaces(camera->m_ColorSurfaceCount, camera->m_ColorSurfaces,
                                             camera->m_DepthSurface, camera->m_ColorTargetTextures, 0, -1, 0);
            current = camera->m_ColorTargetTextures[0];
            backBuffer = false;
        }
        else
            RenderTexture::SetActive(nullptr);
        if (camera->m_TargetDisplay == 0)
        {
            RectInt viewport = manager.GetCurrentViewport();
            if (!backBuffer)
            {
                const Rectf target = camera->GetTargetViewport();
                const float targetPixels[4] = {target.x, target.y, target.width, target.height};
                viewport = RectfToRectInt(targetPixels);
            }
            const RectInt flipped = FlipScreenRect(device, viewport);
            device.SetViewport(flipped.x, flipped.y, flipped.width, flipped.height);
        }
    }
    camera->m_CurrentTarget = current;
    device.SetProjectionMatrix(camera->GetProjectionMatrix().GetPtr());
    device.SetViewMatrix(camera->GetWorldToCameraMatrix().GetPtr());

    // Per-camera constants.
    Vector3f position(0, 0, 0);
    Quaternionf rotation(0, 0, 0, 1);
    if (Orvel::Transform* transform = camera->QueryComponent<Orvel::Transform>())
        transform->GetPositionAndRotation(position, rotation);
    SetBuiltinVector(device, "_WorldSpaceCameraPos", position.x, position.y, position.z, 0);
    Matrix4x4f worldToCamera, cameraToWorld;
    worldToCamera.SetTRInverse(position, rotation);
    cameraToWorld.SetTR(position, rotation);
    SetBuiltinMatrix(device, "_WorldToCamera", worldToCamera);
    SetBuiltinMatrix(device, "_CameraToWorld", cameraToWorld);
    if (Vitrail::PropertySheet* global = Vitrail::GetGlobalProperties())
    {
        Matrix4x4f flip;
        flip.SetScale(Vector3f(1, -1, 1));
        const Matrix4x4f reflection = cameraToWorld * flip;
        global->SetFloatArray(Vitrail::FastPropertyName("_Reflection").index, 16, reflection.GetPtr());
    }
    SetCameraClipPlaneConstants(device);

    const TimeManager* time = GetTimeManager();
    const float t = time != nullptr ? static_cast<float>(time->GetCurTime()) : 0.0f;
    const float dt = ClampDeltaTime(time != nullptr ? time->GetDeltaTime() : 0.0f);
    const float sdt = ClampDeltaTime(time != nullptr ? time->GetSmoothDeltaTime() : 0.0f);
    SetBuiltinVector(device, "_Time", t * 0.05f, t, 2 * t, 3 * t);
    SetBuiltinVector(device, "_SinTime", std::sin(t / 8), std::sin(t / 4), std::sin(t / 2), std::sin(t));
    SetBuiltinVector(device, "_CosTime", std::cos(t / 8), std::cos(t / 4), std::cos(t / 2), std::cos(t));
    const float pi = 3.1415927f;
    SetBuiltinVector(device, "_PiTime", std::fmod(t, pi), std::fmod(2 * t, pi), std::fmod(3 * t, pi),
                     std::fmod(4 * t, pi));
    SetBuiltinVector(device, "orvel_DeltaTime", dt, 1 / dt, sdt, 1 / sdt);
    const float n = camera->GetProjectionNear();
    const float f = camera->GetProjectionFar();
    SetBuiltinVector(device, "_ProjectionParams", device.GetFlipProjection() ? -1.0f : 1.0f, n, f, 1 / f);
    const Rectf screen = camera->GetCameraRect(true);
    SetBuiltinVector(device, "_ScreenParams", screen.width, screen.height, 1 + 1 / screen.width,
                     1 + 1 / screen.height);
    SetBuiltinVector(device, "_ZBufferParams", 1 - f / n, f / n, (1 - f / n) / f, (f / n) / f);
    const float grey = IsLinearColorSpace() ? 0.21404114f : 0.5f;
    SetBuiltinVector(device, "orvel_ColorSpaceGrey", grey, grey, grey, 0.5f);
}

void Camera::DoRender(Camera* camera, CullingOutput& output, RenderLoopCallback callback, uint32_t flags)
{
    if (camera == nullptr || !camera->IsValidToRender())
        return;
    MessageData data;
    if ((flags & kRenderNoMessages) == 0)
        camera->SendMessage(kOnPreRender, data);
    if (callback != nullptr)
        callback(*camera, *camera->m_RenderQueues, output);
    else
        DrawCameraQueues(*camera->m_RenderQueues, GetRenderingPath(camera), output, false);
    if ((flags & kRenderNoMessages) == 0)
        camera->SendMessage(kOnPostRender, data);
    if (IsGfxDeviceCreated())
        GetGfxDevice().SetNormalizeAndWinding(0, false);
    UnloadPendingShaders();
}

void Camera::RenderFlares(Camera* camera)
{
    FlareLayer* layer = camera != nullptr ? camera->QueryComponent<FlareLayer>() : nullptr;
    if (layer != nullptr && layer->GetEnabled())
        GetFlareTable().Render();
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->InvokeOnRenderObject();
}

CameraGUILayerSlots& GetCameraGUILayerSlots()
{
    static CameraGUILayerSlots slots = {nullptr};
    return slots;
}

void Camera::RenderGUILayer(Camera* camera)
{
    const CameraGUILayerSlots& slots = GetCameraGUILayerSlots();
    if (camera != nullptr && slots.renderGUILayer != nullptr)
        slots.renderGUILayer(*camera);
}

void Camera::MakeCurrentAndSetup(Camera* camera)
{
    GetRenderManager().SetCurrentCamera(camera);
    SetupRender(camera, kRenderExplicit | kRenderSetViewport);
}

void Camera::RenderStereo(Camera* camera, uint32_t flags)
{
    // Stereo output is never on for this platform's screens; a stereo request renders one ordinary view.
    CullingOutput output;
    CreateCullingOutput(output);
    Cull(camera, output);
    if (camera->GetEnabled())
        Render(camera, output, flags);
    DestroyCullingOutput(output);
}
