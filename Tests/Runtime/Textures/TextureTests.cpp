// The texture base: sampler settings on the device, the quality state, rebuilds and the user list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsResourceReload.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Tests/Runtime/Textures/TextureTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
class TextureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        TestTexture::Journal().clear();
    }
    void TearDown() override
    {
        for (TestTexture* texture : m_Textures)
            DeleteObjectImmediately(texture);
        Texture::SetAnisoFilteringMode(kAnisoFilteringPerTexture, true);
        Texture::SetMasterTextureLimit(0, false);
        Texture::SetProceduralMaterialsRebuildSlot(nullptr);
        Texture::SetSpritesRefreshSlot(nullptr);
        SetGfxDevice(nullptr);
    }

    TestTexture* Make()
    {
        auto* texture = static_cast<TestTexture*>(
            Object::CreateObjectByClassID(TestTexture::kClassID, 0, kMemTexture, kCreateObjectDefault));
        m_Textures.push_back(texture);
        return texture;
    }
    const SamplerRecordingDevice::SamplerCall& LastSampler() const { return m_Device.samplerCalls.back(); }

    SamplerRecordingDevice m_Device;
    std::vector<TestTexture*> m_Textures;
};

std::string Journal()
{
    std::string all;
    for (const std::string& line : TestTexture::Journal())
        all += line + ";";
    return all;
}

TEST_F(TextureTest, AnisotropyLevelFollowsTheFilteringMode)
{
    struct Case
    {
        int aniso, filter, mode, expected;
    };
    const Case cases[] = {
        {0, kTexFilterTrilinear, kAnisoFilteringPerTexture, 1},
        {4, kTexFilterBilinear, kAnisoFilteringForced, 9},
        {4, kTexFilterBilinear, kAnisoFilteringDisabled, 1},
        {12, kTexFilterBilinear, kAnisoFilteringPerTexture, 12},
        {20, kTexFilterTrilinear, kAnisoFilteringPerTexture, 16},
        {8, kTexFilterNearest, kAnisoFilteringDisabled, 1},
        {8, kTexFilterNearest, kAnisoFilteringPerTexture, 1},
        {8, kTexFilterNearest, kAnisoFilteringForced, 1},
    };
    TestTexture* texture = Make();
    for (const Case& c : cases)
    {
        texture->GetSettings().m_Aniso = c.aniso;
        texture->GetSettings().m_FilterMode = c.filter;
        Texture::SetAnisoFilteringMode(c.mode, true); // re-applies every texture
        ASSERT_FALSE(m_Device.samplerCalls.empty());
        EXPECT_EQ(LastSampler().aniso, c.expected) << c.aniso << " " << c.filter << " " << c.mode;
        EXPECT_EQ(LastSampler().filter, c.filter); // a point filter stays point
    }
}

TEST_F(TextureTest, SamplerCallCarriesTheTextureState)
{
    TestTexture* texture = Make();
    ASSERT_NE(texture->GetTextureID(), 0u);
    texture->hasMipMap = false;
    texture->SetWrapMode(kTexWrapClamp);
    ASSERT_EQ(m_Device.samplerCalls.size(), 1u);
    const SamplerRecordingDevice::SamplerCall& call = LastSampler();
    EXPECT_EQ(call.id, texture->GetTextureID());
    EXPECT_EQ(call.dimension, kTexDim2D);
    EXPECT_EQ(call.filter, kTexFilterBilinear);
    EXPECT_EQ(call.wrap, kTexWrapClamp);
    EXPECT_EQ(call.aniso, 1);
    EXPECT_FALSE(call.hasMipMaps);
}

TEST_F(TextureTest, SettersReapplyOnlyOnChange)
{
    TestTexture* texture = Make();
    texture->SetFilterMode(texture->GetFilterMode());
    texture->SetWrapMode(texture->GetWrapMode());
    texture->SetMipBias(texture->GetMipBias());
    texture->SetAnisoLevel(texture->GetAnisoLevel());
    texture->SetLightmapFormat(texture->GetLightmapFormat());
    texture->SetColorSpace(texture->GetStoredColorSpace());
    EXPECT_TRUE(m_Device.samplerCalls.empty());

    texture->SetFilterMode(kTexFilterTrilinear);
    texture->SetMipBias(-0.5f);
    texture->SetAnisoLevel(3);
    texture->SetLightmapFormat(6);
    texture->SetColorSpace(1);
    EXPECT_EQ(m_Device.samplerCalls.size(), 5u);
    texture->StoreColorSpace(0); // stores only
    EXPECT_EQ(m_Device.samplerCalls.size(), 5u);
    EXPECT_EQ(texture->GetStoredColorSpace(), 0);
}

TEST_F(TextureTest, ColorSpaceReachesTheDeviceOnlyInLinearSpace)
{
    auto* settings = static_cast<PlayerSettings*>(
        Object::CreateObjectByClassID(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(settings, nullptr);
    settings->m_ActiveColorSpace = 1;
    SetGlobalManager(kPlayerSettings, settings);
    TestTexture* texture = Make();

    texture->SetColorSpace(1); // gamma: linear is not supported by the device
    EXPECT_EQ(LastSampler().colorSpace, 0);
    SetLinearColorSpaceSupportFunction([] { return true; });
    texture->ApplySamplerSettings();
    EXPECT_EQ(LastSampler().colorSpace, 1);
    settings->m_ActiveColorSpace = 0;
    texture->ApplySamplerSettings();
    EXPECT_EQ(LastSampler().colorSpace, 0);

    SetLinearColorSpaceSupportFunction(nullptr);
    SetGlobalManager(kPlayerSettings, nullptr);
    DeleteObjectImmediately(settings);
}

TEST_F(TextureTest, AnisoModeUnchangedTouchesNoTexture)
{
    Make();
    Make();
    Texture::SetAnisoFilteringMode(kAnisoFilteringPerTexture); // the current mode
    EXPECT_TRUE(m_Device.samplerCalls.empty());
    Texture::SetAnisoFilteringMode(kAnisoFilteringPerTexture, true);
    EXPECT_EQ(m_Device.samplerCalls.size(), 2u);
    Texture::SetAnisoFilteringMode(kAnisoFilteringForced);
    EXPECT_EQ(m_Device.samplerCalls.size(), 4u);
    EXPECT_EQ(Texture::GetAnisoFilteringMode(), kAnisoFilteringForced);
    int minimum = 0, maximum = 0;
    Texture::GetAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 9);
    EXPECT_EQ(maximum, 16);
    Texture::SetAnisoFilteringMode(kAnisoFilteringDisabled);
    Texture::GetAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, 1);
}

TEST_F(TextureTest, OutOfRangeAnisoLimitsAreReportedAndKept)
{
    LogCapture log;
    Texture::SetAnisoLimits(0, 17);
    EXPECT_TRUE(log.Contains("gUserMinAniso < 1"));
    EXPECT_TRUE(log.Contains("gUserMaxAniso > 16"));
    int minimum = -1, maximum = -1;
    Texture::GetAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 17);
    Texture::SetAnisoLimits(16, 16); // what screen capture sets
    EXPECT_EQ(log.Lines().size(), 2u);
}

int s_MaterialRebuilds = 0, s_SpriteRefreshes = 0;
bool s_LastUnload = false, s_LastReload = false;

TEST_F(TextureTest, MasterTextureLimitRebuildsOnlyWhenChangedAndAsked)
{
    s_MaterialRebuilds = s_SpriteRefreshes = 0;
    Texture::SetProceduralMaterialsRebuildSlot([](bool unload, bool reload) {
        ++s_MaterialRebuilds;
        s_LastUnload = unload;
        s_LastReload = reload;
    });
    Texture::SetSpritesRefreshSlot([] { ++s_SpriteRefreshes; });
    TestTexture* texture = Make();
    const std::string id = std::to_string(texture->GetInstanceID());

    Texture::SetMasterTextureLimit(0, true); // the current limit
    Texture::SetMasterTextureLimit(1, false);
    EXPECT_EQ(Texture::GetMasterTextureLimit(), 1);
    EXPECT_EQ(Journal(), "");
    EXPECT_EQ(s_MaterialRebuilds, 0);

    Texture::SetMasterTextureLimit(2, true);
    EXPECT_EQ(Journal(), "release " + id + " 0;recreate " + id + ";");
    EXPECT_EQ(s_MaterialRebuilds, 1);
    EXPECT_TRUE(s_LastUnload && s_LastReload);
    EXPECT_EQ(s_SpriteRefreshes, 1);
}

TEST_F(TextureTest, ReloadAllTexturesWalksInInstanceIDOrder)
{
    TestTexture* first = Make();
    TestTexture* second = Make();
    if (second->GetInstanceID() < first->GetInstanceID())
        std::swap(first, second);
    const std::string a = std::to_string(first->GetInstanceID()), b = std::to_string(second->GetInstanceID());
    Vitrail::TexEnv environment;
    first->AddTexEnvUser(&environment);

    Texture::ReloadAllTextures(true, false, true);
    EXPECT_EQ(Journal(), "release " + a + " 1;release " + b + " 1;");
    EXPECT_EQ(first->GetTexEnvUserCount(), 0u);
    EXPECT_EQ(environment.GetTextureUser(), nullptr);

    TestTexture::Journal().clear();
    Texture::ReloadAllTextures(false, true, false);
    EXPECT_EQ(Journal(), "recreate " + a + ";recreate " + b + ";");

    // A device reset that rebuilds textures goes through the reload slot without forcing.
    TestTexture::Journal().clear();
    ReloadGraphicsResources(kReloadTextures);
    EXPECT_EQ(Journal(), "release " + a + " 0;recreate " + a + ";release " + b + " 0;recreate " + b + ";");
}

TEST_F(TextureTest, UserListSwapsTheLastIntoTheRemovedSlot)
{
    TestTexture* texture = Make();
    Vitrail::TexEnv users[3];
    for (Vitrail::TexEnv& user : users)
        texture->AddTexEnvUser(&user);
    EXPECT_EQ(users[2].GetTextureUserIndex(), 2);

    texture->RemoveTexEnvUser(&users[0], 0);
    ASSERT_EQ(texture->GetTexEnvUserCount(), 2u);
    EXPECT_EQ(texture->GetTexEnvUser(0), &users[2]);
    EXPECT_EQ(users[2].GetTextureUserIndex(), 0);
    EXPECT_EQ(users[0].GetTextureUser(), nullptr);
    EXPECT_EQ(users[0].GetTextureUserIndex(), -1);

    {
        LogCapture log; // a stale index changes nothing
        texture->RemoveTexEnvUser(&users[1], 0);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(texture->GetTexEnvUserCount(), 2u);
    }

    float scaleOffset[4] = {};
    users[1].SetScaleOffsetVector(scaleOffset);
    texture->SetMipBias(-1.5f);
    EXPECT_EQ(users[1].GetMipBias(), -1.5f);
    EXPECT_EQ(users[2].GetMipBias(), -1.5f);
    texture->SetUVScale(0.5f, 0.25f);
    texture->PropagateUVScale();
    EXPECT_EQ(users[1].GetUVScaleX(), 0.5f);
    EXPECT_EQ(scaleOffset[0], 0.5f);
    EXPECT_EQ(scaleOffset[1], 0.25f);

    DeleteObjectImmediately(texture); // the users forget the deleted texture
    m_Textures.clear();
    EXPECT_EQ(users[1].GetTextureUser(), nullptr);
    EXPECT_EQ(users[2].GetTextureUser(), nullptr);
}

TEST_F(TextureTest, TextureIdIsGivenBackOnce)
{
    TestTexture* texture = Make();
    TestTexture* other = Make();
    const TextureID id = texture->GetTextureID();
    EXPECT_NE(id, 0u);
    EXPECT_NE(other->GetTextureID(), id);
    texture->CleanupOnMainThread();
    EXPECT_EQ(texture->GetTextureID(), 0u);
    DeleteObjectImmediately(texture);
    m_Textures.erase(m_Textures.begin());
    ASSERT_EQ(m_Device.freedIds.size(), 1u);
    EXPECT_EQ(m_Device.freedIds[0], id);
}

TEST_F(TextureTest, ResetAndConsistencyCheck)
{
    TestTexture* texture = Make();
    texture->StoreColorSpace(1);
    texture->SetLightmapFormat(6);
    GLTextureSettings& settings = texture->GetSettings();
    settings.m_FilterMode = 7;
    settings.m_WrapMode = 5;
    settings.m_Aniso = 40;
    settings.m_MipBias = 3.0f;
    texture->Reset();
    EXPECT_EQ(texture->GetLightmapFormat(), 0);
    EXPECT_EQ(texture->GetStoredColorSpace(), 0);
    EXPECT_EQ(settings.m_FilterMode, 7); // the sampler settings are the derived classes' to reset

    texture->CheckConsistency();
    EXPECT_EQ(settings.m_FilterMode, 2);
    EXPECT_EQ(settings.m_WrapMode, 1);
    EXPECT_EQ(settings.m_Aniso, 40);
    EXPECT_EQ(settings.m_MipBias, 3.0f);
    settings.m_FilterMode = -1;
    settings.m_WrapMode = -3;
    settings.Clamp();
    EXPECT_EQ(settings.m_FilterMode, 0);
    EXPECT_EQ(settings.m_WrapMode, 0);
    settings.Reset();
    EXPECT_EQ(settings.m_FilterMode, 1);
    EXPECT_EQ(settings.m_Aniso, 1);
    EXPECT_EQ(settings.m_MipBias, 0.0f);
    EXPECT_EQ(settings.m_WrapMode, 0);
}

TEST_F(TextureTest, SettingsSerializeAsFourWords)
{
    TestTexture* texture = Make();
    texture->SetName("T");
    texture->GetSettings() = GLTextureSettings{2, 5, -0.25f, 1};
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*texture, bytes, kNoTransferInstructionFlags);
    ASSERT_EQ(bytes.size(), 8u + 16u); // the name, then four 32-bit values
    TestTexture* copy = Make();
    ReadObjectFromMemory(*copy, bytes, kNoTransferInstructionFlags);
    EXPECT_STREQ(copy->GetName(), "T");
    EXPECT_EQ(copy->GetFilterMode(), 2);
    EXPECT_EQ(copy->GetAnisoLevel(), 5);
    EXPECT_EQ(copy->GetMipBias(), -0.25f);
    EXPECT_EQ(copy->GetWrapMode(), 1);

    GLTextureSettings settings;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, &settings, sizeof(settings));
    transfer.Transfer(settings, "m_TextureSettings");
    EXPECT_EQ(DescribeTypeTree(tree).substr(DescribeTypeTree(tree).find("m_TextureSettings")),
              "m_TextureSettings GLTextureSettings 16 0 0x0\n"
              "  m_FilterMode int 4 1 0x0\n"
              "  m_Aniso int 4 2 0x0\n"
              "  m_MipBias float 4 3 0x0\n"
              "  m_WrapMode int 4 4 0x0\n");
}

TEST(TextureDevice, NonPowerOfTwoSupportLevels)
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    const int saved = caps.npotTextures;
    caps.npotTextures = 0;
    EXPECT_FALSE(DeviceSupportsNonPowerOfTwo(false));
    EXPECT_FALSE(DeviceSupportsNonPowerOfTwo(true));
    caps.npotTextures = 1;
    EXPECT_TRUE(DeviceSupportsNonPowerOfTwo(false));
    EXPECT_FALSE(DeviceSupportsNonPowerOfTwo(true));
    caps.npotTextures = 2;
    EXPECT_TRUE(DeviceSupportsNonPowerOfTwo(true));
    caps.npotTextures = saved;
}
} // namespace
