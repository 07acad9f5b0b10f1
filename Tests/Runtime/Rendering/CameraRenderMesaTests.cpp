// Cameras rendering through their render sequence on a real OpenGL ES 2.0 back buffer on Mesa: quads drawn by the
// forward loop from the render queues, cameras stacked by depth, and the script messages around the render loop.
#include <memory>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Rendering/RenderQueues.h"
#include "Runtime/Shaders/PropertyNameToID.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Tests/Runtime/Rendering/CameraRenderMesaFixture.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

using namespace renderingtest;

TEST_F(CameraRenderMesaTest, TheTransparentQuadBlendsOverTheOpaqueOne)
{
    SolidCamera(0, 0, 0, 1, Rectf(0, 0, 1, 1));
    // Opaque red on the left of the middle, half-transparent green on the right: they overlap at the middle.
    Quad("Opaque", Vector3f(-0.5f, 0, 5), 1.0f, ColorMaterial(kOpaqueShader, 1, 0, 0, 1));
    Quad("Blended", Vector3f(0.5f, 0, 4.5f), 0.9f, ColorMaterial(kBlendedShader, 0, 1, 0, 0.5f));
    GetRenderManager().RenderCameras();
    ExpectPixel(kRenderWidth / 2, kRenderHeight / 2, 128, 128, 0); // green at 0.5 over red
    ExpectPixel(kRenderWidth / 2 - 9, kRenderHeight / 2, 255, 0, 0);
    ExpectPixel(kRenderWidth / 2 + 9, kRenderHeight / 2, 0, 128, 128); // green at 0.5 over the blue clear
    ExpectPixel(4, 4, 0, 0, 255);
}

TEST_F(CameraRenderMesaTest, CamerasStackByDepthAndCullByLayer)
{
    Camera* a = SolidCamera(0, 1, 0, 0, Rectf(0, 0, 1, 1));
    Camera* b = SolidCamera(1, 0, 1, 0, Rectf(0.5f, 0, 0.5f, 1));
    TestRenderer* quad = Quad("Quad", Vector3f(-2.5f, 0, 5), 0.5f, ColorMaterial(kOpaqueShader, 0, 0, 1, 1));
    quad->GetGameObjectPtr()->SetLayer(8);
    b->SetCullingMask(~(1u << 8));
    // 2.5 to the left of the middle, where the view is 5 * tan(30°) * 2 (the aspect) wide on either side.
    const int quadX = kRenderWidth / 2 - int(2.5f / (5 * 0.57735f * 2) * (kRenderWidth / 2));

    GetRenderManager().RenderCameras();
    ExpectPixel(quadX, kRenderHeight / 2, 0, 0, 255);
    ExpectPixel(4, 4, 255, 0, 0);
    ExpectPixel(100, kRenderHeight / 2, 0, 255, 0);

    // A drawn last covers B.
    a->SetDepth(2);
    GetRenderManager().RenderCameras();
    ExpectPixel(100, kRenderHeight / 2, 255, 0, 0);
    ExpectPixel(quadX, kRenderHeight / 2, 0, 0, 255);

    // B drawn last without clearing keeps A's pixels in its half.
    a->SetDepth(0);
    b->SetClearFlags(kCameraClearNothing);
    GetRenderManager().RenderCameras();
    ExpectPixel(100, kRenderHeight / 2, 255, 0, 0);
}

TEST_F(CameraRenderMesaTest, MessagesRunAroundTheLoopAndAreSkippedOnRequest)
{
    Camera* camera = SolidCamera(0, 0, 0, 0, Rectf(0, 0, 1, 1));
    auto* probe = static_cast<CullingProbe*>(Add(*camera->GetGameObjectPtr(), CullingProbe::kClassID));
    bool reentered = false;
    probe->action = [&](const std::string& message) {
        if (message != "OnPostRender" || reentered)
            return;
        reentered = true;
        CullingOutput again;
        again.cullingDone = true;
        Camera::Render(camera, again, 2);
    };
    {
        LogCapture log;
        GetRenderManager().RenderCameras();
        EXPECT_TRUE(log.Contains("Attempting to render from a camera that is currently rendering. Create a copy of the "
                                 "camera (Camear.CopyFrom) if you wish to do this."));
    }
    EXPECT_EQ(Count("Camera:OnPreRender"), 1);
    EXPECT_EQ(Count("Camera:OnPostRender"), 1);

    // Flag 32: no messages. An output that was not culled: nothing at all, the old picture stays.
    CullingProbe::Events().clear();
    CullingOutput culled;
    Camera::Cull(camera, culled);
    Camera::Render(camera, culled, 2 | 32);
    EXPECT_EQ(Count("Camera:OnPreRender"), 0);
    const float white[4] = {1, 1, 1, 1};
    m_Device->Clear(kClearColor, white, 1.0f, 0);
    CullingOutput notCulled;
    Camera::Render(camera, notCulled, 2);
    EXPECT_EQ(Count("Camera:OnPreRender"), 0);
    ExpectPixel(10, 10, 255, 255, 255);
}

TEST_F(CameraRenderMesaTest, ObjectsDestroyedByScriptsDuringTheRenderGoWhenItEnds)
{
    Camera* camera = SolidCamera(0, 0, 0, 0, Rectf(0, 0, 1, 1));
    const int32_t cameraID = camera->GetInstanceID();
    Orvel::Material* material = ColorMaterial(kOpaqueShader, 1, 1, 0, 1);
    m_Materials.clear(); // destroyed by the script below
    TestRenderer* quad = Quad("Quad", Vector3f(0, 0, 5), 1.0f, material);
    Orvel::GameObject* quadObject = quad->GetGameObjectPtr();
    const int32_t quadID = quad->GetInstanceID();
    Shader* shader = material->GetShader();
    auto* probe = static_cast<CullingProbe*>(Add(*camera->GetGameObjectPtr(), CullingProbe::kClassID));
    Orvel::GameObject* cameraObject = camera->GetGameObjectPtr();
    probe->action = [=](const std::string& message) {
        if (message == "OnPreRender")
        {
            Orvel::DestroyObjectFully(quadObject, false);
            Orvel::DestroyObjectFully(material, false);
        }
        if (message == "OnPostRender")
            Orvel::DestroyObjectFully(cameraObject, false);
    };
    GetRenderManager().RenderCameras();
    // Still drawn this frame: the pass kept them.
    ExpectPixel(kRenderWidth / 2, kRenderHeight / 2, 255, 255, 0);
    EXPECT_EQ(Object::FindLoadedObjectUnlocked(quadID), nullptr);
    EXPECT_EQ(Object::FindLoadedObjectUnlocked(cameraID), nullptr);
    DeleteObjectImmediately(shader);
}

TEST_F(CameraRenderMesaTest, ThePathFallsBackToWhatTheDeviceAndCameraAllow)
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    const DeviceCapabilities saved = caps;
    Camera* camera = NewCamera(0);
    struct Case
    {
        int path;
        bool prePassDevice;
        bool orthographic;
        int shaderLevel;
        int expected;
    };
    const Case cases[] = {
        {kRenderPathPrePass, false, false, 30, kRenderPathForward},
        {kRenderPathPrePass, true, true, 30, kRenderPathForward},
        {kRenderPathPrePass, true, false, 30, RenderTexture::IsEnabled() ? kRenderPathPrePass : kRenderPathForward},
        {kRenderPathForward, false, false, 10, kRenderPathVertex},
        {kRenderPathVertex, false, false, 30, kRenderPathVertex},
    };
    for (const Case& c : cases)
    {
        caps.supportsPrePassLighting = c.prePassDevice;
        caps.shaderCaps = c.shaderLevel;
        camera->SetRenderingPath(c.path);
        camera->SetOrthographic(c.orthographic);
        EXPECT_EQ(Camera::GetRenderingPath(camera), c.expected) << c.path << " " << c.orthographic;
    }
    caps = saved;
}

TEST_F(CameraRenderMesaTest, SetUpWritesThePerCameraConstants)
{
    Camera* camera = SolidCamera(0, 0, 0, 0, Rectf(0, 0, 1, 1));
    camera->SetNear(0.3f);
    camera->SetFar(1000.0f);
    Camera::SetupRender(camera, 2);
    auto vector = [&](const char* name) {
        int index = -1;
        EXPECT_TRUE(BuiltinShaderParams::FindVector(name, index)) << name;
        const float* v = m_Device->GetBuiltinValues().vectors[index < 0 ? 0 : index];
        return std::vector<float>(v, v + 4);
    };
    const std::vector<float> z = vector("_ZBufferParams");
    EXPECT_NEAR(z[0], -3332.333f, 0.01f);
    EXPECT_NEAR(z[1], 3333.333f, 0.01f);
    EXPECT_NEAR(z[2], -3.332333f, 1e-4f);
    EXPECT_NEAR(z[3], 3.333333f, 1e-4f);
    // No time step yet: the clamped lower bound.
    const std::vector<float> dt = vector("orvel_DeltaTime");
    EXPECT_FLOAT_EQ(dt[0], 0.005f);
    EXPECT_FLOAT_EQ(dt[1], 200.0f);
    const std::vector<float> grey = vector("orvel_ColorSpaceGrey");
    EXPECT_FLOAT_EQ(grey[0], IsLinearColorSpace() ? 0.21404114f : 0.5f);
    const std::vector<float> screen = vector("_ScreenParams");
    EXPECT_FLOAT_EQ(screen[0], kRenderWidth);
    EXPECT_FLOAT_EQ(screen[1], kRenderHeight);
    // The render manager's viewport is the camera's rounded pixel rectangle.
    EXPECT_EQ(GetRenderManager().GetCurrentViewport().width, kRenderWidth);
}
