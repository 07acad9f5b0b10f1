// The render settings: defaults and repairs, fog and ambient on the device, the spot cookie look-up and the
// stored form.
#include <cmath>
#include <limits>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Rendering/LightTestSupport.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

using namespace renderingtest;

namespace
{
class RenderSettingsTest : public LightTest
{
protected:
    void SetUp() override
    {
        LightTest::SetUp();
        m_Previous = GetGlobalManager(kRenderSettings);
        settings = static_cast<RenderSettings*>(
            Object::CreateObjectByClassID(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        settings->Reset();
        SetGlobalManager(kRenderSettings, settings);
    }
    void TearDown() override
    {
        SetGlobalManager(kRenderSettings, m_Previous);
        DeleteObjectImmediately(settings);
        RenderLoopState::SetDefaultFogMode(0);
        LightTest::TearDown();
    }
    const float* Vector(const char* name)
    {
        int index = -1;
        EXPECT_TRUE(BuiltinShaderParams::FindVector(name, index)) << name;
        return index >= 0 ? GetGfxDevice().GetBuiltinValues().vectors[index] : nullptr;
    }

    RenderSettings* settings = nullptr;

private:
    Object* m_Previous = nullptr;
};
} // namespace

TEST_F(RenderSettingsTest, AmbientReachesTheDeviceHalvedAndLinearInLinearSpace)
{
    EXPECT_EQ(settings->GetAmbientLight().r, 0.2f);
    EXPECT_EQ(settings->GetAmbientLight().a, 1.0f);
    settings->ApplyAmbient();
    RecordingGfxDevice* recording = dynamic_cast<RecordingGfxDevice*>(&GetGfxDevice());
    ASSERT_NE(recording, nullptr);
    EXPECT_FLOAT_EQ(recording->lastAmbient[0], 0.1f);
    EXPECT_FLOAT_EQ(recording->lastAmbient[3], 0.5f);
    SetLinear(true);
    settings->ApplyAmbient();
    EXPECT_NEAR(recording->lastAmbient[0], 0.5f * 0.0331048f, 1e-5f);
    EXPECT_FLOAT_EQ(recording->lastAmbient[3], 0.5f);
}

TEST_F(RenderSettingsTest, FogOffStillSetsTheColourAndFarValues)
{
    settings->SetFogColor(StoredColorRGBAf{0.25f, 1.5f, 0.0f, 0.75f});
    settings->ApplyFog();
    EXPECT_EQ(RenderLoopState::Default().fogMode, 0);
    EXPECT_EQ(Vector("orvel_FogStart")[2], 10000.0f);
    EXPECT_EQ(Vector("orvel_FogEnd")[0], 20000.0f);
    EXPECT_EQ(Vector("orvel_FogDensity")[3], 0.0f);
    EXPECT_EQ(Vector("orvel_FogColor")[0], 0.25f);
    EXPECT_EQ(Vector("orvel_FogColor")[3], 0.75f);

    SetLinear(true);
    settings->SetUseFog(true);
    settings->SetFogMode(1);
    settings->SetLinearFogRange(5.0f, 50.0f);
    settings->ApplyFog();
    EXPECT_EQ(RenderLoopState::Default().fogMode, 1);
    EXPECT_EQ(Vector("orvel_FogStart")[0], 5.0f);
    EXPECT_EQ(Vector("orvel_FogEnd")[1], 50.0f);
    EXPECT_NEAR(Vector("orvel_FogColor")[1], std::pow(1.5f, 2.4f), 1e-5f);
    EXPECT_EQ(Vector("orvel_FogColor")[3], 0.75f);
}

TEST_F(RenderSettingsTest, AStoredFogModeOutsideTheThreeTurnsFogOffWithAWarning)
{
    settings->SetUseFog(true);
    settings->SetFogMode(9);
    settings->ApplyFog();
    EXPECT_EQ(RenderLoopState::Default().fogMode, 0);
    EXPECT_EQ(Vector("orvel_FogEnd")[0], 20000.0f);
    EXPECT_TRUE(Logged("Unsupported fog mode"));
}

TEST_F(RenderSettingsTest, TheConsistencyCheckClampsDensityAndHaloButNotFlares)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    settings->SetFogDensity(2.0f);
    settings->SetHaloStrength(-1.0f);
    settings->SetFlareStrength(7.0f);
    settings->CheckConsistency();
    EXPECT_EQ(settings->GetFogDensity(), 1.0f);
    EXPECT_EQ(settings->GetHaloStrength(), 0.0f);
    EXPECT_EQ(settings->GetFlareStrength(), 7.0f);
    settings->SetFogDensity(nan);
    settings->SetFogColor(StoredColorRGBAf{nan, 0, 0, 1});
    settings->CheckConsistency();
    EXPECT_EQ(settings->GetFogDensity(), 0.01f);
    EXPECT_EQ(settings->GetFogColor().r, 0.5f);
    settings->SetUseFog(true);
    EXPECT_NEAR(settings->CalcFogFactor(100.0f), 1.0f - std::exp(-1.0f), 1e-6f);
    settings->SetUseFog(false);
    EXPECT_EQ(settings->CalcFogFactor(100.0f), 0.0f);
}

TEST_F(RenderSettingsTest, WithoutCookiesTheSpotCookieIsNoneAndLoadingTurnsLightsOff)
{
    EXPECT_EQ(settings->GetSpotCookie(), nullptr);
    EXPECT_EQ(settings->GetSpotCookie(), nullptr);
    RecordingGfxDevice* recording = dynamic_cast<RecordingGfxDevice*>(&GetGfxDevice());
    ASSERT_NE(recording, nullptr);
    recording->lightsEnabled = 3;
    settings->FinishLoad(1);
    EXPECT_EQ(recording->lightsEnabled, 0);
    const OldFieldNames* renames = GetFieldRenames("RenderSettings", "m_AmbientLight");
    ASSERT_NE(renames, nullptr);
    EXPECT_EQ(renames->count("m_Ambient"), 1u);
}

TEST_F(RenderSettingsTest, TheStoredFormMatchesTheFixtureWriter)
{
    ObjectBodyWriter body;
    body.Bool(true).Align().Float(0.1f).Float(0.2f).Float(0.3f).Float(1.0f); // fog, colour
    body.Int32(2).Float(0.05f).Float(1.0f).Float(90.0f);                    // mode, density, start, end
    body.Float(0.4f).Float(0.4f).Float(0.4f).Float(1.0f);                   // ambient
    body.PPtr(0, 0).Float(0.75f).Float(2.0f).Float(4.0f).PPtr(0, 0).PPtr(0, 0);
    const std::vector<uint8_t> bytes = body.Bytes();
    ReadObjectFromMemory(*settings, bytes, 0);
    EXPECT_TRUE(settings->GetUseFog());
    EXPECT_EQ(settings->GetFogMode(), 2);
    EXPECT_EQ(settings->GetFogDensity(), 0.05f);
    EXPECT_EQ(settings->GetAmbientLight().g, 0.4f);
    EXPECT_EQ(settings->GetHaloStrength(), 0.75f);
    EXPECT_EQ(settings->GetFlareStrength(), 2.0f);
    EXPECT_EQ(settings->GetFlareFadeSpeed(), 4.0f);
    std::vector<uint8_t> written;
    WriteObjectToMemory(*settings, written, 0);
    EXPECT_EQ(written, bytes);
    TypeTree tree;
    BuildTypeTree(*settings, tree, 0);
    EXPECT_EQ(tree.FindChild("m_SkyboxMaterial")->m_Type, "PPtr<Material>");
    EXPECT_EQ(tree.FindChild("m_SkyboxMaterial")->m_MetaFlag & 0x800u, 0x800u);
    EXPECT_EQ(tree.FindChild("m_SpotCookie")->m_Type, "PPtr<Texture2D>");
}
