// Materials on a parsed shader: the sheet built from defaults and saved values, the colour-space rule of the
// setters and getters, textures, the state keys a change recomputes, copies of properties and tags.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/SavedMaterialProperties.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/Shaders/MaterialTestSupport.h"
#include "Tests/Runtime/Shaders/ShaderAssetTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tests/Runtime/Shaders/ShaderTestHelpers.h"

using Orvel::Material;
using Vitrail::FastPropertyName;

using shadertests::Id;
using shadertests::Name;

namespace
{
// _Cull is read by a render state; _Gloss by nothing; _Tint is a plain vector.
const char* const kShaderText = R"(Shader "MT/Material" {
    Properties {
        _Color ("Colour", Color) = (1, 1, 1, 1)
        _Tint ("Tint", Vector) = (0.5, 0.5, 0.5, 0.5)
        _Cull ("Cull", Float) = 2
        _Gloss ("Gloss", Float) = 0.25
        _MainTex ("Base", 2D) = "white" {}
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Pass { Cull [_Cull] Color [_Color] SetTexture [_MainTex] { combine texture * primary } }
    }
})";

class MaterialShaderTest : public shadertests::ShaderAssetTest
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        shadertests::ShaderAssetTest::SetUp();
        m_Shader = MakeShader(kShaderText);
        ASSERT_NE(m_Shader->GetRuntimeShader(), nullptr);
        ASSERT_TRUE(m_Shader->IsSupported());
    }
    void TearDown() override
    {
        DeleteAllMaterials();
        shadertests::ShaderAssetTest::TearDown();
        SetGfxDevice(nullptr);
    }
    Material* Make() { return Material::CreateMaterial(m_Shader, 0); }
    static Vector4f SheetVector(Material& material, int id)
    {
        return *material.GetPropertySheet()->GetVectorPointer(id);
    }

    RecordingGfxDevice m_Device;
    Shader* m_Shader = nullptr;
};
} // namespace

TEST_F(MaterialShaderTest, BuiltFromShaderDefaultsAndSavedValues)
{
    Material* material = Make();
    EXPECT_STREQ(material->GetName(), "MT/Material");
    ASSERT_NE(material->GetPropertySheet(), nullptr);
    EXPECT_EQ(material->GetFloat(Id("_Gloss")), 0.25F);
    EXPECT_TRUE(material->HasProperty(Id("_MainTex")));
    EXPECT_EQ(material->GetTag("RenderType", false, "none"), "Opaque");
    EXPECT_EQ(material->GetTag("MT_NoSuchTag", false, "none"), "none");
    EXPECT_EQ(material->GetPassCount(), 1);
    // The saved record now lists every property, the texture companions excepted.
    OrvelPropertySheet& saved = material->GetSavedProperties();
    EXPECT_EQ(saved.m_Floats.size(), 2u);
    EXPECT_EQ(saved.m_Colors.size(), 2u);
    EXPECT_EQ(saved.m_TexEnvs.size(), 1u);

    // A saved value wins over the default when the sheet is built again.
    *saved.FindFloat(Name("_Gloss")) = 0.75F;
    material->BuildProperties();
    EXPECT_EQ(material->GetFloat(Id("_Gloss")), 0.75F);
}

TEST_F(MaterialShaderTest, ColourSpaceRule)
{
    ColorSpaceScope linear(1);
    ASSERT_TRUE(linear.IsInstalled());
    Material* material = Make();
    const ColorRGBAf authored(0.5F, 0.25F, 1.0F, 0.5F);
    material->SetColor(Id("_Color"), authored);
    EXPECT_EQ(*material->GetSavedProperties().FindColor(Name("_Color")), authored);
    const Vector4f inSheet = SheetVector(*material, Id("_Color"));
    EXPECT_FLOAT_EQ(inSheet.x, SRGBToLinear(0.5F));
    EXPECT_EQ(inSheet.w, 0.5F); // SetColor leaves alpha alone
    const ColorRGBAf back = material->GetColor(Id("_Color"));
    EXPECT_NEAR(back.r, authored.r, 1e-4F);
    EXPECT_NEAR(back.g, authored.g, 1e-4F);
    EXPECT_NEAR(back.b, authored.b, 1e-4F);
    EXPECT_EQ(back.a, authored.a);

    // The indexed form converts whatever the component, alpha included.
    material->SetColorIndexed(Id("_Color"), 3, 0.5F);
    EXPECT_EQ(material->GetSavedProperties().FindColor(Name("_Color"))->a, 0.5F);
    EXPECT_FLOAT_EQ(SheetVector(*material, Id("_Color")).w, SRGBToLinear(0.5F));

    // A plain vector is stored as given.
    material->SetColor(Id("_Tint"), authored);
    EXPECT_EQ(SheetVector(*material, Id("_Tint")).x, 0.5F);
    EXPECT_EQ(material->GetColor(Id("_Tint")), authored);

    // In gamma space nothing is converted.
    ColorSpaceScope gamma(0);
    material->SetColor(Id("_Color"), authored);
    EXPECT_EQ(SheetVector(*material, Id("_Color")).x, 0.5F);
}

TEST_F(MaterialShaderTest, TexturesComeOnlyFromSavedSlots)
{
    Material* material = Make();
    auto* texture =
        static_cast<Texture2D*>(Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    Track(texture);
    material->SetTexture(Id("_MainTex"), texture);
    EXPECT_EQ(material->GetTexture(Id("_MainTex")), texture);
    EXPECT_EQ(material->GetSavedProperties().FindTexEnv(Name("_MainTex"))->m_Texture.GetInstanceID(),
              texture->GetInstanceID());
    material->SetTextureOffset(Id("_MainTex"), 0.5F, 0.25F);
    EXPECT_EQ(SheetVector(*material, Id("_MainTex_ST")).z, 0.5F);

    material->GetPropertySheet()->SetTexture(Id("_MTSheetOnlyTex"), texture);
    EXPECT_EQ(material->GetTexture(Id("_MTSheetOnlyTex")), nullptr);
}

TEST_F(MaterialShaderTest, ChangeRecomputesOnlyTheKeysThatReadIt)
{
    Material* material = Make();
    const int32_t backKey = material->GetStateKey();
    material->SetFloat(Id("_Gloss"), 0.9F); // no state reads it
    EXPECT_EQ(material->GetStateKey(), backKey);
    EXPECT_TRUE(material->IsPassCacheDirty());
    material->SetFloat(Id("_Cull"), 0.0F);
    const int32_t offKey = material->GetStateKey();
    EXPECT_NE(offKey, backKey);
    material->SetFloat(Id("_Cull"), 2.0F);
    EXPECT_EQ(material->GetStateKey(), backKey);

    // Keywords recompute the keys as well; a null shader keeps sheet and keywords.
    material->SetShaderKeywords({"MT_KEYWORD"});
    Vitrail::PropertySheet* sheet = material->GetPropertySheet();
    material->SetShader(nullptr);
    EXPECT_EQ(material->GetPropertySheetIfBuilt(), sheet);
    EXPECT_EQ(material->GetShaderKeywords(), Material::KeywordList{"MT_KEYWORD"});
}

TEST_F(MaterialShaderTest, WrittenWithoutSheetListsEveryProperty)
{
    Material* material = Make();
    material->ReleasePropertySheet();
    material->GetSavedProperties().Clear();
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*material, bytes, kNoTransferInstructionFlags);
    Material* read = Material::NewMaterial(4, kMemShader);
    ReadObjectFromMemory(*read, bytes, kNoTransferInstructionFlags);
    const OrvelPropertySheet& saved = read->GetSavedProperties();
    for (const char* name : {"_Cull", "_Gloss"})
        EXPECT_NE(saved.m_Floats.count(Name(name)), 0u) << name;
    for (const char* name : {"_Color", "_Tint"})
        EXPECT_NE(saved.m_Colors.count(Name(name)), 0u) << name;
    EXPECT_NE(saved.m_TexEnvs.count(Name("_MainTex")), 0u);
}

TEST_F(MaterialShaderTest, QueueAndCopiedProperties)
{
    Material* material = Make();
    material->SetCustomRenderQueue(3000);
    EXPECT_EQ(material->GetEffectiveRenderQueue(), 3000);
    material->SetCustomRenderQueue(-1);
    EXPECT_EQ(material->GetEffectiveRenderQueue(), 2000);

    Material* other = Make();
    other->SetFloat(Id("_Gloss"), 0.125F);
    other->SetFloat(Id("_Cull"), 0.0F);
    material->SetShaderKeywords({"MT_KEPT"});
    material->CopyPropertiesFromMaterial(*other);
    EXPECT_EQ(material->GetFloat(Id("_Gloss")), 0.125F);
    EXPECT_EQ(*material->GetSavedProperties().FindFloat(Name("_Gloss")), 0.125F);
    EXPECT_NE(material->GetPropertySheet(), other->GetPropertySheet());
    EXPECT_EQ(material->GetShaderKeywords(), Material::KeywordList{"MT_KEPT"});
    // Instances take the sheet and keys of their source.
    Material* instance = Material::GetInstantiatedMaterial(other, material, true);
    EXPECT_EQ(instance->GetFloat(Id("_Gloss")), 0.125F);
    EXPECT_EQ(instance->GetStateKey(), other->GetStateKey());
}
