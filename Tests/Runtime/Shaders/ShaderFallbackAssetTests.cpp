// What a shader does with the answer of its parse: none or one without subshaders falls back to the error
// runtime shader with its console lines; a shadow-only subshader gets the error shader's first pass in front
// on devices that run no pass without programs.
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/CurrentShaderName.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Tests/Runtime/Shaders/ShaderAssetTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

using shadertests::ShaderBody;
using shadertests::SimpleShaderText;

namespace
{
Vitrail::Pass* MakePass(const char* name, const char* lightMode)
{
    auto* pass = ORVEL_NEW(Vitrail::Pass, kMemShader)(Vitrail::kPassNormal);
    pass->SetName(name);
    if (lightMode != nullptr)
        pass->GetTags()[Vitrail::GetShaderTagID("LIGHTMODE")] = Vitrail::GetShaderTagID(lightMode);
    return pass;
}

Vitrail::RuntimeShader* MakeRuntimeShader(std::initializer_list<std::pair<const char*, const char*>> passes)
{
    auto* runtimeShader = ORVEL_NEW(Vitrail::RuntimeShader, kMemShader)();
    auto* subShader = ORVEL_NEW(Vitrail::SubShader, kMemShader)();
    for (const auto& pass : passes)
        subShader->AppendPass(MakePass(pass.first, pass.second));
    runtimeShader->AddSubShader(subShader);
    return runtimeShader;
}

class ShaderFallbackTest : public shadertests::ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        m_SavedCaps = GetDeviceCapabilities();
    }
    void TearDown() override
    {
        GetDeviceCapabilities() = m_SavedCaps;
        ShaderAssetTest::TearDown();
    }
    // The error shader from the built-in file, drawing with a hand-made runtime shader of one pass.
    Shader* UseErrorShader()
    {
        SerializedFileWriter builtin;
        builtin.AddObject(17, Shader::kClassID, ShaderBody("Internal-ErrorShader", SimpleShaderText("Hidden/ErrorShader"), {}, true));
        UseBuiltinResources(builtin);
        Shader* error = PPtr<Shader>(GetPersistentManager()->PathAndLocalIDToInstanceID("library/orvel default resources", 17)).Get();
        if (error == nullptr)
            return nullptr;
        error->AdoptParsedRuntimeShader(MakeRuntimeShader({{"ERROR", nullptr}}));
        return Shader::GetErrorShader();
    }
    DeviceCapabilities m_SavedCaps;
};

TEST_F(ShaderFallbackTest, NoRuntimeShaderOrNoSubShadersUseTheErrorShader)
{
    Shader* error = UseErrorShader();
    ASSERT_NE(error, nullptr);
    ASSERT_NE(Shader::GetErrorRuntimeShader(), nullptr);
    Shader* shader = MakeShader(SimpleShaderText("Broken"));

    {
        LogCapture capture;
        CurrentShaderName() = "Broken";
        shader->AdoptParsedRuntimeShader(nullptr);
        EXPECT_EQ(shader->GetRuntimeShader(), Shader::GetErrorRuntimeShader());
        EXPECT_FALSE(shader->IsSupported());
        EXPECT_EQ(capture.Text(), "WARNING: Shader Unsupported: 'Broken' - Setting to default shader.\n");
    }
    {
        LogCapture capture;
        CurrentShaderName() = "Empty";
        shader->AdoptParsedRuntimeShader(ORVEL_NEW(Vitrail::RuntimeShader, kMemShader)());
        EXPECT_EQ(shader->GetRuntimeShader(), Shader::GetErrorRuntimeShader());
        EXPECT_EQ(shader->GetShaderName(), "Empty");
        EXPECT_TRUE(capture.Contains("ERROR: Shader Empty - Has No SubShaders - Setting to default shader.\n"));
        EXPECT_TRUE(capture.Contains("No valid subshaders in 'Empty'.shader"));
    }
    {
        // A declared name longer than the message buffer: the message is cut, nothing is written past it.
        LogCapture capture;
        CurrentShaderName() = std::string(600, 'N');
        shader->AdoptParsedRuntimeShader(ORVEL_NEW(Vitrail::RuntimeShader, kMemShader)());
        EXPECT_TRUE(capture.Contains("No valid subshaders in '" + std::string(200, 'N')));
        EXPECT_FALSE(capture.Contains(std::string(300, 'N') + "'.shader"));
    }
    // The error shader never loses its own runtime shader to a reparse.
    Vitrail::RuntimeShader* errorRuntime = error->GetRuntimeShader();
    std::vector<int32_t> ids{error->GetInstanceID(), shader->GetInstanceID()};
    ReparseAllShaders(ids);
    EXPECT_EQ(error->GetRuntimeShader(), errorRuntime);
}

TEST_F(ShaderFallbackTest, ShadowOnlySubShaderGetsTheDefaultPassWhenProgramsAreNeeded)
{
    Shader* error = UseErrorShader();
    ASSERT_NE(error, nullptr);
    Vitrail::Pass* errorPass = Shader::GetErrorRuntimeShader()->GetActiveSubShader().GetPass(0);
    const int references = errorPass->GetReferenceCount();

    for (bool runsWithoutPrograms : {false, true})
    {
        SCOPED_TRACE(runsWithoutPrograms);
        GetDeviceCapabilities().runsPassesWithoutPrograms = false;
        // A plain pass without programs is removed; the unsupported shadow caster stays, uncounted.
        Vitrail::RuntimeShader* parsed = MakeRuntimeShader({{"PLAIN", nullptr}, {"CASTER", "ShadowCaster"}});
        LogCapture removal;
        ASSERT_TRUE(parsed->GetSubShader(0).RemoveUnsupportedPasses(nullptr));
        ASSERT_TRUE(parsed->GetSubShader(0).OnlyShadowPassesLeft());
        const int counted = parsed->GetSubShader(0).GetPassCount();

        GetDeviceCapabilities().runsPassesWithoutPrograms = runsWithoutPrograms;
        Shader* shader = MakeShader(SimpleShaderText("ShadowOnly"));
        LogCapture capture;
        CurrentShaderName() = "ShadowOnly";
        shader->AdoptParsedRuntimeShader(parsed);
        ASSERT_EQ(shader->GetRuntimeShader(), parsed);
        if (!runsWithoutPrograms)
        {
            EXPECT_EQ(capture.Text(), "WARNING: Shader Unsupported: 'ShadowOnly' - Inserting default pass.\n");
            EXPECT_EQ(parsed->GetSubShader(0).GetPassCount(), counted + 1);
            EXPECT_EQ(parsed->GetSubShader(0).GetPass(0), errorPass);
            EXPECT_EQ(errorPass->GetReferenceCount(), references + 1);
        }
        else
        {
            EXPECT_EQ(capture.Text(), "");
            EXPECT_EQ(parsed->GetSubShader(0).GetPassCount(), counted);
        }
        // The shadow caster is remembered even though it does not count.
        shader->PostParse();
        ASSERT_NE(shader->GetShadowCasterPass(), nullptr);
        EXPECT_EQ(shader->GetShadowCasterPass()->GetName(), "CASTER");
        EXPECT_EQ(shader->GetShadowCollectorPass(), nullptr);
    }
    GetDeviceCapabilities() = m_SavedCaps;
}
} // namespace
