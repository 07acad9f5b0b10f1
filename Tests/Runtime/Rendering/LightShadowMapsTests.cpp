// The arithmetic of shadow maps and their receivers: split distances, map sizes and the memory budget, caster
// sort keys, the shadow fade, and the keywords that pick a receiver's shadow variant.
#include <cmath>
#include <limits>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/ScreenSpaceShadows.h"
#include "Runtime/Rendering/ShadowKeywords.h"
#include "Runtime/Rendering/ShadowMaps.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Tests/Runtime/Rendering/RenderingTestSupport.h"

using namespace renderingtest;

namespace
{
class ShadowMathTest : public RenderingTest
{
protected:
    void SetUp() override
    {
        RenderingTest::SetUp();
        m_Quality = static_cast<QualitySettings*>(
            Object::CreateObjectByClassID(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->Reset();
        SetGlobalManager(kQualitySettings, m_Quality);
        m_SavedCaps = GetDeviceCapabilities();
        m_SavedKeywords = GetGlobalKeywordMask();
    }
    void TearDown() override
    {
        GetGlobalKeywordMask() = m_SavedKeywords;
        GetDeviceCapabilities() = m_SavedCaps;
        SetGlobalManager(kQualitySettings, nullptr);
        DeleteObjectImmediately(m_Quality);
        RenderingTest::TearDown();
    }
    void SetQuality(int projection, float distance, int shadows = 2)
    {
        for (QualitySetting& level : m_Quality->GetLevels())
        {
            level.shadowProjection = projection;
            level.shadowDistance = distance;
            level.shadows = shadows;
        }
    }
    static bool On(ShadowKeyword keyword)
    {
        return (GetGlobalKeywordMask() >> ShadowKeywordIndex(keyword) & 1u) != 0;
    }

    QualitySettings* m_Quality = nullptr;
    DeviceCapabilities m_SavedCaps;
    ShaderKeywordMask m_SavedKeywords = 0;
};
} // namespace

TEST(ShadowSplits, InnerFractionsFollowTheSplitCountAndEntriesPastItGrowByATenth)
{
    struct Case
    {
        int count;
        float fractions[5];
    };
    const Case cases[] = {
        {4, {0.0f, 1.0f / 15, 3.0f / 15, 7.0f / 15, 1.0f}},
        {2, {0.0f, 1.0f / 3, 1.0f, 1.1f, 1.21f}},
        {1, {0.0f, 1.0f, 1.1f, 1.21f, 1.331f}},
    };
    for (const Case& c : cases)
    {
        float distances[5], fractions[5];
        CalculateSplitDistances(c.count, 1.0f, 31.0f, distances, fractions);
        EXPECT_FLOAT_EQ(distances[0], 1.0f) << c.count;
        EXPECT_FLOAT_EQ(distances[c.count], 31.0f) << c.count;
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_NEAR(fractions[i], c.fractions[i], 1e-5f) << c.count << " " << i;
            if (i <= c.count)
                EXPECT_NEAR(distances[i], 1.0f + 30.0f * c.fractions[i], 1e-4f) << c.count << " " << i;
            else
                EXPECT_NEAR(distances[i], distances[i - 1] * 1.1f, 1e-4f) << c.count << " " << i;
        }
    }
}

TEST(ShadowMapSize, CameraAndLightSizesResolutionAndMemoryChooseTheEdge)
{
    struct Case
    {
        ShadowMapSizeInput input;
        int expected;
    };
    const Case cases[] = {
        // 2048 x 3.8 = 7782 -> 8192, capped at 4096 with plenty of memory, then at the device's maximum.
        {{kLightDirectional, 2048, 1536, 0, 0, 3, 512, 8192, 4096}, 4096},
        {{kLightDirectional, 2048, 1536, 0, 0, 3, 512, 2048, 4096}, 2048},
        {{kLightDirectional, 2048, 1536, 0, 0, 3, 256, 8192, 4096}, 2048},
        {{kLightDirectional, 2048, 1536, 0, 0, 0, 512, 8192, 4096}, 1024},
        {{kLightDirectional, 4, 4, 0, 0, 0, 512, 8192, 4096}, 32},
        {{kLightSpot, 640, 480, 40, 30, 3, 512, 8192, 4096}, 128},
        {{kLightSpot, 640, 480, 40, 30, 0, 512, 8192, 4096}, 16},
        {{kLightPoint, 640, 480, 40, 30, 3, 512, 8192, 256}, 64},
        {{kLightPoint, 640, 480, 4000, 30, 3, 512, 8192, 256}, 256},
        {{kLightArea, 640, 480, 40, 30, 3, 512, 8192, 4096}, 128},
        // Resolutions from files outside 0..3 shift as the nearest valid one; a non-finite size is the smallest.
        {{kLightDirectional, 2048, 1536, 0, 0, 40, 512, 8192, 4096}, 4096},
        {{kLightDirectional, 2048, 1536, 0, 0, -7, 512, 8192, 4096}, 1024},
        {{kLightSpot, 640, 480, std::numeric_limits<float>::quiet_NaN(), 30, 3, 512, 8192, 4096}, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseShadowMapSize(c.input), c.expected)
            << c.input.lightType << " " << c.input.cameraPixelWidth << " " << c.input.resolution;
}

TEST(ShadowMapSize, APointLightsFacesReachFromAHundredthOfItsRangeToJustPastIt)
{
    const float cases[][3] = {{0.5f, 0.005f, 0.505f}, {10.0f, 0.01f, 10.1f}, {1.0f, 0.01f, 1.01f}};
    for (const auto& c : cases)
    {
        float nearPlane = 0.0f, farPlane = 0.0f;
        CalculatePointShadowClipPlanes(c[0], nearPlane, farPlane);
        EXPECT_FLOAT_EQ(nearPlane, c[1]) << c[0];
        EXPECT_FLOAT_EQ(farPlane, c[2]) << c[0];
    }
}

TEST(ShadowMapSize, TheBudgetHalvesTheMapUntilItFitsAndRefusesMapsBelowFivePixels)
{
    int width = 2048, height = 2048;
    // The first size whose estimate is below the budget, and no smaller.
    ASSERT_TRUE(FitShadowMapToBudget(width, height, kRTFormatDepth, false, 3000.0));
    const double kb = double(RenderTextureMemorySize(width, height, 1, kRTFormatDepth, 1, 2, false)) / 1024.0;
    EXPECT_LT(kb, 3000.0);
    EXPECT_GE(double(RenderTextureMemorySize(width * 2, height * 2, 1, kRTFormatDepth, 1, 2, false)) / 1024.0,
              3000.0);
    int small = 8, smallHeight = 8;
    EXPECT_FALSE(FitShadowMapToBudget(small, smallHeight, kRTFormatDepth, false, 0.0));
    int none = 2048, noneHeight = 2048;
    EXPECT_FALSE(FitShadowMapToBudget(none, noneHeight, kRTFormatDepth, false, -5.0));
}

TEST(ShadowCasterKeys, StateMeshTransformAndDepthPackIntoOrderedBits)
{
    const uint64_t key = MakeShadowCasterKey(7, 0x1234, 2, 0.5f, 1.0f);
    EXPECT_EQ(key >> 32, 7u);
    EXPECT_EQ((key >> 16) & 0xFFFF, 0x1234u);
    EXPECT_EQ((key >> 14) & 3, 2u);
    EXPECT_EQ(key & 0x3FFF, uint64_t(0.5f * 16383.0f));
    // Depth saturates: behind the near plane 0, past the far plane 0x3FFF, w of 0 (NaN or infinite) never
    // converts out of range.
    struct Case
    {
        float z, w;
        uint64_t depth;
    };
    const Case cases[] = {{-3.0f, 1.0f, 0}, {5.0f, 1.0f, 0x3FFF}, {0.0f, 0.0f, 0}, {1.0f, 0.0f, 0x3FFF},
                          {-1.0f, 0.0f, 0}, {std::numeric_limits<float>::quiet_NaN(), 1.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MakeShadowCasterKey(0, 0, 0, c.z, c.w) & 0x3FFF, c.depth) << c.z << " / " << c.w;
    // Caster state sorts before mesh, mesh before depth.
    EXPECT_LT(MakeShadowCasterKey(1, 0xFFFF, 3, 1.0f, 1.0f), MakeShadowCasterKey(2, 0, 0, 0.0f, 1.0f));
    EXPECT_LT(MakeShadowCasterKey(1, 1, 0, 1.0f, 1.0f), MakeShadowCasterKey(1, 2, 0, 0.0f, 1.0f));
}

// Cascades only where the device collects shadows on screen, only for directional lights and perspective cameras,
// and only the counts 2 and 4; two give a map of half the height with two square tiles, four a 2 x 2 atlas.
TEST_F(ShadowMathTest, CascadesLayTheirSplitsOutAsSquareTilesOfTheMap)
{
    Camera* camera = NewCamera(0);
    for (QualitySetting& level : m_Quality->GetLevels())
        level.shadowCascades = 4;
    GetDeviceCapabilities().hasScreenSpaceShadows = false;
    EXPECT_EQ(ShadowSplitCount(*camera, kLightDirectional), 1);
    GetDeviceCapabilities().hasScreenSpaceShadows = true;
    EXPECT_EQ(ShadowSplitCount(*camera, kLightDirectional), 4);
    EXPECT_EQ(ShadowSplitCount(*camera, kLightSpot), 1);
    EXPECT_EQ(ShadowSplitCount(*camera, kLightPoint), 1);
    for (QualitySetting& level : m_Quality->GetLevels())
        level.shadowCascades = 3;
    EXPECT_EQ(ShadowSplitCount(*camera, kLightDirectional), 1);
    for (QualitySetting& level : m_Quality->GetLevels())
        level.shadowCascades = 2;
    EXPECT_EQ(ShadowSplitCount(*camera, kLightDirectional), 2);
    camera->SetOrthographic(true);
    EXPECT_EQ(ShadowSplitCount(*camera, kLightDirectional), 1);

    struct Case
    {
        int count, width, height;
        int viewports[4][4];
    };
    const Case cases[] = {
        {1, 1024, 1024, {{1, 1, 1022, 1022}}},
        {2, 1024, 512, {{0, 0, 512, 512}, {512, 0, 512, 512}}},
        {4, 1024, 1024, {{0, 0, 512, 512}, {512, 0, 512, 512}, {0, 512, 512, 512}, {512, 512, 512, 512}}},
    };
    for (const Case& c : cases)
    {
        const ShadowSplitLayout layout(c.count, c.width, c.height);
        EXPECT_EQ(layout.tileWidth, layout.count == 1 ? c.width : c.width / 2) << c.count;
        EXPECT_EQ(layout.tileWidth, layout.tileHeight) << c.count;
        for (int k = 0; k < c.count; ++k)
        {
            int viewport[4];
            layout.Viewport(k, viewport);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(viewport[i], c.viewports[k][i]) << c.count << " split " << k;
            // The map centre of a split's own view lands at its tile's centre.
            const Vector3f centre = layout.TileMatrix(k).MultiplyPoint3(Vector3f(0.5f, 0.5f, 0.5f));
            EXPECT_FLOAT_EQ(centre.x * c.width, float(c.viewports[k][0] + c.viewports[k][2] / 2)) << k;
            EXPECT_FLOAT_EQ(centre.y * c.height, float(c.viewports[k][1] + c.viewports[k][3] / 2)) << k;
            EXPECT_FLOAT_EQ(centre.z, 0.5f);
        }
    }
}

TEST_F(ShadowMathTest, CloseFitFadesFromFourFifthsOfTheDistanceToItsEndAtTheCamera)
{
    SetQuality(0, 50.0f);
    Camera* camera = NewCamera(0);
    camera->SetFar(1000.0f);
    float data[4], fade[4];
    CalculateLightShadowData(*camera, data, fade, 0.75f);
    EXPECT_FLOAT_EQ(data[0], 0.25f);
    EXPECT_FLOAT_EQ(data[1], 1000.0f / 50.0f);
    EXPECT_NEAR(40.0f * data[2] + data[3], 0.0f, 1e-5f);
    EXPECT_NEAR(50.0f * data[2] + data[3], 1.0f, 1e-5f);
    const Vector3f position = camera->GetPosition();
    EXPECT_EQ(Vector3f(fade[0], fade[1], fade[2]), position);
    EXPECT_EQ(fade[3], 0.0f);
}

TEST_F(ShadowMathTest, StableFitMovesTheFadeSphereForwardByTheFieldOfViewsFactor)
{
    SetQuality(1, 30.0f);
    Camera* camera = NewCamera(0);
    camera->SetFieldOfView(60.0f);
    camera->SetFar(1000.0f);
    const float f = GetShadowFadeFactor(*camera);
    EXPECT_NEAR(f, 0.4f * 2.0f / 3.0f, 1e-6f);
    Vector3f centre(9, 9, 9);
    float radius = 0;
    ASSERT_TRUE(CalculateShadowFadeSphere(*camera, centre, radius));
    // The camera looks along +z from the origin.
    EXPECT_NEAR(centre.z - camera->GetPosition().z, 0.26666667f * 30.0f, 1e-4f);
    EXPECT_NEAR(radius, 30.0f * (1.0f - f), 1e-4f);
    float data[4], fade[4];
    CalculateLightShadowData(*camera, data, fade, 1.0f);
    EXPECT_EQ(fade[3], 1.0f);
    EXPECT_NEAR(radius * data[2] + data[3], 1.0f, 1e-5f);
    // No shadow distance: nothing fades in.
    SetQuality(1, 0.0f);
    CalculateLightShadowData(*camera, data, fade, 1.0f);
    EXPECT_EQ(data[2], 0.0f);
    EXPECT_EQ(data[3], 1.0f);
}

TEST_F(ShadowMathTest, KeywordsFollowTheLightTypeShadowTypeAndDevice)
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    caps.hasNativeShadowMaps = true;
    caps.noNativeShadowMapsForSpotLights = false;
    SetQuality(1, 40.0f);
    SetShadowKeywords(kLightDirectional, kShadowSoft, false, true);
    EXPECT_TRUE(On(kShadowsDepth));
    EXPECT_TRUE(On(kShadowsNative));
    EXPECT_TRUE(On(kShadowsSoft));
    EXPECT_TRUE(On(kShadowsSplitSpheres));
    EXPECT_FALSE(On(kShadowsOff));

    // A device without soft shadows: the soft light gets the hard variant.
    caps.noSoftShadows = true;
    SetShadowKeywords(kLightDirectional, kShadowSoft, false, AreSoftShadowsEnabled());
    EXPECT_FALSE(On(kShadowsSoft));

    // Close fit has no split spheres; a point light is never native; a spot is native unless the device says not.
    SetQuality(0, 40.0f);
    SetShadowKeywords(kLightPoint, kShadowHard, false, false);
    EXPECT_TRUE(On(kShadowsCube));
    EXPECT_FALSE(On(kShadowsDepth));
    EXPECT_FALSE(On(kShadowsNative));
    EXPECT_FALSE(On(kShadowsSplitSpheres));
    SetShadowKeywords(kLightSpot, kShadowHard, false, false);
    EXPECT_TRUE(On(kShadowsNative));
    caps.noNativeShadowMapsForSpotLights = true;
    SetShadowKeywords(kLightSpot, kShadowHard, false, false);
    EXPECT_TRUE(On(kShadowsDepth));
    EXPECT_FALSE(On(kShadowsNative));
    // Collected on screen: native only where the device does not collect them itself.
    SetShadowKeywords(kLightDirectional, kShadowHard, true, false);
    EXPECT_TRUE(On(kShadowsScreen));
    EXPECT_TRUE(On(kShadowsNative));
    caps.hasScreenSpaceShadows = true;
    SetShadowKeywords(kLightDirectional, kShadowHard, true, false);
    EXPECT_FALSE(On(kShadowsNative));

    SetNoShadowsKeywords();
    EXPECT_TRUE(On(kShadowsOff));
    for (int k = kShadowsDepth; k < kShadowKeywordCount; ++k)
        EXPECT_FALSE(On(ShadowKeyword(k))) << k;
}

TEST_F(ShadowMathTest, SoftShadowsNeedTheDeviceTheQualityLevelAndAShadowDistance)
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    caps.noSoftShadows = false;
    SetQuality(1, 40.0f, 2);
    EXPECT_TRUE(AreSoftShadowsEnabled());
    SetQuality(1, 40.0f, 1);
    EXPECT_FALSE(AreSoftShadowsEnabled());
    SetQuality(1, 0.0f, 2);
    EXPECT_FALSE(AreSoftShadowsEnabled());
    SetQuality(1, 40.0f, 2);
    caps.noSoftShadows = true;
    EXPECT_FALSE(AreSoftShadowsEnabled());
}

TEST(ScreenShadowBlur, LargerWindowsWidenTheBlurUpToTwice)
{
    EXPECT_FLOAT_EQ(ScreenShadowBlurScale(4.0f, 1920.0f, 1080.0f), 8.0f);
    EXPECT_FLOAT_EQ(ScreenShadowBlurScale(4.0f, 480.0f, 320.0f), 4.0f);
    EXPECT_FLOAT_EQ(ScreenShadowBlurScale(1.0f, 800.0f, 600.0f), 1.5625f);
}
