#pragma once
// One view of the scene: where it looks from (its Transform), how it projects, which part of its target it
// covers, what it clears to and where it stands among the cameras (depth). While enabled and active it is in
// the render manager's lists; its matrices are rebuilt lazily after "OnTransformChanged" or a setter.
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Rendering/ImageFilters.h"
#include "Runtime/Rendering/IntermediateRenderers.h"
#include "Runtime/Rendering/SerializedRenderingTypes.h"
#include "Runtime/Scene/Behaviour.h"

namespace Orvel
{
class Material;
}
class RenderTexture;
class Shader;
class Camera;
class CameraRenderQueues;
struct CullingInput;
struct CullingOutput;

// What a cull is asked for: the camera, an explicit replacement shader (null from Camera::Cull), and flags:
// bit 0 cull even when the camera or its game object is disabled, bit 1 use occlusion data, bit 2 cull lights and
// shadows.
struct CullingRequest
{
    Camera* camera;
    Shader* replacementShader;
    int32_t replacementTag;
    bool hasReplacementTag;
    uint32_t flags;
    void* queryHook;
    uint64_t queryFlags;
};

enum CameraClearFlags
{
    kCameraClearSkybox = 1,
    kCameraClearSolidColor = 2,
    kCameraClearDepth = 3,
    kCameraClearNothing = 4
};

enum RenderingPath
{
    kRenderPathUsePlayerSettings = -1,
    kRenderPathVertex = 0,
    kRenderPathForward = 1,
    kRenderPathPrePass = 2
};

class Camera : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(Camera, Orvel::Behaviour, 20)
    DECLARE_OBJECT_SERIALIZE()
public:
    Camera(MemLabelId label, ObjectCreationMode mode);
    ~Camera() override;

    static void InitializeClass();

    void Reset() override;
    void CheckConsistency() override;
    void FinishLoad(int32_t mode) override;
    void JoinManagers() override;
    void LeaveManagers() override;

    // Setters.
    void SetFieldOfView(float degrees);
    void SetNear(float distance);
    void SetFar(float distance);
    void SetOrthographicSize(float size);
    void SetOrthographic(bool orthographic);
    void SetAspect(float aspect);
    void UpdateImplicitAspect();
    void SetNormalizedViewportRect(const Rectf& rect);
    void SetDepth(float depth);
    void SetClearFlags(uint32_t flags) { m_ClearFlags = flags; }
    void SetBackgroundColor(const ColorRGBAf& color);
    void SetCullingMask(uint32_t mask) { m_CullingMask.m_Bits = mask; }
    void SetEventMask(uint32_t mask) { m_EventMask = mask; }
    void SetTransparencySortMode(int mode) { m_TransparencySortMode = mode; }
    void SetRenderingPath(int path) { m_RenderingPath = path; }
    void SetHDR(bool hdr) { m_HDR = hdr; }
    void SetTargetDisplay(uint32_t display) { m_TargetDisplay = display; }
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void ResetProjectionMatrix();
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    void ResetWorldToCameraMatrix();
    void SetTargetTexture(RenderTexture* texture);
    void SetTargetBuffers(RenderTexture* texture, int colorCount, const RenderSurfaceHandle* colors,
                          RenderTexture* const* colorTextures, RenderSurfaceHandle depth);

    // Getters.
    float GetFieldOfView() const { return m_FieldOfView; }
    float GetNear() const { return m_NearClip; }
    float GetFar() const { return m_FarClip; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    bool GetOrthographic() const { return m_Orthographic; }
    float GetAspect() const { return m_Aspect; }
    bool IsImplicitAspect() const { return m_ImplicitAspect; }
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    float GetDepth() const { return m_Depth; }
    uint32_t GetClearFlags() const { return m_ClearFlags; }
    ColorRGBAf GetBackgroundColor() const;
    uint32_t GetCullingMask() const { return m_CullingMask.m_Bits; }
    uint32_t GetEventMask() const { return m_EventMask; }
    int GetRenderingPath() const { return m_RenderingPath; }
    bool GetHDR() const { return m_HDR; }
    uint32_t GetTargetDisplay() const { return m_TargetDisplay; }
    RenderTexture* GetTargetTexture() const;
    int32_t GetTargetTextureID() const { return m_TargetTexture.GetInstanceID(); }
    RenderSurfaceHandle GetColorSurface(int index) const { return m_ColorSurfaces[index & 3]; }
    RenderSurfaceHandle GetDepthSurface() const { return m_DepthSurface; }
    int GetColorSurfaceCount() const { return m_ColorSurfaceCount; }
    bool IsImplicitProjection() const { return m_ImplicitProjection; }
    bool IsImplicitCullingProjection() const { return m_ImplicitCullingProjection; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    float GetStereoSeparation() const { return m_StereoSeparation; }
    float GetStereoConvergence() const { return m_StereoConvergence; }
    bool GetOcclusionCulling() const { return m_OcclusionCulling; }
    int GetTransparencySortMode() const { return m_TransparencySortMode; }
    // The target texture the camera last rendered into (set by the render sequence).
    RenderTexture* GetCurrentTargetTexture() const { return m_CurrentTarget; }
    void SetCurrentTargetTexture(RenderTexture* texture) { m_CurrentTarget = texture; }
    // This frame's depth textures, handed back to the temporary pool when the camera goes.
    void SetDepthTextures(RenderTexture* depth, RenderTexture* depthNormals);

    // Matrices (lazy).
    const Matrix4x4f& GetWorldToCameraMatrix();
    const Matrix4x4f& GetProjectionMatrix();
    const Matrix4x4f& GetWorldToClipMatrix();
    Matrix4x4f GetCameraToWorldMatrix();
    Vector3f GetPosition() const;
    void GetProjectionForNearPlane(Matrix4x4f& out, float nearPlane) const;
    void GetProjectionForClipPlanes(Matrix4x4f& out, float nearPlane, float farPlane) const;
    float GetProjectionNear();
    float GetProjectionFar();

    // The pixel rectangle inside the target (window-relative or with the window's origin).
    Rectf GetCameraRect(bool windowRelative) const;
    Rectf GetPixelRect() const { return GetCameraRect(false); }
    // The camera rectangle when the current target is its own (or none), else the whole current target.
    Rectf GetTargetViewport() const;
    bool IsValidToRender() const;
    // The clear bits of the clear flags (bit 0 colour, 1 depth, 2 stencil); colour only keeps bit 0.
    static uint32_t ClearBitsForFlags(uint32_t clearFlags, bool colorOnly);
    // Clears the camera's viewport in the current target to its background colour.
    void Clear(bool colorOnly = false);
    // The material of an enabled Skybox on the camera's game object, else the scene's; may be none.
    Orvel::Material* GetSkyboxMaterial() const;
    // Draws the sky when the camera clears with the skybox.
    void RenderSkybox();
    // The warnings of an HDR camera that cannot get HDR buffers.
    void ReportHDRSupport() const;
    // Whether the device renders into a high-range target: its HDR format is a float one it supports (a device
    // without one answers another format, which holds no more than the low range).
    static bool DeviceHasHDRTargets();
    // The resolved path: the player settings' for -1.
    int GetResolvedRenderingPath() const;

    // "OnTransformChanged": the view and world-to-clip matrices become dirty.
    void TransformChanged();

    // Culling.
    const float* GetLayerCullDistances() const { return m_LayerCullDistances; }
    void SetLayerCullDistances(const float distances[32]);
    bool GetLayerCullSpherical() const { return m_SphericalLayerCulling; }
    void SetLayerCullSpherical(bool spherical) { m_SphericalLayerCulling = spherical; }
    bool IsCulling() const { return m_IsCulling; }
    static void Cull(Camera* camera, CullingOutput& output);
    static void CustomCull(const CullingRequest& request, CullingOutput& output);
    static void PrepareCullingInput(const CullingRequest& request, int renderingPath, CullingOutput& output);
    static void CalculateCullingParameters(Camera* camera, CullingInput& input);
    static void FillCullingInput(Camera* camera, CullingInput& input, const Plane* planes, int count);
    static void CalculateFrustumPlanes(Camera* camera, Plane planes[6], const Matrix4x4f& worldToClip, float& baseDistance,
                                       bool force, float farDistance);

    // The render sequence after the cull. Flags: bit 0 (1) explicit render, bit 1 (2) set the viewport, bit 2 (4)
    // prepare the image-effect targets, bit 4 (16) the chain's alternate target, bit 5 (32) no messages and no GUI
    // layer, bit 6 (64) keep the intermediate renderers.
    enum RenderFlags : uint32_t
    {
        kRenderExplicit = 1,
        kRenderSetViewport = 2,
        kRenderPrepareFilters = 4,
        kRenderAlternateTarget = 16,
        kRenderNoMessages = 32,
        kRenderKeepIntermediate = 64
    };
    typedef void (*RenderLoopCallback)(Camera& camera, CameraRenderQueues& queues, CullingOutput& output);
    static void Render(Camera* camera, CullingOutput& output, uint32_t flags);
    static void SetupRender(Camera* camera, uint32_t flags);
    static void DoRender(Camera* camera, CullingOutput& output, RenderLoopCallback callback, uint32_t flags);
    static void UpdateDepthTextures(Camera* camera, CullingOutput& output);
    static void RenderFlares(Camera* camera);
    static void RenderGUILayer(Camera* camera);
    static int GetRenderingPath(Camera* camera);
    static void MakeCurrentAndSetup(Camera* camera);
    static bool IsStereoEnabled(Camera* camera);
    static void RenderStereo(Camera* camera, uint32_t flags);
    bool RendersDirectlyToBackBuffer() const;
    // The camera draws into a temporary texture first: the pre-pass path, or image filters to run.
    bool NeedsIntermediateTarget() const;
    // A script's or native image filter joins or leaves the camera's chain.
    void AddImageFilter(const ImageFilter& filter);
    void RemoveImageFilter(Object* object, ImageFilterFunction function);
    bool IsRendering() const { return m_IsRendering; }
    bool GetUsingHDR() const { return m_UsingHDR; }
    // Whether the pre-pass clears the stencil after its lights, for what draws after it.
    bool GetClearStencilAfterLightingPass() const { return m_ClearStencilAfterLightingPass; }
    void SetClearStencilAfterLightingPass(bool clear) { m_ClearStencilAfterLightingPass = clear; }
    int GetDepthTextureMode() const { return m_DepthTextureMode; }
    void SetDepthTextureMode(int mode) { m_DepthTextureMode = mode; }
    RenderTexture* GetDepthTexture() const { return m_DepthTexture; }
    RenderTexture* GetDepthNormalsTexture() const { return m_DepthNormalsTexture; }
    CameraRenderQueues& GetRenderQueues() { return *m_RenderQueues; }
    // One-frame renderers only this camera draws; cleared after it renders and when it is destroyed.
    IntermediateRenderers& GetIntermediateRenderers() { return m_IntermediateRenderers; }

    // Screen-space conversions. Screen points are pixels from the window's bottom left, with the distance along
    // the view axis as z.
    Vector3f WorldToScreenPoint(const Vector3f& point, bool* projected = nullptr);
    Vector3f WorldToViewportPoint(const Vector3f& point);
    Vector3f ScreenToViewportPoint(const Vector3f& point) const;
    Vector3f ViewportToWorldPoint(const Vector3f& point);
    Vector3f ScreenToWorldPoint(const Vector3f& point);
    Ray ScreenPointToRay(float x, float y);
    Vector3f ViewportToCameraPoint(const Vector3f& point);
    float CalculateFarPlaneWorldSpaceLength();

private:
    void MarkMatricesDirty();
    void ReregisterWithRenderManager();

    Matrix4x4f m_WorldToCamera;
    Matrix4x4f m_Projection;
    Matrix4x4f m_WorldToClip;
    Matrix4x4f m_CustomProjection;
    PPtr<RenderTexture> m_TargetTexture;
    RenderSurfaceHandle m_ColorSurfaces[4];
    int32_t m_ColorSurfaceCount;
    RenderSurfaceHandle m_DepthSurface;
    RenderTexture* m_ColorTargetTextures[4];
    RenderTexture* m_DepthTexture;
    RenderTexture* m_DepthNormalsTexture;
    RenderTexture* m_CurrentTarget;
    uint32_t m_TargetDisplay;
    uint32_t m_ClearFlags;
    StoredColorRGBAf m_BackGroundColor;
    Rectf m_NormalizedViewPortRect;
    StoredBitField m_CullingMask;
    uint32_t m_EventMask;
    float m_Depth;
    Vector3f m_Velocity;
    Vector3f m_LastPosition;
    float m_OrthographicSize;
    float m_FieldOfView;
    float m_NearClip;
    float m_FarClip;
    int32_t m_RenderingPath;
    float m_LayerCullDistances[32];
    float m_Aspect;
    int32_t m_TransparencySortMode;
    [[maybe_unused]] int32_t m_TargetCubeFace;
    int32_t m_DepthTextureMode;
    bool m_DirtyWorldToCamera;
    bool m_DirtyProjection;
    bool m_DirtyWorldToClip;
    bool m_ImplicitWorldToCamera;
    bool m_ImplicitProjection;
    bool m_ImplicitCullingProjection;
    bool m_ImplicitAspect;
    bool m_Orthographic;
    bool m_OcclusionCulling;
    bool m_SphericalLayerCulling;
    bool m_HDR;
    bool m_UsingHDR;
    bool m_ClearStencilAfterLightingPass;
    bool m_IsRendering;
    bool m_IsCulling;
    float m_StereoSeparation;
    float m_StereoConvergence;
    // The instance ID the camera joined the render manager with: destruction clears the object's own first.
    int32_t m_JoinedID;
    CameraRenderQueues* m_RenderQueues;
    IntermediateRenderers m_IntermediateRenderers;
};

template <class TransferFunction>
void Camera::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_ClearFlags, "m_ClearFlags", 0x800);
    transfer.Transfer(m_BackGroundColor, "m_BackGroundColor", 0x800);
    transfer.Transfer(m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view", 0x800);
    transfer.Transfer(m_Orthographic, "orthographic");
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    transfer.Transfer(m_TargetDisplay, "m_TargetDisplay");
    transfer.Transfer(m_HDR, "m_HDR");
    transfer.Transfer(m_OcclusionCulling, "m_OcclusionCulling");
    transfer.Align();
    transfer.Transfer(m_StereoConvergence, "m_StereoConvergence");
    transfer.Transfer(m_StereoSeparation, "m_StereoSeparation");
}

// The platform's displays as cameras see them; the main display alone while nothing is set.
struct CameraDisplaySlots
{
    int (*displayCount)();
    // False when the display does not exist.
    bool (*displaySize)(int index, int& width, int& height);
};
CameraDisplaySlots& GetCameraDisplaySlots();

// The screen GUI layer a camera draws after its scene (filled by the GUI layer's class).
struct CameraGUILayerSlots
{
    void (*renderGUILayer)(Camera& camera);
};
CameraGUILayerSlots& GetCameraGUILayerSlots();

// sRGB to linear for one colour channel.
float GammaToLinearSpace(float value);
