// The script-side Camera over its native bodies: the main camera among tagged objects, the list of all
// cameras and its array checks, the degenerate conversions, the depth of a disabled camera, the two
// orthographic getters, the rectangles, a destroyed camera, and a touch turned into a ray that finds its
// point on a plane, checked in pixels on the OpenGL ES device.
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/ScreenRects.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Textures/RenderTexture.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Plane.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
using bindingtest::RaisedText;
using managed::Ref;
namespace Script = OrvelEngine;

constexpr int kCameraTestWidth = 128;
constexpr int kCameraTestHeight = 64;

Script::Vector3 CameraV(float x, float y, float z)
{
    Script::Vector3 v{};
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}

::testing::AssertionResult CameraNear(Script::Vector3 actual, Script::Vector3 expected, float tolerance = 1e-4f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") against ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class CameraBindingTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        GetRenderManager().SetWindowRect(Rectf(0, 0, kCameraTestWidth, kCameraTestHeight));
    }

    // A camera on a new game object (tagged as asked), at the origin looking along +z.
    ::Camera* NewNativeCamera(const char* name, bool mainTag = false, bool enabled = true)
    {
        Orvel::GameObject* gameObject = NewGameObject(name, true);
        if (mainTag)
            gameObject->SetTag(Orvel::GameObject::kMainCameraTag);
        auto* camera = static_cast<::Camera*>(
            Object::CreateObjectByClassID(::Camera::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        camera->Reset();
        camera->SetEnabledFlag(enabled);
        gameObject->AttachComponent(*camera);
        return camera;
    }
    static Ref<Script::Camera> Wrapper(::Camera* camera)
    {
        return Ref<Script::Camera>(reinterpret_cast<Script::Camera*>(ScriptingWrapperFor(camera)));
    }
    Ref<Script::Camera> NewCamera(const char* name, bool mainTag = false)
    {
        return Wrapper(NewNativeCamera(name, mainTag));
    }
};

TEST_F(CameraBindingTest, TheMainCameraIsTheFirstEnabledOneTaggedSo)
{
    NewCamera("untagged");
    EXPECT_EQ(Script::Camera::get_main(), nullptr);
    NewNativeCamera("disabled main", true, false);
    EXPECT_EQ(Script::Camera::get_main(), nullptr);
    Ref<Script::Camera> first = NewCamera("first main", true);
    NewCamera("second main", true);
    EXPECT_EQ(Script::Camera::get_main().Get(), first.Get());
    // Every read asks the engine: disabling the first hands the part on.
    first->set_enabled(false);
    EXPECT_EQ(Script::Camera::get_main()->get_gameObject()->get_name()->ToUtf8(), "second main");
}

TEST_F(CameraBindingTest, AllCamerasFillTheArrayOnlyWhenItIsLongEnough)
{
    Ref<Script::Camera> back = NewCamera("back");
    back->set_depth(-1.0f);
    Ref<Script::Camera> front = NewCamera("front");
    ASSERT_EQ(Script::Camera::get_allCamerasCount(), 2);

    Ref<managed::Array<Script::Camera>> shortArray = managed::Array<Script::Camera>::New(1);
    (*shortArray)[0] = front;
    EXPECT_EQ(RaisedText([&] { Script::Camera::GetAllCameras(shortArray); }),
              "System.ArgumentException: Passed in array to fill with cameras is to small to hold the number of cameras. "
              "Use Camera.allCamerasCount to get the needed size.");
    EXPECT_EQ((*shortArray)[0].Get(), front.Get());  // nothing written
    EXPECT_EQ(RaisedText([&] { Script::Camera::GetAllCameras(nullptr); }), "System.NullReferenceException: (null)");

    Ref<managed::Array<Script::Camera>> longArray = managed::Array<Script::Camera>::New(4);
    (*longArray)[3] = front;
    EXPECT_EQ(Script::Camera::GetAllCameras(longArray), 2);
    EXPECT_EQ((*longArray)[0].Get(), back.Get());  // in depth order
    EXPECT_EQ((*longArray)[1].Get(), front.Get());
    EXPECT_EQ((*longArray)[2], nullptr);
    EXPECT_EQ((*longArray)[3], nullptr);
}

TEST_F(CameraBindingTest, DegenerateConversionsGiveZerosAndPointsBehindAMirroredOne)
{
    Ref<Script::Camera> camera = NewCamera("camera");
    camera->get_transform()->set_position(CameraV(1.0f, 2.0f, 3.0f));
    // On the camera's own plane the clip w is 0.
    EXPECT_TRUE(CameraNear(camera->WorldToScreenPoint(CameraV(5.0f, 2.0f, 3.0f)), CameraV(0.0f, 0.0f, 0.0f)));
    const Script::Vector3 behind = camera->WorldToScreenPoint(CameraV(1.5f, 2.0f, -2.0f));
    EXPECT_NEAR(behind.z, -5.0f, 1e-4f);
    const Script::Vector3 ahead = camera->WorldToScreenPoint(CameraV(1.5f, 2.0f, 8.0f));
    EXPECT_GT(ahead.x, kCameraTestWidth / 2.0f);
    EXPECT_LT(behind.x, kCameraTestWidth / 2.0f);  // mirrored
    EXPECT_TRUE(CameraNear(camera->ScreenToWorldPoint(CameraV(10.0f, 20.0f, 0.0f)), CameraV(1.0f, 2.0f, 3.0f)));
    // There and back through the viewport.
    const Script::Vector3 viewport = camera->WorldToViewportPoint(CameraV(1.5f, 2.0f, 8.0f));
    EXPECT_TRUE(CameraNear(camera->ViewportToWorldPoint(viewport), CameraV(1.5f, 2.0f, 8.0f), 1e-3f));
    EXPECT_TRUE(CameraNear(camera->ScreenToViewportPoint(CameraV(64.0f, 16.0f, 2.0f)), CameraV(0.5f, 0.25f, 2.0f)));
}

TEST_F(CameraBindingTest, PropertiesRectanglesAndTheDepthOfADisabledCamera)
{
    Ref<Script::Camera> camera = NewCamera("camera");
    const Script::Rect rect = camera->get_rect();
    EXPECT_EQ(rect.x, 0.0f);
    EXPECT_EQ(rect.y, 0.0f);
    EXPECT_EQ(rect.width, 1.0f);
    EXPECT_EQ(rect.height, 1.0f);
    const Script::Rect pixels = camera->get_pixelRect();
    EXPECT_EQ(pixels.width, static_cast<float>(kCameraTestWidth));
    EXPECT_EQ(pixels.height, static_cast<float>(kCameraTestHeight));
    EXPECT_EQ(camera->get_pixelWidth(), static_cast<float>(kCameraTestWidth));
    EXPECT_EQ(camera->get_targetTexture(), nullptr);

    camera->set_rect(Script::Rect(0.5f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(camera->get_pixelRect().x, 64.0f);
    EXPECT_EQ(camera->get_pixelHeight(), static_cast<float>(kCameraTestHeight));

    EXPECT_FALSE(camera->get_orthographicFlag());
    camera->set_orthographic(true);
    EXPECT_TRUE(camera->get_orthographic());
    EXPECT_TRUE(camera->get_orthographicFlag());
    camera->set_orthographicSize(3.0f);
    EXPECT_EQ(camera->get_orthographicSize(), 3.0f);
    camera->set_clearFlags(Script::CameraClearFlags::Depth);
    EXPECT_EQ(camera->get_clearFlags(), Script::CameraClearFlags::Depth);
    camera->set_transparencySortMode(Script::TransparencySortMode::Orthographic);
    EXPECT_EQ(camera->get_transparencySortMode(), Script::TransparencySortMode::Orthographic);
    camera->set_cullingMask(-5);
    EXPECT_EQ(camera->get_cullingMask(), -5);
    camera->set_eventMask(6);
    EXPECT_EQ(camera->get_eventMask(), 6);

    // A user projection holds until it is reset.
    Script::Matrix4x4 projection = Script::Matrix4x4::get_identity();
    camera->set_projectionMatrix(projection);
    EXPECT_EQ(camera->get_projectionMatrix().m00, 1.0f);
    camera->ResetProjectionMatrix();
    EXPECT_NE(camera->get_projectionMatrix().m22, 1.0f);

    // Disabled, it is in no list; its depth is stored and the lists stay as they were.
    Ref<Script::Camera> other = NewCamera("other");
    other->set_enabled(false);
    const RenderManager::CameraList before = GetRenderManager().GetOnScreenCameras();
    other->set_depth(-10.0f);
    EXPECT_EQ(other->get_depth(), -10.0f);
    EXPECT_EQ(GetRenderManager().GetOnScreenCameras(), before);
    // Enabled, it joins in front of the one of depth 0.
    other->set_enabled(true);
    EXPECT_EQ(GetRenderManager().GetOnScreenCameras().front(), other->GetInstanceID());
}

TEST_F(CameraBindingTest, ADestroyedCameraRaisesAnEmptyNullReference)
{
    ::Camera* native = NewNativeCamera("doomed");
    Ref<Script::Camera> camera = Wrapper(native);
    Orvel::DestroyObjectFully(native->GetGameObjectPtr(), false);
    const std::vector<std::function<void()>> calls = {
        [&] { camera->get_fieldOfView(); },
        [&] { camera->set_depth(2.0f); },
        [&] { camera->get_pixelRect(); },
        [&] { camera->WorldToScreenPoint(CameraV(0.0f, 0.0f, 1.0f)); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(RaisedText(call), "System.NullReferenceException: ");
}

// A touch at a pixel becomes a ray; where the ray meets the plane z = 4, a small quad drawn with the
// camera's matrices covers that very pixel.
TEST_F(CameraBindingTest, ARayThroughATouchFindsThePointUnderItOnAPlane)
{
    std::unique_ptr<GfxDeviceGLES20> device;
    {
        LogCapture quiet;  // the driver query prints the extension list
        device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, kCameraTestWidth, kCameraTestHeight));
    }
    if (device == nullptr)
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
    SetGfxDevice(device.get());
    struct Case
    {
        bool orthographic;
        float touchX, touchY;
    };
    for (const Case& c : {Case{false, 96.5f, 40.5f}, Case{true, 20.5f, 10.5f}})
    {
        ::Camera* native = NewNativeCamera("eye");
        Ref<Script::Camera> camera = Wrapper(native);
        camera->get_transform()->set_position(CameraV(0.5f, -0.25f, -2.0f));
        camera->set_orthographic(c.orthographic);
        const Script::Ray ray = camera->ScreenPointToRay(CameraV(c.touchX, c.touchY, 0.0f));
        const Script::Plane plane(CameraV(0.0f, 0.0f, -1.0f), CameraV(0.0f, 0.0f, 4.0f));
        float enter = 0.0f;
        ASSERT_TRUE(plane.Raycast(ray, enter)) << c.orthographic;
        const Script::Vector3 hit = ray.GetPoint(enter);
        EXPECT_NEAR(hit.z, 4.0f, 1e-4f);

        const float black[4] = {0, 0, 0, 1};
        device->DisableScissor();
        device->SetViewport(0, 0, kCameraTestWidth, kCameraTestHeight);
        device->Clear(kClearColor | kClearDepth | kClearStencil, black, 1.0f, 0);
        const Rectf rect = native->GetPixelRect();
        const float pixels[4] = {rect.x, rect.y, rect.width, rect.height};
        SetViewportFromRect(*device, pixels);
        Matrix4x4f identity;
        identity.SetIdentity();
        device->SetProjectionMatrix(native->GetProjectionMatrix().GetPtr());
        device->SetViewMatrix(native->GetWorldToCameraMatrix().GetPtr());
        device->SetWorldMatrix(identity.GetPtr());
        const float half = 0.4f;  // a few pixels across at this distance
        device->ImmSetColor(0, 1, 0, 1);
        device->ImmBegin(2);
        device->ImmAddVertex(hit.x - half, hit.y - half, hit.z);
        device->ImmAddVertex(hit.x + half, hit.y - half, hit.z);
        device->ImmAddVertex(hit.x + half, hit.y + half, hit.z);
        device->ImmAddVertex(hit.x - half, hit.y + half, hit.z);
        device->ImmEnd();
        std::vector<uint8_t> rgba(kCameraTestWidth * kCameraTestHeight * 4);
        ASSERT_TRUE(device->ReadPixelsRGBA(0, 0, kCameraTestWidth, kCameraTestHeight, rgba.data()));
        const auto green = [&](int x, int y) { return rgba[(y * kCameraTestWidth + x) * 4 + 1] > 128; };
        EXPECT_TRUE(green(static_cast<int>(c.touchX), static_cast<int>(c.touchY))) << c.orthographic;
        EXPECT_FALSE(green(static_cast<int>(c.touchX) - 8, static_cast<int>(c.touchY))) << c.orthographic;
        Orvel::DestroyObjectFully(native->GetGameObjectPtr(), false);
    }
    RenderTexture::SetActive(nullptr);
    SetGfxDevice(nullptr);
}
} // namespace
