#include "Toolkits/Skrimkit/Camera/skrimCamera.h"
#include "Toolkits/Skrimkit/Settings/skrimUpdateManager.h"

#include <cmath>
#include <string>

#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Screen.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Camera;
using OrvelEngine::Mathf;
using OrvelEngine::Matrix4x4;
using OrvelEngine::Rect;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using CameraList = System::Collections::Generic::List<skrimCamera>;

ORVEL_DEFINE_CLASS(skrimCamera, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimCamera")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/Camera/skrimCamera"_s);
    });
}

namespace
{
// Platforms whose pixel centres sit half a pixel off, and the one that turns with the device.
bool CameraHasHalfPixelShift(int32_t platform)
{
    return platform == 2 || platform == 5 || platform == 7;
}
constexpr int32_t kCameraTurningPlatform = 21;
constexpr int32_t kCameraRootSearchLimit = 64;

CameraList* CameraRegistry()
{
    if (skrimCamera::allCameras == nullptr)
        skrimCamera::allCameras = managed::New<CameraList>();
    return skrimCamera::allCameras.Get();
}
} // namespace

void skrimCamera::Ctor()
{
    setup = managed::New<skrimCameraSetup>();
    resolutionRules = managed::Array<skrimResolutionRule>::New(1);
    (*resolutionRules)[0] = skrimResolutionRule::MakeDefault();
    nativeWidth = 960;
    nativeHeight = 640;
    viewportRegion = OrvelEngine::Vector4(0.0f, 0.0f, 100.0f, 100.0f);
    zoomFactor = 1.0f;
    previewWidth = 960;
    previewHeight = 640;
    fullScreenRect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
}

int32_t skrimCamera::RunningPlatform()
{
    return platformSeamSet ? platformSeam : OrvelEngine::Application::get_platform();
}

Ref<skrimCamera> skrimCamera::get_Instance()
{
    return instance;
}

Ref<Camera> skrimCamera::get_engineCamera()
{
    if (!OrvelEngine::Object::op_Implicit(engineCamera.Get()))
    {
        Ref<OrvelEngine::GameObject> owner = get_gameObject();
        engineCamera = owner->GetComponent<Camera>();
        if (engineCamera == nullptr)
        {
            Ref<System::String> text = System::String::Concat("skrimCamera on '"_s, owner->get_name().Get(),
                                                              "' has no camera to drive"_s);
            OrvelEngine::Debug::LogError(text.Get());
        }
    }
    return engineCamera;
}

Ref<skrimCamera> skrimCamera::get_inheritFrom()
{
    return inheritFrom;
}

void skrimCamera::set_inheritFrom(skrimCamera* value)
{
    if (inheritFrom.Get() == value)
        return;
    inheritFrom = value;
    settingsRoot = nullptr;
}

Ref<skrimCamera> skrimCamera::get_SettingsRoot()
{
    if (settingsRoot != nullptr)
        return settingsRoot;
    // A chain that loops back (stored data can) ends at this camera.
    Ref<skrimCamera> root(this);
    for (int32_t step = 0; step < kCameraRootSearchLimit; ++step)
    {
        Ref<skrimCamera> parent = root->inheritFrom;
        if (!OrvelEngine::Object::op_Implicit(parent.Get()) || parent == root)
        {
            settingsRoot = root;
            return root;
        }
        root = parent;
    }
    settingsRoot = this;
    return settingsRoot;
}

Vector2 skrimCamera::get_NativeResolution()
{
    return Vector2(static_cast<float>(nativeWidth), static_cast<float>(nativeHeight));
}

Vector2 skrimCamera::get_VisibleOffset()
{
    return Vector2(visibleArea.get_xMin() - nativeArea.get_xMin(), visibleArea.get_yMin() - nativeArea.get_yMin());
}

Vector2 skrimCamera::get_VisibleMax()
{
    return Vector2(visibleArea.get_xMax(), visibleArea.get_yMax());
}

Vector2 skrimCamera::get_VisibleSize()
{
    return Vector2(visibleArea.width, visibleArea.height);
}

float skrimCamera::get_zoomFactor()
{
    return zoomFactor;
}

void skrimCamera::set_zoomFactor(float value)
{
    zoomFactor = Mathf::Max(0.01f, value);
}

float skrimCamera::get_ZoomScale()
{
    return 1.0f / Mathf::Max(0.001f, zoomFactor);
}

void skrimCamera::set_ZoomScale(float value)
{
    zoomFactor = Mathf::Max(0.01f, 1.0f / Mathf::Max(0.001f, value));
}

void skrimCamera::Upgrade()
{
    if (formatVersion == CurrentFormatVersion)
        return;
    if (setup == nullptr)
        setup = managed::New<skrimCameraSetup>();
    if (formatVersion == 0)
    {
        setup->projectionKind = skrimCameraSetup::kOrthographic;
        setup->originKind = skrimCameraSetup::kOriginBottomLeft;
        setup->orthoSizing = skrimCameraSetup::kSizedByPixelsPerUnit;
        setup->pixelsPerWorldUnit = 1.0f;
    }
    if (resolutionRules != nullptr)
    {
        for (Ref<skrimResolutionRule> rule : *resolutionRules)
        {
            if (rule != nullptr)
                rule->Upgrade(false);
        }
    }
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    Ref<Camera> camera = owner->GetComponent<Camera>();
    if (OrvelEngine::Object::op_Implicit(camera.Get()))
    {
        setup->viewportRect = camera->get_rect();
        if (!camera->get_orthographic())
        {
            setup->projectionKind = skrimCameraSetup::kPerspective;
            setup->perspectiveFov = camera->get_fieldOfView() * zoomFactor;
        }
        camera->set_hideFlags(3);
    }
    Ref<System::String> version = System::String::New(std::to_string(formatVersion));
    Ref<System::String> text = System::String::Concat("skrimCamera on '"_s, owner->get_name().Get(), "' upgraded from layout "_s);
    Ref<System::String> line = System::String::Concat(text.Get(), version.Get());
    OrvelEngine::Debug::Log(line.Get());
    formatVersion = CurrentFormatVersion;
}

void skrimCamera::Register()
{
    CameraList* cameras = CameraRegistry();
    if (!cameras->Contains(this))
        cameras->Add(this);
}

void skrimCamera::Awake()
{
    Upgrade();
    Register();
    Ref<skrimCamera> root = get_SettingsRoot();
    if (root->setup->projectionKind == skrimCameraSetup::kPerspective)
    {
        Ref<Camera> camera = get_engineCamera();
        if (camera != nullptr)
            camera->set_transparencySortMode(static_cast<OrvelEngine::TransparencySortMode>(root->setup->sortModeValue));
    }
}

void skrimCamera::OnEnable()
{
    Ref<Camera> camera = get_engineCamera();
    if (OrvelEngine::Object::op_Implicit(camera.Get()))
        UpdateCameraMatrices();
    if (!clipToParentViewport)
        instance = this;
    Register();
}

void skrimCamera::OnPreCull()
{
    // Text changed this frame shows in this frame's picture; without a manager nothing is queued.
    if (skrimUpdateManager::instance != nullptr)
        skrimUpdateManager::FlushQueues();
    UpdateCameraMatrices();
}

void skrimCamera::OnDisable()
{
    Ref<skrimCamera> keep(this);
    if (allCameras != nullptr)
        allCameras->Remove(this);
}

void skrimCamera::OnDestroy()
{
    Ref<skrimCamera> keep(this);
    if (allCameras != nullptr)
        allCameras->Remove(this);
    if (instance.Get() == this)
        instance = nullptr;
}

Ref<Camera> skrimCamera::ScreenCamera()
{
    Ref<skrimCamera> parent = inheritFrom;
    if (clipToParentViewport && OrvelEngine::Object::op_Implicit(parent.Get()))
    {
        Ref<Camera> parentCamera = parent->get_engineCamera();
        if (OrvelEngine::Object::op_Implicit(parentCamera.Get()) && parentCamera->get_rect() == fullScreenRect)
            return parentCamera;
    }
    return get_engineCamera();
}

Ref<skrimResolutionRule> skrimCamera::get_CurrentRule()
{
    Ref<skrimCamera> root = get_SettingsRoot();
    Ref<Camera> screen = root->ScreenCamera();
    const int32_t width = managed::ConvToInt32(managed::NullCheck(screen.Get())->get_pixelWidth());
    const int32_t height = managed::ConvToInt32(screen->get_pixelHeight());
    if (root->resolutionRules == nullptr)
        return nullptr;
    for (Ref<skrimResolutionRule> rule : *root->resolutionRules)
    {
        if (rule != nullptr && rule->Matches(width, height))
            return rule;
    }
    return nullptr;
}

void skrimCamera::UpdateCameraMatrices()
{
    Upgrade();
    if (!clipToParentViewport)
        instance = this;
    Ref<Camera> camera = get_engineCamera();
    managed::NullCheck(camera.Get());
    if (camera->get_rect() != setup->viewportRect)
        camera->set_rect(setup->viewportRect);
    Ref<Camera> screen = ScreenCamera();
    targetResolution = Vector2(screen->get_pixelWidth(), screen->get_pixelHeight());

    Ref<skrimCamera> root = get_SettingsRoot();
    if (root->setup->projectionKind == skrimCameraSetup::kPerspective)
    {
        camera->set_orthographic(false);
        const float fov = Mathf::Min(179.9f, root->setup->perspectiveFov / Mathf::Max(0.001f, zoomFactor));
        if (camera->get_fieldOfView() != fov)
            camera->set_fieldOfView(fov);
        const float aspect = camera->get_aspect();
        visibleArea = Rect(-aspect, -1.0f, 2.0f * aspect, 2.0f);
        nativeArea = visibleArea;
        camera->ResetProjectionMatrix();
        return;
    }
    camera->set_orthographic(true);
    Ref<skrimResolutionRule> rule = get_CurrentRule();
    Matrix4x4 projection = ComputeProjection(root.Get(), rule.Get(), true);
    if (RunningPlatform() == kCameraTurningPlatform)
    {
        const OrvelEngine::ScreenOrientation orientation = OrvelEngine::Screen::get_orientation();
        if (orientation == OrvelEngine::ScreenOrientation::LandscapeLeft ||
            orientation == OrvelEngine::ScreenOrientation::LandscapeRight)
        {
            const float angle = orientation == OrvelEngine::ScreenOrientation::LandscapeLeft ? -90.0f : 90.0f;
            projection = Matrix4x4::TRS(Vector3::get_zero(), OrvelEngine::Quaternion::Euler(0.0f, 0.0f, angle),
                                        Vector3::get_one()) *
                         projection;
        }
    }
    if (camera->get_projectionMatrix() != projection)
        camera->set_projectionMatrix(projection);
}

Matrix4x4 skrimCamera::ComputeProjection(skrimCamera* root, skrimResolutionRule* rule, bool apply)
{
    managed::NullCheck(root);
    Ref<skrimCameraSetup> rootSetup = root->setup;
    const float screenWidth = targetResolution.x;
    const float screenHeight = targetResolution.y;
    const float nw = static_cast<float>(root->nativeWidth);
    const float nh = static_cast<float>(root->nativeHeight);
    const bool centred = rootSetup->originKind == skrimCameraSetup::kOriginCenter;

    Vector2 scale(1.0f, 1.0f);
    Vector2 offset = Vector2::get_zero();
    if (rule != nullptr)
    {
        scale = rule->ScaleFor(screenWidth, screenHeight, nw, nh);
        if (rule->placementMode == skrimResolutionRule::kPlaceCentered)
        {
            if (rootSetup->originKind == skrimCameraSetup::kOriginBottomLeft)
                offset = Vector2(Mathf::Round((scale.x * nw - screenWidth) / 2.0f),
                                 Mathf::Round((scale.y * nh - screenHeight) / 2.0f));
        }
        else
        {
            offset = -rule->manualOffset;
        }
    }
    float sx = scale.x;
    float sy = scale.y;
    const float ox = offset.x;
    const float oy = offset.y;
    float left = ox;
    float bottom = oy;
    float right = ox + screenWidth;
    float top = oy + screenHeight;
    Vector2 nativeCorner = Vector2::get_zero();

    Ref<Camera> camera = get_engineCamera();
    managed::NullCheck(camera.Get());
    Ref<skrimCamera> parent = inheritFrom;
    if (!clipToParentViewport || !OrvelEngine::Object::op_Implicit(parent.Get()))
    {
        if (camera->get_rect() != setup->viewportRect)
            camera->set_rect(setup->viewportRect);
        if (centred)
        {
            nativeCorner = Vector2(-nw / 2.0f, -nh / 2.0f);
            left -= screenWidth / 2.0f;
            right -= screenWidth / 2.0f;
            bottom -= screenHeight / 2.0f;
            top -= screenHeight / 2.0f;
        }
        const Rect viewport = camera->get_rect();
        const float clampedWidth = Mathf::Min(viewport.width, 1.0f - viewport.x);
        const float clampedHeight = Mathf::Min(viewport.height, 1.0f - viewport.y);
        if (clampedWidth > 0.0f && clampedHeight > 0.0f)
        {
            sx /= clampedWidth;
            sy /= clampedHeight;
        }
    }
    else
    {
        const float vx = std::trunc(viewportRegion.x);
        const float vy = std::trunc(viewportRegion.y);
        const float vw = std::trunc(viewportRegion.z);
        const float vh = std::trunc(viewportRegion.w);
        float x = vx / (screenWidth / sx) - ox / screenWidth;
        float y = vy / (screenHeight / sy) - oy / screenHeight;
        if (centred)
        {
            x += (screenWidth - sx * nw) / screenWidth / 2.0f;
            y += (screenHeight - sy * nh) / screenHeight / 2.0f;
        }
        const float width = vw / (screenWidth / sx);
        const float height = vh / (screenHeight / sy);
        const Rect region(x, y, width, height);
        if (camera->get_rect() != region)
            camera->set_rect(region);
        float clampedWidth = Mathf::Min(1.0f - x, width);
        float clampedHeight = Mathf::Min(1.0f - y, height);
        float regionLeft = sx * vx - ox;
        float regionBottom = sy * vy - oy;
        if (centred)
        {
            regionLeft -= sx * nw / 2.0f;
            regionBottom -= sy * nh / 2.0f;
        }
        if (x < 0.0f)
        {
            regionLeft -= x * screenWidth;
            clampedWidth = x + width;
        }
        if (y < 0.0f)
        {
            regionBottom -= y * screenHeight;
            clampedHeight = y + height;
        }
        left = ox + regionLeft;
        right = ox + regionLeft + clampedWidth * screenWidth;
        bottom = oy + regionBottom;
        top = oy + regionBottom + clampedHeight * screenHeight;
    }

    const float zoom = 1.0f / zoomFactor;
    const float pixel = rootSetup->NativePixelSize(nh);
    const float unit = zoom * pixel;
    visibleArea = Rect(left * unit / sx, bottom * unit / sy, (right - left) * unit / sx, (top - bottom) * unit / sy);
    nativeArea = Rect(unit * nativeCorner.x, unit * nativeCorner.y, unit * nw, unit * nh);

    const float shift = apply && CameraHasHalfPixelShift(RunningPlatform()) ? 0.5f : 0.0f;
    const float l = zoom * (left + shift) * pixel;
    const float r = zoom * (right + shift) * pixel;
    const float b = zoom * (bottom - shift) * pixel;
    const float t = zoom * (top - shift) * pixel;
    const float nearPlane = camera->get_nearClipPlane();
    const float farPlane = camera->get_farClipPlane();
    Matrix4x4 m = Matrix4x4::get_zero();
    m.m00 = sx * 2.0f / (r - l);
    m.m03 = -(r + l) / (r - l);
    m.m11 = sy * 2.0f / (t - b);
    m.m13 = -(t + b) / (t - b);
    m.m22 = -2.0f / (farPlane - nearPlane);
    m.m23 = -(farPlane + nearPlane) / (farPlane - nearPlane);
    m.m33 = 1.0f;
    return m;
}

Ref<skrimCamera> skrimCamera::CameraForLayer(int32_t layer)
{
    if (allCameras == nullptr)
        return nullptr;
    const int32_t bit = managed::Shl(1, managed::Rem(layer, 32));
    for (Ref<skrimCamera> camera : *allCameras)
    {
        Ref<Camera> engine = camera->get_engineCamera();
        if ((managed::NullCheck(engine.Get())->get_cullingMask() & bit) != 0)
            return camera;
    }
    return nullptr;
}

float skrimCamera::WorldSizeOfPixel(float distance)
{
    Ref<skrimCamera> root = get_SettingsRoot();
    Ref<skrimCameraSetup> rootSetup = root->setup;
    const float nh = static_cast<float>(root->nativeHeight);
    if (rootSetup->projectionKind == skrimCameraSetup::kPerspective)
        return Mathf::Tan(setup->perspectiveFov * 0.017453292f / 2.0f) * distance * 2.0f / nh;
    if (rootSetup->projectionKind == skrimCameraSetup::kOrthographic)
        return rootSetup->orthoSizing == skrimCameraSetup::kSizedByPixelsPerUnit ? 1.0f / rootSetup->pixelsPerWorldUnit
                                                                                : rootSetup->orthoHalfHeight * 2.0f / nh;
    return 1.0f;
}
} // namespace Skrimkit
