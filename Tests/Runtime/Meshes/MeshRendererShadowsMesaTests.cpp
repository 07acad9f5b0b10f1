// Real-time shadows of the main directional light on both OpenGL ES devices on Mesa: a small square hangs between
// the camera and the lit plane, the sun shines past it at 45 degrees, and the pixels read back show the square's
// shadow on the plane where the light's direction puts it. The expected colours follow the shader's stated
// formula: a shadowed pixel keeps (1 - strength) of the main light's term, the ambient stays.
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Tests/Runtime/Meshes/LitMeshMesaFixture.h"

using namespace meshrenderingtest;

namespace
{
// The caster hangs 2 in front of the plane; the camera sees 10 tan 30 either side of the centre at the plane's
// depth over 32 pixels.
constexpr float kCasterDepth = 8.0f;
const float kPixelsPerUnit = 32.0f / kLitHalfView;
constexpr float kAmbient = 0.2f;
constexpr float kSunIntensity = 0.3f;
// The caster spans x in [-1.5, -0.5]; the light moves its outline by 2 tan 45 = 2 on its way to the plane, so the
// shadow covers x in [0.5, 1.5]; the plane is lit left of it and right of it.
const float kLit = (kAmbient + 2.0f * kSunIntensity * kLitCos45) * 255.0f;
constexpr float kShadowCentreX = 1.0f;

class ShadowsMesaTest : public LitMeshMesaTest
{
protected:
    void SetUp() override
    {
        LitMeshMesaTest::SetUp();
        if (m_Device == nullptr)
            return;
        for (QualitySetting& level : m_Quality->GetLevels())
        {
            level.shadows = 1;
            level.shadowDistance = 40.0f;
        }
        m_Plane = PlacePlane(20.0f);
        m_Caster = PlaceSquare("Caster", 0.5f, Vector3f(-1.0f, 0, kCasterDepth));
        // A hard-shadowed sun turned 45 degrees about y: it shines along (sin 45, 0, cos 45).
        m_Sun = Sun("Sun", 45.0f, kSunIntensity);
        m_Sun->GetShadowsForWrite().m_Type = kShadowHard;
        m_Sun->GetShadowsForWrite().m_Resolution = 3;
    }
    void TearDown() override
    {
        // The pool's shadow maps go before the device they live on.
        GetTempRenderTexturePool().DestroyAll();
        LitMeshMesaTest::TearDown();
    }
    void SetDistance(float distance)
    {
        for (QualitySetting& level : m_Quality->GetLevels())
            level.shadowDistance = distance;
    }
    // The pixel column of a plane point's x.
    static int ColumnOf(float x) { return int(std::floor(32.0f + x * kPixelsPerUnit)); }
    void ExpectShadowOutlineOfTheCaster()
    {
        GetRenderManager().RenderCameras();
        const int centre = ColumnOf(kShadowCentreX);
        EXPECT_NEAR(GreyAt(centre, 32), kAmbient * 255.0f, 3.0f);
        // Edges within a pixel: inside either edge dark, two pixels outside lit.
        EXPECT_NEAR(GreyAt(ColumnOf(0.5f) + 2, 32), kAmbient * 255.0f, 3.0f);
        EXPECT_NEAR(GreyAt(ColumnOf(1.5f) - 1, 32), kAmbient * 255.0f, 3.0f);
        EXPECT_NEAR(GreyAt(ColumnOf(0.5f) - 2, 32), kLit, 3.0f);
        EXPECT_NEAR(GreyAt(ColumnOf(1.5f) + 2, 32), kLit, 3.0f);
        EXPECT_NEAR(GreyAt(56, 32), kLit, 3.0f);
        // Above and below the caster's band the plane is lit.
        EXPECT_NEAR(GreyAt(centre, 32 + 8), kLit, 3.0f);
        EXPECT_NEAR(GreyAt(centre, 32 - 8), kLit, 3.0f);
    }

    MeshRenderer* m_Plane = nullptr;
    MeshRenderer* m_Caster = nullptr;
    Light* m_Sun = nullptr;
};
} // namespace

TEST_P(ShadowsMesaTest, TheSunsShadowDarkensThePlaneWhereItsDirectionProjectsTheCaster)
{
    ExpectShadowOutlineOfTheCaster();
}

// Without the shadow-sampler extension the OpenGL ES 2.0 device renders a depth texture and the shader compares
// its depth itself; OpenGL ES 3.0 always compares natively.
TEST_P(ShadowsMesaTest, ADepthTextureWithoutNativeComparisonCastsTheSameShadow)
{
    if (GetParam() != kGfxRendererOpenGLES20)
        return;
    DeviceCapabilities& caps = GetDeviceCapabilities();
    caps.hasNativeShadowMaps = false;
    caps.supportsRenderTextureFormat[kRTFormatShadowMap] = false;
    ASSERT_TRUE(caps.supportsRenderTextureFormat[kRTFormatDepth]);
    ExpectShadowOutlineOfTheCaster();
}

// Strength s keeps (1 - s) of the light's term; a caster that casts no shadow, a plane past the shadow distance and
// a light without shadows all leave the plane lit, and the map goes back to the pool after each camera.
TEST_P(ShadowsMesaTest, StrengthCastersAndTheShadowDistanceDecideTheShadow)
{
    const int centre = ColumnOf(kShadowCentreX);
    const float lightTerm = 2.0f * kSunIntensity * kLitCos45 * 255.0f;
    m_Sun->GetShadowsForWrite().m_Strength = 0.5f;
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(centre, 32), kAmbient * 255.0f + 0.5f * lightTerm, 3.0f);
    m_Sun->GetShadowsForWrite().m_Strength = 1.0f;

    m_Caster->SetCastShadows(false);
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(centre, 32), kLit, 3.0f) << "no caster";
    m_Caster->SetCastShadows(true);

    SetDistance(5.0f);
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(centre, 32), kLit, 3.0f) << "beyond the shadow distance";
    SetDistance(40.0f);

    m_Sun->GetShadowsForWrite().m_Type = kShadowNone;
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(centre, 32), kLit, 3.0f) << "no shadows";
    m_Sun->GetShadowsForWrite().m_Type = kShadowHard;

    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(centre, 32), kAmbient * 255.0f, 3.0f) << "shadow back";
    EXPECT_EQ(GetTempRenderTexturePool().GetLentCount(), 0u);
}

// A plane that receives no shadow stays lit under the caster; the caster itself still casts.
TEST_P(ShadowsMesaTest, APlaneThatReceivesNoShadowStaysLit)
{
    GetRenderManager().RenderCameras();
    const int centre = ColumnOf(kShadowCentreX);
    ASSERT_NEAR(GreyAt(centre, 32), kAmbient * 255.0f, 3.0f);
    m_Plane->SetReceiveShadows(false);
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(centre, 32), kLit, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Devices, ShadowsMesaTest,
                         testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30)), MeshMesaDeviceName);
