// A mesh plane of the lit "Diffuse" material (white texture, colour 1) drawn by a camera through the forward loop on
// both OpenGL ES devices on Mesa, with the light set-up of the engine, and its pixels read back. The expected
// colours follow the formula stated in the shader text: the harmonics (ambient and lights folded into them), twice
// the main light's colour times n . l, four vertex lights, and one additive pass per pixel light whose point
// attenuation is `LightAttenuationCurve` sampled through the attenuation texture.
#include <cmath>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Shaders/BuiltinTextureSlots.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/Meshes/MeshMesaTestSupport.h"

using namespace meshrenderingtest;

namespace
{
// The plane lies at z = 10 facing the camera; the camera sees 10 tan 30 either side of the centre at that depth.
constexpr float kLitPlaneDepth = 10.0f;
const float kLitHalfView = kLitPlaneDepth * std::tan(3.14159265f / 6.0f);

class LitMeshMesaTest : public MeshMesaDeviceTest
{
protected:
    void SetUp() override
    {
        MeshMesaDeviceTest::SetUp();
        if (m_Device == nullptr)
            return;
        // The white texture and the point lights' attenuation texture.
        InitializeBuiltinTextureSlots();
        Camera* camera = NewCamera(0);
        camera->SetClearFlags(kCameraClearSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));

        m_Settings = static_cast<RenderSettings*>(
            Object::CreateObjectByClassID(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Settings->Reset();
        m_Settings->SetAmbientLight(StoredColorRGBAf{0.2f, 0.2f, 0.2f, 1});
        SetGlobalManager(kRenderSettings, m_Settings);
        m_Quality = static_cast<QualitySettings*>(
            Object::CreateObjectByClassID(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->Reset();
        SetGlobalManager(kQualitySettings, m_Quality);
        SetPixelLightLimit(4);

        m_Material = renderingtest::MaterialWithShader(ReadShaderText(ORVEL_DIFFUSE_SHADER).c_str());
        // A white texture of its own in _MainTex.
        auto* white = static_cast<Texture2D*>(
            Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        Keep(white);
        ASSERT_TRUE(white->InitTexture(2, 2, kTexFormatRGBA32));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                white->SetPixel(0, x, y, ColorRGBAf(1, 1, 1, 1));
        white->Apply(false, false);
        m_Material->SetTexture(Vitrail::FastPropertyName("_MainTex").index, white);
    }
    void TearDown() override
    {
        if (m_Settings != nullptr)
        {
            SetGlobalManager(kRenderSettings, nullptr);
            DeleteObjectImmediately(m_Settings);
        }
        if (m_Quality != nullptr)
        {
            SetGlobalManager(kQualitySettings, nullptr);
            DeleteObjectImmediately(m_Quality);
        }
        if (m_Material != nullptr)
        {
            Shader* shader = m_Material->GetShader();
            DeleteObjectImmediately(m_Material);
            DeleteObjectImmediately(shader);
        }
        if (m_Device != nullptr)
            CleanupBuiltinTextures();
        TearDownDevice();
    }

    void SetPixelLightLimit(int limit)
    {
        for (QualitySetting& level : m_Quality->GetLevels())
            level.pixelLightCount = limit;
    }
    // A square of the half size in the xy plane, its normal towards the camera, at the plane's depth.
    void PlacePlane(float half)
    {
        Mesh* mesh = NewMesh();
        const Vector3f vertices[4] = {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
        const Vector3f normals[4] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
        const Vector2f uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const uint32_t indices[6] = {0, 2, 1, 0, 3, 2};
        mesh->SetVertices(vertices, 4);
        mesh->SetNormals(normals, 4);
        mesh->SetUV(0, uv, 4);
        mesh->SetTriangles(indices, 6, 0);
        PlaceMesh("Plane", mesh, Vector3f(0, 0, kLitPlaneDepth), m_Material);
    }
    Light* AddLight(const char* name, LightType type, float intensity)
    {
        Orvel::GameObject* gameObject = NewObject(name);
        auto* light = static_cast<Light*>(Add(*gameObject, Light::kClassID));
        light->SetType(type);
        light->SetIntensity(intensity);
        light->TransformChanged();
        return light;
    }
    // A directional light turned about y by the angle from shining straight at the plane.
    Light* Sun(const char* name, float yawDegrees, float intensity)
    {
        Light* light = AddLight(name, kLightDirectional, intensity);
        light->GetGameObjectPtr()->GetTransform()->SetLocalEulerAngles(Vector3f(0, yawDegrees, 0));
        light->TransformChanged();
        return light;
    }
    Light* Lamp(const Vector3f& position, float range, float intensity, LightRenderMode mode)
    {
        Light* light = AddLight("Lamp", kLightPoint, intensity);
        light->GetGameObjectPtr()->GetTransform()->SetPosition(position);
        light->SetRange(range);
        light->SetRenderMode(mode);
        light->TransformChanged();
        return light;
    }
    // The grey level at a pixel, all three channels alike.
    float GreyAt(int x, int y)
    {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        EXPECT_EQ(rgba[0], rgba[1]);
        EXPECT_EQ(rgba[0], rgba[2]);
        return float(rgba[0]);
    }
    // The point on the plane seen through the centre of pixel (x, centre row).
    static Vector3f PlanePointAt(int x)
    {
        const float half = kMeshMesaSize / 2.0f;
        return Vector3f(((x + 0.5f) - half) / half * kLitHalfView, 0.5f / half * kLitHalfView, kLitPlaneDepth);
    }

    RenderSettings* m_Settings = nullptr;
    QualitySettings* m_Quality = nullptr;
    Orvel::Material* m_Material = nullptr;
};

const float kLitCos45 = std::sqrt(0.5f);
} // namespace

// Ambient 0.2, a sun of intensity 0.2 at 45 degrees (main light: 2 x 0.2 x cos 45) and a pixel point light of range 4
// half a unit in front of the plane, added in its own pass: at the centre, at about half range and beyond it.
TEST_P(LitMeshMesaTest, AmbientTheSunAndAPixelPointLightLightThePlaneAsTheShaderSays)
{
    PlacePlane(20.0f);
    EXPECT_EQ(RenderAndCountDraws(), 1);
    EXPECT_NEAR(GreyAt(32, 32), 0.2f * 255.0f, 3.0f);

    Sun("Sun", 45.0f, 0.2f);
    EXPECT_EQ(RenderAndCountDraws(), 1);
    const float base = 0.2f + 2.0f * 0.2f * kLitCos45;
    EXPECT_NEAR(GreyAt(32, 32), base * 255.0f, 3.0f);

    const Vector3f lampAt(0, 0, kLitPlaneDepth - 0.5f);
    Lamp(lampAt, 4.0f, 0.25f, kLightRenderPixel);
    EXPECT_EQ(RenderAndCountDraws(), 2);
    // Pixel 32 is the centre; about 10.8 pixels out the distance is half the range; 56 is beyond the range.
    for (int x : {32, 43, 56})
    {
        const Vector3f toLamp = lampAt - PlanePointAt(x);
        const float distance2 = SqrMagnitude(toLamp);
        const float facing = -toLamp.z / std::sqrt(distance2);
        const float added = 2.0f * 0.25f * LightAttenuationCurve(distance2 / 16.0f) * facing;
        EXPECT_NEAR(GreyAt(x, 32), (base + added) * 255.0f, 3.0f) << x;
    }
    const float beyond = SqrMagnitude(lampAt - PlanePointAt(56));
    EXPECT_GT(beyond, 16.0f);
}

// A point light that is never a pixel light lights the vertices: 2 x colour x facing / (1 + 25 d^2 / r^2). On the
// plane's axis it lights the four corners alike, so the centre shows the corner value.
TEST_P(LitMeshMesaTest, ANonPixelPointLightLightsThePlanesVertices)
{
    PlacePlane(1.0f);
    Lamp(Vector3f(0, 0, kLitPlaneDepth - 0.5f), 4.0f, 1.0f, kLightRenderNotPixel);
    EXPECT_EQ(RenderAndCountDraws(), 1);
    const float d2 = 1.0f + 1.0f + 0.25f;
    const float corner = 2.0f * (0.5f / std::sqrt(d2)) / (1.0f + 25.0f * d2 / 16.0f);
    EXPECT_NEAR(GreyAt(32, 32), (0.2f + corner) * 255.0f, 3.0f);
}

// A second directional light beyond the pixel light limit goes into the harmonics instead of an additive pass. Head-on
// the harmonics give it the same 2 x intensity a pixel light gives, so the picture stays while a draw goes.
TEST_P(LitMeshMesaTest, APixelLightLimitOfZeroFoldsTheSecondLightIntoTheHarmonics)
{
    PlacePlane(20.0f);
    Sun("Sun", 45.0f, 0.2f);
    Sun("Fill", 0.0f, 0.1f);
    const float expected = (0.2f + 2.0f * 0.2f * kLitCos45 + 2.0f * 0.1f) * 255.0f;
    SetPixelLightLimit(1);
    EXPECT_EQ(RenderAndCountDraws(), 2);
    EXPECT_NEAR(GreyAt(32, 32), expected, 3.0f);
    SetPixelLightLimit(0);
    EXPECT_EQ(RenderAndCountDraws(), 1);
    EXPECT_NEAR(GreyAt(32, 32), expected, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Devices, LitMeshMesaTest,
                         testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30)), MeshMesaDeviceName);
