// The player settings: defaults and their serialized layout, legacy values, consistency, old field
// names and orientation queries.
#include <gtest/gtest.h>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "SettingsTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

using namespace settingstest;

namespace
{
// The values that differ from one fixture to the next.
struct Varying
{
    int32_t targetIOSGraphics = -1;
    int32_t targetResolution = 0;
    int32_t renderingPath = 1;
    int32_t colorSpace = 0;
    std::string productName;
    bool gpuSkinning = false;
};

// The serialized body of the settings, laid out field by field as the player's data stores it.
std::vector<uint8_t> Body(const Varying& varying = Varying())
{
    ObjectBodyWriter body;
    body.Bool(false).Align();                                        // AndroidProfiler
    body.Int32(4).Int32(2).Int32(1).Int32(varying.targetIOSGraphics); // orientation, device, GLES, iOS graphics
    body.Int32(varying.targetResolution).Int32(60).Align();          // resolution, accelerometer
    body.String("").String(varying.productName);                     // company, product
    body.PPtr(0, 0).Float(0.0f).Float(0.0f);                         // cursor, hotspot
    body.Int32(1024).Int32(768).Int32(960).Int32(600);               // screen sizes
    body.Int32(varying.renderingPath).Int32(1).Int32(varying.colorSpace);
    body.Bool(true).Bool(false).Bool(true).Bool(false).Align(); // MT, mobile MT, DX11, stereo
    body.Int32(-1).Int32(-1).Int32(1);                          // activity indicators, resolution dialog
    for (int i = 0; i < 7; ++i)                                 // autorotation and display buffers
        body.Bool(true);
    body.Align();
    // Full screen, native resolution, background, single screen, iPod music, recording, statistics,
    // player log, strip physics, single instance, resizable, app store, GPU skinning, five console
    // options, visible in background.
    const bool behaviour[] = {true,  true,  false, false, false, false, true,  true,  false,
                              false, false, false, varying.gpuSkinning, false, false, false, false, false, false};
    for (bool flag : behaviour)
        body.Bool(flag);
    body.Align();
    body.Int32(2).Int32(1).Bool(false).Align(); // mac and d3d9 full screen modes, exclusive mode
    body.UInt32Value(0).Bool(false).Bool(false).Align();
    body.Int32(0);                              // video memory for vertex buffers
    for (int i = 0; i < 5; ++i)                 // aspect ratios
        body.Bool(true);
    body.Align();
    body.String("com.Company.ProductName").Bool(false).Bool(false).Align();
    return body.Bytes();
}

class PlayerSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Settings = static_cast<PlayerSettings*>(
            Object::CreateObjectByClassID(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_NE(m_Settings, nullptr);
    }
    void TearDown() override { DeleteObjectImmediately(m_Settings); }

    PlayerSettings* m_Settings = nullptr;
};

TEST_F(PlayerSettingsTest, DefaultsWriteTheStoredLayout)
{
    EXPECT_EQ(Write(*m_Settings), Body());
    EXPECT_TRUE(m_Settings->enableHWStatistics);
    EXPECT_EQ(m_Settings->GetMobileRenderingPath(), 1);
}

TEST_F(PlayerSettingsTest, ReadThenWriteGivesTheSameBytes)
{
    Varying varying;
    varying.productName = "Fishing";
    varying.targetIOSGraphics = 3;
    varying.targetResolution = 5;
    varying.gpuSkinning = true;
    const std::vector<uint8_t> body = Body(varying);
    Read(*m_Settings, body);
    EXPECT_EQ(m_Settings->productName, "Fishing");
    EXPECT_TRUE(m_Settings->gpuSkinning);
    EXPECT_EQ(Write(*m_Settings), body);
}

TEST_F(PlayerSettingsTest, LegacyValuesAreUpgradedOnRead)
{
    struct Case
    {
        int32_t iosGraphics, resolution, expectedIosGraphics, expectedResolution;
    };
    for (const Case& c : {Case{9000, 1, 4, 6}, Case{9000, 2, 4, 0}, Case{2, 3, 2, 3}, Case{-1, 0, -1, 0}})
    {
        Varying varying;
        varying.targetIOSGraphics = c.iosGraphics;
        varying.targetResolution = c.resolution;
        Read(*m_Settings, Body(varying));
        EXPECT_EQ(m_Settings->targetIOSGraphics, c.expectedIosGraphics) << c.iosGraphics;
        EXPECT_EQ(m_Settings->targetResolution, c.expectedResolution) << c.resolution;
    }
}

TEST_F(PlayerSettingsTest, WritingStoresTheLegacyValueThenUpgradesTheObject)
{
    m_Settings->targetIOSGraphics = 9000;
    m_Settings->targetResolution = 1;
    Varying varying;
    varying.targetIOSGraphics = 9000;
    varying.targetResolution = 1;
    EXPECT_EQ(Write(*m_Settings), Body(varying));
    EXPECT_EQ(m_Settings->targetIOSGraphics, 4);
    EXPECT_EQ(m_Settings->targetResolution, 6);
}

TEST_F(PlayerSettingsTest, ConsistencyClampsRenderingPathAndColorSpace)
{
    struct Case
    {
        int32_t path, space, expectedPath, expectedSpace;
    };
    for (const Case& c : {Case{7, -3, 2, 0}, Case{-1, 5, 0, 1}, Case{2, 1, 2, 1}})
    {
        m_Settings->m_RenderingPath = c.path;
        m_Settings->m_ActiveColorSpace = c.space;
        m_Settings->CheckConsistency();
        EXPECT_EQ(m_Settings->m_RenderingPath, c.expectedPath);
        EXPECT_EQ(m_Settings->m_ActiveColorSpace, c.expectedSpace);
    }
}

TEST_F(PlayerSettingsTest, ColorSpaceIsGammaWithoutLinearSupport)
{
    m_Settings->m_ActiveColorSpace = 1;
    EXPECT_EQ(GetActiveColorSpace(), -1); // not in its slot
    SetGlobalManager(kPlayerSettings, m_Settings);
    EXPECT_EQ(GetActiveColorSpace(), 0);
    SetLinearColorSpaceSupportFunction([] { return true; });
    EXPECT_EQ(GetActiveColorSpace(), 1);
    SetLinearColorSpaceSupportFunction(nullptr);
    SetGlobalManager(kPlayerSettings, nullptr);
}

TEST_F(PlayerSettingsTest, OldWebScreenSizeNamesAreRegistered)
{
    const OldFieldNames* width = GetFieldRenames("PlayerSettings", "defaultScreenWidthWeb");
    const OldFieldNames* height = GetFieldRenames("PlayerSettings", "defaultScreenHeightWeb");
    ASSERT_NE(width, nullptr);
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(width->count("defaultWebScreenWidth"), 1u);
    EXPECT_EQ(height->count("defaultWebScreenHeight"), 1u);
}

TEST_F(PlayerSettingsTest, OrientationsOutsideTheFourAreRefused)
{
    m_Settings->allowedAutorotateToLandscapeRight = false;
    EXPECT_TRUE(m_Settings->IsOrientationAllowed(0));
    EXPECT_FALSE(m_Settings->IsOrientationAllowed(2));
    LogCapture log;
    EXPECT_FALSE(m_Settings->IsOrientationAllowed(4));
    EXPECT_TRUE(log.Contains("orientation out of range"));
}
} // namespace
