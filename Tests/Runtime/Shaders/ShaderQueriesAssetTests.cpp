// The shader's queries over its runtime shader: subshader choice by LOD, tags, shadow passes, sheets, passes.
#include <gtest/gtest.h>

#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Tests/Runtime/Shaders/ShaderAssetTestSupport.h"

using shadertests::SimpleShaderText;

namespace
{
struct SubShaderShape
{
    int lod;
    const char* renderType;     // "RenderType" tag value, or null
    const char* shadowPassMode; // light mode of a second pass, or null
    bool forceNoShadows;
};

Vitrail::RuntimeShader* MakeRuntimeShader(std::initializer_list<SubShaderShape> shapes)
{
    auto* runtimeShader = ORVEL_NEW(Vitrail::RuntimeShader, kMemShader)();
    const int lightMode = Vitrail::GetShaderTagID("LIGHTMODE");
    for (const SubShaderShape& shape : shapes)
    {
        auto* subShader = ORVEL_NEW(Vitrail::SubShader, kMemShader)();
        subShader->SetLOD(shape.lod);
        auto* base = ORVEL_NEW(Vitrail::Pass, kMemShader)(Vitrail::kPassNormal);
        base->GetTags()[lightMode] = Vitrail::GetShaderTagID("Always");
        subShader->AppendPass(base);
        if (shape.shadowPassMode != nullptr)
        {
            auto* shadow = ORVEL_NEW(Vitrail::Pass, kMemShader)(Vitrail::kPassNormal);
            shadow->SetName(shape.shadowPassMode);
            shadow->GetTags()[lightMode] = Vitrail::GetShaderTagID(shape.shadowPassMode);
            subShader->AppendPass(shadow);
        }
        if (shape.renderType != nullptr)
            subShader->GetTags()[Vitrail::GetShaderTagID("RenderType")] = Vitrail::GetShaderTagID(shape.renderType);
        if (shape.forceNoShadows)
            subShader->GetTags()[Vitrail::GetShaderTagID("ForceNoShadowCasting")] = Vitrail::GetShaderTagID("true");
        runtimeShader->AddSubShader(subShader);
    }
    return runtimeShader;
}

class ShaderQueriesTest : public shadertests::ShaderAssetTest
{
protected:
    void TearDown() override
    {
        Vitrail::SetGlobalMaximumLOD(m_SavedLOD);
        ShaderAssetTest::TearDown();
    }
    Shader* Adopt(Vitrail::RuntimeShader* runtimeShader)
    {
        Shader* shader = MakeShader(SimpleShaderText("Queried"));
        shader->AdoptParsedRuntimeShader(runtimeShader);
        shader->PostParse();
        return shader;
    }
    int m_SavedLOD = Vitrail::GetGlobalMaximumLOD();
};

TEST_F(ShaderQueriesTest, GlobalMaximumLODReselectsOnlyOnAChange)
{
    Shader* shader = Adopt(MakeRuntimeShader({{300, nullptr, nullptr, false}, {200, nullptr, nullptr, false},
                                              {100, nullptr, nullptr, false}}));
    Shader::SetGlobalMaximumLOD(250);
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 1);
    // The shader's own limit changes without a reselection; the same global value reselects nothing.
    shader->GetRuntimeShader()->SetMaximumLOD(100);
    Shader::SetGlobalMaximumLOD(250);
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 1);
    Shader::SetGlobalMaximumLOD(260);
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 2);
    // Shaders without a runtime shader are skipped.
    Shader* waiting = MakeShader(SimpleShaderText("Waiting"));
    waiting->FinishLoadThreaded();
    Shader::SetGlobalMaximumLOD(270);
}

TEST_F(ShaderQueriesTest, TagsShadowPassesAndSheets)
{
    Shader* shader = Adopt(MakeRuntimeShader({{0, "Opaque", nullptr, false},
                                              {0, "Transparent", "ShadowCaster", false},
                                              {0, "Transparent", "ShadowCollector", true}}));
    const int renderType = Vitrail::GetShaderTagID("RenderType");
    EXPECT_EQ(shader->FindSubShaderWithTagValue(renderType, Vitrail::GetShaderTagID("transparent")), 1);
    EXPECT_EQ(shader->FindSubShaderWithTagValue(renderType, Vitrail::GetShaderTagID("Opaque")), 0);
    EXPECT_EQ(shader->FindSubShaderWithTagValue(renderType, Vitrail::GetShaderTagID("Overlay")), -1);

    // The remembered passes are the first of their light mode over all subshaders.
    Vitrail::Pass* caster = shader->GetShadowCasterPass();
    ASSERT_NE(caster, nullptr);
    EXPECT_EQ(caster->GetName(), "ShadowCaster");
    ASSERT_NE(shader->GetShadowCollectorPass(), nullptr);
    EXPECT_EQ(shader->GetShadowCollectorPass()->GetName(), "ShadowCollector");
    // Per subshader: its own pass, else the remembered one; none where shadows are turned off.
    EXPECT_EQ(shader->GetShadowCasterPassToUse(1), caster);
    EXPECT_EQ(shader->GetShadowCasterPassToUse(0), caster);
    EXPECT_EQ(shader->GetShadowCasterPassToUse(2), nullptr);
    EXPECT_EQ(shader->GetShadowCollectorPassToUse(0), shader->GetShadowCollectorPass());
    EXPECT_EQ(shader->GetShadowCollectorPassToUse(2), shader->GetShadowCollectorPass());

    Vitrail::PropertySheet* sheet = shader->CreatePropertySheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(sheet, shader->GetRuntimeShader()->GetDefaultProperties());
    sheet->Release(kMemShader);
    EXPECT_TRUE(shader->IsSupported());
}
} // namespace

namespace
{
// Clearing the tag table renumbers the names: the shadow passes are still found under the new ids.
TEST_F(ShaderQueriesTest, ShadowPassesFoundAfterTagsAreCleared)
{
    // Names interned first after each clear: "LIGHTMODE" gets id 1, then id 2.
    const char* const rounds[][2] = {{"ShadowQueriesA", "LIGHTMODE"}, {"ShadowQueriesB", "ShadowQueriesC"}};
    for (const auto& round : rounds)
    {
        Vitrail::ClearShaderTags();
        Vitrail::GetShaderTagID(round[0]);
        Vitrail::GetShaderTagID(round[1]);
        Shader* shader = Adopt(MakeRuntimeShader({{0, "Opaque", "ShadowCaster", false}}));
        ASSERT_NE(shader->GetShadowCasterPass(), nullptr) << round[0];
        EXPECT_EQ(shader->GetShadowCasterPass()->GetName(), "ShadowCaster");
    }
}
} // namespace
