// The light component: defaults, consistency repairs, cookies, derived values, attenuation, the light list and
// the stored form.
#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Rendering/LightList.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/Cubemap.h"
#include "Tests/Runtime/Rendering/LightTestSupport.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

using namespace renderingtest;

namespace
{
template <class T>
T* LightTestTexture(int width, int height)
{
    auto* texture = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    texture->Reset();
    EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32));
    return texture;
}

int32_t IDOf(Object* object) { return object != nullptr ? object->GetInstanceID() : 0; }
} // namespace

TEST_F(LightTest, ANewLightReadsItsDefaults)
{
    Light* light = NewLight(kLightPoint, Vector3f(0, 0, 0));
    EXPECT_EQ(light->GetType(), kLightPoint);
    EXPECT_EQ(light->GetColor().r, 1.0f);
    EXPECT_EQ(light->GetColor().a, 1.0f);
    EXPECT_EQ(light->GetIntensity(), 1.0f);
    EXPECT_EQ(light->GetRange(), 10.0f);
    EXPECT_EQ(light->GetSpotAngle(), 30.0f);
    EXPECT_EQ(light->GetCookieSize(), 10.0f);
    EXPECT_EQ(light->GetCullingMask(), 0xFFFFFFFFu);
    EXPECT_EQ(light->GetLightmapping(), 1);
    const ShadowSettings& shadows = light->GetShadows();
    EXPECT_EQ(shadows.m_Type, 0);
    EXPECT_EQ(shadows.m_Resolution, -1);
    EXPECT_EQ(shadows.m_Strength, 1.0f);
    EXPECT_EQ(shadows.m_Bias, 0.05f);
    EXPECT_EQ(shadows.m_Softness, 4.0f);
    EXPECT_EQ(shadows.m_SoftnessFade, 1.0f);
    EXPECT_NEAR(light->GetSpotCotangent(), 3.7320507f, 1e-5f);
    EXPECT_NEAR(light->GetSpotSecant(), 1.0352762f, 1e-6f);
    EXPECT_EQ(light->GetHaloHandle(), 0);
    EXPECT_EQ(light->GetFlareHandle(), -1);
}

TEST_F(LightTest, TheConsistencyCheckClampsAndReplacesValuesThatAreNotNumbers)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        void (*set)(Light&, float);
        float (*get)(const Light&);
        float value, expected;
    };
    auto angle = [](Light& l, float v) { l.SetSpotAngle(v); };
    auto range = [](Light& l, float v) { l.SetRange(v); };
    auto intensity = [](Light& l, float v) { l.SetIntensity(v); };
    auto bias = [](Light& l, float v) { l.GetShadowsForWrite().m_Bias = v; };
    auto softness = [](Light& l, float v) { l.GetShadowsForWrite().m_Softness = v; };
    auto fade = [](Light& l, float v) { l.GetShadowsForWrite().m_SoftnessFade = v; };
    auto getAngle = [](const Light& l) { return l.GetSpotAngle(); };
    auto getRange = [](const Light& l) { return l.GetRange(); };
    auto getIntensity = [](const Light& l) { return l.GetIntensity(); };
    auto getBias = [](const Light& l) { return l.GetShadows().m_Bias; };
    auto getSoftness = [](const Light& l) { return l.GetShadows().m_Softness; };
    auto getFade = [](const Light& l) { return l.GetShadows().m_SoftnessFade; };
    auto resolution = [](Light& l, float v) { l.GetShadowsForWrite().m_Resolution = int32_t(v); };
    auto getResolution = [](const Light& l) { return float(l.GetShadows().m_Resolution); };
    const Case cases[] = {
        {"spot angle 0", angle, getAngle, 0.0f, 1.0f},         {"spot angle 200", angle, getAngle, 200.0f, 179.0f},
        {"spot angle NaN", angle, getAngle, nan, 30.0f},       {"range -1", range, getRange, -1.0f, 0.0f},
        {"range NaN", range, getRange, nan, 10.0f},            {"range infinite", range, getRange, inf, 10.0f},
        {"intensity NaN", intensity, getIntensity, nan, 1.0f}, {"bias 20", bias, getBias, 20.0f, 10.0f},
        {"bias NaN", bias, getBias, nan, 0.05f},               {"softness 0", softness, getSoftness, 0.0f, 1.0f},
        {"softness fade 9", fade, getFade, 9.0f, 5.0f},
        // The shadow map shifts its size by 3 - resolution: only -1 (the quality level's) .. 3 shift soundly.
        {"resolution 40", resolution, getResolution, 40.0f, 3.0f},
        {"resolution -9", resolution, getResolution, -9.0f, -1.0f},
        {"resolution 2", resolution, getResolution, 2.0f, 2.0f},
    };
    Light* light = NewLight(kLightSpot, Vector3f(0, 0, 0));
    for (const Case& c : cases)
    {
        light->Reset();
        c.set(*light, c.value);
        light->CheckConsistency();
        EXPECT_EQ(c.get(*light), c.expected) << c.what;
    }
}

TEST_F(LightTest, CookiesOfTheWrongKindOrShapeAreDropped)
{
    Light* point = NewLight(kLightPoint, Vector3f(0, 0, 0));
    Texture2D* flat = LightTestTexture<Texture2D>(64, 64);
    point->SetCookie(flat);
    EXPECT_EQ(point->GetCookie(), nullptr);
    EXPECT_FALSE(Logged("cookie"));

    Cubemap* cube = LightTestTexture<Cubemap>(16, 16);
    point->SetCookie(cube);
    EXPECT_EQ(point->GetCookie(), cube);
    EXPECT_EQ(point->GetKeywordIndex(), 4);
    EXPECT_EQ(point->GetLightTextureID(), cube->GetInstanceID());

    Light* spot = NewLight(kLightSpot, Vector3f(0, 0, 0));
    spot->SetCookie(cube);
    EXPECT_EQ(spot->GetCookie(), nullptr);
    spot->SetCookie(LightTestTexture<Texture2D>(128, 64));
    EXPECT_EQ(spot->GetCookie(), nullptr);
    EXPECT_TRUE(Logged("Spotlight cookies must be square (width and height must be equal)"));
    spot->SetCookie(flat);
    EXPECT_EQ(spot->GetCookie(), flat);
    EXPECT_EQ(spot->GetLightTextureID(), flat->GetInstanceID());
}

TEST_F(LightTest, EachKindChoosesItsTextureMatrixAndKeyword)
{
    const char* const names[5] = {"SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT", "POINT_COOKIE"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(KeywordRegistry::GetKeywordIndex(names[i]), i) << names[i];
    Texture2D* cookie = LightTestTexture<Texture2D>(32, 32);
    struct Case
    {
        int type;
        Texture* cookie;
        int32_t texture;
        int kind, keyword;
    };
    const Case cases[] = {
        {kLightSpot, cookie, cookie->GetInstanceID(), kLightMatrixSpot, 0},
        // No stored spot cookie and no built-in soft cookie here: no texture.
        {kLightSpot, nullptr, 0, kLightMatrixSpot, 0},
        {kLightDirectional, cookie, cookie->GetInstanceID(), kLightMatrixDirectionalCookie, 2},
        {kLightDirectional, nullptr, 0, kLightMatrixDirectional, 1},
        {kLightPoint, nullptr, IDOf(GetAttenuationLookupTexture()), kLightMatrixPoint, 3},
    };
    for (const Case& c : cases)
    {
        Light* light = NewLight(c.type, Vector3f(0, 0, 0));
        light->SetCookie(c.cookie);
        light->Precalc();
        EXPECT_EQ(light->GetLightTextureID(), c.texture) << c.type;
        EXPECT_EQ(light->GetMatrixKind(), c.kind) << c.type;
        EXPECT_EQ(light->GetKeywordIndex(), c.keyword) << c.type;
    }
    // An area light, or a stored type outside the four, keeps what it had and never indexes the table.
    Light* odd = NewLight(kLightDirectional, Vector3f(0, 0, 0));
    odd->SetType(7);
    EXPECT_EQ(odd->GetMatrixKind(), kLightMatrixDirectional);
    EXPECT_EQ(odd->GetKeywordIndex(), 1);
    DeviceLight record;
    odd->GetDeviceLight(record);
    EXPECT_TRUE(Logged("Unsupported light type"));
}

TEST_F(LightTest, TheFinalColourIsLinearInLinearSpaceAndAlphaIsNeverConverted)
{
    Light* light = NewLight(kLightPoint, Vector3f(0, 0, 0));
    SetLinear(true);
    light->SetIntensity(2.0f);
    light->SetColor(StoredColorRGBAf{0.5f, 1.0f, 0.0f, 0.5f});
    EXPECT_NEAR(light->GetFinalColor()[0], 2.0f * 0.21404f, 1e-4f);
    EXPECT_NEAR(light->GetFinalColor()[1], 2.0f, 1e-6f);
    EXPECT_EQ(light->GetFinalColor()[3], 1.0f);
    SetLinear(false);
    light->Precalc();
    EXPECT_EQ(light->GetFinalColor()[0], 1.0f);
}

TEST_F(LightTest, AttenuationCurveAndValidity)
{
    EXPECT_EQ(LightAttenuationCurve(0.0f), 1.0f);
    EXPECT_NEAR(LightAttenuationCurve(1.0f), 0.0f, 1e-6f);
    EXPECT_EQ(LightAttenuationCurve(1.5f), 0.0f);
    EXPECT_NEAR(LightAttenuationCurve(0.6399999f), LightAttenuationCurve(0.6400001f), 1e-5f);
    EXPECT_NEAR(LightQuadraticAttenuation(4.0f), 25.0f / 16.0f, 1e-6f);

    Light* spot = NewLight(kLightSpot, Vector3f(0, 0, 0));
    spot->SetRange(0.0005f);
    EXPECT_FALSE(spot->IsValidToRender());
    Light* point = NewLight(kLightPoint, Vector3f(0, 0, 0));
    point->SetRange(0.0005f);
    EXPECT_TRUE(point->IsValidToRender());
    EXPECT_NEAR(LightAttenuationAtSqrDistance(*point, 0.0f), 1.0f, 1e-6f);
    point->SetRange(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(point->IsValidToRender());
}

TEST_F(LightTest, DisabledLightsLeaveTheListAndEnabledOnesJoinAtItsEnd)
{
    LightList* list = GetLightListPtr();
    ASSERT_NE(list, nullptr);
    Light* a = NewLight(kLightDirectional, Vector3f(0, 0, 0));
    Light* b = NewLight(kLightPoint, Vector3f(0, 0, 0));
    Light* c = NewLight(kLightDirectional, Vector3f(0, 0, 0));
    c->SetCullingMask(1u << 3);
    EXPECT_EQ(list->Size(), 3u);
    a->SetEnabled(false);
    EXPECT_EQ(list->Size(), 2u);
    EXPECT_EQ(list->First(), b);
    a->SetEnabled(true);
    EXPECT_EQ(c->m_ListNext, a);
    EXPECT_EQ(list->GetLightsOfType(kLightDirectional, 3), (std::vector<Light*>{c, a}));
    EXPECT_EQ(list->GetLightsOfType(kLightDirectional, 4), (std::vector<Light*>{a}));
    // Adding a listed light again only moves it to the end.
    list->Add(*b);
    EXPECT_EQ(list->Size(), 3u);
    EXPECT_EQ(list->First(), c);
}

TEST_F(LightTest, TheStoredFormMatchesTheFixtureWriter)
{
    ObjectBodyWriter body;
    body.PPtr(0, 0).Bool(true).Align();
    body.Int32(0).Float(0.25f).Float(0.5f).Float(0.75f).Float(1.0f); // spot, colour
    body.Float(2.0f).Float(4.0f).Float(45.0f).Float(3.0f);           // intensity, range, angle, cookie size
    body.Int32(1).Int32(512).Float(0.5f).Float(0.1f).Float(2.0f).Float(1.5f); // shadows
    body.PPtr(0, 0).Bool(true).Bool(false).Align();                   // cookie, halo, lightmapped
    body.PPtr(0, 0).Int32(2).UInt32Value(0x0000FF00u).Int32(0);       // flare, render mode, mask, lightmapping
    const std::vector<uint8_t> bytes = body.Bytes();

    auto* light = static_cast<Light*>(Object::CreateObjectByClassID(Light::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    light->Reset();
    ReadObjectFromMemory(*light, bytes, 0);
    EXPECT_EQ(light->GetType(), kLightSpot);
    EXPECT_EQ(light->GetColor().g, 0.5f);
    EXPECT_EQ(light->GetRange(), 4.0f);
    EXPECT_EQ(light->GetSpotAngle(), 45.0f);
    EXPECT_EQ(light->GetShadows().m_Resolution, 512);
    EXPECT_EQ(light->GetShadowResolution(), 512);
    EXPECT_TRUE(light->GetDrawHalo());
    EXPECT_EQ(light->GetRenderMode(), 2);
    EXPECT_EQ(light->GetCullingMask(), 0x0000FF00u);
    EXPECT_EQ(light->GetLightmapping(), 0);
    std::vector<uint8_t> written;
    WriteObjectToMemory(*light, written, 0);
    EXPECT_EQ(written, bytes);

    TypeTree tree;
    BuildTypeTree(*light, tree, 0);
    EXPECT_EQ(tree.m_Version, 3);
    EXPECT_EQ(tree.FindChild("m_Cookie")->m_Type, "PPtr<Texture>");
    EXPECT_EQ(tree.FindChild("m_Flare")->m_Type, "PPtr<Flare>");
    EXPECT_EQ(tree.FindChild("m_CullingMask")->m_Type, "BitField");
    EXPECT_EQ(tree.FindChild("m_ActuallyLightmapped")->m_MetaFlag & 0x800000u, 0x800000u);
    EXPECT_EQ(tree.FindChild("m_Shadows")->m_Type, "ShadowSettings");
    DeleteObjectImmediately(light);
}
