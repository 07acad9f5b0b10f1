// A camera clearing its half of a real OpenGL ES 2.0 back buffer on Mesa, read back pixel by pixel.
#include <cmath>
#include <memory>

#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Tests/Runtime/Rendering/RenderingTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/GraphicsSkip.h"

using namespace renderingtest;

namespace
{
class CameraClearMesaTest : public RenderingTest
{
protected:
    void SetUp() override
    {
        RenderingTest::SetUp();
        {
            LogCapture quiet; // the driver query prints the extension list
            m_Device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, 128, 64));
        }
        if (m_Device == nullptr)
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
        SetGfxDevice(m_Device.get());
        GetRenderManager().SetWindowRect(Rectf(0, 0, 128, 64));
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, 128, 64});
    }
    void TearDown() override
    {
        RenderingTest::TearDown();
        if (m_Device != nullptr)
        {
            RenderTexture::SetActive(nullptr);
            SetGfxDevice(nullptr);
            m_Device.reset();
        }
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, 128, 128});
    }

    // The old contents: the whole back buffer in one colour.
    void Fill(float r, float g, float b)
    {
        const float color[4] = {r, g, b, 1};
        m_Device->DisableScissor();
        m_Device->SetViewport(0, 0, 128, 64);
        m_Device->Clear(kClearColor | kClearDepth | kClearStencil, color, 1.0f, 0);
    }
    void ExpectPixel(int x, int y, int r, int g, int b)
    {
        uint8_t rgba[4] = {};
        ASSERT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        EXPECT_NEAR(rgba[0], r, 2) << x << "," << y;
        EXPECT_NEAR(rgba[1], g, 2) << x << "," << y;
        EXPECT_NEAR(rgba[2], b, 2) << x << "," << y;
    }
    Camera* HalfCamera(uint32_t clearFlags)
    {
        Camera* camera = NewCamera(0);
        camera->SetClearFlags(clearFlags);
        camera->SetBackgroundColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1));
        camera->SetNormalizedViewportRect(Rectf(0.5f, 0, 0.5f, 1));
        return camera;
    }

    std::unique_ptr<GfxDeviceGLES20> m_Device;
};

int CameraClearByte(float value) { return static_cast<int>(value * 255.0f + 0.5f); }
} // namespace

TEST_F(CameraClearMesaTest, SolidColourFillsTheViewportOnly)
{
    Fill(1, 0, 0);
    Camera* camera = HalfCamera(kCameraClearSolidColor);
    ASSERT_TRUE(RenderTexture::SetActive(nullptr));
    camera->Clear();
    for (int y : {0, 31, 63})
    {
        ExpectPixel(64, y, 64, 128, 191);
        ExpectPixel(127, y, 64, 128, 191);
        ExpectPixel(63, y, 255, 0, 0);
        ExpectPixel(0, y, 255, 0, 0);
    }
}

TEST_F(CameraClearMesaTest, DepthOnlyKeepsTheColour)
{
    Fill(0, 1, 0);
    Camera* camera = HalfCamera(kCameraClearDepth);
    ASSERT_TRUE(RenderTexture::SetActive(nullptr));
    camera->Clear();
    ExpectPixel(100, 10, 0, 255, 0);
    ExpectPixel(10, 10, 0, 255, 0);
}

TEST_F(CameraClearMesaTest, LinearColourSpaceClearsWithLinearValues)
{
    auto* settings = static_cast<PlayerSettings*>(
        Object::CreateObjectByClassID(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    settings->m_ActiveColorSpace = 1;
    SetGlobalManager(kPlayerSettings, settings);
    SetLinearColorSpaceSupportFunction([] { return true; });
    Fill(0, 0, 0);
    Camera* camera = HalfCamera(kCameraClearSolidColor);
    ASSERT_TRUE(RenderTexture::SetActive(nullptr));
    camera->Clear();
    ExpectPixel(100, 10, CameraClearByte(GammaToLinearSpace(0.25f)), CameraClearByte(GammaToLinearSpace(0.5f)),
                CameraClearByte(GammaToLinearSpace(0.75f)));
    ExpectPixel(10, 10, 0, 0, 0);
    EXPECT_NEAR(GammaToLinearSpace(0.5f), 0.214f, 1e-3f);
    EXPECT_FLOAT_EQ(GammaToLinearSpace(0.04f), 0.04f / 12.92f);
    EXPECT_FLOAT_EQ(GammaToLinearSpace(2.0f), std::pow(2.0f, 2.4f));
    SetLinearColorSpaceSupportFunction(nullptr);
    SetGlobalManager(kPlayerSettings, nullptr);
    DeleteObjectImmediately(settings);
}

TEST_F(CameraClearMesaTest, TheOnScreenPassClearsEachCameraInDepthOrder)
{
    Fill(0, 0, 0);
    Camera* right = HalfCamera(kCameraClearSolidColor);
    Camera* left = NewCamera(-1);
    left->SetClearFlags(kCameraClearSolidColor);
    left->SetBackgroundColor(ColorRGBAf(1, 1, 0, 1));
    left->SetNormalizedViewportRect(Rectf(0, 0, 0.5f, 1));
    // A camera whose viewport lies outside the target is not valid and clears nothing.
    Camera* outside = NewCamera(5);
    outside->SetClearFlags(kCameraClearSolidColor);
    outside->SetNormalizedViewportRect(Rectf(1.5f, 0, 1, 1));
    GetRenderManager().RenderCameras();
    ExpectPixel(10, 10, 255, 255, 0);
    ExpectPixel(100, 10, 64, 128, 191);
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), outside);
    // Binding the back buffer again restores the viewport of the camera set up last.
    m_Device->SetViewport(0, 0, 1, 1);
    ASSERT_TRUE(RenderTexture::SetActive(nullptr));
    int viewport[4];
    m_Device->GetViewport(viewport);
    EXPECT_EQ(viewport[0], 64);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(viewport[3], 64);
    (void)right;
}
