// Screen-space conversions checked on a real OpenGL ES 2.0 back buffer on Mesa: a small quad drawn around a world
// point with the camera's matrices lands where WorldToScreenPoint says. Also the pre-pass flags with shaders the
// device runs.
#include <cmath>
#include <memory>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Rendering/ScreenRects.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Tests/Runtime/Rendering/CullingFixture.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/GraphicsSkip.h"

using namespace renderingtest;

namespace
{
constexpr int kWidth = 128;
constexpr int kHeight = 64;

class CameraScreenSpaceMesaTest : public CullingTest
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        {
            LogCapture quiet; // the driver query prints the extension list
            m_Device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, kWidth, kHeight));
        }
        if (m_Device == nullptr)
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
        SetGfxDevice(m_Device.get());
        GetRenderManager().SetWindowRect(Rectf(0, 0, kWidth, kHeight));
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, kWidth, kHeight});
    }
    void TearDown() override
    {
        CullingTest::TearDown();
        if (m_Device != nullptr)
        {
            RenderTexture::SetActive(nullptr);
            SetGfxDevice(nullptr);
            m_Device.reset();
        }
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, 128, 128});
    }

    // Draws a quad of the given world half-size around p, facing the camera, green on black; returns the centre
    // of the pixels it covered (false when none).
    bool DrawAndFind(Camera& camera, const Vector3f& p, float halfSize, float& x, float& y)
    {
        const float black[4] = {0, 0, 0, 1};
        m_Device->DisableScissor();
        m_Device->SetViewport(0, 0, kWidth, kHeight);
        m_Device->Clear(kClearColor | kClearDepth | kClearStencil, black, 1.0f, 0);
        const Rectf rect = camera.GetPixelRect();
        const float pixels[4] = {rect.x, rect.y, rect.width, rect.height};
        SetViewportFromRect(*m_Device, pixels);
        Matrix4x4f identity;
        identity.SetIdentity();
        m_Device->SetProjectionMatrix(camera.GetProjectionMatrix().GetPtr());
        m_Device->SetViewMatrix(camera.GetWorldToCameraMatrix().GetPtr());
        m_Device->SetWorldMatrix(identity.GetPtr());
        m_Device->ImmSetColor(0, 1, 0, 1);
        m_Device->ImmBegin(2);
        m_Device->ImmAddVertex(p.x - halfSize, p.y - halfSize, p.z);
        m_Device->ImmAddVertex(p.x + halfSize, p.y - halfSize, p.z);
        m_Device->ImmAddVertex(p.x + halfSize, p.y + halfSize, p.z);
        m_Device->ImmAddVertex(p.x - halfSize, p.y + halfSize, p.z);
        m_Device->ImmEnd();
        std::vector<uint8_t> rgba(kWidth * kHeight * 4);
        if (!m_Device->ReadPixelsRGBA(0, 0, kWidth, kHeight, rgba.data()))
            return false;
        double sumX = 0, sumY = 0;
        int count = 0;
        for (int row = 0; row < kHeight; ++row)
            for (int column = 0; column < kWidth; ++column)
                if (rgba[(row * kWidth + column) * 4 + 1] > 128)
                {
                    sumX += column + 0.5;
                    sumY += row + 0.5;
                    ++count;
                }
        if (count == 0)
            return false;
        x = static_cast<float>(sumX / count);
        y = static_cast<float>(sumY / count);
        return true;
    }

    std::unique_ptr<GfxDeviceGLES20> m_Device;
};

float DistanceToRay(const Ray& ray, const Vector3f& p)
{
    const Vector3f d = Normalize(ray.m_Direction);
    const Vector3f offset = p - ray.m_Origin;
    const Vector3f across = offset - d * Dot(offset, d);
    return std::sqrt(Dot(across, across));
}
} // namespace

TEST_F(CameraScreenSpaceMesaTest, AQuadDrawnAroundAPointLandsAtItsScreenPoint)
{
    struct Case
    {
        const char* name;
        bool orthographic;
        Rectf viewport;
        Vector3f point;
    };
    const Case cases[] = {
        {"perspective", false, Rectf(0, 0, 1, 1), Vector3f(1.3f, -0.6f, 10)},
        {"orthographic", true, Rectf(0, 0, 1, 1), Vector3f(-2.2f, 1.1f, 7)},
        {"right half", false, Rectf(0.5f, 0, 0.5f, 1), Vector3f(0.7f, 0.9f, 8)},
    };
    for (const Case& c : cases)
    {
        Camera* camera = NewCamera(0);
        camera->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0.2f, 0.1f, -1));
        camera->SetOrthographic(c.orthographic);
        camera->SetNormalizedViewportRect(c.viewport);
        const Rectf rect = camera->GetPixelRect();
        // About three pixels across at the point's distance.
        const float depth = c.point.z + 1;
        const float worldPerPixel = c.orthographic ? 2 * camera->GetOrthographicSize() / rect.height
                                                   : 2 * depth * std::tan(camera->GetFieldOfView() * 0.5f * 3.14159265f / 180) /
                                                         rect.height;
        float x = 0, y = 0;
        ASSERT_TRUE(DrawAndFind(*camera, c.point, 1.5f * worldPerPixel, x, y)) << c.name;
        bool projected = false;
        const Vector3f screen = camera->WorldToScreenPoint(c.point, &projected);
        EXPECT_TRUE(projected) << c.name;
        EXPECT_NEAR(screen.x, x, 1.0f) << c.name;
        EXPECT_NEAR(screen.y, y, 1.0f) << c.name;
        EXPECT_NEAR(screen.z, depth, 1e-3f) << c.name;
        EXPECT_LT(DistanceToRay(camera->ScreenPointToRay(screen.x, screen.y), c.point), 0.01f) << c.name;
        Orvel::DestroyObjectFully(camera->GetGameObjectPtr(), false);
    }
}

TEST_F(CameraScreenSpaceMesaTest, PrePassNeedsPerObjectLightsOnlyForMaterialsWithoutAPrePassSubShader)
{
    // A device that offers pre-pass lighting runs the pre-pass subshader.
    DeviceCapabilities& caps = GetDeviceCapabilities();
    const bool savedPrePass = caps.supportsPrePassLighting;
    caps.supportsPrePassLighting = true;
    Camera* camera = NewCamera(0);
    camera->SetRenderingPath(kRenderPathPrePass);
    TestRenderer* r = Place("R", Vector3f(0, 0, 5));
    r->SetMaterialCount(1);
    r->SetMaterial(MaterialWithShader("Shader \"Test/Deferred\" { SubShader {\n"
                                      "  Pass { Tags { \"LightMode\"=\"PrePassBase\" } }\n"
                                      "  Pass { Tags { \"LightMode\"=\"PrePassFinal\" } } } }\n"),
                   0);
    {
        CullingOutput output;
        Camera::Cull(camera, output);
        EXPECT_FALSE(output.input.cullPerObjectLights);
        EXPECT_FALSE(r->GetNeedsForward());
        EXPECT_TRUE(output.perObjectLightOffsets.Empty());
    }
    r->SetMaterialCount(2);
    r->SetMaterial(MaterialWithShader("Shader \"Test/ForwardOnly\" { SubShader {\n"
                                      "  Pass { Tags { \"LightMode\"=\"ForwardBase\" } } } }\n"),
                   1);
    {
        CullingOutput output;
        Camera::Cull(camera, output);
        EXPECT_TRUE(output.input.cullPerObjectLights);
        EXPECT_TRUE(r->GetNeedsForward());
        // One empty run per visible renderer until lights exist.
        ASSERT_EQ(output.perObjectLightOffsets.Size(), 2u);
        EXPECT_EQ(output.perObjectLightOffsets[1], 0);
    }
    caps.supportsPrePassLighting = savedPrePass;
    for (int i = 0; i < r->GetMaterialCount(); ++i)
        if (Orvel::Material* material = r->GetMaterial(i).Get())
        {
            Shader* shader = material->GetShader();
            DeleteObjectImmediately(material);
            DeleteObjectImmediately(shader);
        }
}

