// Real-time shadows of the main directional light on both OpenGL ES devices on Mesa: a small square hangs between
// the camera and a lit "Diffuse" plane, the sun shines past it at 45 degrees, and the pixels read back show the
// square's shadow on the plane where the light's direction puts it. The expected colours follow the shader's stated
// formula: a shadowed pixel keeps (1 - strength) of the main light's term, the ambient stays.
#include <cmath>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Shaders/BuiltinTextureSlots.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/Meshes/MeshMesaTestSupport.h"

using namespace meshrenderingtest;

namespace
{
// The plane at z = 10 facing the camera, the caster 2 in front of it; the camera sees 10 tan 30 either side of the
// centre at the plane's depth over 32 pixels.
constexpr float kPlaneDepth = 10.0f;
constexpr float kCasterDepth = 8.0f;
const float kPixelsPerUnit = 32.0f / (kPlaneDepth * std::tan(3.14159265f / 6.0f));
const float kCos45 = std::sqrt(0.5f);
constexpr float kAmbient = 0.2f;
constexpr float kSunIntensity = 0.3f;

// The device, and whether its native shadow maps are taken away (the depth-texture comparison in the shader).
struct ShadowDevice
{
    int renderer;
    bool withoutNative;
};

std::string ShadowDeviceName(const testing::TestParamInfo<ShadowDevice>& info)
{
    return std::string(info.param.renderer == kGfxRendererOpenGLES20 ? "GLES20" : "GLES30") +
           (info.param.withoutNative ? "DepthTexture" : "");
}

class ShadowsMesaTest : public MeshRenderingTest, public testing::WithParamInterface<ShadowDevice>
{
protected:
    void SetUp() override
    {
        MeshRenderingTest::SetUp();
        {
            LogCapture quiet; // the driver query prints the extension list
            if (GetParam().renderer == kGfxRendererOpenGLES20)
                m_Device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, kMeshMesaSize, kMeshMesaSize));
            else
                m_Device.reset(GfxDeviceGLES30::Create(kMeshMesaSize, kMeshMesaSize));
        }
        if (m_Device == nullptr)
        {
            if (std::getenv("ORVEL_REQUIRE_GRAPHICS") != nullptr)
                FAIL() << "no OpenGL ES context of this version on this machine";
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context of this version on this machine";
        }
        SetGfxDevice(m_Device.get());
        GetCameraPassSteps() = CameraPassSteps{&CullCamera, &RenderCamera};
        GetRenderManager().SetWindowRect(Rectf(0, 0, kMeshMesaSize, kMeshMesaSize));
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, kMeshMesaSize, kMeshMesaSize});
        DeviceCapabilities& caps = GetDeviceCapabilities();
        if (GetParam().withoutNative)
        {
            caps.hasNativeShadowMaps = false;
            caps.supportsRenderTextureFormat[kRTFormatShadowMap] = false;
        }
        // Mesa's contexts offer depth textures and the shadow-sampler extension; without them nothing here runs.
        ASSERT_TRUE(caps.supportsRenderTextureFormat[kRTFormatShadowMap] ||
                    caps.supportsRenderTextureFormat[kRTFormatDepth]);
        InitializeBuiltinTextureSlots();
        Camera* camera = NewCamera(0);
        camera->SetClearFlags(kCameraClearSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));

        m_Settings = static_cast<RenderSettings*>(
            Object::CreateObjectByClassID(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Settings->Reset();
        m_Settings->SetAmbientLight(StoredColorRGBAf{kAmbient, kAmbient, kAmbient, 1});
        SetGlobalManager(kRenderSettings, m_Settings);
        m_Quality = static_cast<QualitySettings*>(
            Object::CreateObjectByClassID(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->Reset();
        SetGlobalManager(kQualitySettings, m_Quality);
        for (QualitySetting& level : m_Quality->GetLevels())
        {
            level.pixelLightCount = 4;
            level.shadows = 1;
            level.shadowDistance = 40.0f;
        }

        m_Material = renderingtest::MaterialWithShader(ReadShaderText(ORVEL_DIFFUSE_SHADER).c_str());
        auto* white = static_cast<Texture2D*>(
            Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        Keep(white);
        ASSERT_TRUE(white->InitTexture(2, 2, kTexFormatRGBA32));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                white->SetPixel(0, x, y, ColorRGBAf(1, 1, 1, 1));
        white->Apply(false, false);
        m_Material->SetTexture(Vitrail::FastPropertyName("_MainTex").index, white);

        PlaceSquare("Plane", 20.0f, kPlaneDepth);
        m_Caster = PlaceSquare("Caster", 0.5f, kCasterDepth, -1.0f);
        m_Sun = Sun();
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
        // The objects, the pool's shadow maps and the built-in textures go before the device they live on.
        MeshRenderingTest::TearDown();
        if (m_Device != nullptr)
        {
            GetTempRenderTexturePool().DestroyAll();
            CleanupBuiltinTextures();
            RenderTexture::SetActive(nullptr);
            SetGfxDevice(nullptr);
            m_Device.reset();
        }
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, 128, 128});
    }

    // A square of the half size in the xy plane facing the camera.
    MeshRenderer* PlaceSquare(const char* name, float half, float depth, float x = 0.0f)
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
        return PlaceMesh(name, mesh, Vector3f(x, 0, depth), m_Material);
    }
    // A hard-shadowed sun turned 45 degrees about y: it shines along (sin 45, 0, cos 45).
    Light* Sun()
    {
        Orvel::GameObject* gameObject = NewObject("Sun");
        auto* light = static_cast<Light*>(Add(*gameObject, Light::kClassID));
        light->SetType(kLightDirectional);
        light->SetIntensity(kSunIntensity);
        light->GetShadowsForWrite().m_Type = kShadowHard;
        light->GetShadowsForWrite().m_Resolution = 3;
        light->GetShadowsForWrite().m_Strength = 1.0f;
        gameObject->GetTransform()->SetLocalEulerAngles(Vector3f(0, 45, 0));
        light->TransformChanged();
        return light;
    }
    float GreyAt(int x, int y)
    {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        EXPECT_EQ(rgba[0], rgba[1]);
        EXPECT_EQ(rgba[0], rgba[2]);
        return float(rgba[0]);
    }
    // The pixel column of a plane point's x.
    static int ColumnOf(float x) { return int(std::floor(32.0f + x * kPixelsPerUnit)); }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    RenderSettings* m_Settings = nullptr;
    QualitySettings* m_Quality = nullptr;
    Orvel::Material* m_Material = nullptr;
    MeshRenderer* m_Caster = nullptr;
    Light* m_Sun = nullptr;
};

// The caster spans x in [-1.5, -0.5]; the light moves its outline by 2 tan 45 = 2 on its way to the plane, so the
// shadow covers x in [0.5, 1.5]; the plane is lit left of it and right of it.
const float kLit = (kAmbient + 2.0f * kSunIntensity * kCos45) * 255.0f;
const float kShadowCentreX = 1.0f;
} // namespace

TEST_P(ShadowsMesaTest, TheSunsShadowDarkensThePlaneWhereItsDirectionProjectsTheCaster)
{
    GetRenderManager().RenderCameras();
    const int centre = ColumnOf(kShadowCentreX);
    EXPECT_NEAR(GreyAt(centre, 32), kAmbient * 255.0f, 3.0f);
    // Edges within a pixel: one pixel inside either edge is dark, two pixels outside lit.
    EXPECT_NEAR(GreyAt(ColumnOf(0.5f) + 2, 32), kAmbient * 255.0f, 3.0f);
    EXPECT_NEAR(GreyAt(ColumnOf(1.5f) - 1, 32), kAmbient * 255.0f, 3.0f);
    EXPECT_NEAR(GreyAt(ColumnOf(0.5f) - 2, 32), kLit, 3.0f);
    EXPECT_NEAR(GreyAt(ColumnOf(1.5f) + 2, 32), kLit, 3.0f);
    EXPECT_NEAR(GreyAt(56, 32), kLit, 3.0f);
    // Above and below the caster's band the plane is lit.
    EXPECT_NEAR(GreyAt(centre, 32 + 8), kLit, 3.0f);
    EXPECT_NEAR(GreyAt(centre, 32 - 8), kLit, 3.0f);
}

// Strength s keeps (1 - s) of the light's term; a caster that casts no shadow, a plane that receives none, a plane
// past the shadow distance and a light without shadows all leave the plane lit.
TEST_P(ShadowsMesaTest, StrengthReceiversCastersAndTheShadowDistanceDecideTheShadow)
{
    const int centre = ColumnOf(kShadowCentreX);
    const float lightTerm = 2.0f * kSunIntensity * kCos45 * 255.0f;
    m_Sun->GetShadowsForWrite().m_Strength = 0.5f;
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(centre, 32), kAmbient * 255.0f + 0.5f * lightTerm, 3.0f);
    m_Sun->GetShadowsForWrite().m_Strength = 1.0f;

    m_Caster->SetCastShadows(false);
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(centre, 32), kLit, 3.0f) << "no caster";
    m_Caster->SetCastShadows(true);

    for (QualitySetting& level : m_Quality->GetLevels())
        level.shadowDistance = 5.0f;
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(centre, 32), kLit, 3.0f) << "beyond the shadow distance";
    for (QualitySetting& level : m_Quality->GetLevels())
        level.shadowDistance = 40.0f;

    m_Sun->GetShadowsForWrite().m_Type = kShadowNone;
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(centre, 32), kLit, 3.0f) << "no shadows";
    m_Sun->GetShadowsForWrite().m_Type = kShadowHard;

    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(centre, 32), kAmbient * 255.0f, 3.0f) << "shadow back";
    // The map went back to the pool after the camera drew.
    EXPECT_EQ(GetTempRenderTexturePool().GetLentCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, ShadowsMesaTest,
                         testing::Values(ShadowDevice{int(kGfxRendererOpenGLES20), false},
                                         ShadowDevice{int(kGfxRendererOpenGLES20), true},
                                         ShadowDevice{int(kGfxRendererOpenGLES30), false}),
                         ShadowDeviceName);
