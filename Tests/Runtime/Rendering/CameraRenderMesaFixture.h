#pragma once
// Cameras rendering on a real OpenGL ES 2.0 (or, where a fixture asks, 3.0) back buffer of 128 x 64 on Mesa:
// colour materials over test shaders (an opaque one and an alpha-blended one in queue "Transparent"), quads of
// the test renderer placed in front of the camera, cameras with a solid clear colour and pixels read back.
#include <cstdlib>
#include <memory>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/PropertyNameToID.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Tests/Runtime/Rendering/CullingFixture.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/GraphicsSkip.h"

namespace renderingtest
{
constexpr int kRenderWidth = 128;
constexpr int kRenderHeight = 64;

const char kOpaqueShader[] = "Shader \"Test/OpaqueColor\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) }\n"
                             "SubShader { Tags { \"Queue\"=\"Geometry\" } Pass { Cull Off Color [_Color] } } }";
const char kBlendedShader[] =
    "Shader \"Test/BlendedColor\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) }\n"
    "SubShader { Tags { \"Queue\"=\"Transparent\" } Pass { Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha "
    "Color [_Color] } } }";

class CameraRenderMesaTest : public CullingTest
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        {
            LogCapture quiet; // the driver query prints the extension list
            if (UsesGLES30())
                m_Device.reset(GfxDeviceGLES30::Create(kRenderWidth, kRenderHeight));
            else
                m_Device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, kRenderWidth, kRenderHeight));
        }
        if (m_Device == nullptr)
        {
            if (std::getenv("ORVEL_REQUIRE_GRAPHICS") != nullptr)
                FAIL() << "no OpenGL ES context on this machine";
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
        }
        SetGfxDevice(m_Device.get());
        GetCameraPassSteps() = CameraPassSteps{&CullCamera, &RenderCamera};
        GetRenderManager().SetWindowRect(Rectf(0, 0, kRenderWidth, kRenderHeight));
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, kRenderWidth, kRenderHeight});
    }
    void TearDown() override
    {
        for (Orvel::Material* material : m_Materials)
        {
            Shader* shader = material->GetShader();
            DeleteObjectImmediately(material);
            DeleteObjectImmediately(shader);
        }
        CullingTest::TearDown();
        if (m_Device != nullptr)
        {
            RenderTexture::SetActive(nullptr);
            SetGfxDevice(nullptr);
            m_Device.reset();
        }
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, 128, 128});
    }

    Orvel::Material* ColorMaterial(const char* shader, float r, float g, float b, float a)
    {
        Orvel::Material* material = MaterialWithShader(shader);
        material->SetColor(Vitrail::FastPropertyName("_Color").index, ColorRGBAf(r, g, b, a));
        m_Materials.push_back(material);
        return material;
    }
    // A quad of the half size facing the camera at the position.
    TestRenderer* Quad(const char* name, const Vector3f& position, float halfSize, Orvel::Material* material)
    {
        TestRenderer* renderer = Place(name, position);
        renderer->drawQuad = true;
        renderer->SetLocalBounds(AABB(Vector3f(0, 0, 0), Vector3f(halfSize, halfSize, 0.01f)));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material, 0);
        Renderer::UpdatePendingRenderers();
        return renderer;
    }
    Camera* SolidCamera(float depth, float r, float g, float b, const Rectf& viewport)
    {
        Camera* camera = NewCamera(depth);
        camera->SetClearFlags(kCameraClearSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(r, g, b, 1));
        camera->SetNormalizedViewportRect(viewport);
        return camera;
    }
    void ExpectPixel(int x, int y, int r, int g, int b)
    {
        uint8_t rgba[4] = {};
        ASSERT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        EXPECT_NEAR(rgba[0], r, 2) << x << "," << y;
        EXPECT_NEAR(rgba[1], g, 2) << x << "," << y;
        EXPECT_NEAR(rgba[2], b, 2) << x << "," << y;
    }

    // A fixture drawing on the OpenGL ES 3.0 device says so here.
    virtual bool UsesGLES30() const { return false; }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    std::vector<Orvel::Material*> m_Materials;
};
} // namespace renderingtest
