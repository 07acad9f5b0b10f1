#include "Runtime/Rendering/Camera.h"

#include <cmath>
#include <cstdio>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderQueues.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/ClearHelpers.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Utilities/Log.h"

using Orvel::GameObject;
using Orvel::Transform;

IMPLEMENT_OBJECT_CLASS(Camera)
IMPLEMENT_OBJECT_SERIALIZE(Camera)

namespace
{
constexpr ColorRGBAf kDefaultBackground(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f);

int DefaultDisplayCount() { return 1; }
} // namespace

CameraDisplaySlots& GetCameraDisplaySlots()
{
    static CameraDisplaySlots slots = {&DefaultDisplayCount, nullptr};
    return slots;
}

float GammaToLinearSpace(float value)
{
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    return std::pow(value, 2.4f);
}

Camera::Camera(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_ColorSurfaceCount(1), m_DepthSurface(nullptr), m_DepthTexture(nullptr),
      m_DepthNormalsTexture(nullptr), m_CurrentTarget(nullptr), m_TargetDisplay(0), m_ClearFlags(kCameraClearSkybox),
      m_EventMask(0xFFFFFFFFu), m_Depth(0.0f), m_Velocity(0, 0, 0), m_LastPosition(0, 0, 0), m_OrthographicSize(5.0f),
      m_FieldOfView(60.0f), m_NearClip(0.3f), m_FarClip(1000.0f), m_RenderingPath(kRenderPathUsePlayerSettings),
      m_Aspect(1.0f), m_TransparencySortMode(0), m_TargetCubeFace(-1), m_DepthTextureMode(0), m_DirtyWorldToCamera(true),
      m_DirtyProjection(true), m_DirtyWorldToClip(true), m_ImplicitWorldToCamera(true), m_ImplicitProjection(true),
      m_ImplicitCullingProjection(true), m_ImplicitAspect(true), m_Orthographic(false), m_OcclusionCulling(true),
      m_SphericalLayerCulling(false), m_HDR(false), m_UsingHDR(false), m_ClearStencilAfterLightingPass(false), m_IsRendering(false), m_IsCulling(false),
      m_StereoSeparation(0.022f), m_StereoConvergence(10.0f), m_JoinedID(0),
      m_RenderQueues(ORVEL_NEW(CameraRenderQueues, kMemRenderer)(*this))
{
    m_WorldToCamera.SetIdentity();
    m_Projection.SetIdentity();
    m_WorldToClip.SetIdentity();
    m_CustomProjection.SetIdentity();
    m_BackGroundColor = {kDefaultBackground.r, kDefaultBackground.g, kDefaultBackground.b, kDefaultBackground.a};
    for (int i = 0; i < 4; ++i)
    {
        m_ColorSurfaces[i] = nullptr;
        m_ColorTargetTextures[i] = nullptr;
    }
    if (IsGfxDeviceCreated())
    {
        m_ColorSurfaces[0] = GetGfxDevice().GetBackBufferColor();
        m_DepthSurface = GetGfxDevice().GetBackBufferDepth();
    }
    for (float& distance : m_LayerCullDistances)
        distance = 0.0f;
}

Camera::~Camera()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCameraID(m_JoinedID);
    SetDepthTextures(nullptr, nullptr);
    m_IntermediateRenderers.Clear(0);
    ORVEL_DELETE(m_RenderQueues, kMemRenderer);
}

void Camera::InitializeClass()
{
    RegisterMessageMethod<Camera, &Camera::TransformChanged>(kOnTransformChanged);
    // Older data names the orthographic switch so.
    RegisterFieldRename("Camera", "is ortho graphic", "orthographic");
}

void Camera::Reset()
{
    Super::Reset();
    m_ClearFlags = kCameraClearSkybox;
    m_BackGroundColor = {kDefaultBackground.r, kDefaultBackground.g, kDefaultBackground.b, kDefaultBackground.a};
    m_NormalizedViewPortRect = Rectf(0, 0, 1, 1);
    m_Depth = 0.0f;
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_RenderingPath = kRenderPathUsePlayerSettings;
    m_Aspect = 1.0f;
    m_TransparencySortMode = 0;
    m_Orthographic = false;
    m_HDR = false;
    m_OrthographicSize = 5.0f;
    m_FieldOfView = 60.0f;
    m_TargetDisplay = 0;
    MarkMatricesDirty();
}

void Camera::CheckConsistency()
{
    Super::CheckConsistency();
    if (!(m_RenderingPath >= kRenderPathUsePlayerSettings))
        m_RenderingPath = kRenderPathUsePlayerSettings;
    if (m_RenderingPath > kRenderPathPrePass)
        m_RenderingPath = kRenderPathPrePass;
    if (!m_Orthographic && m_NearClip < 0.01f)
        m_NearClip = 0.01f;
    if (m_FarClip < m_NearClip + 0.01f)
        m_FarClip = m_NearClip + 0.01f;
}

void Camera::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    if ((mode & 1) == 0 && IsAddedToManager())
        ReregisterWithRenderManager();
    MarkMatricesDirty();
    if (m_ImplicitAspect)
        UpdateImplicitAspect();
    if (m_HDR)
        ReportHDRSupport();
}

void Camera::JoinManagers()
{
    m_JoinedID = GetInstanceID();
    GetRenderManager().AddCamera(this);
    if (m_ImplicitAspect)
        UpdateImplicitAspect();
    m_Velocity = Vector3f(0, 0, 0);
    m_LastPosition = GetPosition();
    const CameraDisplaySlots& displays = GetCameraDisplaySlots();
    const int count = displays.displayCount != nullptr ? displays.displayCount() : 1;
    if (count < 0 || m_TargetDisplay >= static_cast<uint32_t>(count))
        SetEnabled(false);
}

void Camera::LeaveManagers()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCamera(this);
    m_JoinedID = 0;
}

void Camera::ReregisterWithRenderManager()
{
    if (RenderManager* manager = GetRenderManagerPtr())
    {
        manager->RemoveCamera(this);
        manager->AddCamera(this);
    }
}

void Camera::SetDepthTextures(RenderTexture* depth, RenderTexture* depthNormals)
{
    for (RenderTexture** slot : {&m_DepthTexture, &m_DepthNormalsTexture})
        if (*slot != nullptr)
        {
            GetTempRenderTexturePool().ReleaseTempBuffer(*slot);
            *slot = nullptr;
        }
    m_DepthTexture = depth;
    m_DepthNormalsTexture = depthNormals;
}

void Camera::MarkMatricesDirty()
{
    m_DirtyWorldToCamera = m_DirtyProjection = m_DirtyWorldToClip = true;
}

void Camera::TransformChanged()
{
    m_DirtyWorldToCamera = true;
    m_DirtyWorldToClip = true;
}

// Setters.

void Camera::SetFieldOfView(float degrees)
{
    m_FieldOfView = degrees;
    m_DirtyProjection = m_DirtyWorldToClip = true;
}

void Camera::SetNear(float distance)
{
    m_NearClip = distance;
    m_DirtyProjection = m_DirtyWorldToClip = true;
}

void Camera::SetFar(float distance)
{
    m_FarClip = distance;
    m_DirtyProjection = m_DirtyWorldToClip = true;
}

void Camera::SetOrthographicSize(float size)
{
    m_OrthographicSize = size;
    m_DirtyProjection = m_DirtyWorldToClip = true;
}

void Camera::SetOrthographic(bool orthographic)
{
    m_Orthographic = orthographic;
    m_DirtyProjection = m_DirtyWorldToClip = true;
}

void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    m_DirtyProjection = m_DirtyWorldToClip = true;
    m_ImplicitAspect = false;
}

void Camera::UpdateImplicitAspect()
{
    const Rectf rect = GetCameraRect(true);
    m_Aspect = rect.height == 0.0f ? 1.0f : rect.width / rect.height;
    m_DirtyProjection = m_DirtyWorldToClip = true;
    m_ImplicitAspect = true;
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    if (m_ImplicitAspect)
        UpdateImplicitAspect();
}

void Camera::SetDepth(float depth)
{
    m_Depth = depth;
    if (GetEnabled() && IsGameObjectActive())
    {
        LeaveManagers();
        JoinManagers();
    }
}

void Camera::SetBackgroundColor(const ColorRGBAf& color) { m_BackGroundColor = {color.r, color.g, color.b, color.a}; }

ColorRGBAf Camera::GetBackgroundColor() const
{
    return ColorRGBAf(m_BackGroundColor.r, m_BackGroundColor.g, m_BackGroundColor.b, m_BackGroundColor.a);
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    m_ImplicitProjection = false;
    m_DirtyWorldToClip = true;
    // Without an oblique near plane the culling follows the user projection too.
    if (matrix.Get(2, 0) == 0.0f && matrix.Get(2, 1) == 0.0f)
    {
        m_ImplicitCullingProjection = false;
        m_CustomProjection = matrix;
    }
}

void Camera::ResetProjectionMatrix()
{
    m_ImplicitProjection = true;
    m_ImplicitCullingProjection = true;
    m_DirtyProjection = m_DirtyWorldToClip = true;
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    m_WorldToCamera = matrix;
    m_ImplicitWorldToCamera = false;
    m_DirtyWorldToClip = true;
}

void Camera::ResetWorldToCameraMatrix()
{
    m_ImplicitWorldToCamera = true;
    m_DirtyWorldToCamera = m_DirtyWorldToClip = true;
}

RenderTexture* Camera::GetTargetTexture() const { return m_TargetTexture.Get(); }

void Camera::SetTargetTexture(RenderTexture* texture)
{
    RenderSurfaceHandle color = nullptr;
    RenderSurfaceHandle depth = nullptr;
    if (texture != nullptr)
    {
        color = texture->GetColorSurface();
        depth = texture->GetDepthSurface();
    }
    else if (IsGfxDeviceCreated())
    {
        color = GetGfxDevice().GetBackBufferColor();
        depth = GetGfxDevice().GetBackBufferDepth();
    }
    RenderTexture* const textures[1] = {texture};
    SetTargetBuffers(texture, 1, &color, textures, depth);
}

void Camera::SetTargetBuffers(RenderTexture* texture, int colorCount, const RenderSurfaceHandle* colors,
                              RenderTexture* const* colorTextures, RenderSurfaceHandle depth)
{
    colorCount = colorCount < 1 ? 1 : (colorCount > 4 ? 4 : colorCount);
    if (m_TargetTexture.GetInstanceID() == (texture != nullptr ? texture->GetInstanceID() : 0))
    {
        if (texture != nullptr)
            return;
        bool same = colorCount == m_ColorSurfaceCount && depth == m_DepthSurface;
        for (int i = 0; same && i < colorCount; ++i)
            same = colors[i] == m_ColorSurfaces[i];
        if (same)
            return;
    }
    m_TargetTexture = texture;
    for (int i = 0; i < 4; ++i)
    {
        m_ColorSurfaces[i] = i < colorCount ? colors[i] : nullptr;
        m_ColorTargetTextures[i] = i < colorCount && colorTextures != nullptr ? colorTextures[i] : nullptr;
    }
    m_ColorSurfaceCount = colorCount;
    m_DepthSurface = depth;
    if (m_ImplicitAspect)
        UpdateImplicitAspect();
    if (IsAddedToManager())
        ReregisterWithRenderManager();
}

// Rectangles.

Rectf Camera::GetCameraRect(bool windowRelative) const
{
    float originX = 0.0f, originY = 0.0f, width = 0.0f, height = 0.0f;
    int displayWidth = 0, displayHeight = 0;
    const CameraDisplaySlots& displays = GetCameraDisplaySlots();
    if (RenderTexture* target = m_TargetTexture.Get())
    {
        width = static_cast<float>(target->GetWidth());
        height = static_cast<float>(target->GetHeight());
    }
    else if (m_ColorTargetTextures[0] != nullptr)
    {
        // Explicit surfaces: the size of the texture the first one belongs to.
        width = static_cast<float>(m_ColorTargetTextures[0]->GetWidth());
        height = static_cast<float>(m_ColorTargetTextures[0]->GetHeight());
    }
    else if (m_TargetDisplay != 0 && displays.displaySize != nullptr &&
             displays.displaySize(static_cast<int>(m_TargetDisplay), displayWidth, displayHeight))
    {
        width = static_cast<float>(displayWidth);
        height = static_cast<float>(displayHeight);
    }
    else
    {
        Rectf window(0, 0, 128, 128);
        if (RenderManager* manager = GetRenderManagerPtr())
            window = manager->GetWindowRect();
        width = window.width;
        height = window.height;
        if (!windowRelative)
        {
            originX = window.x;
            originY = window.y;
        }
    }
    const Rectf& v = m_NormalizedViewPortRect;
    float x = originX + v.x * width;
    float y = originY + v.y * height;
    float right = x + v.width * width;
    float top = y + v.height * height;
    // Clipped to the container (NaN comparisons keep the container's edges).
    if (!(x >= originX))
        x = originX;
    if (!(y >= originY))
        y = originY;
    if (!(right <= originX + width))
        right = originX + width;
    if (!(top <= originY + height))
        top = originY + height;
    return Rectf(x, y, right - x > 0.0f ? right - x : 0.0f, top - y > 0.0f ? top - y : 0.0f);
}

Rectf Camera::GetTargetViewport() const
{
    RenderTexture* active = RenderTexture::GetActive();
    if (active == nullptr || active == m_TargetTexture.Get())
        return GetCameraRect(true);
    return Rectf(0, 0, static_cast<float>(active->GetWidth()), static_cast<float>(active->GetHeight()));
}

bool Camera::IsValidToRender() const
{
    const Rectf& v = m_NormalizedViewPortRect;
    // Written so that NaN makes every test fail: "not greater" rather than "at most".
    if (!(v.width > 1e-5f) || !(v.height > 1e-5f))
        return false;
    if (!(v.x < 1.0f) || !(v.x + v.width > 0.0f) || !(v.y < 1.0f) || !(v.y + v.height > 0.0f))
        return false;
    if (!(m_FarClip > m_NearClip) || !std::isfinite(m_FarClip) || !std::isfinite(m_NearClip))
        return false;
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= 1e-6f && std::isfinite(m_OrthographicSize);
    return m_NearClip > 0.0f && std::fabs(m_FieldOfView) >= 1e-6f && std::isfinite(m_FieldOfView);
}

uint32_t Camera::ClearBitsForFlags(uint32_t clearFlags, bool colorOnly)
{
    uint32_t bits = 7;
    if (clearFlags == kCameraClearDepth)
        bits = 6;
    else if (clearFlags == kCameraClearNothing)
        bits = 0;
    return colorOnly ? bits & 1u : bits;
}

void Camera::Clear(bool colorOnly)
{
    const uint32_t bits = ClearBitsForFlags(m_ClearFlags, colorOnly);
    if (bits == 0 || !IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    const Rectf rect = GetTargetViewport();
    float color[4] = {m_BackGroundColor.r, m_BackGroundColor.g, m_BackGroundColor.b, m_BackGroundColor.a};
    if (IsLinearColorSpace())
        for (int i = 0; i < 3; ++i)
            color[i] = GammaToLinearSpace(color[i]);
    const float pixels[4] = {rect.x, rect.y, rect.width, rect.height};
    const RectInt scissor = FlipScreenRect(device, RectfToRectInt(pixels));
    device.SetScissorRect(scissor.x, scissor.y, scissor.width, scissor.height);
    GraphicsHelper::Clear(device, bits, color, 1.0f, 0);
    device.DisableScissor();
}

int Camera::GetResolvedRenderingPath() const
{
    if (m_RenderingPath != kRenderPathUsePlayerSettings)
        return m_RenderingPath;
    PlayerSettings* settings = FindPlayerSettings();
    return settings != nullptr ? settings->GetMobileRenderingPath() : kRenderPathForward;
}

bool Camera::DeviceHasHDRTargets()
{
    const int format = IsGfxDeviceCreated() ? GetGfxDevice().GetDefaultHDRTargetFormat() : kRTFormatARGBHalf;
    constexpr int kFourFloatChannels = 11;
    return (format == kRTFormatARGBHalf || format == kFourFloatChannels) &&
           GetDeviceCapabilities().supportsRenderTextureFormat[format];
}

void Camera::ReportHDRSupport() const
{
    QualitySettings* quality = FindQualitySettings();
    if (quality != nullptr && quality->GetCurrent().antiAliasing > 0 &&
        GetResolvedRenderingPath() == kRenderPathForward)
        WarningStringObject("HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This camera "
                            "will render without HDR buffers. Disable Antialiasing in the Quality settings if you want "
                            "to use HDR.",
                            GetInstanceID());
    if (!DeviceHasHDRTargets())
        WarningStringObject("HDR RenderTexture format is not supported on this platform. This camera will render "
                            "without HDR buffers.",
                            GetInstanceID());
}
