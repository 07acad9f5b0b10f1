// The lightmap settings: their stored form, the 254-lightmap limit of an append, the cached device ids, dual
// lightmaps in forward, the level integration's slots; and per object: the lightmap binding with its keywords,
// and the quality level's pass options.
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/ObjectDrawState.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/Rendering/CullingFixture.h"
#include "Tests/Runtime/Rendering/LightTestSupport.h"
#include "Tools/SerializedFileWriter/LightingBodies.h"

using namespace renderingtest;

namespace
{
class LightmapSettingsTest : public LightTest
{
protected:
    LightmapSettings* NewSettings()
    {
        auto* settings = static_cast<LightmapSettings*>(
            Object::CreateObjectByClassID(LightmapSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(settings);
        return settings;
    }
    Texture2D* NewTexture()
    {
        auto* texture = static_cast<Texture2D*>(
            Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        EXPECT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32));
        m_Objects.push_back(texture);
        return texture;
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DeleteObjectImmediately(object);
        LightTest::TearDown();
    }
    std::vector<Object*> m_Objects;
};

std::vector<LightmapData> Records(size_t count)
{
    return std::vector<LightmapData>(count);
}

bool KeywordOn(const char* name)
{
    const int index = KeywordRegistry::GetKeywordIndex(name);
    return (GetGlobalKeywordMask() & (ShaderKeywordMask(1) << index)) != 0;
}

Texture* BoundLightmap(const char* name)
{
    int slot = -1;
    if (!BuiltinShaderParams::FindTexture(name, slot))
        return nullptr;
    Vitrail::TexEnv* environment = Vitrail::GetBuiltinTexEnv(slot);
    return environment != nullptr ? environment->GetTextureUser() : nullptr;
}
} // namespace

TEST_F(LightmapSettingsTest, ReadsWritesAndNamesItsFields)
{
    const std::vector<uint8_t> body = LightmapSettingsBody(0, 0, {{0, 0, 0, 0}, {0, 0, 0, 0}}, 2, 1, true);
    LightmapSettings* settings = NewSettings();
    ReadObjectFromMemory(*settings, body, 0);
    EXPECT_EQ(settings->GetLightmaps().Size(), 2u);
    EXPECT_EQ(settings->GetLightmapsMode(), kLightmapsModeDirectional);
    EXPECT_EQ(settings->GetBakedColorSpace(), 1);
    EXPECT_EQ(settings->GetLightProbes(), nullptr);
    std::vector<uint8_t> written;
    WriteObjectToMemory(*settings, written, 0);
    EXPECT_EQ(written, body);
    TypeTree tree;
    BuildTypeTree(*settings, tree, 0);
    for (const char* field : {"m_LightProbes", "m_Lightmaps", "m_LightmapsMode", "m_BakedColorSpace",
                              "m_UseDualLightmapsInForward"})
        EXPECT_NE(tree.FindChild(field), nullptr) << field;
    // Defaults of a new manager: dual lightmaps, none in forward.
    LightmapSettings* fresh = NewSettings();
    EXPECT_EQ(fresh->GetLightmapsMode(), kLightmapsModeDual);
    EXPECT_FALSE(fresh->UseDualLightmapsInForward());
}

TEST_F(LightmapSettingsTest, AppendingStopsAtTheLimitWithOneError)
{
    struct Step
    {
        size_t appended;
        size_t total;
        const char* error;
    };
    struct Case
    {
        const char* what;
        size_t existing;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"250 and 10", 250,
         {{10, 254,
           "Can't append 10 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 4 lightmaps. "
           "Objects that use lightmaps past that limit won't get proper lightmaps."}}},
        {"250 and 4, then 1", 250,
         {{4, 254, nullptr},
          {1, 254,
           "Can't append 1 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 0 lightmaps. "
           "Objects that use lightmaps past that limit won't get proper lightmaps."}}},
        {"nothing", 3, {{0, 3, nullptr}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LightmapSettings* settings = NewSettings();
        const std::vector<LightmapData> existing = Records(c.existing);
        settings->SetLightmaps(existing.data(), existing.size());
        for (const Step& step : c.steps)
        {
            messages.clear();
            const std::vector<LightmapData> more = Records(step.appended);
            settings->AppendLightmaps(more.data(), more.size());
            EXPECT_EQ(settings->GetLightmaps().Size(), step.total);
            EXPECT_EQ(settings->GetCachedLightmapCount(), step.total);
            if (step.error != nullptr)
                EXPECT_EQ(messages, std::vector<std::string>{step.error});
            else
                EXPECT_TRUE(messages.empty()) << testing::PrintToString(messages);
        }
    }
}

TEST_F(LightmapSettingsTest, CachesTheDeviceIdsOfEachLightmap)
{
    LightmapSettings* settings = NewSettings();
    Texture2D* first = NewTexture();
    Texture2D* indirect = NewTexture();
    LightmapData records[2];
    records[0].m_Lightmap = first;
    records[0].m_IndirectLightmap = indirect;
    records[1].m_Lightmap = indirect;
    settings->SetLightmaps(records, 2);
    ASSERT_EQ(settings->GetCachedLightmapCount(), 2u);
    EXPECT_NE(first->GetTextureID(), 0u);
    EXPECT_EQ(settings->GetLightmapTextureIDs(0)[0], first->GetTextureID());
    EXPECT_EQ(settings->GetLightmapTextureIDs(0)[1], indirect->GetTextureID());
    EXPECT_EQ(settings->GetLightmapTextureIDs(0)[2], 0u);
    EXPECT_EQ(settings->GetLightmapTextureIDs(1)[0], indirect->GetTextureID());
    EXPECT_EQ(settings->GetLightmapTextureIDs(1)[1], 0u); // an empty indirect reference

    // An empty append leaves the cache as it was: the id of a texture destroyed since stays until the next rebuild.
    auto* gone = static_cast<Texture2D*>(
        Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    ASSERT_TRUE(gone->InitTexture(4, 4, kTexFormatRGBA32));
    const TextureID goneID = gone->GetTextureID();
    records[1].m_IndirectLightmap = gone;
    settings->SetLightmaps(records, 2);
    DeleteObjectImmediately(gone);
    settings->AppendLightmaps(nullptr, 0);
    EXPECT_EQ(settings->GetLightmapTextureIDs(1)[1], goneID);
    settings->CacheLightmapTextures();
    EXPECT_EQ(settings->GetLightmapTextureIDs(1)[1], 0u);
}

TEST_F(LightmapSettingsTest, DualLightmapsInForwardNeedDualMode)
{
    struct Case
    {
        int32_t mode;
        bool flag, expected;
    };
    const Case cases[] = {{0, true, false}, {1, true, true}, {1, false, false}, {2, true, false}};
    for (const Case& c : cases)
    {
        LightmapSettings* settings = NewSettings();
        settings->SetLightmapsMode(c.mode);
        settings->SetUseDualLightmapsInForward(c.flag);
        EXPECT_EQ(settings->UseDualLightmapsInForward(), c.expected) << c.mode << " " << c.flag;
    }
}

// The level integration merges an additively loaded level's lightmaps through the slots the class fills.
TEST_F(LightmapSettingsTest, FillsTheLevelMergingSlots)
{
    const LightmapSlots& slots = GetLightmapSlots();
    ASSERT_NE(slots.lightmapCount, nullptr);
    ASSERT_NE(slots.lightmapsMode, nullptr);
    ASSERT_NE(slots.appendLightmaps, nullptr);
    LightmapSettings* current = NewSettings();
    LightmapSettings* loaded = NewSettings();
    const std::vector<LightmapData> two = Records(2), three = Records(3);
    current->SetLightmaps(two.data(), two.size());
    loaded->SetLightmaps(three.data(), three.size());
    loaded->SetLightmapsMode(kLightmapsModeDirectional);
    EXPECT_EQ(slots.lightmapCount(loaded), 3);
    EXPECT_EQ(slots.lightmapsMode(loaded), kLightmapsModeDirectional);
    slots.appendLightmaps(current, loaded);
    EXPECT_EQ(current->GetLightmaps().Size(), 5u);
}

TEST_F(LightmapSettingsTest, BindsAnObjectsLightmapsAndKeywords)
{
    // Missing lightmaps are bound as the built-in black texture.
    const bool madeBuiltins = InitializeBuiltinTextures();
    ASSERT_NE(GetBlackTexture(), nullptr);
    LightmapSettings* settings = NewSettings();
    Texture2D* lightmap = NewTexture();
    Texture2D* second = NewTexture();
    LightmapData records[3];
    records[0].m_Lightmap = lightmap;
    records[0].m_IndirectLightmap = second;
    records[1].m_Lightmap = lightmap; // no second
    records[2].m_IndirectLightmap = second; // no first
    settings->SetLightmaps(records, 3);
    struct Case
    {
        const char* what;
        int32_t mode, index;
        bool bound, directional;
        Texture* expectedSecond;
    };
    const Case cases[] = {
        {"single", 0, 0, true, false, second},
        {"directional without a second", 2, 1, true, true, GetBlackTexture()},
        {"no first texture", 2, 2, false, false, nullptr},
        {"past the end", 1, 3, false, false, nullptr},
        {"not lightmapped", 1, 255, false, false, nullptr},
    };
    const float scaleOffset[4] = {0.5f, 0.25f, 0.125f, 0.75f};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        settings->SetLightmapsMode(c.mode);
        EXPECT_EQ(SetupObjectLightmaps(settings, c.index, scaleOffset, true), c.bound);
        EXPECT_EQ(KeywordOn("LIGHTMAP_ON"), c.bound);
        EXPECT_EQ(KeywordOn("LIGHTMAP_OFF"), !c.bound);
        EXPECT_EQ(KeywordOn("DIRLIGHTMAP_ON"), c.directional);
        EXPECT_EQ(KeywordOn("DIRLIGHTMAP_OFF"), !c.directional);
        if (!c.bound)
            continue;
        EXPECT_EQ(BoundLightmap("orvel_Lightmap"), lightmap);
        EXPECT_EQ(BoundLightmap("orvel_LightmapInd"), c.expectedSecond);
        EXPECT_EQ(BoundLightmap("orvel_LightmapThird"), GetBlackTexture());
        int vector = -1, matrix = -1;
        ASSERT_TRUE(BuiltinShaderParams::FindVector("orvel_LightmapST", vector));
        ASSERT_TRUE(BuiltinShaderParams::FindMatrix("orvel_LightmapMatrix", matrix));
        const BuiltinShaderValues& values = GetGfxDevice().GetBuiltinValues();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(values.vectors[vector][i], scaleOffset[i]) << i;
        // Column-major: x scale, y scale, then the offsets in the translation column.
        EXPECT_EQ(values.matrices[matrix][0], 0.5f);
        EXPECT_EQ(values.matrices[matrix][5], 0.25f);
        EXPECT_EQ(values.matrices[matrix][12], 0.125f);
        EXPECT_EQ(values.matrices[matrix][13], 0.75f);
        EXPECT_EQ(values.matrices[matrix][10], 1.0f);
    }
    // Without settings nothing is lightmapped.
    EXPECT_FALSE(SetupObjectLightmaps(nullptr, 0, scaleOffset, false));
    EXPECT_TRUE(KeywordOn("LIGHTMAP_OFF"));
    if (madeBuiltins)
        CleanupBuiltinTextures();
}

TEST_F(LightmapSettingsTest, TheQualityLevelAllowsPassesByTheirOptions)
{
    auto* quality = static_cast<QualitySettings*>(
        Object::CreateObjectByClassID(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    quality->Reset();
    m_Objects.push_back(quality);
    Object* saved = GetGlobalManager(kQualitySettings);
    SetGlobalManager(kQualitySettings, quality);
    Orvel::Material* material = MaterialWithShader(
        "Shader \"Options\" { SubShader { Pass { } Pass { Tags { \"RequireOptions\" = \"SoftVegetation\" } } } }");
    for (bool soft : {false, true})
    {
        for (QualitySetting& level : quality->GetLevels())
            level.softVegetation = soft;
        EXPECT_EQ(GetQualityPassOptions(), soft ? 1u : 0u);
        EXPECT_TRUE(IsPassAllowedByQuality(0, *material));
        EXPECT_EQ(IsPassAllowedByQuality(1, *material), soft);
    }
    SetGlobalManager(kQualitySettings, saved);
    DeleteObjectImmediately(material->GetShader());
    DeleteObjectImmediately(material);
}
