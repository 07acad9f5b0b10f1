// Real-time shadows of the main directional light on both OpenGL ES devices on Mesa: a small square hangs between
// the camera and the lit plane, the sun shines past it at 45 degrees, and the pixels read back show the square's
// shadow on the plane where the light's direction puts it. The expected colours follow the shader's stated
// formula: a shadowed pixel keeps (1 - strength) of the main light's term, the ambient stays.
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Tests/Runtime/Rendering/FullScreenTestShaders.h"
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

// A far lamp beyond the pixel lights lights the plane's vertices alike, in the sun's shadow as outside it: the
// shadow still takes the sun's term away, no more.
TEST_P(ShadowsMesaTest, AVertexLampAddsItsLightInTheSunsShadowToo)
{
    Lamp(Vector3f(0, 0, -490.0f), 1000.0f, 1.0f, kLightRenderNotPixel);
    GetRenderManager().RenderCameras();
    const int centre = ColumnOf(kShadowCentreX);
    const float shadowed = GreyAt(centre, 32);
    EXPECT_GT(shadowed, kAmbient * 255.0f + 10.0f);
    m_Sun->GetShadowsForWrite().m_Type = kShadowNone;
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(centre, 32) - shadowed, 2.0f * kSunIntensity * kLitCos45 * 255.0f, 3.0f);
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

// A coarse map (resolution 1 over a shadow distance of 16) makes the shadow's edge a few pixels wide: soft shadows on OpenGL ES 3.0 pass through
// grey levels between the shadow and the light across it, hard ones (and soft ones on OpenGL ES 2.0, which has
// none) jump from one to the other.
TEST_P(ShadowsMesaTest, SoftShadowsBlendTheEdgeWhereTheDeviceHasThem)
{
    for (QualitySetting& level : m_Quality->GetLevels())
        level.shadows = 2;
    SetDistance(16.0f);
    m_Sun->GetShadowsForWrite().m_Resolution = 1;
    // A bias that keeps the plane clear of its own stripes in so coarse a map: only the caster's edge may blend
    // (a soft lookup over stripes dims lit pixels by how the device's map size lines up with them).
    m_Sun->GetShadowsForWrite().m_Bias = 0.3f;
    const auto greysBetween = [this] {
        int between = 0;
        for (int x = ColumnOf(-0.5f); x < 64; ++x)
        {
            const float grey = GreyAt(x, 32);
            between += grey > kAmbient * 255.0f + 6.0f && grey < kLit - 6.0f ? 1 : 0;
        }
        return between;
    };
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(ColumnOf(kShadowCentreX), 32), kAmbient * 255.0f, 3.0f);
    EXPECT_EQ(greysBetween(), 0) << "hard";
    m_Sun->GetShadowsForWrite().m_Type = kShadowSoft;
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(ColumnOf(kShadowCentreX), 32), kAmbient * 255.0f, 3.0f);
    EXPECT_NEAR(GreyAt(56, 32), kLit, 3.0f);
    if (GetDeviceCapabilities().noSoftShadows)
        EXPECT_EQ(greysBetween(), 0) << "no soft shadows on this device";
    else
        EXPECT_GT(greysBetween(), 0) << "soft";
}

// A spot 6 before the plane and 2 to the right, the square 4 before it: its shadow map, taken through the cone, puts
// the square's outline on the plane 1.5 times as large and moved left (x in [-3.25, -1.75], y in [-0.75, 0.75]),
// left of the square's own image. There the plane keeps the ambient and the sun's term; around it the spot adds
// its light. Soft shadows pass through greys across the edge where the device has them.
TEST_P(ShadowsMesaTest, ASpotsShadowDarkensThePlaneWhereItsRaysThroughTheCasterLand)
{
    m_Sun->GetShadowsForWrite().m_Type = kShadowNone;
    // A white cookie and the built-in falloff, as a loaded level's render settings give them.
    m_Settings->SetSpotCookie(WhiteTexture());
    Vitrail::GetGlobalProperties()->SetTexture(Vitrail::FastPropertyName("_LightTextureB0").index,
                                               GetAttenuationLookupTexture());
    Light* spot = AddLight("Spot", kLightSpot, 0.2f);
    spot->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(2.0f, 0, 4.0f));
    spot->SetRange(20.0f);
    spot->SetSpotAngle(100.0f);
    spot->SetRenderMode(kLightRenderPixel);
    spot->GetShadowsForWrite().m_Type = kShadowHard;
    spot->GetShadowsForWrite().m_Resolution = 3;
    spot->TransformChanged();
    const int centre = ColumnOf(-2.5f), left = ColumnOf(-3.25f);
    const int top = 32 + int(std::floor(0.75f * kPixelsPerUnit));
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(centre, 32), kLit, 3.0f);
    // Edges within a pixel: inside dark, two pixels outside lit by the spot.
    EXPECT_NEAR(GreyAt(left + 2, 32), kLit, 3.0f);
    EXPECT_NEAR(GreyAt(centre, top - 1), kLit, 3.0f);
    EXPECT_NEAR(GreyAt(centre, 63 - top + 1), kLit, 3.0f);
    const float outside = GreyAt(left - 2, 32);
    EXPECT_GT(outside, kLit + 10.0f);
    EXPECT_GT(GreyAt(centre, top + 2), kLit + 10.0f);
    EXPECT_GT(GreyAt(centre, 63 - top - 2), kLit + 10.0f);

    // Without the caster's shadow the spot lights the middle too; half the strength keeps half its term.
    m_Caster->SetCastShadows(false);
    GetRenderManager().RenderCameras();
    const float whole = GreyAt(centre, 32);
    EXPECT_GT(whole, kLit + 10.0f);
    m_Caster->SetCastShadows(true);
    spot->GetShadowsForWrite().m_Strength = 0.5f;
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(centre, 32), (kLit + whole) * 0.5f, 3.0f);
    spot->GetShadowsForWrite().m_Strength = 1.0f;

    // A coarse soft map: greys across the edge where the device has soft shadows, the middle still dark.
    for (QualitySetting& level : m_Quality->GetLevels())
        level.shadows = 2;
    spot->GetShadowsForWrite().m_Type = kShadowSoft;
    spot->GetShadowsForWrite().m_Resolution = 0;
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(centre, 32), kLit, 3.0f);
    int between = 0;
    for (int x = left - 4; x <= left + 4; ++x)
    {
        const float grey = GreyAt(x, 32);
        between += grey > kLit + 4.0f && grey < outside - 4.0f ? 1 : 0;
    }
    if (GetDeviceCapabilities().noSoftShadows)
        EXPECT_EQ(between, 0) << "no soft shadows on this device";
    else
        EXPECT_GT(between, 0) << "soft";
    EXPECT_EQ(GetTempRenderTexturePool().GetLentCount(), 0u);
}

namespace
{
// Point lamps' shadows need cube render targets.
class PointShadowsMesaTest : public ShadowsMesaTest
{
};
} // namespace

TEST_P(PointShadowsMesaTest, APointLampsCubeMapShadowsThePlaneWhereItsRaysThroughTheCasterLand)
{
    m_Sun->GetShadowsForWrite().m_Type = kShadowNone;
    Orvel::Transform* caster = m_Caster->GetGameObjectPtr()->GetTransform();
    caster->SetPosition(Vector3f(-2.0f, 0, kCasterDepth));
    Light* lamp = Lamp(Vector3f(0, 0, 6.0f), 10.0f, 1.0f, kLightRenderPixel);
    lamp->GetShadowsForWrite().m_Type = kShadowHard;
    lamp->GetShadowsForWrite().m_Resolution = 3;
    const int centre = ColumnOf(-4.0f);
    const int top = 32 + int(std::floor(1.0f * kPixelsPerUnit));
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(centre, 32), kLit, 3.0f);
    // Edges within a pixel: inside dark, two pixels outside lit by the lamp.
    EXPECT_NEAR(GreyAt(ColumnOf(-5.0f) + 2, 32), kLit, 3.0f);
    EXPECT_NEAR(GreyAt(centre, top - 1), kLit, 3.0f);
    EXPECT_NEAR(GreyAt(centre, 63 - top + 1), kLit, 3.0f);
    EXPECT_GT(GreyAt(ColumnOf(-5.0f) - 2, 32), kLit + 10.0f);
    EXPECT_GT(GreyAt(centre, top + 2), kLit + 10.0f);
    EXPECT_GT(GreyAt(centre, 63 - top - 2), kLit + 10.0f);
    // Right of the square's own image the plane is in the lamp's light.
    EXPECT_GT(GreyAt(ColumnOf(0.5f), 32), kLit + 10.0f);
    const float litByLamp = GreyAt(centre, top + 2);

    // Half the strength keeps half the lamp's term; a caster that casts nothing leaves the lamp's light whole.
    lamp->GetShadowsForWrite().m_Strength = 0.5f;
    GetRenderManager().RenderCameras();
    const float half = GreyAt(centre, 32);
    EXPECT_GT(half, kLit + 5.0f);
    lamp->GetShadowsForWrite().m_Strength = 1.0f;
    m_Caster->SetCastShadows(false);
    GetRenderManager().RenderCameras();
    const float whole = GreyAt(centre, 32);
    EXPECT_NEAR(half, (kLit + whole) * 0.5f, 3.0f);
    EXPECT_NEAR(whole, litByLamp, 12.0f);
    m_Caster->SetCastShadows(true);

    // A device without cube render targets draws no point shadows at all.
    GetDeviceCapabilities().hasRenderToCubemap = false;
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(centre, 32), whole, 3.0f);
    GetDeviceCapabilities().hasRenderToCubemap = true;
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(centre, 32), kLit, 3.0f);
    EXPECT_EQ(GetTempRenderTexturePool().GetLentCount(), 0u);
}

// A spot without a cookie lights its whole cone whichever additive light was drawn before it (in this frame or
// the last): a point lamp that does not reach the plane's centre leaves the spot's light there as it was.
// (OpenGL ES 2.0 only: the fixture hands out no distance falloff for spots, which that device reads as 1.)
TEST_P(ShadowsMesaTest, ASpotWithoutACookieLightsTheSameAfterAPointLamp)
{
    if (GetParam() != kGfxRendererOpenGLES20)
        return;
    m_Sun->GetShadowsForWrite().m_Type = kShadowNone;
    m_Caster->SetCastShadows(false);
    Light* spot = AddLight("Spot", kLightSpot, 0.2f);
    spot->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0, 0, 4.0f));
    spot->SetRange(20.0f);
    spot->SetSpotAngle(90.0f);
    spot->SetRenderMode(kLightRenderPixel);
    spot->TransformChanged();
    GetRenderManager().RenderCameras();
    const float alone = GreyAt(40, 32);
    ASSERT_GT(alone, kLit + 10.0f);
    // The lamp lights the plane's left edge only.
    Lamp(Vector3f(-5.5f, 0, 9.0f), 2.0f, 1.0f, kLightRenderPixel);
    for (int frame = 0; frame < 2; ++frame)
        GetRenderManager().RenderCameras();
    EXPECT_GT(GreyAt(1, 32), alone);
    EXPECT_NEAR(GreyAt(40, 32), alone, 1.0f);
}

namespace
{
// Shadows collected on screen, which no device here does by itself: the capability is switched on for the test
// and back off after it.
class ScreenShadowsMesaTest : public ShadowsMesaTest
{
protected:
    void SetUp() override
    {
        ShadowsMesaTest::SetUp();
        if (m_Device == nullptr)
            return;
        m_SavedCaps = GetDeviceCapabilities();
        GetDeviceCapabilities().hasScreenSpaceShadows = true;
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
            GetDeviceCapabilities() = m_SavedCaps;
        if (m_Mapper != nullptr)
        {
            SetGlobalManager(kScriptMapper, nullptr);
            DeleteObjectImmediately(m_Mapper);
            for (Shader* shader : m_BlurShaders)
                DeleteObjectImmediately(shader);
        }
        ShadowsMesaTest::TearDown();
    }
    void SetCascades(int cascades, int projection)
    {
        for (QualitySetting& level : m_Quality->GetLevels())
        {
            level.shadowCascades = cascades;
            level.shadowProjection = projection;
        }
    }
    // The blur shaders under their names, as the built-in resources hold them, or one text under both names.
    void ProvideBlurShaders(const char* text = nullptr)
    {
        m_Mapper = static_cast<ScriptMapper*>(
            Object::CreateObjectByClassID(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        const char* const names[2][2] = {{"Hidden/Shadow-ScreenBlur", "ShadowScreenBlur.shader"},
                                         {"Hidden/Shadow-ScreenBlurRotated", "ShadowScreenBlurRotated.shader"}};
        for (int i = 0; i < 2; ++i)
        {
            m_BlurShaders[i] = static_cast<Shader*>(
                Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
            m_BlurShaders[i]->SetScriptAndReparse(text != nullptr ? std::string(text)
                                                                  : renderingtest::ReadToolShaderSource(names[i][1]));
            m_Mapper->AddShader(m_BlurShaders[i], names[i][0]);
        }
        SetGlobalManager(kScriptMapper, m_Mapper);
    }
    // A soft sun whose shadow is under six pixels wide: the narrowest disc (about a pixel) leaves its middle dark.
    void SoftSun()
    {
        for (QualitySetting& level : m_Quality->GetLevels())
            level.shadows = 2;
        GetDeviceCapabilities().noSoftShadows = false;
        m_Sun->GetShadowsForWrite().m_Type = kShadowSoft;
        m_Sun->GetShadowsForWrite().m_Softness = 1.0f;
    }
    // Soft shadows whose edge falls between the caster's outline and the light.
    int GreysAcrossTheEdge()
    {
        int between = 0;
        for (int x = ColumnOf(0.5f) - 4; x <= ColumnOf(0.5f) + 4; ++x)
        {
            const float grey = GreyAt(x, 32);
            between += grey > kAmbient * 255.0f + 6.0f && grey < kLit - 6.0f ? 1 : 0;
        }
        return between;
    }

    DeviceCapabilities m_SavedCaps;
    ScriptMapper* m_Mapper = nullptr;
    Shader* m_BlurShaders[2] = {};
};
} // namespace

// The receivers' collector passes read the map into a screen-size texture, the receivers read it at their pixel:
// the same outline as when they read the map themselves, with one split or cascades, close or stable fit.
TEST_P(ScreenShadowsMesaTest, ShadowsCollectedOnScreenDarkenThePlaneWhereTheMapDoes)
{
    struct Case
    {
        int cascades, projection;
    };
    for (const Case c : {Case{1, 0}, Case{1, 1}, Case{2, 0}, Case{2, 1}, Case{4, 0}, Case{4, 1}})
    {
        SCOPED_TRACE(testing::Message() << c.cascades << " cascades, projection " << c.projection);
        SetCascades(c.cascades, c.projection);
        ExpectShadowOutlineOfTheCaster();
    }
    const float lightTerm = 2.0f * kSunIntensity * kLitCos45 * 255.0f;
    m_Sun->GetShadowsForWrite().m_Strength = 0.5f;
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(ColumnOf(kShadowCentreX), 32), kAmbient * 255.0f + 0.5f * lightTerm, 3.0f);
    SetDistance(5.0f);
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(ColumnOf(kShadowCentreX), 32), kLit, 3.0f) << "beyond the shadow distance";
    EXPECT_EQ(GetTempRenderTexturePool().GetLentCount(), 0u);
}

// A soft light's collected shadows are blurred over the disc: the edge passes through greys, the shadow's middle
// and the lit plane keep their colours. Without the blur shader the collected shadows are used as they are.
TEST_P(ScreenShadowsMesaTest, ASoftLightsCollectedShadowsAreBlurredAcrossTheEdge)
{
    SoftSun();
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(ColumnOf(kShadowCentreX), 32), kAmbient * 255.0f, 3.0f) << "no blur shader";
    EXPECT_EQ(GreysAcrossTheEdge(), 0) << "no blur shader";

    ProvideBlurShaders();
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(ColumnOf(kShadowCentreX), 32), kAmbient * 255.0f, 3.0f);
    EXPECT_NEAR(GreyAt(56, 32), kLit, 3.0f);
    EXPECT_GT(GreysAcrossTheEdge(), 0);
    EXPECT_EQ(GetTempRenderTexturePool().GetLentCount(), 0u);

    m_Sun->GetShadowsForWrite().m_Type = kShadowHard;
    GetRenderManager().RenderCameras();
    EXPECT_EQ(GreysAcrossTheEdge(), 0) << "hard";
}

// A blur shader with no program for any device here leaves the collected shadows as they are; it does not light
// the whole screen.
TEST_P(ScreenShadowsMesaTest, ABlurShaderThatDoesNotRunLeavesTheCollectedShadowsUnblurred)
{
    SoftSun();
    ProvideBlurShaders("Shader \"Hidden/Shadow-ScreenBlur\" { SubShader { Pass { Program \"vp\" { "
                       "SubProgram \"d3d9 \" { \"vs_2_0\" } } } } Fallback Off }");
    ASSERT_FALSE(m_BlurShaders[0]->IsSupported());
    GetRenderManager().RenderCameras();
    EXPECT_NEAR(GreyAt(ColumnOf(kShadowCentreX), 32), kAmbient * 255.0f, 3.0f);
    EXPECT_NEAR(GreyAt(56, 32), kLit, 3.0f);
    EXPECT_EQ(GreysAcrossTheEdge(), 0);
    EXPECT_EQ(GetTempRenderTexturePool().GetLentCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Devices, ScreenShadowsMesaTest,
                         testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30), int(kGfxRendererMetal)),
                         MeshMesaDeviceName);

INSTANTIATE_TEST_SUITE_P(Devices, PointShadowsMesaTest,
                         testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30)), MeshMesaDeviceName);

INSTANTIATE_TEST_SUITE_P(Devices, ShadowsMesaTest,
                         testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30), int(kGfxRendererMetal)),
                         MeshMesaDeviceName);
