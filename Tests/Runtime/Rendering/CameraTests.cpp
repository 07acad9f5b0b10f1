#include <cmath>
#include <limits>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Runtime/Rendering/RenderingTestSupport.h"

using namespace renderingtest;

namespace
{
using CameraTest = RenderingTest;

Camera* CameraTestLoose()
{
    auto* camera = static_cast<Camera*>(
        Object::CreateObjectByClassID(Camera::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    camera->Reset();
    return camera;
}
} // namespace

TEST_F(CameraTest, ConsistencyRepairsClipPlanesAndRenderingPath)
{
    struct Case
    {
        bool orthographic;
        float nearPlane, farPlane;
        int path;
        float wantNear, wantFar;
        int wantPath;
    };
    const Case cases[] = {
        {false, 0.001f, 1000, -1, 0.01f, 1000, -1}, {false, 0.3f, 0.005f, 1, 0.3f, 0.31f, 1},
        {false, 0.001f, 0.005f, 7, 0.01f, 0.02f, 2}, {false, 0.3f, 1000, -5, 0.3f, 1000, -1},
        {true, -2.0f, 10, 0, -2.0f, 10, 0},
    };
    for (const Case& c : cases)
    {
        Camera* camera = CameraTestLoose();
        camera->SetOrthographic(c.orthographic);
        camera->SetNear(c.nearPlane);
        camera->SetFar(c.farPlane);
        camera->SetRenderingPath(c.path);
        camera->CheckConsistency();
        EXPECT_FLOAT_EQ(camera->GetNear(), c.wantNear) << c.nearPlane;
        EXPECT_FLOAT_EQ(camera->GetFar(), c.wantFar) << c.farPlane;
        EXPECT_EQ(camera->GetRenderingPath(), c.wantPath) << c.path;
        DeleteObjectImmediately(camera);
    }
}

TEST_F(CameraTest, PixelRectIsTheViewportClippedToTheWindow)
{
    GetRenderManager().SetWindowRect(Rectf(10, 20, 1000, 500));
    Camera* camera = NewCamera(0);
    camera->SetNormalizedViewportRect(Rectf(0.5f, 0, 0.75f, 1));
    EXPECT_EQ(camera->GetCameraRect(true), Rectf(500, 0, 500, 500));
    EXPECT_EQ(camera->GetCameraRect(false), Rectf(510, 20, 500, 500));
    EXPECT_FLOAT_EQ(camera->GetAspect(), 1.0f);
    // No height: aspect 1.
    GetRenderManager().SetWindowRect(Rectf(0, 0, 300, 0));
    EXPECT_FLOAT_EQ(camera->GetAspect(), 1.0f);
    // NaN in the viewport keeps the container's edges.
    camera->SetNormalizedViewportRect(Rectf(std::nanf(""), 0, 1, 1));
    GetRenderManager().SetWindowRect(Rectf(0, 0, 200, 100));
    EXPECT_EQ(camera->GetCameraRect(true).x, 0.0f);
}

TEST_F(CameraTest, ClearFlagsChooseTheClearBits)
{
    struct Case
    {
        uint32_t flags;
        uint32_t bits, colorOnly;
    };
    const Case cases[] = {{1, 7, 1}, {2, 7, 1}, {3, 6, 0}, {4, 0, 0}, {9, 7, 1}, {0, 7, 1}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Camera::ClearBitsForFlags(c.flags, false), c.bits) << c.flags;
        EXPECT_EQ(Camera::ClearBitsForFlags(c.flags, true), c.colorOnly) << c.flags;
    }
}

TEST_F(CameraTest, UserProjectionsAndTheCullingProjection)
{
    Camera* camera = NewCamera(0);
    camera->SetNear(2);
    camera->SetFar(50);
    Matrix4x4f standard;
    camera->GetProjectionForNearPlane(standard, 4);
    Matrix4x4f expected;
    expected.SetPerspective(60, camera->GetAspect(), 4, 50);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(standard[i], expected[i]) << i;

    // An oblique near plane keeps the culling projection implicit.
    Matrix4x4f oblique;
    oblique.SetPerspective(40, 1, 1, 10);
    oblique.Get(2, 0) = 0.25f;
    camera->SetProjectionMatrix(oblique);
    EXPECT_FALSE(camera->IsImplicitProjection());
    EXPECT_TRUE(camera->IsImplicitCullingProjection());
    Matrix4x4f forNear;
    camera->GetProjectionForNearPlane(forNear, 4);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(forNear[i], expected[i]) << i;

    // A plain user frustum, off centre: rebuilt for the other near plane with the same sides.
    Matrix4x4f user;
    user.SetFrustum(-1, 3, 2, -2, 2, 50);
    camera->SetProjectionMatrix(user);
    EXPECT_FALSE(camera->IsImplicitCullingProjection());
    camera->GetProjectionForNearPlane(forNear, 4);
    Matrix4x4f wanted;
    wanted.SetFrustum(-2, 6, 4, -4, 4, 50);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(forNear[i], wanted[i], 1e-5f) << i;
    // Near and far come from the user's matrix.
    Matrix4x4f planes;
    planes.SetPerspective(60, 1, 3, 70);
    camera->SetProjectionMatrix(planes);
    EXPECT_NEAR(camera->GetProjectionNear(), 3.0f, 1e-3f);
    EXPECT_NEAR(camera->GetProjectionFar(), 70.0f, 1e-2f);
    camera->ResetProjectionMatrix();
    EXPECT_FLOAT_EQ(camera->GetProjectionNear(), 2.0f);
    EXPECT_FLOAT_EQ(camera->GetProjectionFar(), 50.0f);
}

TEST_F(CameraTest, MatricesFollowTheTransformLazily)
{
    Camera* camera = NewCamera(0);
    Orvel::Transform* transform = camera->GetGameObjectPtr()->GetTransform();
    transform->SetPosition(Vector3f(1, 2, 3));
    // The camera looks down its +z; camera space looks down -z.
    const Vector3f ahead = camera->GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(1, 2, 8));
    EXPECT_NEAR(ahead.z, -5.0f, 1e-5f);
    EXPECT_NEAR(camera->GetCameraToWorldMatrix().MultiplyPoint3(Vector3f(0, 0, 0)).x, 1.0f, 1e-5f);
    transform->SetPosition(Vector3f(0, 0, 0));
    EXPECT_NEAR(camera->GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(1, 2, 8)).z, -8.0f, 1e-5f);
    const Matrix4x4f clip = camera->GetWorldToClipMatrix();
    const Matrix4x4f product = camera->GetProjectionMatrix() * camera->GetWorldToCameraMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(clip[i], product[i]);
}

TEST_F(CameraTest, ValidToRenderRefusesDegenerateAndNonFiniteValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        Rectf viewport;
        float nearPlane, farPlane, fov, size;
        bool orthographic;
        bool valid;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, 0.3f, 1000, 60, 5, false, true},
        {{0, 0, 0.00001f, 1}, 0.3f, 1000, 60, 5, false, false},
        {{1, 0, 1, 1}, 0.3f, 1000, 60, 5, false, false},
        {{-1, 0, 1, 1}, 0.3f, 1000, 60, 5, false, false},
        {{0, 1, 1, 1}, 0.3f, 1000, 60, 5, false, false},
        {{0, 0, 1, 1}, 10, 10, 60, 5, false, false},
        {{0, 0, 1, 1}, 0, 10, 60, 5, false, false},
        {{0, 0, 1, 1}, -1, 10, 60, 5, true, true},
        {{0, 0, 1, 1}, 0.3f, 1000, 0, 5, false, false},
        {{0, 0, 1, 1}, 0.3f, 1000, 60, 0, true, false},
        {{0, 0, 1, 1}, nan, 1000, 60, 5, false, false},
        {{0, 0, 1, 1}, 0.3f, inf, 60, 5, false, false},
        {{0, 0, 1, 1}, 0.3f, 1000, nan, 5, false, false},
        {{0, 0, 1, 1}, 0.3f, 1000, 60, inf, true, false},
        {{nan, 0, 1, 1}, 0.3f, 1000, 60, 5, false, false},
        {{0, 0, inf, 1}, 0.3f, 1000, 60, 5, false, true},
    };
    Camera* camera = CameraTestLoose();
    for (const Case& c : cases)
    {
        camera->SetNormalizedViewportRect(c.viewport);
        camera->SetNear(c.nearPlane);
        camera->SetFar(c.farPlane);
        camera->SetFieldOfView(c.fov);
        camera->SetOrthographicSize(c.size);
        camera->SetOrthographic(c.orthographic);
        EXPECT_EQ(camera->IsValidToRender(), c.valid)
            << c.viewport.x << " " << c.viewport.width << " " << c.nearPlane << " " << c.farPlane << " " << c.fov;
    }
    DeleteObjectImmediately(camera);
}

TEST_F(CameraTest, ACameraForAMissingDisplayDisablesItself)
{
    Camera* camera = CameraTestLoose();
    camera->SetTargetDisplay(1);
    NewObject("Second display")->AttachComponent(*camera);
    EXPECT_FALSE(camera->GetEnabled());
    EXPECT_TRUE(GetRenderManager().GetOnScreenCameras().empty());
}

TEST_F(CameraTest, HDRWarnsWithoutHDRBuffers)
{
    auto* quality = static_cast<QualitySettings*>(
        Object::CreateObjectByClassID(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    quality->Reset();
    SetGlobalManager(kQualitySettings, quality);
    for (QualitySetting& level : quality->GetLevels())
        level.antiAliasing = 4;
    const DeviceCapabilities saved = GetDeviceCapabilities();
    GetDeviceCapabilities().supportsRenderTextureFormat[2] = false;
    Camera* camera = NewCamera(0);
    camera->SetRenderingPath(kRenderPathForward);
    camera->SetHDR(true);
    camera->FinishLoad(0);
    EXPECT_TRUE(Logged("HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported."));
    EXPECT_TRUE(Logged("HDR RenderTexture format is not supported on this platform."));

    messages.clear();
    for (QualitySetting& level : quality->GetLevels())
        level.antiAliasing = 0;
    GetDeviceCapabilities().supportsRenderTextureFormat[2] = true;
    camera->FinishLoad(0);
    EXPECT_TRUE(messages.empty());
    GetDeviceCapabilities() = saved;
    SetGlobalManager(kQualitySettings, nullptr);
    DeleteObjectImmediately(quality);
}
