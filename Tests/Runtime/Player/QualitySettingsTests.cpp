#include <gtest/gtest.h>

#include "Platform/Host/PlayerPrefs.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/QualitySettings.h"
#include "SettingsTestSupport.h"
#include "Tests/Platform/Host/UserDefaultsTestFolder.h"

namespace
{
struct Applied
{
    int32_t anisotropic = -1;
    int32_t textureLimit = -1;
    float lodBias = -1.0f;
    int32_t maximumLOD = -1;
    int resolutionRequests = 0;
};
Applied s_Applied;

const QualitySettingsSlots kRecordingSlots = {
    [](int mode, bool) { s_Applied.anisotropic = mode; },
    [](int limit, bool reloadTextures) { s_Applied.textureLimit = reloadTextures ? limit : -2; },
    [](float bias) { s_Applied.lodBias = bias; },
    [](int32_t level) { s_Applied.maximumLOD = level; },
    []() { ++s_Applied.resolutionRequests; },
};

class QualitySettingsTest : public PreferencesTest
{
protected:
    void SetUp() override
    {
        PreferencesTest::SetUp();
        s_Applied = Applied();
        SetQualitySettingsSlots(&kRecordingSlots);
        settings = static_cast<QualitySettings*>(
            Object::CreateObjectByClassID(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
    void TearDown() override
    {
        DeleteObjectImmediately(settings);
        SetQualitySettingsSlots(nullptr);
        PreferencesTest::TearDown();
    }
    QualitySettings* settings = nullptr;
};

TEST_F(QualitySettingsTest, StoredIndexIsClampedToTheLevels)
{
    for (const auto& [stored, expected] : {std::pair{9, 5}, {-2, 0}, {4, 4}})
    {
        settings->SetCurrentIndexRaw(stored);
        settings->CheckConsistency();
        EXPECT_EQ(settings->GetCurrentIndex(), expected) << stored;
    }
}

TEST_F(QualitySettingsTest, LevelValuesAreClampedIntoTheirRanges)
{
    struct Case
    {
        int32_t antiAliasing, expectedAntiAliasing, cascades, expectedCascades;
    };
    const Case cases[] = {{3, 2, 3, 2}, {5, 4, 0, 1}, {16, 8, 9, 4}, {1, 0, 2, 2}, {-7, 0, 4, 4}};
    std::vector<QualitySetting>& levels = settings->GetLevels();
    levels.assign(std::size(cases), QualitySetting());
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        levels[i].antiAliasing = cases[i].antiAliasing;
        levels[i].shadowCascades = cases[i].cascades;
        levels[i].blendWeights = cases[i].cascades;
    }
    levels[0].textureQuality = 40;
    levels[0].lodBias = -1.0f;
    levels[0].shadowDistance = -5.0f;
    levels[0].maximumLODLevel = 9;
    settings->CheckConsistency();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(levels[i].antiAliasing, cases[i].expectedAntiAliasing) << i;
        EXPECT_EQ(levels[i].shadowCascades, cases[i].expectedCascades) << i;
        EXPECT_EQ(levels[i].blendWeights, cases[i].expectedCascades) << i;
    }
    EXPECT_EQ(levels[0].textureQuality, 10);
    EXPECT_EQ(levels[0].lodBias, 0.0f);
    EXPECT_EQ(levels[0].shadowDistance, 0.0f);
    EXPECT_EQ(levels[0].maximumLODLevel, 7);
}

TEST_F(QualitySettingsTest, AnEmptyLoadedListBecomesTheSingleLevelGood)
{
    settings->GetLevels().clear();
    settings->SetCurrentIndexRaw(4);
    settings->CheckConsistency();
    ASSERT_EQ(settings->GetLevels().size(), 1u);
    EXPECT_EQ(settings->GetLevels()[0].name, "Good");
    EXPECT_EQ(settings->GetCurrentIndex(), 0);
}

TEST_F(QualitySettingsTest, ThePreferenceSelectsTheLevelAndItIsApplied)
{
    settings->SetCurrentIndexRaw(4);
    settings->FinishLoad(0);
    EXPECT_EQ(settings->GetCurrent().name, "Beautiful");  // no preference: the stored index

    PlayerPrefs::SetInt(kGraphicsQualityPreference, 1);
    settings->FinishLoad(0);
    EXPECT_EQ(settings->GetCurrent().name, "Fast");
    EXPECT_EQ(s_Applied.textureLimit, 0);
    EXPECT_EQ(s_Applied.anisotropic, 0);
    EXPECT_FLOAT_EQ(s_Applied.lodBias, 0.4f);
    EXPECT_EQ(s_Applied.resolutionRequests, 0);

    PlayerPrefs::SetInt(kGraphicsQualityPreference, 99);
    settings->FinishLoad(0);
    EXPECT_EQ(settings->GetCurrentIndex(), 5);
}

TEST_F(QualitySettingsTest, TheSurfaceIsRemadeOnlyForAKnownPreviousLevelThatDiffers)
{
    settings->SetCurrentIndexRaw(4);  // "Beautiful": anti-aliasing 2
    for (const auto& [previous, requests] : {std::pair{3, 1}, {5, 0}, {-1, 0}, {6, 0}, {1 << 30, 0}})
    {
        s_Applied.resolutionRequests = 0;
        settings->ApplySettings(previous, true);
        EXPECT_EQ(s_Applied.resolutionRequests, requests) << previous;
    }
}

// With the engine's own slots the screen manager takes the request: its pending values, or the screen's where
// none is pending, are requested again, which sets the rendering size the host remakes the surface at.
TEST_F(QualitySettingsTest, TheScreenManagerRequestsItsCurrentResolutionAgain)
{
    SetQualitySettingsSlots(nullptr);
    ResetScreenValues();
    CreateScreenManager();
    ASSERT_NE(GetEngineQualitySettingsSlots().requestCurrentResolution, nullptr);
    SetSurfaceSize(750, 1334, kPortrait);
    ScreenManager& screen = GetScreenManager();
    settings->SetCurrentIndexRaw(4); // "Beautiful": anti-aliasing 2

    settings->ApplySettings(5, true); // the same anti-aliasing and vertical sync: nothing requested
    EXPECT_EQ(screen.GetRequestedWidth(), -1);
    EXPECT_EQ(GetScreenValues().requestedRenderingWidth, 0);

    settings->ApplySettings(3, true);
    EXPECT_EQ(screen.GetRequestedWidth(), 750);
    EXPECT_EQ(screen.GetRequestedHeight(), 1334);
    EXPECT_EQ(screen.GetRequestedFullscreen(), 0);
    EXPECT_EQ(GetScreenValues().requestedRenderingWidth, 750);
    EXPECT_EQ(GetScreenValues().requestedRenderingHeight, 1334);

    // A request still pending is kept as it is, not replaced by the screen's size.
    screen.RequestResolution(640, 960, true, 30);
    settings->ApplySettings(3, true);
    EXPECT_EQ(screen.GetRequestedWidth(), 640);
    EXPECT_EQ(screen.GetRequestedHeight(), 960);
    EXPECT_EQ(screen.GetRequestedFullscreen(), 1);
    EXPECT_EQ(GetScreenValues().requestedRenderingWidth, 640);

    // The slot goes with the screen manager.
    ReleaseScreenManager();
    EXPECT_EQ(GetEngineQualitySettingsSlots().requestCurrentResolution, nullptr);
    settings->ApplySettings(3, true);
    ResetScreenValues();
}

TEST_F(QualitySettingsTest, LevelsSurviveAWriteAndRead)
{
    settings->GetLevels()[2].antiAliasing = 8;
    settings->m_StrippedMaximumLODLevel = 3;
    settings->SetCurrentIndexRaw(2);
    const std::vector<UInt8> bytes = settingstest::Write(*settings);
    QualitySettings* copy = static_cast<QualitySettings*>(
        Object::CreateObjectByClassID(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    copy->GetLevels().clear();
    settingstest::Read(*copy, bytes);
    ASSERT_EQ(copy->GetLevels().size(), 6u);
    EXPECT_EQ(copy->GetLevels()[2].antiAliasing, 8);
    EXPECT_EQ(copy->GetLevels()[5].name, "Fantastic");
    EXPECT_EQ(copy->GetCurrentIndex(), 2);
    EXPECT_EQ(copy->m_StrippedMaximumLODLevel, 3);
    DeleteObjectImmediately(copy);
}
} // namespace
