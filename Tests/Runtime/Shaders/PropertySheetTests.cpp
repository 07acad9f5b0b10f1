// Property sheets without texture objects: values, companions, copies and the device lookups.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Tests/Runtime/Shaders/ShaderTestHelpers.h"
#include "Tests/Support/RecordingGfxDevice.h"

using namespace Vitrail;

using shadertests::Id;

namespace
{
::testing::AssertionResult VectorIs(const float* values, float x, float y, float z, float w)
{
    if (values == nullptr)
        return ::testing::AssertionFailure() << "no vector";
    if (values[0] == x && values[1] == y && values[2] == z && values[3] == w)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << values[0] << ", " << values[1] << ", " << values[2] << ", "
                                         << values[3] << ")";
}

// A device (the built-in values live there) and the shader system, for every sheet test.
class PropertySheetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        InitializeShaderSystem();
        m_Sheet = ORVEL_NEW(PropertySheet, kMemShader)();
    }
    void TearDown() override
    {
        m_Sheet->Release(kMemShader);
        SetGfxDevice(nullptr);
    }
    PropertySheet& Global() { return *GetGlobalProperties(); }

    RecordingGfxDevice m_Device;
    PropertySheet* m_Sheet = nullptr;
};
} // namespace

TEST_F(PropertySheetTest, ValuesAndSharedZeros)
{
    PropertySheet& sheet = *m_Sheet;
    EXPECT_EQ(sheet.GetRefCount(), 1);
    // Absent ids answer one shared zero per kind.
    EXPECT_EQ(sheet.GetFloatPointer(Id("_PSMissingA")), sheet.GetFloatPointer(Id("_PSMissingB")));
    EXPECT_EQ(*sheet.GetFloatPointer(Id("_PSMissingA")), 0.0f);
    EXPECT_EQ(sheet.GetVectorPointer(Id("_PSMissingA")), sheet.GetVectorPointer(Id("_PSMissingB")));
    EXPECT_EQ(*sheet.GetBufferPointer(Id("_PSMissingA")), 0u);

    sheet.SetVectorComponent(Id("_PSPartial"), 2, 5.0f);
    EXPECT_TRUE(VectorIs(&sheet.GetVectorPointer(Id("_PSPartial"))->x, 0, 0, 5, 0));
    sheet.SetVectorComponent(Id("_PSPartial"), 7, 1.0f); // no such component: nothing changes
    EXPECT_TRUE(VectorIs(&sheet.GetVectorPointer(Id("_PSPartial"))->x, 0, 0, 5, 0));
    *sheet.FindOrInsertFloat(Id("_PSFloat")) += 2.0f;
    EXPECT_EQ(*sheet.GetFloatPointer(Id("_PSFloat")), 2.0f);

    // Float arrays: overwritten in place while they fit, moved to the end when they grow.
    const float first[4] = {1, 2, 3, 4}, shorter[3] = {5, 6, 7}, longer[6] = {8, 9, 10, 11, 12, 13};
    sheet.SetFloatArray(Id("_PSArray"), 4, first);
    int count = 0;
    const float* stored = sheet.GetFloatArray(Id("_PSArray"), count);
    ASSERT_EQ(count, 4);
    sheet.SetFloatArray(Id("_PSArray"), 3, shorter);
    EXPECT_EQ(sheet.GetFloatArray(Id("_PSArray"), count), stored);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(stored[2], 7.0f);
    sheet.SetFloatArray(Id("_PSArray"), 6, longer);
    const float* moved = sheet.GetFloatArray(Id("_PSArray"), count);
    ASSERT_EQ(count, 6);
    EXPECT_EQ(moved[5], 13.0f);
    EXPECT_EQ(sheet.GetFloatArray(Id("_PSNoArray"), count), nullptr);
    EXPECT_EQ(count, 0);
    sheet.SetFloatArray(Id("_PSBad"), -3, first); // a hostile count is refused
    EXPECT_FALSE(sheet.HasProperty(Id("_PSBad")));

    EXPECT_TRUE(sheet.HasProperty(Id("_PSArray")) && sheet.HasProperty(Id("_PSPartial")));
    sheet.AddColorProperty(Id("_PSColor"));
    EXPECT_TRUE(sheet.IsColorProperty(Id("_PSColor")));
    EXPECT_FALSE(sheet.HasProperty(Id("_PSColor"))); // the colour set is not a value
}

TEST_F(PropertySheetTest, TextureCompanionsAndCopies)
{
    PropertySheet& sheet = *m_Sheet;
    const int tex = Id("_PSTex");
    TexEnv* env = sheet.SetTexture(tex, nullptr);
    ASSERT_NE(env, nullptr);
    const TexEnvEntry* entry = sheet.FindTexEnv(tex);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->scaleOffset, &sheet.GetVectorPointer(Id("_PSTex_ST"))->x);
    EXPECT_EQ(entry->texelSize, &sheet.GetVectorPointer(Id("_PSTex_TexelSize"))->x);
    EXPECT_TRUE(VectorIs(entry->scaleOffset, 1, 1, 0, 0));
    EXPECT_TRUE(VectorIs(entry->texelSize, 1, 1, 1, 1));
    EXPECT_EQ(env->GetTextureDimension(), kTexEnvDimNone);

    sheet.SetTextureScale(tex, 2, 3);
    sheet.SetTextureOffset(tex, 0.5f, 0.25f);
    EXPECT_TRUE(VectorIs(entry->scaleOffset, 2, 3, 0.5f, 0.25f));
    sheet.SetTextureScaleOffsetComponent(tex, 1, 4);
    EXPECT_TRUE(VectorIs(entry->scaleOffset, 2, 4, 0.5f, 0.25f));
    // A render target known by id: 2D, its texel size, its UV scale folded into _ST.
    sheet.SetTextureWithSize(tex, 77, 64, 32, 1 / 64.0f, 1 / 32.0f, 0.5f, 1.0f);
    EXPECT_EQ(env->GetTextureId(), 77u);
    EXPECT_EQ(env->GetTextureDimension(), kTexEnvDim2D);
    EXPECT_TRUE(VectorIs(entry->texelSize, 1 / 64.0f, 1 / 32.0f, 64, 32));
    EXPECT_TRUE(VectorIs(entry->scaleOffset, 1, 4, 0.5f, 0.25f));

    // A companion named after a built-in vector points into the device's store.
    int builtin = -1;
    ASSERT_TRUE(BuiltinShaderParams::FindVector("_GUIClipTexture_TexelSize", builtin));
    sheet.SetTexture(Id("_GUIClipTexture"), nullptr);
    EXPECT_EQ(sheet.FindTexEnv(Id("_GUIClipTexture"))->texelSize, m_Device.GetBuiltinValues().vectors[builtin]);
    EXPECT_TRUE(VectorIs(m_Device.GetBuiltinValues().vectors[builtin], 1, 1, 1, 1));

    sheet.SetFloat(Id("_PSCopied"), 9);
    PropertySheetOwner owner;
    sheet.SetOwner(&owner);
    PropertySheet* copy = ORVEL_NEW(PropertySheet, kMemShader)(sheet);
    EXPECT_EQ(copy->GetRefCount(), 1);
    EXPECT_EQ(copy->GetOwner(), nullptr);
    EXPECT_EQ(*copy->GetFloatPointer(Id("_PSCopied")), 9.0f);
    const TexEnvEntry* copied = copy->FindTexEnv(tex);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied->texEnv, entry->texEnv);
    EXPECT_EQ(copied->texEnv->GetSheet(), copy);
    EXPECT_EQ(copied->scaleOffset, &copy->GetVectorPointer(Id("_PSTex_ST"))->x);
    EXPECT_EQ(copied->texelSize, &copy->GetVectorPointer(Id("_PSTex_TexelSize"))->x);
    EXPECT_TRUE(VectorIs(copied->scaleOffset, 1, 4, 0.5f, 0.25f));
    EXPECT_EQ(copied->texEnv->GetTextureId(), 77u);
    EXPECT_EQ(copy->FindTexEnv(Id("_GUIClipTexture"))->texelSize, m_Device.GetBuiltinValues().vectors[builtin]);
    // Changing the copy leaves the source alone; UV scale changes mark the owning material.
    copy->SetTextureScale(tex, 8, 8);
    EXPECT_TRUE(VectorIs(entry->scaleOffset, 1, 4, 0.5f, 0.25f));
    copy->Release(kMemShader);
    env->SetUVScale(1, 1);
    EXPECT_TRUE(owner.propertiesChanged);
}

TEST_F(PropertySheetTest, ValueLookupsReportTheirSource)
{
    PropertySheet& sheet = *m_Sheet;
    sheet.SetFloat(Id("_PSLocal"), 1);
    Global().SetFloat(Id("_PSGlobalOnly"), 2);
    Global().SetFloat(Id("_PSLocal"), 3);
    sheet.SetVector(Id("_PSVec"), Vector4f(1, 2, 3, 4));
    float* fog = m_Device.GetBuiltinValues().vectors[kShaderVecFogColor];
    fog[0] = 0.5f;
    const int fogId = int(kBuiltinVectorIdBit | uint32_t(kShaderVecFogColor));
    const int fogAsMatrixId = int(kBuiltinMatrixIdBit | uint32_t(kShaderVecFogColor)); // index 76: outside the matrices
    const int textureIdOutside = int(kBuiltinTextureIdBit | 500u);
    // Any built-in id reads the vector store, but only inside its 118 entries.
    sheet.SetFloat(fogId, 9);

    struct Case
    {
        const char* what;
        int id;
        float expected;
        PropertySource source;
    };
    const Case floats[] = {
        {"unset", -1, 0, kPropertySourceUnset},
        {"own sheet first", Id("_PSLocal"), 1, kPropertySourceSheet},
        {"global sheet", Id("_PSGlobalOnly"), 2, kPropertySourceGlobal},
        {"nowhere", Id("_PSNowhere"), 0, kPropertySourceMissing},
        {"built-in vector x, whatever the sheets hold", fogId, 0.5f, kPropertySourceBuiltin},
        {"matrix id inside the vector table", fogAsMatrixId, 0.5f, kPropertySourceBuiltin},
        {"index past the vector table", textureIdOutside, 0, kPropertySourceMissing},
    };
    for (const Case& c : floats)
    {
        PropertySource source = kPropertySourceSheet;
        EXPECT_EQ(*PropertySheet::FindFloat(&sheet, c.id, source), c.expected) << c.what;
        EXPECT_EQ(source, c.source) << c.what;
    }
    PropertySource source;
    EXPECT_TRUE(VectorIs(&PropertySheet::FindVector(&sheet, Id("_PSVec"), source)->x, 1, 2, 3, 4));
    EXPECT_EQ(source, kPropertySourceSheet);
    EXPECT_EQ(&PropertySheet::FindVector(&sheet, fogId, source)->x, fog);
    EXPECT_EQ(source, kPropertySourceBuiltin);
    EXPECT_TRUE(VectorIs(&PropertySheet::FindVector(nullptr, Id("_PSVec"), source)->x, 0, 0, 0, 0));
    EXPECT_EQ(source, kPropertySourceMissing);

    // Matrices: a 9-float entry is refused for 16 floats and the global one answers; built-in ids only inside
    // the 15 matrices (a vector index such as the fog colour's must not read past them).
    const float nine[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    float sixteen[16] = {};
    sixteen[0] = 42;
    sheet.SetFloatArray(Id("_PSMatrix"), 9, nine);
    Global().SetFloatArray(Id("_PSMatrix"), 16, sixteen);
    int count = 0;
    EXPECT_EQ(PropertySheet::FindMatrix(&sheet, Id("_PSMatrix"), 16, count, source)[0], 42.0f);
    EXPECT_EQ(source, kPropertySourceGlobal);
    EXPECT_EQ(count, 16);
    EXPECT_EQ(PropertySheet::FindMatrix(&sheet, Id("_PSMatrix"), 9, count, source)[0], 1.0f);
    EXPECT_EQ(source, kPropertySourceSheet);
    EXPECT_EQ(count, 9);
    const float* view = PropertySheet::FindMatrix(&sheet, int(kBuiltinMatrixIdBit | uint32_t(kShaderMatView)), 16, count, source);
    EXPECT_EQ(view, m_Device.GetBuiltinValues().matrices[kShaderMatView]);
    EXPECT_EQ(source, kPropertySourceBuiltin);
    const float* outside = PropertySheet::FindMatrix(&sheet, fogId, 16, count, source);
    EXPECT_EQ(source, kPropertySourceMissing);
    EXPECT_EQ(count, 16);
    EXPECT_EQ(outside[0], 1.0f);
    EXPECT_EQ(outside[1], 0.0f);
    PropertySheet::FindMatrix(&sheet, -1, 40, count, source);
    EXPECT_EQ(source, kPropertySourceUnset);
    EXPECT_EQ(count, 16);

    // Buffers: a zero handle counts as not set; built-in ids are looked up like any other.
    sheet.SetBuffer(Id("_PSBuffer"), 0);
    Global().SetBuffer(Id("_PSBuffer"), 0x1234);
    EXPECT_EQ(*PropertySheet::FindBuffer(&sheet, Id("_PSBuffer"), source), 0x1234u);
    EXPECT_EQ(source, kPropertySourceGlobal);
    EXPECT_EQ(*PropertySheet::FindBuffer(&sheet, -1, source), 0u);
    EXPECT_EQ(source, kPropertySourceUnset);
}

TEST_F(PropertySheetTest, TextureLookupsFallBackByDeclaration)
{
    PropertySheet& sheet = *m_Sheet;
    const int cube = Id("_PSCube");
    sheet.GetOrCreateTexEnv(cube).SetTexture(5, kTexEnvDimCube, nullptr, nullptr);

    PropertySource source;
    TexEnv* found = PropertySheet::FindTexEnvForDevice(&sheet, cube, kTexEnvDimCube, source);
    EXPECT_EQ(found, sheet.FindTexEnvPointer(cube));
    EXPECT_EQ(source, kPropertySourceSheet);
    EXPECT_EQ(PropertySheet::FindTexEnvForDevice(&sheet, cube, kTexEnvDimAny, source), found);
    // Asked as 2D with no default named: the default 2D environment.
    EXPECT_EQ(PropertySheet::FindTexEnvForDevice(&sheet, cube, kTexEnvDim2D, source), &GetDefaultTexEnv(2));
    EXPECT_EQ(source, kPropertySourceMissing);
    EXPECT_EQ(GetDefaultTexEnv(2).GetDeclaredDimension(), 2);

    // Declared with "white": the device's built-in white environment answers.
    ASSERT_NE(GetBuiltinTexEnv(0), nullptr);
    TexEnv& white = *GetBuiltinTexEnv(0);
    white.SetTexture(99, kTexEnvDim2D, nullptr, nullptr);
    ParserTextureDefault declaration;
    declaration.defaultTextureName = "white";
    declaration.dimension = kTexEnvDim2D;
    TexEnv& declared = sheet.GetOrCreateTexEnv(Id("_PSWhite"));
    declared.InitFromDeclaration(declaration);
    declared.SetTexture(5, kTexEnvDimCube, nullptr, nullptr);
    EXPECT_EQ(PropertySheet::FindTexEnvForDevice(&sheet, Id("_PSWhite"), kTexEnvDim2D, source), &white);
    EXPECT_EQ(source, kPropertySourceBuiltin);
    // Without a texture of its own it binds the built-in one too.
    declared.SetTexture(0, kTexEnvDimNone, nullptr, nullptr);
    EXPECT_EQ(declared.GetBoundTextureId(), 99u);

    // Built-in ids count only inside the 14 textures: a vector id read as a texture goes nowhere.
    const int outside = int(kBuiltinVectorIdBit | uint32_t(kShaderVecFogColor));
    EXPECT_EQ(PropertySheet::FindTexEnvForDevice(&sheet, outside, kTexEnvDim2D, source), &GetDefaultTexEnv(2));
    EXPECT_EQ(source, kPropertySourceMissing);
    EXPECT_EQ(PropertySheet::FindTexEnvForDevice(&sheet, int(kBuiltinTextureIdBit), kTexEnvDim2D, source), &white);
    EXPECT_EQ(source, kPropertySourceBuiltin);
    // The global sheet answers for ids the sheet does not hold.
    Global().GetOrCreateTexEnv(Id("_PSGlobalTex")).SetTexture(12, kTexEnvDim2D, nullptr, nullptr);
    EXPECT_EQ(PropertySheet::FindTexEnvForDevice(&sheet, Id("_PSGlobalTex"), kTexEnvDim2D, source),
              Global().FindTexEnvPointer(Id("_PSGlobalTex")));
    EXPECT_EQ(source, kPropertySourceGlobal);

    int dimension = 0, texGen = 0;
    PropertySheet::GetTexEnvDimensionAndTexGen(&sheet, cube, dimension, texGen);
    EXPECT_EQ(dimension, kTexEnvDimCube);
    EXPECT_EQ(texGen, 0);
    PropertySheet::GetTexEnvDimensionAndTexGen(&sheet, Id("_PSNoTex"), dimension, texGen);
    EXPECT_EQ(dimension, -1);
    EXPECT_EQ(texGen, -1);
    PropertySheet::GetTexEnvDimensionAndTexGen(&sheet, outside, dimension, texGen);
    EXPECT_EQ(dimension, -1);
    white.Reset(kTexEnvDimNone, kTexEnvDimAny);
}

namespace
{
// Run in a fresh process: the shader system's start and shutdown. Answers 0 when every check holds.
int ShaderSystemLifeChecks()
{
    InitializeShaderSystem();
    if (GetGlobalProperties() == nullptr || GetGlobalMaximumLOD() != 2147483647)
        return 1;
    PropertySheet* global = GetGlobalProperties();
    InitializeShaderSystem(); // once per process: the same sheet
    if (GetGlobalProperties() != global)
        return 2;
    for (int dimension = 0; dimension <= kTexEnvDimAny; ++dimension)
    {
        const TexEnv& env = GetDefaultTexEnv(dimension);
        if (env.GetTextureDimension() != dimension || env.GetDeclaredDimension() != dimension ||
            env.GetTextureId() != 0 || !env.IsMatrixIdentity())
            return 3;
    }
    GetShaderTagID("LightMode");
    GetShaderTagID("Always");
    const int before = FastPropertyName("_LifeName").index;
    CleanupShaderSystem();
    if (GetGlobalProperties() != nullptr)
        return 4;
    // Tags start again at 0; property ids never do.
    if (GetShaderTagID("Queue") != 0)
        return 5;
    if (FastPropertyName("_LifeName").index <= before)
        return 6;
    InitializeShaderSystem();
    if (GetGlobalProperties() == nullptr)
        return 7;
    CleanupShaderSystem();
    return 0;
}
} // namespace

TEST(ShaderSystemDeathTest, StartAndShutdown)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(_exit(ShaderSystemLifeChecks()), testing::ExitedWithCode(0), "");
}

// The built-in texture environments belong to the current device: a new device starts with fresh ones, and
// without a device (or outside the table) there are none.
TEST_F(PropertySheetTest, BuiltinTexEnvsAreMadeAfreshForEachDevice)
{
    ASSERT_NE(GetBuiltinTexEnv(0), nullptr);
    GetBuiltinTexEnv(0)->SetTexture(77, kTexEnvDim2D, nullptr, nullptr);
    EXPECT_EQ(GetBuiltinTexEnv(0)->GetTextureId(), 77u);
    EXPECT_EQ(GetBuiltinTexEnv(-1), nullptr);
    EXPECT_EQ(GetBuiltinTexEnv(kBuiltinTextureCount), nullptr);
    {
        RecordingGfxDevice next;
        SetGfxDevice(&next);
        ASSERT_NE(GetBuiltinTexEnv(0), nullptr);
        EXPECT_EQ(GetBuiltinTexEnv(0)->GetTextureId(), 0u);
        SetGfxDevice(nullptr);
        EXPECT_EQ(GetBuiltinTexEnv(0), nullptr);
    }
    SetGfxDevice(&m_Device);
    EXPECT_EQ(GetBuiltinTexEnv(0)->GetTextureId(), 0u); // the table followed the other device
}

// The global sheet outlives a device: a companion in the gone device's store is looked up again in the next one,
// so setting the texture after a restart writes there (an ASan run shows a write into the freed store otherwise).
TEST_F(PropertySheetTest, BuiltinCompanionsFollowTheDeviceOfTheirTime)
{
    int builtin = -1;
    ASSERT_TRUE(BuiltinShaderParams::FindVector("_LightTextureB0_TexelSize", builtin));
    const int tex = Id("_LightTextureB0");
    const int scaleOffset = Id("_LightTextureB0_ST");
    {
        auto first = std::make_unique<RecordingGfxDevice>();
        SetGfxDevice(first.get());
        Global().SetTextureScale(tex, 2, 3);
        Global().SetTexture(tex, nullptr);
        EXPECT_EQ(Global().FindTexEnv(tex)->texelSize, first->GetBuiltinValues().vectors[builtin]);
        SetGfxDevice(nullptr);
    }
    auto next = std::make_unique<RecordingGfxDevice>();
    SetGfxDevice(next.get());
    float* nextStore = next->GetBuiltinValues().vectors[builtin];
    nextStore[0] = nextStore[1] = nextStore[2] = nextStore[3] = 0;
    Global().SetTexture(tex, nullptr);
    const TexEnvEntry* entry = Global().FindTexEnv(tex);
    EXPECT_EQ(entry->texelSize, nextStore);
    EXPECT_TRUE(VectorIs(nextStore, 1, 1, 1, 1));
    // The sheet's own companion is the same vector as before, its value kept.
    EXPECT_EQ(entry->scaleOffset, &Global().GetVectorPointer(scaleOffset)->x);
    EXPECT_TRUE(VectorIs(entry->scaleOffset, 2, 3, 0, 0));
    EXPECT_EQ(entry->texEnv->GetScaleOffsetVector(), entry->scaleOffset);
    SetGfxDevice(nullptr);
    next.reset();
    SetGfxDevice(&m_Device);
    Global().SetTexture(tex, nullptr);
    EXPECT_EQ(Global().FindTexEnv(tex)->texelSize, m_Device.GetBuiltinValues().vectors[builtin]);
}

// Every change moves the version, and no sheet ever shows another sheet's version (a sheet made where a freed
// one lived included): pass application keys what it resolved by sheet and version.
TEST_F(PropertySheetTest, EveryChangeMovesTheVersion)
{
    PropertySheet* sheet = ORVEL_NEW(PropertySheet, kMemShader)();
    const int id = Id("_VersionValue"), tex = Id("_VersionTex");
    const float values[2] = {1, 2};
    struct Change
    {
        const char* name;
        void (*apply)(PropertySheet& sheet, int id, int tex, const float* values);
    };
    const Change changes[] = {
        {"float", [](PropertySheet& s, int i, int, const float*) { s.SetFloat(i, 3); }},
        {"vector", [](PropertySheet& s, int i, int, const float*) { s.SetVectorComponents(i, 1, 2, 3, 4); }},
        {"component", [](PropertySheet& s, int i, int, const float*) { s.SetVectorComponent(i, 2, 5); }},
        {"array", [](PropertySheet& s, int i, int, const float* v) { s.SetFloatArray(i, 2, v); }},
        {"pointer", [](PropertySheet& s, int i, int, const float*) { *s.FindOrInsertFloat(i) = 7; }},
        {"texture", [](PropertySheet& s, int, int t, const float*) { s.SetTextureWithSize(t, 5, 1, 1, 1, 1, 1, 1); }},
        {"scale", [](PropertySheet& s, int, int t, const float*) { s.SetTextureScale(t, 2, 2); }},
        {"offset", [](PropertySheet& s, int, int t, const float*) { s.SetTextureOffset(t, 1, 0); }},
        {"environment", [](PropertySheet& s, int, int t, const float*) { s.FindTexEnvPointer(t)->SetMipBias(1); }},
        {"colour id", [](PropertySheet& s, int i, int, const float*) { s.AddColorProperty(i); }},
        {"buffer", [](PropertySheet& s, int i, int, const float*) { s.SetBuffer(i, 9); }},
        {"marked", [](PropertySheet& s, int, int, const float*) { s.MarkChanged(); }},
    };
    for (const Change& change : changes)
    {
        const uint64_t before = sheet->GetVersion();
        change.apply(*sheet, id, tex, values);
        EXPECT_NE(sheet->GetVersion(), before) << change.name;
    }
    const uint64_t last = sheet->GetVersion();
    sheet->Release(kMemShader);
    PropertySheet* next = ORVEL_NEW(PropertySheet, kMemShader)();
    EXPECT_NE(next->GetVersion(), last);
    PropertySheet* copy = ORVEL_NEW(PropertySheet, kMemShader)(*next);
    EXPECT_NE(copy->GetVersion(), next->GetVersion());
    copy->Release(kMemShader);
    next->Release(kMemShader);
}
