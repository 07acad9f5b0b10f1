// Lit pixels on a real OpenGL ES 2.0 back buffer on Mesa: a quad facing the camera draws a forward base pass whose
// program lights it with the harmonics (the ambient colour) and the main directional light, as the constants the
// light set-up writes say: colour = (SHAr, SHAg, SHAb) . (n, 1) + _LightColor0 * max(0, n . _WorldSpaceLightPos0)
// with n = (0, 0, -1), the quad's normal towards the camera.
#include <cmath>
#include <memory>

#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/RenderQueues.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/BuiltinTextureSlots.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Tests/Runtime/Rendering/CullingFixture.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/GraphicsSkip.h"

using namespace renderingtest;

namespace
{
constexpr int kLitWidth = 64;
constexpr int kLitHeight = 64;

const char kLitShader[] = R"(Shader "Test/LitBase" {
SubShader { Pass { Tags { "LightMode"="ForwardBase" } Cull Off
  Program "vp" { SubProgram "gles " {
    Bind "vertex" Vertex
    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 orvel_4LightPosX0;
uniform highp vec4 orvel_4LightPosY0;
uniform highp vec4 orvel_4LightPosZ0;
uniform highp vec4 orvel_4LightAtten0;
uniform highp vec4 orvel_LightColor[8];
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    highp vec3 world = (_Object2World * _glesVertex).xyz;
    highp vec4 dx = orvel_4LightPosX0 - world.x;
    highp vec4 dy = orvel_4LightPosY0 - world.y;
    highp vec4 dz = orvel_4LightPosZ0 - world.z;
    highp vec4 d2 = dx * dx + dy * dy + dz * dz;
    highp vec4 facing = max (vec4 (0.0), -dz * inversesqrt (d2));
    highp vec4 amount = facing / (1.0 + d2 * orvel_4LightAtten0);
    xlv_VERTEXLIGHT = orvel_LightColor[0].rgb * amount.x + orvel_LightColor[1].rgb * amount.y
        + orvel_LightColor[2].rgb * amount.z + orvel_LightColor[3].rgb * amount.w;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
varying highp vec3 xlv_VERTEXLIGHT;
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
void main ()
{
    highp vec4 n = vec4 (0.0, 0.0, -1.0, 1.0);
    highp vec3 ambient = vec3 (dot (orvel_SHAr, n), dot (orvel_SHAg, n), dot (orvel_SHAb, n));
    highp float facing = max (0.0, dot (n.xyz, _WorldSpaceLightPos0.xyz));
    gl_FragData[0] = vec4 (ambient + _LightColor0.rgb * facing + xlv_VERTEXLIGHT, 1.0);
}
#endif
"
  } }
  Program "fp" { SubProgram "gles " { "!!GLES" } }
}
Pass { Tags { "LightMode"="ForwardAdd" } Cull Off ZWrite Off Blend One One
  Program "vp" { SubProgram "gles " {
    Bind "vertex" Vertex
    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying highp vec3 xlv_WORLD;
void main ()
{
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
varying highp vec3 xlv_WORLD;
void main ()
{
    highp vec3 lightCoord = (_LightMatrix0 * vec4 (xlv_WORLD, 1.0)).xyz;
    highp float attenuation = texture2D (_LightTexture0, vec2 (dot (lightCoord, lightCoord), 0.5)).a;
    highp vec3 toLight = normalize (_WorldSpaceLightPos0.xyz - xlv_WORLD);
    highp float facing = max (0.0, dot (vec3 (0.0, 0.0, -1.0), toLight));
    gl_FragData[0] = vec4 (_LightColor0.rgb * attenuation * facing, 0.0);
}
#endif
"
  } }
  Program "fp" { SubProgram "gles " { "!!GLES" } }
} } })";

class LightPixelsMesaTest : public CullingTest
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        {
            LogCapture quiet; // the driver query prints the extension list
            m_Device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, kLitWidth, kLitHeight));
        }
        if (m_Device == nullptr)
        {
            if (std::getenv("ORVEL_REQUIRE_GRAPHICS") != nullptr)
                FAIL() << "no OpenGL ES context on this machine";
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
        }
        SetGfxDevice(m_Device.get());
        // Point lights take the attenuation texture as their light texture.
        InitializeBuiltinTextureSlots();
        GetCameraPassSteps() = CameraPassSteps{&CullCamera, &RenderCamera};
        GetRenderManager().SetWindowRect(Rectf(0, 0, kLitWidth, kLitHeight));
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, kLitWidth, kLitHeight});
        m_PreviousSettings = GetGlobalManager(kRenderSettings);
        m_Settings = static_cast<RenderSettings*>(
            Object::CreateObjectByClassID(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Settings->Reset();
        SetGlobalManager(kRenderSettings, m_Settings);
    }
    void TearDown() override
    {
        if (m_Settings != nullptr)
        {
            SetGlobalManager(kRenderSettings, m_PreviousSettings);
            DeleteObjectImmediately(m_Settings);
        }
        if (m_Material != nullptr)
        {
            Shader* shader = m_Material->GetShader();
            DeleteObjectImmediately(m_Material);
            DeleteObjectImmediately(shader);
        }
        CullingTest::TearDown();
        if (m_Device != nullptr)
        {
            RenderTexture::SetActive(nullptr);
            CleanupBuiltinTextures();
            SetGfxDevice(nullptr);
            m_Device.reset();
        }
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, 128, 128});
    }
    // A quad facing the camera (at the origin, looking along +z), by default filling the view.
    void LitQuad(float halfSize = 10.0f)
    {
        Camera* camera = NewCamera(0);
        camera->SetClearFlags(kCameraClearSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        m_Material = MaterialWithShader(kLitShader);
        TestRenderer* quad = Place("Quad", Vector3f(0, 0, 5));
        quad->drawQuad = true;
        quad->SetLocalBounds(AABB(Vector3f(0, 0, 0), Vector3f(halfSize, halfSize, 0.01f)));
        quad->SetMaterialCount(1);
        quad->SetMaterial(m_Material, 0);
        Renderer::UpdatePendingRenderers();
    }
    Light* Sun(float yawDegrees, float intensity)
    {
        Orvel::GameObject* gameObject = NewObject("Sun");
        gameObject->GetTransform()->SetLocalEulerAngles(Vector3f(0, yawDegrees, 0));
        auto* light = static_cast<Light*>(Add(*gameObject, Light::kClassID));
        light->SetType(kLightDirectional);
        light->SetIntensity(intensity);
        light->TransformChanged();
        return light;
    }
    int RedAt(int x, int y)
    {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        EXPECT_EQ(rgba[0], rgba[2]);
        return rgba[0];
    }
    int CentreRed() { return RedAt(kLitWidth / 2, kLitHeight / 2); }

    std::unique_ptr<GfxDeviceGLES20> m_Device;
    RenderSettings* m_Settings = nullptr;
    Object* m_PreviousSettings = nullptr;
    Orvel::Material* m_Material = nullptr;
};
} // namespace

TEST_F(LightPixelsMesaTest, AmbientAndTheMainLightLightTheQuadAsTheFormulaSays)
{
    LitQuad();
    // Ambient alone: 0.2 through the first harmonic.
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(CentreRed(), 0.2 * 255, 3);

    // A sun shining straight at the quad adds its whole colour.
    Light* sun = Sun(0, 0.5f);
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(CentreRed(), (0.2 + 0.5) * 255, 3);

    // Turned by 60 degrees it adds half.
    sun->GetGameObjectPtr()->GetTransform()->SetLocalEulerAngles(Vector3f(0, 60, 0));
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(CentreRed(), (0.2 + 0.25) * 255, 3);

    // A brighter ambient shows through the harmonics too.
    m_Settings->SetAmbientLight(StoredColorRGBAf{0.4f, 0.4f, 0.4f, 1});
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(CentreRed(), (0.4 + 0.25) * 255, 3);
}

// A pixel point light in front of the quad adds, in its own pass, its colour times the attenuation texture at the
// squared distance over the squared range, times the facing: at the centre, at about half its range, and beyond it.
TEST_F(LightPixelsMesaTest, APointLightAddsThroughTheAttenuationTexture)
{
    LitQuad();
    Orvel::GameObject* gameObject = NewObject("Lamp");
    gameObject->GetTransform()->SetPosition(Vector3f(0, 0, 4.5f));
    auto* lamp = static_cast<Light*>(Add(*gameObject, Light::kClassID));
    lamp->SetRange(2.0f);
    lamp->SetRenderMode(kLightRenderPixel);
    lamp->TransformChanged();
    GetRenderManager().RenderCameras();
    // The quad lies at z = 5; the camera sees 5 tan 30 either side of the centre at that depth.
    const float halfWidth = 5.0f * std::tan(3.14159265f / 6.0f);
    for (int x : {kLitWidth / 2, 41, 58})
    {
        const float worldX = ((x + 0.5f) - kLitWidth / 2.0f) / (kLitWidth / 2.0f) * halfWidth;
        const float worldY = 0.5f / (kLitHeight / 2.0f) * halfWidth;
        const Vector3f toLight(-worldX, -worldY, -0.5f);
        const float distance2 = SqrMagnitude(toLight);
        const float added = LightAttenuationCurve(distance2 / 4.0f) * (0.5f / std::sqrt(distance2));
        EXPECT_NEAR(RedAt(x, kLitHeight / 2), (0.2f + added) * 255.0f, 3.0f) << x;
    }
}

// A point light that is never a pixel light lights the vertices: 2 x colour x facing / (1 + 25 d^2 / r^2) at each
// corner; the light on the quad's axis lights all four corners alike, so the centre shows the corner value.
TEST_F(LightPixelsMesaTest, ANonPixelPointLightLightsTheVertices)
{
    LitQuad(1.0f);
    Orvel::GameObject* gameObject = NewObject("Lamp");
    gameObject->GetTransform()->SetPosition(Vector3f(0, 0, 4.5f));
    auto* lamp = static_cast<Light*>(Add(*gameObject, Light::kClassID));
    lamp->SetRange(3.0f);
    lamp->SetRenderMode(kLightRenderNotPixel);
    lamp->TransformChanged();
    GetRenderManager().RenderCameras();
    const float d2 = 1.0f + 1.0f + 0.25f;
    const float corner = 2.0f * (0.5f / std::sqrt(d2)) / (1.0f + 25.0f * d2 / 9.0f);
    EXPECT_NEAR(CentreRed(), (0.2f + corner) * 255.0f, 3.0f);
}
