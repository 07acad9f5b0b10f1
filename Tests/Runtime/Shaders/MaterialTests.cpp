// The material asset: its serialized form through a written file, its type tree, the saved record kept by the
// setters, instancing and copies, the render queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/Shaders/MaterialTestSupport.h"
#include "Tests/Runtime/Shaders/ShaderAssetTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tests/Runtime/Shaders/ShaderTestHelpers.h"

using Orvel::Material;
using Vitrail::FastPropertyName;

using shadertests::Id;
using shadertests::Name;

namespace
{
class MaterialTest : public shadertests::ShaderAssetTest
{
protected:
    void TearDown() override
    {
        DeleteAllMaterials();
        shadertests::ShaderAssetTest::TearDown();
    }
    Material* Make(Shader* shader = nullptr) { return Material::CreateMaterial(shader, 0); }
};

// A material body as written: name, shader reference, keywords, queue, then the saved record.
std::vector<uint8_t> MaterialBody(const std::string& name, std::pair<int32_t, int32_t> shader,
                                  const std::vector<std::string>& keywords, int32_t queue)
{
    ObjectBodyWriter body;
    body.String(name).PPtr(shader.first, shader.second);
    body.Int32(int32_t(keywords.size()));
    for (const std::string& keyword : keywords)
        body.String(keyword);
    body.Int32(queue);
    // m_TexEnvs: one slot without a texture.
    body.Int32(1).String("_MTMainTex").PPtr(0, 0).Float(2).Float(3).Float(0.5F).Float(0.25F);
    // m_Floats: listed by name; a repeated name keeps the first.
    body.Int32(3).String("_MTAlpha").Float(1).String("_MTBeta").Float(2).String("_MTAlpha").Float(9);
    // m_Colors.
    body.Int32(1).String("_MTColor").Float(0.1F).Float(0.2F).Float(0.3F).Float(0.4F);
    return body.Bytes();
}
} // namespace

TEST_F(MaterialTest, RoundTripThroughAWrittenFile)
{
    SerializedFileWriter file;
    file.AddObject(1, Shader::kClassID, shadertests::ShaderBody("S", shadertests::SimpleShaderText("MT/Shader"), {}, false));
    file.AddObject(2, Material::kClassID, MaterialBody("Written", {0, 1}, {"MT_KEYWORD_A", "MT_KEYWORD_B"}, 3000));
    const int32_t id = WriteAndLocate(file, "materials.assets", 2);
    Material* material = PPtr<Material>(id).Get();
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(material->GetName(), "Written");
    ASSERT_NE(material->GetShader(), nullptr);
    EXPECT_EQ(material->GetShader()->GetShaderName(), "MT/Shader");
    EXPECT_EQ(material->GetShaderKeywords(), (Material::KeywordList{"MT_KEYWORD_A", "MT_KEYWORD_B"}));
    EXPECT_EQ(material->GetKeywordMask(), KeywordMaskFromNames(std::vector<const char*>{"MT_KEYWORD_A", "MT_KEYWORD_B"}.data(), 2));
    EXPECT_EQ(material->GetCustomRenderQueue(), 3000);
    OrvelPropertySheet& saved = material->GetSavedProperties();
    ASSERT_NE(saved.FindFloat(Name("_MTAlpha")), nullptr);
    EXPECT_EQ(*saved.FindFloat(Name("_MTAlpha")), 1.0F);
    EXPECT_EQ(*saved.FindFloat(Name("_MTBeta")), 2.0F);
    EXPECT_EQ(*saved.FindColor(Name("_MTColor")), ColorRGBAf(0.1F, 0.2F, 0.3F, 0.4F));
    ASSERT_NE(saved.FindTexEnv(Name("_MTMainTex")), nullptr);
    EXPECT_EQ(saved.FindTexEnv(Name("_MTMainTex"))->m_Offset, Vector2f(0.5F, 0.25F));

    // Written again and read into another material: the same state.
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*material, bytes, kNoTransferInstructionFlags);
    Material* copy = Material::NewMaterial(4, kMemShader);
    ReadObjectFromMemory(*copy, bytes, kNoTransferInstructionFlags);
    copy->FinishLoad(4);
    EXPECT_EQ(copy->GetShaderInstanceID(), material->GetShaderInstanceID());
    EXPECT_EQ(copy->GetShaderKeywords(), material->GetShaderKeywords());
    EXPECT_EQ(copy->GetKeywordMask(), material->GetKeywordMask());
    EXPECT_EQ(copy->GetCustomRenderQueue(), 3000);
    EXPECT_EQ(copy->GetSavedProperties().m_Floats, saved.m_Floats);
    EXPECT_EQ(copy->GetSavedProperties().m_Colors, saved.m_Colors);
    EXPECT_EQ(copy->GetSavedProperties().m_TexEnvs.size(), 1u);
}

TEST_F(MaterialTest, TypeTree)
{
    Material* material = Make();
    TypeTree tree;
    BuildTypeTree(*material, tree, 0);
    EXPECT_EQ(tree.m_Type, "Material");
    EXPECT_EQ(tree.m_Version, 3);
    struct Node
    {
        const char* path;
        const char* type;
        int byteSize;
    } nodes[] = {
        {"m_Name", "string", -1},
        {"m_Shader", "PPtr<Shader>", 8},
        {"m_ShaderKeywords.Array.data", "string", -1},
        {"m_CustomRenderQueue", "int", 4},
        {"m_SavedProperties", "OrvelPropertySheet", -1},
        {"m_SavedProperties.m_TexEnvs", "map", -1},
        {"m_SavedProperties.m_TexEnvs.Array.data", "pair", -1},
        {"m_SavedProperties.m_TexEnvs.Array.data.first", "FastPropertyName", -1},
        {"m_SavedProperties.m_TexEnvs.Array.data.first.name", "string", -1},
        {"m_SavedProperties.m_TexEnvs.Array.data.second", "OrvelTexEnv", 24},
        {"m_SavedProperties.m_TexEnvs.Array.data.second.m_Texture", "PPtr<Texture>", 8},
        {"m_SavedProperties.m_TexEnvs.Array.data.second.m_Scale", "Vector2f", 8},
        {"m_SavedProperties.m_TexEnvs.Array.data.second.m_Offset.y", "float", 4},
        {"m_SavedProperties.m_Floats.Array.data.second", "float", 4},
        {"m_SavedProperties.m_Colors", "map", -1},
        {"m_SavedProperties.m_Colors.Array.data.second", "ColorRGBA", 16},
        {"m_SavedProperties.m_Colors.Array.data.second.a", "float", 4},
    };
    for (const Node& node : nodes)
    {
        const TypeTree* found = FindTypeTreeChildByPath(tree, node.path);
        ASSERT_NE(found, nullptr) << node.path;
        EXPECT_EQ(found->m_Type, node.type) << node.path;
        EXPECT_EQ(found->m_ByteSize, node.byteSize) << node.path;
    }
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_SavedProperties")->m_Version, 2);
    EXPECT_NE(FindTypeTreeChildByPath(tree, "m_SavedProperties.m_Colors.Array.data.second")->m_MetaFlag & 0x200000u, 0u);
    EXPECT_NE(FindTypeTreeChildByPath(tree, "m_SavedProperties.m_TexEnvs.Array.data.second.m_Scale")->m_MetaFlag &
                  0x200000u,
              0u);
    EXPECT_NE(FindTypeTreeChildByPath(tree, "m_SavedProperties.m_Colors.Array.data.second.r")->m_MetaFlag & 1u, 0u);
}

// Without a usable shader the setters still keep the saved record (only entries it has) and the getters answer
// their defaults; the texture getter reads only the saved slots.
TEST_F(MaterialTest, SavedRecordWithoutShader)
{
    Material* material = Make();
    EXPECT_EQ(material->GetPropertySheet(), nullptr);
    OrvelPropertySheet& saved = material->GetSavedProperties();
    saved.m_Floats[Name("_MTSaved")] = 1.0F;
    saved.m_Colors[Name("_MTSavedColor")] = ColorRGBAf();
    saved.GetOrAddTexEnv(Name("_MTSavedTex"));

    material->SetFloat(Id("_MTSaved"), 4.0F);
    material->SetFloat(Id("_MTNotSaved"), 4.0F);
    material->SetColor(Id("_MTSavedColor"), ColorRGBAf(1, 0.5F, 0.25F, 0.125F));
    material->SetColorIndexed(Id("_MTSavedColor"), 3, 0.75F);
    material->SetTextureScale(Id("_MTSavedTex"), 2, 3);
    material->SetTextureScaleOffsetComponent(Id("_MTSavedTex"), 3, 0.5F);
    EXPECT_EQ(*saved.FindFloat(Name("_MTSaved")), 4.0F);
    EXPECT_EQ(saved.FindFloat(Name("_MTNotSaved")), nullptr);
    EXPECT_EQ(*saved.FindColor(Name("_MTSavedColor")), ColorRGBAf(1, 0.5F, 0.25F, 0.75F));
    EXPECT_EQ(saved.FindTexEnv(Name("_MTSavedTex"))->m_Scale, Vector2f(2, 3));
    EXPECT_EQ(saved.FindTexEnv(Name("_MTSavedTex"))->m_Offset, Vector2f(0, 0.5F));
    EXPECT_EQ(material->GetFloat(Id("_MTSaved")), 0.0F);
    EXPECT_EQ(material->GetColor(Id("_MTSavedColor")), ColorRGBAf());
    EXPECT_EQ(material->GetTexture(Id("_MTSavedTex")), nullptr);
    EXPECT_FALSE(material->HasProperty(Id("_MTSaved")));
    EXPECT_EQ(material->GetTag("RenderType", false, "fallback"), "fallback");

    // Component numbers come from animation data: outside the record they are refused.
    LogCapture log;
    material->SetColorIndexed(Id("_MTSavedColor"), 4, 2.0F);
    material->SetColorIndexed(Id("_MTSavedColor"), -1, 2.0F);
    material->SetTextureScaleOffsetComponent(Id("_MTSavedTex"), 4, 2.0F);
    EXPECT_EQ(*saved.FindColor(Name("_MTSavedColor")), ColorRGBAf(1, 0.5F, 0.25F, 0.75F));
    EXPECT_EQ(saved.FindTexEnv(Name("_MTSavedTex"))->m_Scale, Vector2f(2, 3));
    EXPECT_TRUE(log.Contains("component out of range"));

    // No shader: nothing to draw, no pass count.
    EXPECT_EQ(material->SetPass(0, 0), nullptr);
    EXPECT_EQ(material->GetPassCount(), 0);
}

TEST_F(MaterialTest, InstancesAndCopies)
{
    Material* source = Make();
    source->SetName("Shared");
    source->SetShaderKeywords({"MT_COPY_KEYWORD"});
    source->SetCustomRenderQueue(2500);
    source->GetSavedProperties().m_Floats[Name("_MTCopied")] = 3.0F;
    Material* owner = Make();
    Material* otherOwner = Make();

    Material* instance = Material::GetInstantiatedMaterial(source, owner, true);
    ASSERT_NE(instance, source);
    EXPECT_STREQ(instance->GetName(), "Shared (Instance)");
    EXPECT_EQ(instance->GetInstanceOwner(), owner->GetInstanceID());
    EXPECT_EQ(instance->GetShaderKeywords(), source->GetShaderKeywords());
    EXPECT_EQ(instance->GetKeywordMask(), source->GetKeywordMask());
    EXPECT_EQ(instance->GetCustomRenderQueue(), 2500);
    EXPECT_EQ(*instance->GetSavedProperties().FindFloat(Name("_MTCopied")), 3.0F);
    // The owner's own copy is answered as it is; another owner gets a copy of the copy.
    EXPECT_EQ(Material::GetInstantiatedMaterial(instance, owner, true), instance);
    Material* again = Material::GetInstantiatedMaterial(instance, otherOwner, true);
    EXPECT_STREQ(again->GetName(), "Shared (Instance) (Instance)");

    Material* copy = Material::CreateMaterialCopy(*source, 0);
    EXPECT_STREQ(copy->GetName(), "Shared");
    EXPECT_TRUE(copy->GetShaderKeywords().empty());
    EXPECT_EQ(copy->GetKeywordMask(), 0u);
    EXPECT_EQ(copy->GetCustomRenderQueue(), -1);
    EXPECT_EQ(*copy->GetSavedProperties().FindFloat(Name("_MTCopied")), 3.0F);

    // A null shader is stored and nothing else changes.
    source->SetShader(nullptr);
    EXPECT_EQ(source->GetShaderKeywords(), Material::KeywordList{"MT_COPY_KEYWORD"});
    EXPECT_EQ(source->GetShaderInstanceID(), 0);
}

TEST_F(MaterialTest, RenderQueueFallsBackToTheShaders)
{
    Material* material = Make();
    material->SetCustomRenderQueue(3000);
    EXPECT_EQ(material->GetEffectiveRenderQueue(), 3000);
    material->SetCustomRenderQueue(-1);
    EXPECT_EQ(material->GetEffectiveRenderQueue(), 2000);
}

// Bodies from downloaded data: every truncation and a hostile keyword count read without harm.
TEST_F(MaterialTest, CutAndHostileBodiesReadSafely)
{
    LogCapture quiet;
    const std::vector<uint8_t> body = MaterialBody("Cut", {0, 0}, {"MT_CUT"}, 2000);
    Material* material = Material::NewMaterial(4, kMemShader);
    for (size_t length = 0; length < body.size(); length += 3)
    {
        ReadObjectFromMemory(*material, std::vector<UInt8>(body.begin(), body.begin() + length),
                             kNoTransferInstructionFlags);
        material->FinishLoad(4);
    }
    ObjectBodyWriter hostile;
    hostile.String("Hostile").PPtr(0, 0).Int32(0x7FFFFFFF).String("MT_HOSTILE");
    ReadObjectFromMemory(*material, hostile.Bytes(), kNoTransferInstructionFlags);
    material->FinishLoad(4);
    EXPECT_TRUE(material->GetShaderKeywords().empty());
    EXPECT_TRUE(material->GetSavedProperties().m_Floats.empty());
}
